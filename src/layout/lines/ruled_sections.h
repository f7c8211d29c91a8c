// The sections into which a form's horizontal rules part its text.
#pragma once

#include <cstdint>
#include <span>

#include "base/bounded_list.h"
#include "base/box.h"

namespace qavlexo {

// Of `rules`, those that run through blank space across a gap between two areas side by side, as the rules between
// the sections of a form do. A rule through an area is part of it, as an underline or a table's rule is. `slack` is
// how far a rule may stop short of an area's side. `dividers` has room for all the rules.
void FindDividingRules(std::span<const InclusiveBox> areas, std::span<const InclusiveBox> rules, int slack,
                       BoundedList<InclusiveBox>& dividers);

// The dividing rules just above and below an area that reach across it; -1 where there is none, or where they stand
// more than the greatest height of a section apart.
struct RuledSection {
  int16_t above = -1;
  int16_t below = -1;
};

struct SectionShape {
  int slack;      // as for the dividing rules
  int maxHeight;  // between the rules
};

// One for each area.
void FindRuledSections(std::span<const InclusiveBox> areas, std::span<const InclusiveBox> dividers, SectionShape shape,
                       std::span<RuledSection> sections);

// Areas between the same two rules, the fields of one section of a form, are read together, line by line across.
constexpr bool AreInOneSection(const RuledSection& a, const RuledSection& b) {
  return a.above >= 0 && a.below >= 0 && a.above == b.above && a.below == b.below;
}

}  // namespace qavlexo
