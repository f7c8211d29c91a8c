#include "layout/lines/marks.h"

#include <algorithm>

#include "base/arithmetic.h"
#include "layout/box_relations.h"
#include "layout/regions/regions.h"

namespace qavlexo {
namespace {

// Enough for an ellipsis, or a stop and a closing quote.
constexpr int kMaxMarksInARow = 3;

bool IsMark(const RegionRecord& component, int textHeight) {
  const bool isFlatOrSmall = std::min(Width(component), Height(component)) <= 2 * textHeight / 3;
  return isFlatOrSmall && Width(component) <= 3 * textHeight && Height(component) <= textHeight;
}

// The same box with the line's direction running left to right.
InclusiveBox AlongLine(const InclusiveBox& box, const LayoutRegion& line) {
  return line.kind == LayoutRegionKind::kVerticalText ? Transposed(box) : box;
}

bool StandsAtEnd(const InclusiveBox& mark, const InclusiveBox& line) {
  const int gap = std::max(mark.left - line.right, line.left - mark.right);
  const bool sticksOut = mark.right > line.right || mark.left < line.left;
  return sticksOut && 2 * gap <= Height(line) && InRange(mark.top, line.top, line.bottom);
}

// A typed dash that opens an item of a list stands a whole space before the item's first word, further from it than a
// stop stands from its word. Flat, about as wide as a letter, at the height of the letters' middles and with nothing
// close before it, it is neither a speck nor a piece of a stroke of the pen.
bool IsDashOpeningLine(const RegionRecord& mark, const InclusiveBox& line, std::span<const RegionRecord> components) {
  const int gap = line.left - mark.right;
  const int quarter = Height(line) / 4;
  const bool isDash = InRange(Width(mark), std::max(2 * Height(mark), Height(line) / 3), Height(line)) &&
                      InRange(gap, 1, 3 * Height(line) / 2) &&
                      InRange(CentreY(mark), line.top + quarter, line.bottom - quarter);
  return isDash && std::ranges::none_of(components, [&](const RegionRecord& other) {
           return other.right < mark.left && mark.left - other.right <= 2 * Height(line) && other.bottom >= line.top &&
                  other.top <= line.bottom;
         });
}

bool HangsBelowBaseline(const InclusiveBox& mark, const InclusiveBox& line) {
  return ColumnsMeet(mark, line) && InRange(mark.top, line.top, line.bottom) && mark.bottom > line.bottom;
}

bool SitsOnALetter(const InclusiveBox& mark, const InclusiveBox& line, std::span<const RegionRecord> components) {
  if (mark.top >= line.top || 4 * (line.top - mark.bottom) > Height(line) || !ColumnsMeet(mark, line)) return false;
  return std::ranges::any_of(components, [&](const RegionRecord& letter) {
    return InRange(CentreX(mark), letter.left, letter.right) && letter.top > CentreY(mark) &&
           InRange(CentreY(letter), line.top, line.bottom) && Height(letter) >= 2 * Height(mark) &&
           3 * (letter.top - mark.bottom) <= Height(letter);
  });
}

// The comma under Ģ, Ķ, Ļ and Ņ stands apart from its letter, below the baseline.
bool HangsUnderALetter(const InclusiveBox& mark, const InclusiveBox& line, std::span<const RegionRecord> components) {
  if (mark.bottom <= line.bottom || 4 * (mark.top - line.bottom) > Height(line) || !ColumnsMeet(mark, line)) {
    return false;
  }
  return std::ranges::any_of(components, [&](const RegionRecord& letter) {
    return InRange(CentreX(mark), letter.left, letter.right) && letter.bottom < CentreY(mark) &&
           InRange(CentreY(letter), line.top, line.bottom) && Height(letter) >= 2 * Height(mark) &&
           3 * (mark.top - letter.bottom) <= Height(letter);
  });
}

// The stop or comma that ends a word stands on the word's baseline, beside its last letter. In close heavy type the
// line below reaches up to the feet of the line above, and where the last words of that line were left out of its box,
// their stop stands close over a letter below as an accent does; an accent stands over the letters' tops, and beside it
// at its own height are other marks and the tops of tall letters, never a letter that ends where it ends.
bool StandsOnTheBaselineOfALetterBeside(const RegionRecord& mark, std::span<const RegionRecord> components,
                                        int textHeight) {
  return std::ranges::any_of(components, [&](const RegionRecord& letter) {
    return !IsMark(letter, textHeight) && FacingDistanceX(letter, mark) <= textHeight && letter.top < mark.top &&
           DifferByAtMost(letter.bottom, mark.bottom, textHeight / 4);
  });
}

bool BelongsTo(const RegionRecord& mark, const LayoutRegion& line, std::span<const RegionRecord> components,
               std::span<const LayoutRegion> lines, int textHeight) {
  if (StandsAtEnd(AlongLine(mark, line), AlongLine(line, line))) return true;
  if (line.kind == LayoutRegionKind::kVerticalText) return false;
  if (IsDashOpeningLine(mark, line, components)) return true;
  if (HangsBelowBaseline(mark, line)) return true;
  if (SitsOnALetter(mark, line, components)) return !StandsOnTheBaselineOfALetterBeside(mark, components, textHeight);
  // Close under a line, the dot of an i may be of the line below.
  return HangsUnderALetter(mark, line, components) &&
         std::ranges::none_of(lines, [&](const LayoutRegion& other) { return SitsOnALetter(mark, other, components); });
}

bool ReachesNoFurtherLine(const InclusiveBox& grown, const LayoutRegion& line, std::span<const LayoutRegion> lines) {
  return std::ranges::none_of(
      lines, [&](const LayoutRegion& other) { return BoxesMeet(grown, other) && !BoxesMeet(line, other); });
}

bool TakeInMark(const RegionRecord& mark, std::span<const RegionRecord> components, int textHeight,
                std::span<LayoutRegion> lines) {
  if (std::ranges::any_of(lines, [&](const LayoutRegion& line) { return Contains(line, mark); })) return false;
  for (LayoutRegion& line : lines) {
    const InclusiveBox grown = Union(line, mark);
    if (!BelongsTo(mark, line, components, lines, textHeight) || !ReachesNoFurtherLine(grown, line, lines)) continue;
    BoxOf(line) = grown;
    return true;
  }
  return false;
}

}  // namespace

void TakeInMarks(std::span<const RegionRecord> components, int textHeight, std::span<LayoutRegion> lines) {
  bool anyTaken = true;
  for (int round = 0; round < kMaxMarksInARow && anyTaken; ++round) {
    anyTaken = false;
    for (const RegionRecord& component : components) {
      anyTaken |= IsMark(component, textHeight) && TakeInMark(component, components, textHeight, lines);
    }
  }
}

}  // namespace qavlexo
