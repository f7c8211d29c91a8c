/*
 * Fills and copies images one row at a time through Row, so the bytes between a row's width and
 * its stride stay untouched.
 */
#include "base/image_view.h"

#include "base/memory.h"

namespace qavlexo {

void FillImage(ImageView image, uint8_t value) {
  for (int y = 0; y < image.height; ++y) FillBytes(image.width, value, Row(image, y).data());
}

void CopyImage(ImageView destination, ConstImageView source) {
  assert(destination.width == source.width && destination.height == source.height);
  for (int y = 0; y < source.height; ++y) CopyBytes(Row(destination, y).data(), Row(source, y).data(), source.width);
}

}  // namespace qavlexo
