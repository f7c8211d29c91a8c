// Grows a box from the middle of the image until its sides lie on paper.
#include <cmath>
#include <numeric>

#include "barcode/geometry.h"
#include "barcode/square/locator.h"

namespace qavlexo::square {
namespace {

constexpr PixelPoint kRightwards{1, 0};
constexpr PixelPoint kLeftwards{-1, 0};
constexpr PixelPoint kDownwards{0, 1};
constexpr PixelPoint kUpwards{0, -1};

PixelPoint CentreOf(ConstImageView image) { return {image.width / 2, image.height / 2}; }

// The pixels of the start's colour, the start included.
int MeasureDirectionalRun(ConstImageView binary, PixelPoint start, PixelPoint direction) {
  // The start must lie inside the image, because its pixel is read before the loop checks the
  // bounds.
  const uint8_t colour = At(binary, start.x, start.y);
  int length = 0;
  for (PixelPoint at = start; IsInside(binary, at.x, at.y) && At(binary, at.x, at.y) == colour; at = at + direction) {
    ++length;
  }
  return length;
}

// The smaller side of the patch of one colour around `point`, unless the patch is tiny or a thin line.
std::optional<int> MeasureModuleAt(ConstImageView binary, PixelPoint point) {
  const auto run = [&](PixelPoint from, PixelPoint direction) {
    return MeasureDirectionalRun(binary, from, direction);
  };
  // Both runs of an axis count the point itself, so each sum is one more than the pixels spanned.
  // On a tie the patch counts as wide.
  const bool isWide = run(point, kLeftwards) + run(point, kRightwards) >= run(point, kUpwards) + run(point, kDownwards);
  const PixelPoint along = isWide ? kRightwards : kDownwards;
  const PixelPoint across = isWide ? kDownwards : kRightwards;
  const int before = run(point, -1 * along);
  const int after = run(point, along);
  const int length = before + after;
  // At a length of 6, two positions are skipped at each end and one is left, so the loop below
  // measures at least once.
  if (length < 6) return std::nullopt;

  const int skipped = std::max(length / 10, 2);
  int leastBefore = length + binary.width + binary.height;
  int leastAfter = leastBefore;
  // The ends are left out, so that ragged corners do not set the minimum. With `before` 4 and
  // `after` 6 the run covers offsets -3 to 5, of which -1 to 3 are measured.
  for (int offset = 1 - before + skipped; offset < after - skipped; ++offset) {
    leastBefore = std::min(leastBefore, run(point + offset * along, -1 * across));
    leastAfter = std::min(leastAfter, run(point + offset * along, across));
  }
  const auto [smaller, larger] = std::minmax({length, leastBefore + leastAfter});
  return larger / smaller < 10 ? std::optional(smaller) : std::nullopt;
}

constexpr int kSampleCount = 4;

// Distances are compared multiplied by the count, which avoids fractions. Of four samples the one
// farthest from the mean is dropped and the mean taken anew: 8, 9, 10 and 30 lose the 30 and give
// 9. The list must not be empty, and the removal changes the caller's slots, which the copied list
// shares.
int TypicalSample(BoundedList<int> samples) {
  const auto distanceFromMean = [&](int sample) {
    return std::abs(sample * samples.count - std::accumulate(samples.begin(), samples.end(), 0));
  };
  if (samples.count == kSampleCount) {
    RemoveAt(samples, std::ranges::max_element(samples, {}, distanceFromMean) - samples.begin());
  }
  return *std::ranges::min_element(samples, {}, distanceFromMean);
}

// From a few patches on the diagonal through the middle. Three failures in a row use up a sample's turn.
std::optional<int> EstimateModuleSize(ConstImageView binary) {
  std::array<int, kSampleCount> slots;
  BoundedList<int> samples{slots};
  PixelPoint point = CentreOf(binary);
  int step = 1;
  for (int turn = 0; turn < kSampleCount; ++turn) {
    std::optional<int> size;
    for (int attempt = 0; attempt < 3 && !size && IsInside(binary, point.x, point.y); ++attempt) {
      size = MeasureModuleAt(binary, point);
      if (size) step = *size / 2;
      // Moves on after a success too, by half the size just found; after a failure by the last
      // step, which is 1 at first.
      point = point + PixelPoint{step, step};
    }
    if (size) Append(samples, *size);
  }
  return samples.count > 0 ? std::optional(TypicalSample(samples)) : std::nullopt;
}

// An `outwards.x` of 0 marks the top or bottom, whose position is a row; the others hold a column.
struct BoxSide {
  int16_t InclusiveBox::*position;
  PixelPoint outwards;
};

constexpr BoxSide kBoxSides[] = {{&InclusiveBox::top, kUpwards},
                                 {&InclusiveBox::bottom, kDownwards},
                                 {&InclusiveBox::left, kLeftwards},
                                 {&InclusiveBox::right, kRightwards}};

std::optional<PixelPoint> FirstInkOnSide(ConstImageView binary, const InclusiveBox& box, const BoxSide& side) {
  const bool isRow = side.outwards.x == 0;
  const PixelPoint start = isRow ? PixelPoint{box.left, box.*side.position} : PixelPoint{box.*side.position, box.top};
  for (int i = 0; i < (isRow ? Width(box) : Height(box)); ++i) {
    const PixelPoint point = start + i * (isRow ? kRightwards : kDownwards);
    if (At(binary, point.x, point.y) == kInk) return point;
  }
  return std::nullopt;
}

// Moves a side past the run at `from`, or one module of it, and a margin. False when the image ends before that.
bool PushSideOut(ConstImageView binary, SymbolBox& symbol, const BoxSide& side, PixelPoint from) {
  // With modules of 9 pixels, a run of 20 counts as 9 and the margin is 3, so the side lands 12
  // pixels beyond `from`.
  const int run = std::min(MeasureDirectionalRun(binary, from, side.outwards), symbol.moduleSize);
  const PixelPoint wanted = from + (run + std::max(symbol.moduleSize / 3, 2)) * side.outwards;
  const PixelPoint reached = ClampToImage(wanted, binary);
  symbol.box.*side.position = side.outwards.x == 0 ? reached.y : reached.x;
  return reached == wanted;
}

}  // namespace

std::optional<SymbolBox> FindSymbolBox(ConstImageView binary) {
  const std::optional<int> moduleSize = EstimateModuleSize(binary);
  if (!moduleSize) return std::nullopt;
  SymbolBox symbol{.moduleSize = *moduleSize};
  // All four sides must be set before one is searched, since a search takes its ends from the
  // neighbouring sides.
  for (const BoxSide& side : kBoxSides) PushSideOut(binary, symbol, side, CentreOf(binary));
  for (bool isGrowing = true; isGrowing;) {
    isGrowing = false;
    for (const BoxSide& side : kBoxSides) {
      // A push that answers true has moved its side by at least 3 pixels, so the growth ends at
      // the image's edge at the latest.
      if (const auto ink = FirstInkOnSide(binary, symbol.box, side))
        isGrowing = PushSideOut(binary, symbol, side, *ink);
    }
  }
  return symbol;
}

}  // namespace qavlexo::square
