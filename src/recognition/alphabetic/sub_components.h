// The connected parts of one cell, and their grouping into glyphs. Boxes are relative to the cell.
#pragma once

#include <array>
#include <span>

#include "recognition/cells/engine_context.h"

namespace qavlexo {

constexpr int kMaxSubComponents = 8;

struct SubComponent : BoxRect {
  std::span<const GlyphPixel> pixels;
};

struct SubComponents {
  std::array<SubComponent, kMaxSubComponents> parts;  // by their centres, from the left
  int count;
  int strokeWidth;
};

// Neighbouring parts that make one glyph, such as a stem and its dot.
struct PartGroup : BoxRect {
  std::span<const SubComponent> parts;
  int pixelCount;
};

struct PartGroups {
  std::array<PartGroup, kMaxSubComponents> groups;
  int count;
};

// Specks are left out. There are no parts when the cell has too many, or too little ink to be letters. `visited` is
// scratch of the cell's size; the parts' pixels lie in `queue`, which has room for all of the cell's.
SubComponents LabelSubComponents(ConstImageView cell, ImageView visited, std::span<GlyphPixel> queue);

PartGroups GroupSubComponents(const SubComponents& components);

// The group's ink alone, cropped, in `buffer`.
ConstImageView RenderSubComponents(const PartGroup& group, std::span<uint8_t> buffer);

}  // namespace qavlexo
