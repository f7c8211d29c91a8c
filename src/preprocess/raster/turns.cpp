#include <algorithm>

#include "base/work_arena.h"
#include "preprocess/preprocess.h"

namespace qavlexo {
namespace {

// The way through the source, in pixels, that reads the turned image row by row.
struct TurnWalk {
  int turnedWidth;
  int turnedHeight;
  ptrdiff_t origin;
  ptrdiff_t stepRight;
  ptrdiff_t stepDown;
};

// Tile by tile, because a turned row crosses every row of the source.
void GatherChannel(const uint8_t* channel, int channels, const TurnWalk& walk, ImageView turned) {
  constexpr int kTile = 64;
  const ptrdiff_t step = walk.stepRight * channels;
  for (int top = 0; top < turned.height; top += kTile) {
    for (int left = 0; left < turned.width; left += kTile) {
      const int right = std::min(left + kTile, turned.width);
      for (int y = top; y < std::min(top + kTile, turned.height); ++y) {
        const uint8_t* rowStart = channel + (walk.origin + y * walk.stepDown) * channels;
        uint8_t* out = Row(turned, y).data();
        for (int x = left; x < right; ++x) out[x] = rowStart[x * step];
      }
    }
  }
}

void ScatterChannel(std::span<const uint8_t> turned, uint8_t* channel, int channels) {
  if (channels == 1) {
    std::ranges::copy(turned, channel);
  } else {
    for (size_t i = 0; i < turned.size(); ++i) channel[i * channels] = turned[i];
  }
}

// One channel at a time, so that a colour page needs no more scratch than a grey one.
bool TurnImage(const PageImage& image, const TurnWalk& walk) {
  if (image.bitsPerPixel != 8 && image.bitsPerPixel != 24) return true;
  assert(image.stride == image.width * Channels(image));
  const ArenaMark mark;
  const ImageView turned = AllocWorkImage(walk.turnedWidth, walk.turnedHeight);
  if (!turned.pixels) return false;
  for (int channel = 0; channel < Channels(image); ++channel) {
    GatherChannel(image.pixels + channel, Channels(image), walk, turned);
    ScatterChannel({turned.pixels, size_t(turned.width) * turned.height}, image.pixels + channel, Channels(image));
  }
  return true;
}

}  // namespace

bool RotateImage90(const PageImage& image) {
  const ptrdiff_t bottomLeft = ptrdiff_t{image.height - 1} * image.width;
  return TurnImage(image, {image.height, image.width, bottomLeft, -image.width, 1});
}

bool RotateImage180(const PageImage& image) {
  const ptrdiff_t bottomRight = ptrdiff_t{image.height} * image.width - 1;
  return TurnImage(image, {image.width, image.height, bottomRight, -1, -image.width});
}

bool RotateImage270(const PageImage& image) {
  const ptrdiff_t topRight = image.width - 1;
  return TurnImage(image, {image.height, image.width, topRight, image.width, -1});
}

}  // namespace qavlexo
