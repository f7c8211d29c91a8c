/*
 * Binarises an image in place and then clears the bounding boxes of components whose size marks
 * them as unwanted, either specks or long lines. If memory runs out after the first step, the
 * result is false but the image is already bilevel.
 */
#include <algorithm>

#include "preprocess/components/listing.h"
#include "preprocess/preprocess.h"
#include "preprocess/raster/box_pixels.h"

namespace qavlexo {
namespace {

bool IsSpeck(const InclusiveBox& box) { return Width(box) <= 3 && Height(box) <= 3; }

bool IsLongLine(const InclusiveBox& box) {
  const auto [thickness, length] = std::minmax({Width(box), Height(box)});
  return length / thickness > 10 && length > 100;
}

// Other ink inside an erased box goes with it.
bool BinariseAndErase(ImageView image, const ComponentFilter& candidates, bool isUnwanted(const InclusiveBox&)) {
  if (!BinarisePageRect(image, image)) return false;
  const ArenaMark mark;
  ComponentBoxList boxes = AllocComponentBoxList();
  // Listing components uses up the pixels it reads, so it gets a copy and the erasing happens in
  // the image.
  const ImageView copy = AllocWorkCopy(image);
  if (AnyMissing(boxes.slots) || !copy.pixels) return false;
  if (!ListComponentBoxesNoFrames(copy, candidates, image.width * image.height, boxes)) return false;
  for (const ComponentBox& box : boxes) {
    if (isUnwanted(box)) ClearBox(image, box);
  }
  return true;
}

}  // namespace

bool RemoveSpecks(ImageView image) { return BinariseAndErase(image, {}, IsSpeck); }

bool RemoveLongLines(ImageView image) { return BinariseAndErase(image, {.minSpanX = 3, .minSpanY = 3}, IsLongLine); }

}  // namespace qavlexo
