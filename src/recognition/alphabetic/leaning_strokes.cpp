// A slash that the classifier of letters takes for an upright stem.
#include <algorithm>
#include <span>

#include "recognition/alphabetic/fragment_rules.h"

namespace qavlexo {
namespace {

// The classifier sees a cell stretched to its square, where a slash of a narrow face stands nearly upright, so it can
// rank the l first and the slash after it, both weakly; and then the look-alikes make a 1 of the l between figures,
// so that a date comes out as "08117". Its ink tells the two apart: an l stands upright, while the stroke of a slash
// runs from the foot of its left side to the top of its right.
constexpr std::u16string_view kUprightReadings = u"lI1";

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

// From its lowest third to its highest, the ink moves right by a third of the cell's width or more, and the cell is
// wider than a stem of its height: a quarter of it. A 1 leans the other way at its flag, an l not at all.
bool Leans(ZoneState& zone, const CharCell& cell) {
  const int third = Height(cell) / 3;
  if (third < 2 || 4 * Width(cell) < Height(cell) || !SelectRegionForCell(zone, cell)) return false;
  const int low = InkCentre(zone.region, cell, cell.bottom - third, cell.bottom);
  const int high = InkCentre(zone.region, cell, cell.top, cell.top + third);
  return low >= 0 && high >= 0 && 3 * (high - low) >= 16 * Width(cell);
}

bool HasSlashCandidate(const CharCell& cell) {
  const auto candidates = std::span(cell.codes).first(cell.candidateCount);
  return std::ranges::find(candidates, u'/') != candidates.end();
}

}  // namespace

bool ReadLeaningStrokeAsSlash(AlphaLine& line) {
  CharCell& cell = Current(line);
  if (IsSure(cell) || !ReadsOneOf(cell, kUprightReadings) || !HasSlashCandidate(cell)) return false;
  if (!Leans(line.context.zone, cell)) return false;
  SetFirstCode(cell, u'/', std::max<int>(cell.confidence, kFairConfidence));
  return true;
}

}  // namespace qavlexo
