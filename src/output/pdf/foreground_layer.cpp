#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "output/colour_sample.h"
#include "output/pdf/layers.h"
#include "output/pictures.h"

namespace qavlexo {
namespace {

constexpr int kInkDarkening = 50;
constexpr int kTileSide = 8;

// Grey pages use the first channel only.
using Colour = std::array<uint8_t, 3>;

// A layer pixel that has no ink colour yet.
constexpr Colour kHole = {255, 255, 255};
constexpr Colour kBlack = {0, 0, 0};

bool IsHole(std::span<const uint8_t> pixel) { return std::equal(pixel.begin(), pixel.end(), kHole.begin()); }

void Paint(std::span<uint8_t> pixel, Colour colour) { std::copy_n(colour.begin(), pixel.size(), pixel.begin()); }

std::span<uint8_t> PixelAt(const PageImage& image, int x, int y) {
  return Row(image, y).subspan(x * Channels(image), Channels(image));
}

// The rim of a stroke is blended with the paper.
bool IsInsideStroke(ConstImageView mask, int x, int y) {
  return At(mask, x, y) && At(mask, x - 1, y) && At(mask, x + 1, y) && At(mask, x, y - 1) && At(mask, x, y + 1);
}

bool HasText(std::span<const uint8_t> maskRow) { return std::memchr(maskRow.data(), 1, maskRow.size()); }

struct InkSample {
  ColourSample all;
  Colour darkest = kHole;
};

void AddInkPixel(InkSample& sample, std::span<const uint8_t> pixel) {
  AddToSample(sample.all, pixel);
  const bool noChannelIsDarker = std::equal(pixel.begin(), pixel.end(), sample.darkest.begin(), std::greater_equal());
  if (!noChannelIsDarker) std::memcpy(sample.darkest.data(), pixel.data(), pixel.size());
}

bool IsDarkAndWithoutHue(Colour mean) {
  return std::abs(mean[0] - mean[1]) < 30 && std::abs(mean[1] - mean[2]) < 30 && std::ranges::max(mean) < 200;
}

Colour DarkenedGrey(int level) {
  const uint8_t darkened = std::max(level - kInkDarkening, 0);
  return {darkened, darkened, darkened};
}

Colour InkColour(const InkSample& sample, int channels) {
  const Colour& darkest = sample.darkest;
  if (channels == 1) return DarkenedGrey(darkest[0]);
  if (IsDarkAndWithoutHue(MeanColour(sample.all))) return DarkenedGrey((darkest[0] + darkest[1] + darkest[2]) / 3);
  return darkest;
}

// The layer's outermost pixels are black, so that the hole filling has a colour to start from.
void SampleInkRow(const PageImage& image, ConstImageView mask, const PageImage& layer, int layerY) {
  const std::span<uint8_t> row = Row(layer, layerY);
  std::ranges::fill(row, 0);
  if (layerY == 0 || layerY == layer.height - 1 || layer.width <= 2) return;
  std::fill(row.begin() + Channels(layer), row.end() - Channels(layer), kHole[0]);

  std::vector<InkSample> samples(layer.width);
  for (int y = layerY * kForegroundScale; y < (layerY + 1) * kForegroundScale; ++y) {
    if (!HasText(Row(mask, y))) continue;
    for (int x = kForegroundScale; x < (layer.width - 1) * kForegroundScale; ++x) {
      if (IsInsideStroke(mask, x, y)) AddInkPixel(samples[x / kForegroundScale], PixelAt(image, x, y));
    }
  }
  for (int x = 0; x < layer.width; ++x) {
    if (samples[x].all.count > 0) Paint(PixelAt(layer, x, layerY), InkColour(samples[x], Channels(image)));
  }
}

// The tiles from `first` up to `end` in one row of tiles.
PageRect TileRun(int first, int end, int tileRow) {
  return MakePageRect(first * kTileSide, tileRow * kTileSide, end * kTileSide, (tileRow + 1) * kTileSide);
}

void FillHoles(const PageImage& layer, PageRect box, Colour colour) {
  ForEachPixel(layer, box, [colour](std::span<uint8_t> pixel) {
    if (IsHole(pixel)) Paint(pixel, colour);
  });
}

// Thin strokes have no inside and take the colour of the ink nearby. Flat areas also cost the JPEG encoder nothing.
void FillHolesInTileRow(const PageImage& layer, int tileRow, Colour& lastFill) {
  const int tileCount = layer.width / kTileSide;
  int emptyTiles = 0;
  for (int tile = 0; tile < tileCount; ++tile) {
    ColourSample ink;
    ForEachPixel(layer, TileRun(tile, tile + 1, tileRow), [&ink](std::span<uint8_t> pixel) {
      if (!IsHole(pixel)) AddToSample(ink, pixel);
    });
    if (ink.count == 0) {
      ++emptyTiles;
    } else if (ink.count < kTileSide * kTileSide) {
      lastFill = MeanColour(ink);
      FillHoles(layer, TileRun(tile - emptyTiles, tile + 1, tileRow), lastFill);
      emptyTiles = 0;
    }
  }
  ForEachPixel(layer, TileRun(tileCount - emptyTiles, tileCount, tileRow),
               [&lastFill](std::span<uint8_t> pixel) { Paint(pixel, lastFill); });
}

}  // namespace

void BuildMrcForeground(const PageImage& image, ConstImageView mask, const PageImage& layer) {
  for (int y = 0; y < layer.height; ++y) SampleInkRow(image, mask, layer, y);
  Colour lastFill = kBlack;
  for (int tileRow = 0; tileRow < layer.height / kTileSide; ++tileRow) FillHolesInTileRow(layer, tileRow, lastFill);
  // Beyond the last whole tiles, thin text would otherwise be white on white.
  FillHoles(layer, WholePage(layer), kBlack);
}

}  // namespace qavlexo
