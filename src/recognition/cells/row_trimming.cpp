#include "recognition/cells/row_trimming.h"

#include <algorithm>
#include <cstdlib>

#include "base/arithmetic.h"
#include "base/language.h"
#include "recognition/cells/box_trimming.h"
#include "recognition/cells/ink.h"

namespace qavlexo {
namespace {

// Whether ink of row `y`, the cell's outer columns aside, has a neighbour in `otherY`.
bool RowTouches(const RegionImage& region, const CharCell& cell, int y, int otherY) {
  for (int x = cell.left + 1; x < cell.right - 1; ++x) {
    if (!IsInkAt(region, x, y)) continue;
    if (IsInkAt(region, x - 1, otherY) || IsInkAt(region, x, otherY) || IsInkAt(region, x + 1, otherY)) return true;
  }
  return false;
}

// Dots and accents belong to so many Turkish letters that stacked parts are never told apart there.
bool IsBandUnreliable(const ZoneState& zone, const LineMetrics& metrics, const CharCell& cell, int bandHeight) {
  if (!zone.alphabeticZone || g_languageId == LanguageId::kTurkish) return false;
  return bandHeight > metrics.wideSize + metrics.fifth ||
         (bandHeight < metrics.xHeight && Height(cell) > metrics.wideSize);
}

bool IsUpperPartTheLetter(const LineMetrics& metrics, int upperHeight, int lowerHeight) {
  const int leastLetter = metrics.xHeight - metrics.gapFloor;
  if (upperHeight < leastLetter && leastLetter < lowerHeight) return false;
  if (lowerHeight < leastLetter && leastLetter < upperHeight) return true;
  const auto misfit = [&](int height) {
    return std::min(std::abs(height - metrics.capHeight), std::abs(height - metrics.xHeight));
  };
  return misfit(upperHeight) <= misfit(lowerHeight);
}

void KeepLetterOfStackedParts(const RegionImage& region, const LineMetrics& metrics, CharCell& cell) {
  int upperEnd = cell.top + 1;
  while (upperEnd < cell.bottom && RowTouches(region, cell, upperEnd, upperEnd - 1)) ++upperEnd;
  if (upperEnd >= cell.bottom) return;
  int lowerTop = upperEnd;
  while (lowerTop + 1 < cell.bottom && !RowTouches(region, cell, lowerTop + 1, lowerTop)) ++lowerTop;
  if (IsUpperPartTheLetter(metrics, upperEnd - cell.top, cell.bottom - lowerTop)) {
    cell.bottom = upperEnd;
  } else {
    cell.top = lowerTop;
  }
}

void KeepInkJoinedToBand(const RegionImage& region, CharCell& cell, int bandTop, int bandBottom) {
  int top = std::max<int>(cell.top, bandTop);
  while (top > cell.top && RowTouches(region, cell, top, top - 1)) --top;
  int bottom = std::min<int>(cell.bottom, bandBottom);
  while (bottom < cell.bottom && RowTouches(region, cell, bottom, bottom + 1)) ++bottom;
  cell.top = std::min<int>(top, cell.bottom);
  cell.bottom = std::max<int>(bottom, cell.top);
}

bool IsCellRowBlank(const RegionImage& region, const CharCell& cell, int y) {
  return IsRowBlank(PixelsOf(region), y - region.top, cell.left - region.left, cell.right - region.left);
}

// Whether the ink over the blank row `parting` stands in one band, as a mark does. A second band over it means that
// the row cut through the letter itself (a broken stroke, a scanner's streak across the line) or that a speck stands
// over the mark; either way the ink under the row is not known to be the whole letter.
bool IsOneBandAbove(const RegionImage& region, const CharCell& cell, int parting) {
  int y = parting;
  while (y >= cell.top && IsCellRowBlank(region, cell, y)) --y;
  while (y >= cell.top && !IsCellRowBlank(region, cell, y)) --y;
  while (y >= cell.top && IsCellRowBlank(region, cell, y)) --y;
  return y < cell.top;
}

}  // namespace

void TrimCellRows(ZoneState& zone, const LineMetrics& metrics, CharCell& cell, int bandTop, int bandBottom) {
  if (!SelectRegionForCell(zone, cell)) return;
  if (IsBandUnreliable(zone, metrics, cell, bandBottom - bandTop)) {
    KeepLetterOfStackedParts(zone.region, metrics, cell);
  } else {
    KeepInkJoinedToBand(zone.region, cell, bandTop, bandBottom);
  }
  ShrinkCellToInk(cell, zone);
}

bool TrimCellTop(ZoneState& zone, CharCell& cell) {
  if (!InRange(Width(cell), 10, 400) || !InRange(Height(cell), 10, 400)) return false;
  if (!SelectRegionForCell(zone, cell)) return false;
  const RegionImage& region = zone.region;
  const auto isBlank = [&](int y) {
    return IsRowBlank(PixelsOf(region), y - region.top, cell.left - region.left, cell.right - region.left);
  };
  const int middle = cell.top + Height(cell) / 2;
  int y = cell.top;
  while (y < middle && !isBlank(y)) ++y;
  if (y == middle) return false;
  while (y < middle && isBlank(y)) ++y;
  cell.top = y;
  return true;
}

int MeasureBodyUnderMark(ZoneState& zone, const CharCell& cell) {
  if (Height(cell) < 3 || !SelectRegionForCell(zone, cell)) return 0;
  const RegionImage& region = zone.region;
  // Scanned upwards from the bottom: the lowest blank row is the one that parts the letter from what stands over it.
  for (int y = cell.bottom - 1 - Height(cell) / 3; y > cell.top; --y) {
    if (!IsCellRowBlank(region, cell, y)) continue;
    const BoxRect above =
        MakeBoxRect(cell.left - region.left, cell.right - region.left, cell.top - region.top, y - region.top);
    return CountInk(PixelsOf(region), above) > 0 && IsOneBandAbove(region, cell, y) ? cell.bottom - (y + 1) : 0;
  }
  return 0;
}

}  // namespace qavlexo
