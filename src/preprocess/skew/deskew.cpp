/*
 * Measures how far a page's text is tilted and levels both the grey working image and the source
 * picture by that angle. The skew is searched for on a half-size copy, because the estimators
 * spoil what they are given; halving both axes alike keeps the angle valid at full size.
 */
#include <tuple>

#include "base/work_arena.h"
#include "preprocess/preprocess.h"
#include "preprocess/skew/rotation.h"
#include "preprocess/skew/skew_estimate.h"
#include "preprocess/skew/skew_steps.h"

namespace qavlexo {
namespace {

// Rounds each mean to nearest: 0, 0, 0 and 2 give (2 + 2) / 4 = 1. An odd last row or column is
// dropped.
void AverageToHalfSize(ConstImageView grey, ImageView half) {
  for (int y = 0; y < half.height; ++y) {
    const uint8_t* upper = Row(grey, 2 * y).data();
    const uint8_t* lower = Row(grey, 2 * y + 1).data();
    uint8_t* __restrict out = Row(half, y).data();
    for (int x = 0; x < half.width; ++x) {
      out[x] = (upper[2 * x] + upper[2 * x + 1] + lower[2 * x] + lower[2 * x + 1] + 2) / 4;
    }
  }
}

int EstimatePageSkew(ConstImageView grey, SkewMethod method) {
  const ArenaMark mark;
  const ImageView half = AllocWorkImage(grey.width / 2, grey.height / 2);
  if (!half.pixels) return 0;
  AverageToHalfSize(grey, half);
  return method == SkewMethod::kRows ? EstimateSkewFromRows(half) : EstimateSkewBothWays(half);
}

// Without interpolation, so that a bilevel source stays bilevel.
bool RotateSource(const PageImage& source, int skew) {
  if (source.bitsPerPixel == 24) return RotateColourImage(source, skew);
  const ImageView grey{source.pixels, source.width, source.height, source.stride};
  return source.bitsPerPixel == 8 && RotateGreyImage(grey, skew, RotationSampling::kNearest);
}

}  // namespace

double DeskewPage(ImageView grey, const PageImage& source, SkewMethod method) {
  const int skew = EstimatePageSkew(grey, method);
  // At skew 0, also the result of a failed estimate, this succeeds without touching a pixel.
  if (!RotateGreyImage(grey, skew, RotationSampling::kInterpolated)) return 0;
  // The levelled text is worth having even when the picture cannot follow it.
  if (source.pixels) std::ignore = RotateSource(source, skew);
  // A skew of 7 steps returns 1.4 degrees.
  return double(skew) / kSkewStepsPerDegree;
}

}  // namespace qavlexo
