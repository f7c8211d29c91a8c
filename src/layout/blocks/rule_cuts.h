// Text boxes that a horizontal rule runs across.
#pragma once

#include <span>

#include "base/bounded_list.h"
#include "preprocess/component_box.h"

namespace qavlexo {

// Appends `box` to `boxes`, cut at every horizontal rule that runs across it, each part shrunk to the characters whose
// middles lie in it. The blank space between the lines of a form's ruled sections is often no wider than that between
// its rows, so the cut by blank space keeps the sections of a column together, over the rules that a reader sees part
// them. A rule runs across a box when it lies between the box's first and last rows and reaches, within `slack`
// columns, both of its sides. `rules` are horizontal. When `boxes` has no room for the parts, the box is appended
// whole.
void AppendCutAtRules(const ComponentBox& box, std::span<const ComponentBox> characters,
                      std::span<const InclusiveBox> rules, int slack, BoundedList<InclusiveBox>& boxes);

}  // namespace qavlexo
