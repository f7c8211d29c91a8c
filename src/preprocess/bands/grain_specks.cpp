#include <algorithm>
#include <array>
#include <optional>

#include "preprocess/components/flood_fill.h"
#include "preprocess/zone_binarisation.h"

namespace qavlexo {
namespace {

// The threshold of a piece of a band sits at the foot of its paper's peak, so that the hairlines of a letter, a light
// grey on the page, stay ink. On grainy paper that foot reaches into the grain, and the darkest grains of the paper
// come through as specks between the letters and the words, which read as stops, colons, commas and quotes, or stand
// beside a letter as a piece of it. Ink, however thin, has its core near the grey of the ink: a dot, a stop or the
// sliver of a broken hairline reaches far darker than halfway to the paper, where a speck of grain is a dip of the
// paper's own grey and stays nearer to the paper. A small component whose darkest pixel is lighter than halfway
// between the line's ink and its paper is grain.
//
// Paper whose grey deviates by three levels and more about its median is grainy. On smoother paper every component is
// left as it was, however light: the stops of small light type on white paper may be no darker than grain, and keep
// their place.
constexpr int kLeastGrainTenths = 30;
constexpr int kPaperReach = 4;
// Grains of paper joined by a threshold stay within a fifth of the line's height either way, where the strokes of
// letters and most of their pieces are longer.
constexpr int kSpeckSideDivisor = 5;

struct Levels {
  int ink;
  int paper;
};

int Median(const std::array<int64_t, 256>& counts, int64_t total) {
  int level = 0;
  for (int64_t seen = 0; level < 255 && (seen += counts[level]) * 2 < total;) ++level;
  return level;
}

// The median grey of the ink, and of the paper with paper `kPaperReach` pixels away on all four sides.
std::optional<Levels> MeasureLevels(ConstImageView grey, ConstImageView bilevel) {
  std::array<int64_t, 256> ink{};
  std::array<int64_t, 256> paper{};
  int64_t inkCount = 0;
  int64_t paperCount = 0;
  for (int y = kPaperReach; y < grey.height - kPaperReach; ++y) {
    for (int x = kPaperReach; x < grey.width - kPaperReach; ++x) {
      const uint8_t level = At(grey, x, y);
      if (At(bilevel, x, y) == kInk) {
        ++ink[level];
        ++inkCount;
      } else if (At(bilevel, x - kPaperReach, y) != kInk && At(bilevel, x + kPaperReach, y) != kInk &&
                 At(bilevel, x, y - kPaperReach) != kInk && At(bilevel, x, y + kPaperReach) != kInk) {
        ++paper[level];
        ++paperCount;
      }
    }
  }
  if (inkCount == 0 || paperCount == 0) return std::nullopt;
  return Levels{Median(ink, inkCount), Median(paper, paperCount)};
}

constexpr uint8_t kVisited = 128;  // a component already judged, in the copy

}  // namespace

void EraseGrainSpecks(ConstImageView grey, ImageView bilevel, WorkMemory scratch) {
  if (bilevel.width != grey.width || bilevel.height != grey.height || bilevel.height == 0) return;
  if (MeasurePaperGrain(grey, bilevel, kPaperReach) < kLeastGrainTenths) return;
  const auto levels = MeasureLevels(grey, bilevel);
  if (!levels || levels->paper <= levels->ink) return;
  const int halfway = (levels->ink + levels->paper) / 2;

  const auto copy = CarveArray<uint8_t>(scratch, size_t(bilevel.width) * bilevel.height);
  const auto seedRoom = CarveArray<FillSeed>(scratch, kMaxWaitingSeeds);
  if (AnyMissing(copy, seedRoom)) return;
  const ImageView consumed = PackedView(copy.data(), bilevel.width, bilevel.height);
  CopyImage(consumed, bilevel);

  const int largest = std::max(2, bilevel.height / kSpeckSideDivisor);
  for (int y = 0; y < consumed.height; ++y) {
    const uint8_t* row = Row(consumed, y).data();
    for (int x = 0; x < consumed.width; ++x) {
      if (row[x] != kInk) continue;
      const InclusiveBox box = FloodFillRegion(consumed, {int16_t(x), int16_t(y)}, seedRoom, {});
      const bool isSmall = box.right - box.left < largest && box.bottom - box.top < largest;
      // The component is the ink of the bitmap that the fill has just painted over in the copy; once judged, it is
      // marked there, so that the box of a later one leaves it out.
      const auto isOwn = [&](int px, int py) { return At(bilevel, px, py) == kInk && At(consumed, px, py) == kPaper; };
      int darkest = 255;
      for (int py = box.top; isSmall && py <= box.bottom; ++py) {
        for (int px = box.left; px <= box.right; ++px) {
          if (isOwn(px, py)) darkest = std::min<int>(darkest, At(grey, px, py));
        }
      }
      const bool isGrain = isSmall && darkest > halfway;
      for (int py = box.top; py <= box.bottom; ++py) {
        for (int px = box.left; px <= box.right; ++px) {
          if (!isOwn(px, py)) continue;
          At(consumed, px, py) = kVisited;
          if (isGrain) At(bilevel, px, py) = kPaper;
        }
      }
    }
  }
}

}  // namespace qavlexo
