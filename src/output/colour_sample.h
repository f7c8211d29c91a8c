// The mean colour of some pixels of a grey or colour image. A pixel is the span of its channels.
#pragma once

#include <array>

#include "base/image_view.h"

namespace qavlexo {

// Calls `visit` with each pixel of the box that lies in the image.
void ForEachPixel(const PageImage& image, PageRect box, auto visit) {
  const PageRect inside = Intersection(box, MakePageRect(0, 0, image.width, image.height));
  const int channels = Channels(image);
  for (int y = inside.top; y < inside.bottom; ++y) {
    const std::span<uint8_t> row = Row(image, y);
    for (int x = inside.left; x < inside.right; ++x) visit(row.subspan(x * channels, channels));
  }
}

struct ColourSample {
  std::array<int, 3> sums{};
  int count = 0;
};

inline void AddToSample(ColourSample& sample, std::span<const uint8_t> pixel) {
  for (size_t channel = 0; channel < pixel.size(); ++channel) sample.sums[channel] += pixel[channel];
  ++sample.count;
}

// White for an empty sample.
inline std::array<uint8_t, 3> MeanColour(const ColourSample& sample) {
  std::array<uint8_t, 3> mean{kPaper, kPaper, kPaper};
  if (sample.count > 0) std::ranges::transform(sample.sums, mean.begin(), [&](int sum) { return sum / sample.count; });
  return mean;
}

}  // namespace qavlexo
