#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/box.h"

namespace qavlexo {

// The two values of a black-and-white work image.
constexpr uint8_t kInk = 0;
constexpr uint8_t kPaper = 255;

// Someone else's pixels, one byte each, top row first. The stride counts bytes from one row to the next.
template <class Pixel>
struct BasicImageView {
  Pixel* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;

  constexpr operator BasicImageView<const Pixel>() const { return {pixels, width, height, stride}; }
};
using ImageView = BasicImageView<uint8_t>;
using ConstImageView = BasicImageView<const uint8_t>;

// A page as it was loaded: grey, or red, green and blue side by side.
struct PageImage {
  uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  int bitsPerPixel = 0;  // 8 or 24
};

// Rows back to back.
template <class Pixel>
constexpr BasicImageView<Pixel> PackedView(Pixel* pixels, int width, int height) {
  return {pixels, width, height, width};
}

template <class Pixel>
constexpr bool IsInside(BasicImageView<Pixel> image, int x, int y) {
  return x >= 0 && x < image.width && y >= 0 && y < image.height;
}

template <class Pixel>
constexpr std::span<Pixel> Row(BasicImageView<Pixel> image, int y) {
  assert(y >= 0 && y < image.height);
  return {image.pixels + ptrdiff_t{y} * image.stride, size_t(image.width)};
}

template <class Pixel>
constexpr Pixel& At(BasicImageView<Pixel> image, int x, int y) {
  assert(IsInside(image, x, y));
  return image.pixels[ptrdiff_t{y} * image.stride + x];
}

template <class Pixel>
constexpr BoxRect Bounds(BasicImageView<Pixel> image) {
  return MakeBoxRect(0, image.width, 0, image.height);
}

// The same pixels, seen through a box that lies inside the image.
template <class Pixel>
constexpr BasicImageView<Pixel> Crop(BasicImageView<Pixel> image, const BoxRect& box) {
  assert(Contains(Bounds(image), box));
  return {image.pixels + ptrdiff_t{box.top} * image.stride + box.left, Width(box), Height(box), image.stride};
}

constexpr int Channels(const PageImage& image) { return image.bitsPerPixel / 8; }

constexpr std::span<uint8_t> Row(const PageImage& image, int y) {
  assert(y >= 0 && y < image.height);
  return {image.pixels + ptrdiff_t{y} * image.stride, size_t(image.width * Channels(image))};
}

constexpr PageImage AsPageImage(ImageView grey) { return {grey.pixels, grey.width, grey.height, grey.stride, 8}; }

void FillImage(ImageView image, uint8_t value);

// Both images have the same size and do not overlap.
void CopyImage(ImageView destination, ConstImageView source);

}  // namespace qavlexo
