/*
 * Splits a horizontal band into pieces along its length, from statistics of grey and gradient for
 * each column. Limits derived once from the band steer the later steps. Where the columns crossed
 * by strokes have similar mean greys, the band is tiled end to end; otherwise content is listed
 * apart from the background, narrow pieces are joined, then long ones are cut. Joining comes
 * before cutting because a join can make a piece too long.
 */
#include <algorithm>
#include <numeric>

#include "base/language.h"
#include "preprocess/bands/band_pieces.h"

namespace qavlexo {
namespace {

struct HorizontalBand {
  const BandWork& columns;
  int length;
  int thickness;
  int edgeStep;  // a column with such a step is crossed by a stroke
  int meanGrey;
  int shortestPiece;
  int narrowGap;  // a gap between characters is wider than this
};

// Needs a length of at least 1, as the mean divides by it. A thickness of 30 gives a shortest
// piece of 10 columns and a narrow gap of (30 + 5) / 10 - 1 = 2.
HorizontalBand DescribeBand(const BandWork& columns, int length, int thickness) {
  const auto means = columns.lineMean.first(length);
  return {.columns = columns,
          .length = length,
          .thickness = thickness,
          .edgeStep = std::clamp(std::ranges::max(columns.lineGradient.first(length)) / 4, 4, 32),
          .meanGrey = std::accumulate(means.begin(), means.end(), 0) / length,
          .shortestPiece = thickness / 3,
          .narrowGap = (thickness + 5) / 10 - 1};
}

// False past the end of the band, so that loops may probe the column at `length`.
bool HasEdge(const HorizontalBand& band, int x) {
  return x < band.length && band.columns.lineGradient[x] >= band.edgeStep;
}

// Without an edge column the difference is 0 - 255, so a blank band passes as even and is tiled.
bool HasEvenBackground(const HorizontalBand& band) {
  int lightest = 0;
  int darkest = 255;
  for (int x = 0; x < band.length; ++x) {
    if (!HasEdge(band, x)) continue;
    const int mean = band.columns.lineMean[x];
    if (mean > lightest) {
      lightest = mean;
    } else {
      darkest = std::min(darkest, mean);
    }
  }
  return lightest - darkest <= 80;
}

void JoinWithNext(BandRangeList& pieces, int index) {
  pieces[index].end = pieces[index + 1].end;
  RemoveAt(pieces, index + 1);
}

void JoinLastIfShorter(BandRangeList& pieces, int shortest) {
  if (pieces.count > 1 && Length(pieces[pieces.count - 1]) < shortest) JoinWithNext(pieces, pieces.count - 2);
}

// A piece starts at the shortest length and grows while a stroke crosses the column at its end, so
// that boundaries fall between strokes unless the piece reaches `longest`: 31 columns at thickness
// 30, or 61 for CJK.
void TileBand(const HorizontalBand& band, BandRangeList& pieces) {
  const int longest = (IsCjk(g_languageId) ? 2 : 1) * band.thickness + 1;
  for (int start = 0; band.length - start > band.narrowGap;) {
    int end = std::min(start + band.shortestPiece, band.length);
    while (end - start < longest && HasEdge(band, end)) ++end;
    Append(pieces, MakeBandRange(start, end));
    start = end;
  }
  JoinLastIfShorter(pieces, band.shortestPiece);
  if (pieces.count > 0) pieces[pieces.count - 1].end = band.length;
}

bool IsBackground(const HorizontalBand& band, int x) {
  const BandWork& columns = band.columns;
  const bool isLightAndFlat = columns.lineMax[x] > band.meanGrey && columns.lineMax[x] - columns.lineMin[x] < 40;
  return !HasEdge(band, x) && (isLightAndFlat || columns.lineMean[x] > band.meanGrey);
}

void ListContent(const HorizontalBand& band, BandRangeList& pieces) {
  const int fringeStep = std::max(20, 2 * band.edgeStep / 3);
  const auto isFringe = [&](int x) { return band.columns.lineGradient[x] >= fringeStep; };
  int previousEnd = 0;
  for (int x = 0; x < band.length - 1;) {
    if (IsBackground(band, x)) {
      ++x;
      continue;
    }
    // Held at the end of the previous piece, so that a wide fringe cannot make two pieces overlap.
    int start = std::max(x - 1, previousEnd);
    while (start > previousEnd && isFringe(start)) --start;
    int end = x + 1;
    while (end < band.length && (end - start < band.shortestPiece || !IsBackground(band, end))) ++end;
    while (end < band.length - 1 && isFringe(end)) ++end;
    Append(pieces, MakeBandRange(start, end));
    x = previousEnd = end;
  }
}

int GapAfter(const BandRangeList& pieces, int index) { return pieces[index + 1].start - pieces[index].end; }

int UsualGap(const HorizontalBand& band, const BandRangeList& pieces) {
  if (pieces.count < 7) return band.shortestPiece;
  int sum = 0;
  for (int i = 0; i + 1 < pieces.count; ++i) sum += GapAfter(pieces, i);
  return sum / (pieces.count - 1);
}

void JoinNarrowPieces(const HorizontalBand& band, BandRangeList& pieces) {
  const bool cjk = IsCjk(g_languageId);
  const int usualGap = UsualGap(band, pieces);
  const int widestFragment = (cjk ? 2 : 1) * band.shortestPiece;
  const int shortestAtEnds = cjk ? band.thickness / 2 : band.shortestPiece;

  if (pieces.count > 1 && Length(pieces[0]) < shortestAtEnds) JoinWithNext(pieces, 0);
  for (int i = 1; i < pieces.count - 1;) {
    const int width = Length(pieces[i]);
    const int before = GapAfter(pieces, i - 1);
    const int after = GapAfter(pieces, i);
    // Outside CJK both widths are equal, so the gap decides nothing. In CJK at thickness 30, a
    // piece of 11 to 20 columns joins only across a usual gap, a narrower one regardless. The
    // index stays after a join, so that the piece now there is judged too.
    if (width <= widestFragment && (std::min(before, after) <= usualGap || width <= band.shortestPiece)) {
      JoinWithNext(pieces, before <= after ? i - 1 : i);
    } else {
      ++i;
    }
  }
  JoinLastIfShorter(pieces, shortestAtEnds);
}

// Just left of a gap between characters, or in the middle.
int ChooseCutColumn(const HorizontalBand& band, BandRange piece) {
  const int middle = (piece.start + piece.end) / 2;
  const int leftmost = piece.start + band.shortestPiece;
  int gapWidth = 0;
  // With a narrow gap of 2, edge-free columns 44, 43 and 42 give a cut at 41. For a short piece
  // the search may begin beyond its end; a cut found there fails the length check and the middle
  // is taken.
  for (int x = std::max(leftmost + band.thickness, middle); x >= leftmost; --x) {
    gapWidth = HasEdge(band, x) ? 0 : gapWidth + 1;
    if (gapWidth <= band.narrowGap) continue;
    const int cut = x - 1;
    return cut >= leftmost && piece.end - cut >= band.shortestPiece ? cut : middle;
  }
  return middle;
}

void CutLongPieces(const HorizontalBand& band, BandRangeList& pieces) {
  const int tooLong = IsCjk(g_languageId) ? band.thickness + band.thickness / 2 : band.thickness;
  for (int i = 0; i < pieces.count;) {
    // The index moves on only past a piece that is short enough or was not split, so that the
    // parts of a split are measured again.
    if (Length(pieces[i]) < tooLong || !SplitBandRange(pieces, i, ChooseCutColumn(band, pieces[i]))) ++i;
  }
}

}  // namespace

std::span<BandRange> SplitIntoBandsH(const BandWork& work, int length, int thickness) {
  const HorizontalBand band = DescribeBand(work, length, thickness);
  BandRangeList pieces{work.pieces};
  if (HasEvenBackground(band)) {
    TileBand(band, pieces);
  } else {
    ListContent(band, pieces);
    JoinNarrowPieces(band, pieces);
    CutLongPieces(band, pieces);
  }
  return Items(pieces);
}

}  // namespace qavlexo
