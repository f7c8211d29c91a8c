/*
 * Works out which rows a cell stands in from the cells around it, and joins neighbouring cells
 * into one. The band grows in one box, first to the left and then to the right, so what is found
 * on the left limits what counts on the right. The joins build a union, give it a reading and then
 * replace the pair; they rely on the caller for both cells to exist.
 */
#include "recognition/cjk/horizontal/neighbours.h"

#include <optional>

#include "recognition/cells/glyph_classes.h"

namespace qavlexo {
namespace {

constexpr int kBandReach = 6;

bool CanWidenBand(const CjkLine& line, const CharCell& cell, const std::optional<BoxRect>& band) {
  // Specks and overgrown cells would distort the band.
  if (!InRange(Height(cell), line.third, line.size + line.quarter)) return false;
  // The first cell found starts the band; later ones must share rows with it.
  return !band || (band->bottom >= cell.top && band->top <= cell.bottom);
}

void WidenBand(const CjkLine& line, int index, int step, std::optional<BoxRect>& band) {
  for (int distance = 1; distance <= kBandReach; ++distance) {
    const CharCell* cell = CellAt(line, index + step * distance);
    if (!cell) return;
    if (!CanWidenBand(line, *cell, band) || (step < 0 && IsSmallPunct(cell->codes[0]))) continue;
    band = Union(band.value_or(*cell), *cell);
    // One nearly full cell is enough for its side: with size 40 and fifth 8, a height of 33 ends
    // the walk.
    if (Height(*cell) > line.size - line.fifth) return;
  }
}

}  // namespace

LineBand GetCjkLineBand(const CjkLine& line, int index) {
  std::optional<BoxRect> band;
  WidenBand(line, index, -1, band);
  WidenBand(line, index, +1, band);
  if (!band) return {line.box.bottom, line.box.top, CentreY(line.box)};
  return {band->top, band->bottom, CentreY(*band)};
}

// Reads nothing anew and leaves the line as it is.
CharCell UnionOfCells(const CjkLine& line, int first, int last) {
  CharCell joined = *CellAt(line, first);
  for (int index = first + 1; index <= last; ++index) joined = MergeCells(joined, *CellAt(line, index));
  return joined;
}

bool JoinPairWhateverItReads(CjkLine& line, int first) {
  return ReplaceCells(line, first, first + 1, ReadUnion(line, first, first + 1));
}

bool JoinPairIfItReads(CjkLine& line, int first, std::u16string_view codes) {
  const CharCell joined = ReadUnion(line, first, first + 1);
  return ReadsOneOf(joined, codes) && ReplaceCells(line, first, first + 1, joined);
}

bool JoinAsQuotationMark(CjkLine& line, int first) {
  // No classifier is asked: the caller must already know that the two strokes form a mark.
  CharCell mark = UnionOfCells(line, first, first + 1);
  SetReading(mark, u'"', kSureConfidence);
  return ReplaceCells(line, first, first + 1, mark, CellStatus::kLatin);
}

bool AreTwinStrokes(const CjkLine& line, const CharCell& one, const CharCell& other) {
  return HaveLikeSizes(one, other, line.gapFloor) && AreWithin(line.gapFloor, one.top, other.top);
}

}  // namespace qavlexo
