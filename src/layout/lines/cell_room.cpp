#include "layout/lines/cell_room.h"

#include "layout/box_relations.h"
#include "layout/regions/regions.h"

namespace qavlexo {
namespace {

using Side = int16_t BoxRect::*;

// The row or column of pixels that the box gains when the side moves outwards.
BoxRect Beyond(const BoxRect& box, Side side) {
  if (side == &BoxRect::top) return MakeBoxRect(box.left, box.right, box.top - 1, box.top);
  if (side == &BoxRect::bottom) return MakeBoxRect(box.left, box.right, box.bottom, box.bottom + 1);
  if (side == &BoxRect::left) return MakeBoxRect(box.left - 1, box.left, box.top, box.bottom);
  return MakeBoxRect(box.right, box.right + 1, box.top, box.bottom);
}

enum class SliceContent { kNothingToHeed, kSpeck, kRule };

// A small grid is labelled like text, but unlike text it fills the whole slice.
SliceContent ContentOf(ConstImageView labels, const BoxRect& slice) {
  const ConstImageView pixels = Crop(labels, slice);
  int ink = 0;
  bool hasSpeck = false;
  for (int y = 0; y < pixels.height; ++y) {
    for (const uint8_t label : Row(pixels, y)) {
      if (label >= InkLabel::kNonText && label != kPaper) return SliceContent::kRule;
      ink += label == kInk;
      hasSpeck |= label == InkLabel::kSpeck;
    }
  }
  if (ink == Area(slice)) return SliceContent::kRule;
  return hasSpeck ? SliceContent::kSpeck : SliceContent::kNothingToHeed;
}

// A speck at the end of a line is a sign or a piece of a thin letter, so the margin starts beyond it.
void PushSide(ConstImageView labels, const BoxRect& room, Side side, int margin, BoxRect& box) {
  const bool isEndOfLine = side == &BoxRect::left || side == &BoxRect::right;
  for (int gained = 0; gained < margin; ++gained) {
    const BoxRect slice = Beyond(box, side);
    if (!Contains(room, slice)) return;
    const SliceContent content = ContentOf(labels, slice);
    if (content == SliceContent::kRule) return;
    if (content == SliceContent::kSpeck && isEndOfLine) gained = 0;
    GrowToCover(box, slice);
  }
}

}  // namespace

void GiveCellLinesRoom(ConstImageView labels, const BoxRect& inside, std::span<LayoutRegion> lines) {
  // A later stage adds a pixel above and below.
  BoxRect room = MakeBoxRect(inside.left, inside.right, inside.top + 1, inside.bottom - 1);
  for (size_t i = 0; i < lines.size(); ++i) {
    BoxRect box = SameSides<BoxRect>(lines[i]);
    const int height = Height(box);
    room.bottom = int16_t(i + 1 < lines.size() ? (box.bottom + lines[i + 1].top) / 2 : inside.bottom - 1);
    for (const Side side : {&BoxRect::left, &BoxRect::right}) PushSide(labels, inside, side, 2 * height / 3, box);
    for (const Side side : {&BoxRect::top, &BoxRect::bottom}) PushSide(labels, room, side, height / 3, box);
    BoxOf(lines[i]) = SameSides<InclusiveBox>(box);
    room.top = room.bottom;
  }
}

}  // namespace qavlexo
