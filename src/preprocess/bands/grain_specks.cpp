#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <optional>

#include "preprocess/bands/paper_grain.h"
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

// The median grey of the ink, over the pixels `kPaperReach` and more from the line's border, as the paper's is counted.
std::optional<int> MedianInkLevel(ConstImageView grey, ConstImageView bilevel) {
  GreyCounts ink{};
  int64_t inkCount = 0;
  for (int y = kPaperReach; y < grey.height - kPaperReach; ++y) {
    const uint8_t* levels = Row(grey, y).data();
    const uint8_t* row = Row(bilevel, y).data();
    for (int x = kPaperReach; x < grey.width - kPaperReach; ++x) {
      if (row[x] != kInk) continue;
      ++ink[levels[x]];
      ++inkCount;
    }
  }
  if (inkCount == 0) return std::nullopt;
  return MedianLevel(ink, inkCount);
}

constexpr uint8_t kVisited = 128;  // a component already judged, in the copy

}  // namespace

void EraseGrainSpecks(ConstImageView grey, ImageView bilevel, WorkMemory scratch, const OpenPaper* counted) {
  if (bilevel.width != grey.width || bilevel.height != grey.height || bilevel.height == 0) return;
  // The grain and the paper's median come from one count of the open paper.
  const OpenPaper paper =
      counted && counted->reach == kPaperReach ? *counted : CountOpenPaper(grey, bilevel, kPaperReach);
  if (PaperGrainOf(paper) < kLeastGrainTenths) return;
  const auto ink = MedianInkLevel(grey, bilevel);
  const int64_t paperCount = std::accumulate(paper.counts.begin(), paper.counts.end(), int64_t{0});
  if (!ink || paperCount == 0) return;
  const int paperLevel = MedianLevel(paper.counts, paperCount);
  if (paperLevel <= *ink) return;
  const int halfway = (*ink + paperLevel) / 2;

  const auto copy = CarveArray<uint8_t>(scratch, size_t(bilevel.width) * bilevel.height);
  const auto seedRoom = CarveArray<FillSeed>(scratch, kMaxWaitingSeeds);
  if (AnyMissing(copy, seedRoom)) return;
  const ImageView consumed = PackedView(copy.data(), bilevel.width, bilevel.height);
  CopyImage(consumed, bilevel);

  const int largest = std::max(2, bilevel.height / kSpeckSideDivisor);
  for (int y = 0; y < consumed.height; ++y) {
    const uint8_t* row = Row(consumed, y).data();
    for (int x = 0; const void* found = std::memchr(row + x, kInk, size_t(consumed.width - x));) {
      x = int(static_cast<const uint8_t*>(found) - row);
      const InclusiveBox box = FloodFillRegion(consumed, {int16_t(x), int16_t(y)}, seedRoom, {});
      const bool isSmall = box.right - box.left < largest && box.bottom - box.top < largest;
      // The component is the ink of the bitmap that the fill has just painted over in the copy; once judged, it is
      // marked there, so that the box of a later one leaves it out.
      int darkest = 255;
      for (int py = box.top; isSmall && py <= box.bottom; ++py) {
        const uint8_t* bits = Row(bilevel, py).data();
        const uint8_t* filled = Row(consumed, py).data();
        const uint8_t* levels = Row(grey, py).data();
        for (int px = box.left; px <= box.right; ++px) {
          if (bits[px] == kInk && filled[px] == kPaper) darkest = std::min<int>(darkest, levels[px]);
        }
      }
      const bool isGrain = isSmall && darkest > halfway;
      for (int py = box.top; py <= box.bottom; ++py) {
        uint8_t* bits = Row(bilevel, py).data();
        uint8_t* filled = Row(consumed, py).data();
        if (isGrain) {
          for (int px = box.left; px <= box.right; ++px) {
            if (bits[px] != kInk || filled[px] != kPaper) continue;
            filled[px] = kVisited;
            bits[px] = kPaper;
          }
          continue;
        }
        // Without a branch, so that the row is marked many pixels at a time.
        for (int px = box.left; px <= box.right; ++px) {
          filled[px] = bits[px] == kInk && filled[px] == kPaper ? kVisited : filled[px];
        }
      }
    }
  }
}

}  // namespace qavlexo
