#include <algorithm>
#include <cstring>

#include "preprocess/components/flood_fill.h"
#include "preprocess/raster/filters.h"
#include "preprocess/zone_binarisation.h"

namespace qavlexo {
namespace {

// A letter is a component at least an eighth of the line's height tall or wide, and never less than three pixels.
constexpr int kLetterSideDivisor = 8;
constexpr int kLeastLetterSide = 3;

template <class Visit>
void VisitComponents(ImageView consumed, std::span<FillSeed> seedRoom, Visit visit) {
  for (int y = 0; y < consumed.height; ++y) {
    const uint8_t* row = Row(consumed, y).data();
    for (int x = 0; const void* ink = std::memchr(row + x, kInk, consumed.width - x);) {
      x = int(static_cast<const uint8_t*>(ink) - row);
      visit(FloodFillRegion(consumed, {int16_t(x), int16_t(y)}, seedRoom, {}));
    }
  }
}

bool IsOnBorder(ConstImageView image, int x, int y) {
  return x == 0 || y == 0 || x == image.width - 1 || y == image.height - 1;
}

}  // namespace

std::optional<LetterCounters> CountLetterCounters(ConstImageView bilevel, WorkMemory scratch) {
  const auto copy = CarveArray<uint8_t>(scratch, size_t(bilevel.width) * bilevel.height);
  const auto seedRoom = CarveArray<FillSeed>(scratch, kMaxWaitingSeeds);
  if (AnyMissing(copy, seedRoom)) return std::nullopt;
  const ImageView consumed = PackedView(copy.data(), bilevel.width, bilevel.height);
  LetterCounters counted;

  CopyImage(consumed, bilevel);
  const int letterSide = std::max(kLeastLetterSide, bilevel.height / kLetterSideDivisor);
  VisitComponents(consumed, seedRoom, [&](const InclusiveBox& box) {
    counted.letters += box.right - box.left + 1 >= letterSide || box.bottom - box.top + 1 >= letterSide;
  });

  // The paper, turned to ink: what the fills from the border do not reach lies inside the letters.
  for (int y = 0; y < bilevel.height; ++y) {
    for (int x = 0; x < bilevel.width; ++x) At(consumed, x, y) = At(bilevel, x, y) == kInk ? kPaper : kInk;
  }
  for (int y = 0; y < consumed.height; ++y) {
    for (int x = 0; x < consumed.width; ++x) {
      if (IsOnBorder(consumed, x, y) && At(consumed, x, y) == kInk) {
        FloodFillRegion(consumed, {int16_t(x), int16_t(y)}, seedRoom, {});
      }
    }
  }
  counted.counterArea = CountInkPixels(consumed);
  counted.ink = CountInkPixels(bilevel);
  return counted;
}

}  // namespace qavlexo
