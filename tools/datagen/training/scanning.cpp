#include "training/scanning.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "preprocess/bands/piece_threshold.h"
#include "recognition/lines/edge_smoothing.h"

namespace qavlexo::training {
namespace {

// Adds each pixel's neighbours at multiples of `step`. Rows run into one another, which the blank margin makes
// harmless.
void BlurAlong(std::vector<float>& ink, float sigma, int step) {
  const int radius = int(std::ceil(2.2f * sigma));
  const auto weightAt = [sigma](int offset) { return std::exp(-float(offset * offset) / (2 * sigma * sigma)); };
  float total = 0;
  for (int offset = -radius; offset <= radius; ++offset) total += weightAt(offset);
  std::vector<float> blurred(ink.size());
  const int size = int(ink.size());
  for (int offset = -radius; offset <= radius; ++offset) {
    const float weight = weightAt(offset) / total;
    const int shift = offset * step;
    const int end = std::min(size, size - shift);
    for (int i = std::max(0, -shift); i < end; ++i) blurred[i] += weight * ink[i + shift];
  }
  ink = std::move(blurred);
}

void Blur(InkImage& image, float sigma) {
  BlurAlong(image.ink, sigma, 1);
  BlurAlong(image.ink, sigma, image.width);
}

void Threshold(InkImage& image, float threshold) {
  for (float& ink : image.ink) ink = ink > threshold ? 1 : 0;
}

// Worn type keeps its stems at full weight and loses what lies between them. Ink stays only near a stroke that is thick
// for its glyph, so a face of even strokes stays whole.
void LoseHairlines(InkImage& image, float hairline, Random& random) {
  InkImage stems = image;
  Blur(stems, hairline);
  Threshold(stems, std::ranges::max(stems.ink) * Uniform(random, 0.45f, 0.68f));
  Blur(stems, hairline);
  for (size_t i = 0; i < image.ink.size(); ++i) image.ink[i] *= std::min(1.0f, 4 * stems.ink[i]);
}

// Stretches by `factor` with linear interpolation, to the given size.
InkImage Enlarge(const InkImage& source, float factor, int width, int height) {
  InkImage image = {width, height, std::vector<float>(width * height)};
  std::vector<float> row(source.width + 1);
  const float step = 1 / factor;
  for (int y = 0; y < height; ++y) {
    const int top = int(float(y) * step);
    const float* upper = &source.ink[top * source.width];
    const float* lower = &source.ink[std::min(top + 1, source.height - 1) * source.width];
    for (int x = 0; x < source.width; ++x) row[x] = upper[x] + (lower[x] - upper[x]) * (float(y) * step - float(top));
    for (int x = 0; x < width; ++x) {
      const int left = int(float(x) * step);
      image.ink[y * width + x] = row[left] + (row[left + 1] - row[left]) * (float(x) * step - float(left));
    }
  }
  return image;
}

// Weak patches break hairlines, and strong ones clog counters.
void InkUnevenly(InkImage& image, const Wear& wear, Random& random) {
  InkImage patches = {int(float(image.width) / wear.patchSize) + 2, int(float(image.height) / wear.patchSize) + 2};
  patches.ink.resize(patches.width * patches.height);
  for (float& strength : patches.ink) strength = 1 + wear.patchiness * Noise(random);
  const InkImage strength = Enlarge(patches, wear.patchSize, image.width, image.height);
  for (size_t i = 0; i < image.ink.size(); ++i) image.ink[i] *= strength.ink[i];
}

// A typewriter's slug that meets the paper askew prints one side of its letter darker than the other, in a direction
// of its own: the light side loses its thin strokes, and on the dark side the ink fills the counters.
void InkAskew(InkImage& image, float tilt, Random& random) {
  const float angle = Uniform(random, 0, 2 * std::numbers::pi_v<float>);
  const float across = 2 * std::cos(angle) / float(image.width);
  const float down = 2 * std::sin(angle) / float(image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const float side = (float(x) - float(image.width) / 2) * across + (float(y) - float(image.height) / 2) * down;
      image.ink[y * image.width + x] *= 1 + tilt * side;
    }
  }
}

// Blank paper is left alone: specks beside a glyph are the segmenter's business.
void AddNoise(InkImage& image, float amount, Random& random) {
  for (float& ink : image.ink) {
    if (ink > 0.05f) ink += amount * Noise(random);
  }
}

// Dark grey ink on light paper, whose faint texture decides where the engine finds the foot of the paper's peak.
Bitmap ToGrey(const InkImage& image, float paperNoise, Random& random) {
  constexpr float kPaperLevel = 240, kContrast = 215;
  Bitmap grey = {image.width, image.height, std::vector<uint8_t>(image.ink.size())};
  std::ranges::transform(image.ink, grey.pixels.begin(), [&](float ink) {
    if (paperNoise > 0) ink += paperNoise * Noise(random);
    return uint8_t(std::clamp(kPaperLevel - kContrast * ink, 1.0f, 255.0f));
  });
  return grey;
}

}  // namespace

Wear ChooseWear(Random& random, float severity, bool isBroken, float emPixels) {
  constexpr float kUsualEm = 45;
  constexpr float kSmallEm = 32;
  const float largeEm = IsCjk(g_languageId) ? 66 : 40;
  const float fineness = std::min(emPixels / kUsualEm, 1.4f);
  return {.blur = 0.3f + severity * fineness * Uniform(random, 0.3f, 1.1f),
          .threshold = Uniform(random, 0.3f, 0.56f + 0.08f * severity),
          .hairline = isBroken ? emPixels * Uniform(random, 0.016f, 0.03f) : 0,
          .patchiness = severity * Uniform(random, 0, 0.24f),
          .patchSize = emPixels * Uniform(random, 0.08f, 0.3f),
          .grain = severity * Uniform(random, 0, 0.3f),
          .noise = severity * Uniform(random, 0, 0.09f),
          .isBilevel = Chance(random, severity > 0 ? 0.7f : 0.3f),
          .isEnlarged = emPixels < kSmallEm && Chance(random, 0.6f),
          .isSmoothed = emPixels > largeEm && Chance(random, 0.8f)};
}

Bitmap Scan(InkImage image, const Wear& wear, Random& random) {
  if (wear.hairline > 0) LoseHairlines(image, wear.hairline, random);
  if (wear.patchiness > 0) InkUnevenly(image, wear, random);
  if (wear.tilt > 0) InkAskew(image, wear.tilt, random);
  if (wear.grain > 0) AddNoise(image, wear.grain, random);
  Blur(image, wear.blur);
  if (wear.noise > 0) AddNoise(image, wear.noise, random);
  if (wear.isBilevel) Threshold(image, wear.threshold);
  if (wear.isEnlarged) image = Enlarge(image, 2, 2 * image.width, 2 * image.height);

  Bitmap bitmap = ToGrey(image, wear.isBilevel ? 0 : wear.noise / 4, random);
  const ImageView page = PackedView(bitmap.pixels.data(), bitmap.width, bitmap.height);
  const bool isTwoLevel = wear.isBilevel && !wear.isEnlarged;
  if (!isTwoLevel) TrimRegionToInk(page, Bounds(page));
  const uint8_t lightestInk = isTwoLevel ? 128 : kInk;
  for (uint8_t& pixel : bitmap.pixels) pixel = pixel <= lightestInk ? kInk : kPaper;
  if (wear.isSmoothed) SmoothGlyphEdges(page, Bounds(page));
  return bitmap;
}

}  // namespace qavlexo::training
