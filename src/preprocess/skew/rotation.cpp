// A slight rotation moves long stretches of a row by one whole offset, so rows are built stretch by stretch. A finished
// row waits in a ring until the source row that it replaces is no longer needed.
#include "preprocess/skew/rotation.h"

#include <algorithm>
#include <cstdlib>

#include "base/work_arena.h"
#include "preprocess/skew/skew_steps.h"

namespace qavlexo {
namespace {

// A place in the source, in units of 1 / kSkewUnit pixel.
struct SourcePoint {
  int32_t x, y;
};

struct Rotation {
  int32_t sine;
  int32_t cosine;
  SourcePoint origin;  // of the result's top left pixel
};

// Pixels of the result that come from neighbouring pixels of one source row.
struct Stretch {
  SourcePoint start;
  int length;
};

int WholePart(int32_t position) { return position >> kSkewFractionBits; }
int FractionPart(int32_t position) { return position & (kSkewUnit - 1); }

Rotation RotationAboutCentre(const PageImage& image, int skew) {
  const int64_t sine = skew < 0 ? -kSkewSine[-skew] : kSkewSine[skew];
  const int64_t cosine = kSkewCosine[std::abs(skew)];
  const int lastColumn = image.width - 1;
  const int lastRow = image.height - 1;
  return {int32_t(sine),
          int32_t(cosine),
          {int32_t(((kSkewUnit - cosine) * lastColumn + sine * lastRow) / 2),
           int32_t(((kSkewUnit - cosine) * lastRow - sine * lastColumn) / 2)}};
}

SourcePoint SourceOf(const Rotation& rotation, int x, int y) {
  return {rotation.origin.x + rotation.cosine * x - rotation.sine * y,
          rotation.origin.y + rotation.sine * x + rotation.cosine * y};
}

// For how many pixels a fraction that changes by `drift` with each stays within its pixel. The drift is not 0.
int PixelsUntilCarry(int fraction, int drift) {
  return (drift > 0 ? (kSkewUnit - 1 - fraction) / drift : fraction / -drift) + 1;
}

// No fraction carries within a stretch, so 16 bits hold them and the loop vectorises well.
void InterpolateStretch(const PageImage& source, const Rotation& rotation, Stretch stretch, uint8_t* __restrict out) {
  const uint8_t* upper = &Row(source, WholePart(stretch.start.y))[WholePart(stretch.start.x)];
  const uint8_t* lower = upper + source.stride;
  uint16_t fractionX = stretch.start.x;
  uint16_t fractionY = stretch.start.y;
  const uint16_t driftX = rotation.cosine;
  const uint16_t driftY = rotation.sine;
  const auto weight = [](uint16_t fraction) -> uint16_t { return ((fraction >> 7) + 1) >> 1; };
  const auto complement = [](uint16_t fraction) -> uint16_t {
    return 256 - (fraction >> 8) - ((fraction & 255) > 128);
  };
  for (int i = 0; i < stretch.length; ++i, fractionX += driftX, fractionY += driftY) {
    const uint16_t above = complement(fractionX) * upper[i] + weight(fractionX) * upper[i + 1];
    const uint16_t below = complement(fractionX) * lower[i] + weight(fractionX) * lower[i + 1];
    const int32_t blend = complement(fractionY) * above + weight(fractionY) * below;
    out[i] = std::min<int16_t>((blend + 32'768) >> 16, 255);
  }
}

void CopyStretch(const PageImage& source, Stretch stretch, uint8_t* out) {
  const uint8_t* first = &Row(source, WholePart(stretch.start.y))[WholePart(stretch.start.x) * Channels(source)];
  std::copy_n(first, stretch.length * Channels(source), out);
}

void RotateRow(const PageImage& source, const Rotation& rotation, RotationSampling sampling, int y,
               std::span<uint8_t> out) {
  const bool interpolate = sampling == RotationSampling::kInterpolated;
  const int usableWidth = source.width - interpolate;
  const int usableHeight = source.height - interpolate;
  std::ranges::fill(out, kPaper);
  for (int x = 0; x < source.width;) {
    const SourcePoint start = SourceOf(rotation, x, y);
    const int length = std::min({source.width - x, PixelsUntilCarry(FractionPart(start.y), rotation.sine),
                                 PixelsUntilCarry(FractionPart(start.x), rotation.cosine - kSkewUnit)});
    const int row = WholePart(start.y);
    const int first = std::max(0, -WholePart(start.x));
    const int end = std::min(length, usableWidth - WholePart(start.x));
    if (row >= 0 && row < usableHeight && first < end) {
      const Stretch inside{SourceOf(rotation, x + first, y), end - first};
      uint8_t* target = &out[(x + first) * Channels(source)];
      interpolate ? InterpolateStretch(source, rotation, inside, target) : CopyStretch(source, inside, target);
    }
    x += length;
  }
}

// The last row reaches furthest up into the source.
int RowsToHoldBack(const PageImage& image, const Rotation& rotation) {
  const int lastRow = image.height - 1;
  const int highest = std::min(SourceOf(rotation, 0, lastRow).y, SourceOf(rotation, image.width - 1, lastRow).y);
  return std::clamp(lastRow - WholePart(highest) + 1, 1, image.height);
}

bool Rotate(const PageImage& image, int skew, RotationSampling sampling) {
  if (skew == 0) return true;
  const Rotation rotation = RotationAboutCentre(image, skew);
  const ArenaMark mark;
  const ImageView ring = AllocWorkImage(image.width * Channels(image), RowsToHoldBack(image, rotation));
  if (!ring.pixels) return false;
  for (int y = 0; y < image.height + ring.height; ++y) {
    const auto slot = Row(ring, y % ring.height);
    if (y >= ring.height) std::ranges::copy(slot, Row(image, y - ring.height).begin());
    if (y < image.height) RotateRow(image, rotation, sampling, y, slot);
  }
  return true;
}

}  // namespace

bool RotateGreyImage(ImageView image, int skew, RotationSampling sampling) {
  return Rotate(AsPageImage(image), skew, sampling);
}

bool RotateColourImage(const PageImage& image, int skew) { return Rotate(image, skew, RotationSampling::kNearest); }

}  // namespace qavlexo
