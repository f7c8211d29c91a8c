#include <numeric>
#include <tuple>

#include "preprocess/bands/piece_threshold.h"
#include "preprocess/raster/filters.h"

namespace qavlexo {
namespace {

// Two dark pixels that touch make a pair, and it takes two pairs to tell ink from noise.
constexpr int kPairsOfInk = 2;

// The least ink a piece can hold: the core of a small full stop.
constexpr int kLeastInkPixels = 4;

// The share of a piece's spread of greys that the best level between ink and paper must account for when the ink is a
// heap of its own: about 0.64 for one heap shaped as grain is.
constexpr double kSeparateHeaps = 0.75;

// A word fills at least one sixteenth of the piece trimmed to it; a spot of dirt, dark as it may be, far less.
constexpr int kLeastShareOfWord = 16;

struct ShadedRegion {
  ConstImageView grey;
  int darkBelow;
};

bool IsDark(const ShadedRegion& region, int x, int y) { return At(region.grey, x, y) < region.darkBelow; }

// Whether ink spans this row and the next.
bool HasInkAcrossRows(const ShadedRegion& region, const BoxRect& piece, int y) {
  int pairs = 0;
  for (int x = piece.left; x < piece.right && pairs < kPairsOfInk; ++x) {
    pairs += IsDark(region, x, y) && IsDark(region, x, y + 1);
  }
  return pairs == kPairsOfInk;
}

bool HasInkAcrossColumns(const ShadedRegion& region, const BoxRect& piece, int x) {
  int pairs = 0;
  for (int y = piece.top; y < piece.bottom && pairs < kPairsOfInk; ++y) {
    pairs += IsDark(region, x, y) && IsDark(region, x + 1, y);
  }
  return pairs == kPairsOfInk;
}

// The next two move one end of a range to a pixel outside the ink, and leave it where there is none.
template <class HasInkAcross>
int TrimmedEnd(int start, int end, HasInkAcross hasInkAcross) {
  for (int last = end - 1; last > start; --last) {
    if (hasInkAcross(last - 1)) return std::min(last + 2, end);
  }
  return end;
}

template <class HasInkAcross>
int TrimmedStart(int start, int end, HasInkAcross hasInkAcross) {
  for (int first = start; first < end - 1; ++first) {
    if (hasInkAcross(first)) return std::max(first - 1, start);
  }
  return start;
}

bool IsClearRow(const ShadedRegion& region, const BoxRect& piece, int y) {
  int joinedPixels = 0;
  for (int x = piece.left; x < piece.right; ++x) {
    joinedPixels += IsDark(region, x, y) && (IsDark(region, x, y - 1) || IsDark(region, x, y + 1));
  }
  return joinedPixels <= 1;
}

// The commonest grey darker than `threshold`, over five levels: the grey of the ink itself.
int InkPeak(const LevelCounts& counts, int threshold) {
  int peak = 0;
  int most = -1;
  for (int level = 2; level < threshold - 2; ++level) {
    const int count = std::accumulate(counts.begin() + level - 2, counts.begin() + level + 3, 0);
    if (count > most) std::tie(peak, most) = std::pair(level, count);
  }
  return most < 0 ? threshold : peak;
}

// On grainy paper a piece that holds nothing but the space between two words still has the texture of text: the grain
// is as steep as the edges of strokes and spreads the greys as widely. Its own threshold parts the grain in two and
// makes a patch of specks, which the cutter reads as signs in the space and joins to the letters beside it. The grain,
// however rough, stays far lighter than the ink of the letters around it.
bool HasInkDarkerThan(const GreyTexture& piece, int inkBelow) {
  const auto& counts = piece.greyHistogram;
  return std::accumulate(counts.begin(), counts.begin() + std::clamp(inkBelow, 0, 256), 0) >= kLeastInkPixels;
}

// A word printed in grey beside words in black is lighter than the band's midpoint too, but it is not grain. Grain
// spreads the paper's greys in one broad heap that no level parts cleanly; a word, however light, is a heap of its own
// apart from its paper, and the best level between the two leaves little spread within either.
bool StandsOutOfItsPaper(const GreyTexture& piece) {
  const auto& counts = piece.greyHistogram;
  double total = 0, sum = 0, squares = 0;
  for (int level = 0; level < 256; ++level) {
    total += counts[level];
    sum += double(level) * counts[level];
    squares += double(level) * level * counts[level];
  }
  if (total <= 0) return false;
  const double mean = sum / total;
  const double spread = squares / total - mean * mean;
  if (spread <= 0) return false;
  double darkCount = 0, darkSum = 0, best = 0, bestDark = 0;
  for (int level = 0; level < 255; ++level) {
    darkCount += counts[level];
    darkSum += double(level) * counts[level];
    if (darkCount <= 0 || darkCount >= total) continue;
    const double darkMean = darkSum / darkCount;
    const double lightMean = (sum - darkSum) / (total - darkCount);
    const double between =
        darkCount * (total - darkCount) / (total * total) * (lightMean - darkMean) * (lightMean - darkMean);
    if (between > best) {
      best = between;
      bestDark = darkCount;
    }
  }
  return best > kSeparateHeaps * spread && bestDark * kLeastShareOfWord >= total;
}

bool HoldsInk(const GreyTexture& piece, int inkBelow) {
  return HasInkDarkerThan(piece, inkBelow) || StandsOutOfItsPaper(piece);
}

// The larger of the two thresholds keeps thin strokes whole. Where ink has spread, a blurred stroke's skirt and a
// counter that the spread filled half are both greys between the ink and the paper, which that threshold makes ink;
// halfway down from it to the ink's own grey they stay paper, and the strokes, far darker, stay whole.
void BinariseRegion(ImageView region, const BoxRect& piece, bool inkSpread, int inkBelow) {
  const ImageView pixels = Crop(region, piece);
  const auto texture = BuildGreyGradientHistograms(pixels);
  if (!texture || !HoldsInk(*texture, inkBelow)) return;
  const bool isLargeEnough = std::min(region.width, region.height) > 7 && std::min(pixels.width, pixels.height) > 1;
  int threshold =
      isLargeEnough ? std::max(OtsuThresholdOfLevels(texture->greyHistogram), ComputeBandOtsuThreshold(*texture)) : 0;
  if (inkSpread && isLargeEnough) {
    const int ink = InkPeak(texture->greyHistogram, threshold);
    threshold = ink + (threshold - ink) / 2;
  }
  MarkDarkAsInk(pixels, threshold, pixels);
}

BoxRect WithSidesTrimmed(const ShadedRegion& region, BoxRect piece) {
  const auto hasInkAcross = [&](int x) { return HasInkAcrossColumns(region, piece, x); };
  piece.right = TrimmedEnd(piece.left, piece.right, hasInkAcross);
  piece.left = TrimmedStart(piece.left, piece.right, hasInkAcross);
  return piece;
}

}  // namespace

void TrimRegionToInk(ImageView region, BoxRect piece, bool inkSpread, int inkBelow) {
  const auto mean = TrimmedHistogramMean(region, piece);
  if (!mean) return;
  const ShadedRegion shaded{region, *mean};
  const auto hasInkAcross = [&](int y) { return HasInkAcrossRows(shaded, piece, y); };
  piece.bottom = TrimmedEnd(piece.top, piece.bottom, hasInkAcross);
  piece.top = TrimmedStart(piece.top, piece.bottom, hasInkAcross);

  const int middle = CentreY(piece);
  if (Height(piece) > 40 && IsClearRow(shaded, piece, middle)) {
    BoxRect upper = piece;
    upper.bottom = TrimmedEnd(piece.top, middle, hasInkAcross);
    const int lowerInk = TrimmedStart(middle - 1, piece.bottom, hasInkAcross);
    piece.top = std::max<int>(lowerInk, upper.bottom);
    BinariseRegion(region, WithSidesTrimmed(shaded, upper), inkSpread, inkBelow);
  }
  BinariseRegion(region, WithSidesTrimmed(shaded, piece), inkSpread, inkBelow);
}

}  // namespace qavlexo
