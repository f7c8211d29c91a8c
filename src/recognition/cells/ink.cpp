/*
 * Counts, finds and erases ink in a bitmap, where a pixel is ink only if it equals kInk. Row
 * questions go through ClippedRow and column questions clip for themselves, so boxes may reach
 * past the bitmap. InkBounds builds on the blank tests to shrink a box from its four sides.
 */
#include "recognition/cells/ink.h"

#include <algorithm>
#include <cstring>

namespace qavlexo {
namespace {

// Gives an empty span for a row outside the bitmap or a range with nothing left after clipping. In
// a bitmap 10 wide, the range -3 to 5 becomes the first five pixels.
std::span<const uint8_t> ClippedRow(ConstImageView bitmap, int y, int left, int right) {
  left = std::max(left, 0);
  right = std::min(right, bitmap.width);
  if (y < 0 || y >= bitmap.height || left >= right) return {};
  return Row(bitmap, y).subspan(left, right - left);
}

}  // namespace

int CountRowInk(ConstImageView bitmap, int y, int left, int right) {
  int ink = 0;
  for (const uint8_t pixel : ClippedRow(bitmap, y, left, right)) ink += pixel == kInk;
  return ink;
}

int CountColumnInk(ConstImageView bitmap, int x, int top, int bottom) {
  if (x < 0 || x >= bitmap.width) return 0;
  int ink = 0;
  for (int y = std::max(top, 0), end = std::min(bottom, bitmap.height); y < end; ++y) ink += At(bitmap, x, y) == kInk;
  return ink;
}

int CountInk(ConstImageView bitmap, const BoxRect& box) {
  int ink = 0;
  for (int y = box.top; y < box.bottom; ++y) ink += CountRowInk(bitmap, y, box.left, box.right);
  return ink;
}

bool IsRowBlank(ConstImageView bitmap, int y, int left, int right) {
  const auto row = ClippedRow(bitmap, y, left, right);
  // The empty test comes first because an empty span may have no data pointer to give to memchr.
  return row.empty() || !std::memchr(row.data(), kInk, row.size());
}

bool IsColumnBlank(ConstImageView bitmap, int x, int top, int bottom) {
  if (x < 0 || x >= bitmap.width) return true;
  for (int y = std::max(top, 0), end = std::min(bottom, bitmap.height); y < end; ++y) {
    if (At(bitmap, x, y) == kInk) return false;
  }
  return true;
}

BoxRect InkBounds(ConstImageView bitmap, BoxRect box) {
  int top = box.top;
  while (top < box.bottom && IsRowBlank(bitmap, top, box.left, box.right)) ++top;
  // From here on the box is known to hold ink, which is what stops the three loops below; they
  // have no bounds check of their own. With ink in rows 3 to 6, top becomes 3 and bottom 7.
  if (top >= box.bottom) return box;
  box.top = top;
  while (IsRowBlank(bitmap, box.bottom - 1, box.left, box.right)) --box.bottom;
  while (IsColumnBlank(bitmap, box.left, box.top, box.bottom)) ++box.left;
  while (IsColumnBlank(bitmap, box.right - 1, box.top, box.bottom)) --box.right;
  return box;
}

void EraseInk(ImageView bitmap, const BoxRect& box) {
  // Clipped before the crop, so that Crop only gets a box within the bitmap.
  const BoxRect inside = Intersection(box, Bounds(bitmap));
  if (!IsEmpty(inside)) FillImage(Crop(bitmap, inside), kPaper);
}

}  // namespace qavlexo
