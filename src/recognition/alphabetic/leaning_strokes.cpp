// A slash that the classifier of letters takes for an upright stem.
#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "recognition/alphabetic/fragment_rules.h"

namespace qavlexo {
namespace {

// The classifier sees a cell stretched to its square, where a slash of a narrow face stands nearly upright, so it can
// rank the l first and the slash after it, both weakly; and then the look-alikes make a 1 of the l between figures,
// so that a date comes out as "08117". Its ink tells the two apart: an l stands upright, while the stroke of a slash
// runs from the foot of its left side to the top of its right. Read from the blurred grey of grainy or dithered print,
// a slash has the weight of a stem, and an i, an f, a brace or a parenthesis may come first as well; none of them
// leans beyond its line's slant, nor rises from left to right across a third of its width.
constexpr std::u16string_view kUprightReadings = u"lI1if{}()";

// The mean column of the ink in the rows from `top` to `bottom`, in sixteenths of a pixel; -1 where there is none.
int InkCentre(const RegionImage& region, const CharCell& cell, int top, int bottom) {
  int sum = 0, count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = cell.left; x < cell.right; ++x) {
      if (!IsInkAt(region, x, y)) continue;
      sum += 16 * x;
      ++count;
    }
  }
  return count == 0 ? -1 : sum / count;
}

bool HasSlashCandidate(const CharCell& cell) {
  const auto candidates = std::span(cell.codes).first(cell.candidateCount);
  return std::ranges::find(candidates, u'/') != candidates.end();
}

// A weak stem with the slash among its candidates: the kind of cell this rule reads again.
bool MayBeSlash(const CharCell& cell) {
  return !IsSure(cell) && ReadsOneOf(cell, kUprightReadings) && HasSlashCandidate(cell);
}

// How far right the ink moves from the lowest third of the cell to its highest, in sixteenths of a pixel; nothing where
// the cell is too low to part in thirds or either third is empty.
std::optional<int> Lean(ZoneState& zone, const CharCell& cell) {
  const int third = Height(cell) / 3;
  if (third < 2 || !SelectRegionForCell(zone, cell)) return std::nullopt;
  const int low = InkCentre(zone.region, cell, cell.bottom - third, cell.bottom);
  const int high = InkCentre(zone.region, cell, cell.top, cell.top + third);
  if (low < 0 || high < 0) return std::nullopt;
  return high - low;
}

// The slant of the line's other tall glyphs: how far each leans for a pixel of its height, in 256ths of a sixteenth.
// In an italic face every stem leans, an l as far as a slash of an upright narrow face does; what tells a slash there
// is that it leans further than the letters and figures beside it. Those that may be slashes themselves count only
// where the line holds nothing else, as in a short word of stems; of the rest the lower quartile counts, for letters
// with a stem at one side lean a little of their own, and never below upright.
int SlantOfLine(const AlphaLine& line) {
  constexpr int kMostGlyphs = 64;
  std::array<int, kMostGlyphs> slants{}, suspects{};
  int count = 0, suspectCount = 0;
  for (int i = line.start; i < line.end && count < kMostGlyphs && suspectCount < kMostGlyphs; ++i) {
    const CharCell& other = line.context.zone.cells[i];
    if (i == line.index || !IsTall(line, other)) continue;
    const std::optional<int> lean = Lean(line.context.zone, other);
    if (!lean) continue;
    const int slant = 256 * *lean / Height(other);
    if (MayBeSlash(other)) {
      suspects[suspectCount++] = slant;
    } else {
      slants[count++] = slant;
    }
  }
  if (count == 0) {
    slants = suspects;
    count = suspectCount;
  }
  if (count == 0) return 0;
  const auto quartile = slants.begin() + (count - 1) / 4;
  std::ranges::nth_element(slants.begin(), quartile, slants.begin() + count);
  return std::max(0, *quartile);
}

}  // namespace

// Beyond the slant of the line, the ink moves right from its lowest third to its highest by a third of the
// cell's width or more, and the cell is wider than a stem of its height: a quarter of it. A 1 leans the other way at
// its flag, an l not at all.
bool Leans(const AlphaLine& line, const CharCell& cell) {
  if (4 * Width(cell) < Height(cell)) return false;
  const int slant = SlantOfLine(line);
  const std::optional<int> lean = Lean(line.context.zone, cell);
  return lean && 3 * (*lean - slant * Height(cell) / 256) >= 16 * Width(cell);
}

bool ReadLeaningStrokeAsSlash(AlphaLine& line) {
  CharCell& cell = Current(line);
  if (!MayBeSlash(cell)) return false;
  if (!Leans(line, cell)) return false;
  SetFirstCode(cell, u'/', std::max<int>(cell.confidence, kFairConfidence));
  return true;
}

}  // namespace qavlexo
