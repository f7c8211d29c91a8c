#pragma once

#include <cstdint>
#include <span>

#include "base/image_view.h"
#include "qavlexo/engine.h"

namespace qavlexo {

constexpr int kMinPageSide = 33;
constexpr int kMaxPageSide = 7200;
constexpr int kMaxPagePixels = 36'000'000;
// Above this, layout analysis works on a copy of half the size and the page gets a smaller work area.
constexpr int kLargePagePixels = 1'920'000;

constexpr int kMinResolution = 50;
constexpr int kMaxResolution = 6000;
constexpr int kDefaultResolution = 300;

// The largest page that the current page buffers hold; 0 between pages. Stages bound their coordinates by it.
extern int g_paddedWidth;
extern int g_paddedHeight;

inline int LongerPaddedSide() { return std::max(g_paddedWidth, g_paddedHeight); }
inline int ShorterPaddedSide() { return std::min(g_paddedWidth, g_paddedHeight); }

// The page being processed. Loading crops its sides to multiples of 4 and leaves the rows of both buffers packed.
struct PageDescriptor {
  ImageType imageType;
  RawLayout rawLayout;
  int width;
  int height;
  int bitsPerSample;
  int channels;
  int resolution;
  int rowStride;          // of the colour data as delivered
  bool nearestReduction;  // layout analysis shrinks a large page by dropping pixels instead of averaging
  bool layoutDone;
  bool recognised;
  bool yCbCr;  // until the loader has converted the samples
  std::span<uint8_t> colourBuffer;
  std::span<uint8_t> greyBuffer;
};

inline PageRect Bounds(const PageDescriptor& page) { return MakePageRect(0, 0, page.width, page.height); }

inline ImageView GreyPage(const PageDescriptor& page) {
  return PackedView(page.greyBuffer.data(), page.width, page.height);
}

inline PageImage SourceImage(const PageDescriptor& page) {
  return {page.colourBuffer.data(), page.width, page.height, page.width * page.channels,
          page.bitsPerSample * page.channels};
}

}  // namespace qavlexo
