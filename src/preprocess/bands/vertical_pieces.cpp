/*
 * Cuts a column of vertical text into pieces no taller than about twice its width, working only
 * from the per-row grey statistics that the caller has already measured into BandWork. The top of
 * the content and its average levels come first, because the tests for gaps depend on them. A walk
 * from the last content row upwards then closes pieces at light gaps or at the length limit, while
 * PieceStack holds the lower end of the piece still open.
 */
#include <algorithm>
#include <numeric>

#include "preprocess/bands/band_pieces.h"

namespace qavlexo {
namespace {

constexpr int kFlatGreyRange = 40;

struct VerticalBand {
  const BandWork& rows;
  int length;
  int thickness;
  int edgeStep;  // a row with such a step is crossed by a stroke
  int top = 0;   // of the content
  int meanGrey = 0;
  int usualStrokeStep = 0;
};

// The pieces so far, from the bottom up, and the end of the one that is growing upwards.
struct PieceStack {
  BandRangeList pieces;
  int end;
  bool overflowed = false;
};

// Row 0 is left out, so the band needs at least two rows. The result runs from 8 to 32 without a
// jump: a steepest step of 22 gives 8, 64 gives 24 and 87 gives 32.
int EdgeStepOfRows(std::span<const uint8_t> steps) {
  const int steepest = std::ranges::max(steps.subspan(1));
  return steepest >= 88 ? 32 : steepest >= 22 ? 3 * steepest / 8 : 8;
}

int GreyRange(const VerticalBand& band, int y) { return band.rows.lineMax[y] - band.rows.lineMin[y]; }

bool IsSteep(const VerticalBand& band, int y) { return y < band.length && band.rows.lineGradient[y] > band.edgeStep; }

// The last test takes in the row just above a steep one if its darkest pixel is lighter than the
// steep row's mean. IsSteep checks the range first, so y may be the last row.
bool StartsContent(const VerticalBand& band, int y) {
  return (IsSteep(band, y) && band.rows.lineMin[y] < 100) || GreyRange(band, y) > kFlatGreyRange ||
         (IsSteep(band, y + 1) && band.rows.lineMean[y + 1] < band.rows.lineMin[y]);
}

// False for a band with too few strokes.
bool MeasureContent(VerticalBand& band) {
  while (band.top < band.length && !StartsContent(band, band.top)) ++band.top;
  int steepRows = 0;
  int stepSum = 0;
  int greySum = 0;
  for (int y = band.top; y < band.length; ++y) {
    greySum += band.rows.lineMean[y];
    if (!IsSteep(band, y)) continue;
    ++steepRows;
    stepSum += band.rows.lineGradient[y];
  }
  // A band without any content also leaves here, before the divisions by its row counts.
  if (steepRows <= 20) return false;
  band.meanGrey = greySum / (band.length - band.top);
  band.usualStrokeStep = std::min(stepSum / steepRows, 80);
  return true;
}

bool IsLight(const VerticalBand& band, int y) { return band.rows.lineMean[y] > band.meanGrey; }

bool HasDarkPixel(const VerticalBand& band, int y) { return band.rows.lineMin[y] <= band.meanGrey; }

bool IsEdgeRow(const VerticalBand& band, int y) {
  return band.rows.lineGradient[y] >= std::max(band.edgeStep, band.usualStrokeStep / 2) && HasDarkPixel(band, y);
}

bool ContinuesGap(const VerticalBand& band, int y) { return IsLight(band, y) && !IsEdgeRow(band, y); }

// Opening a gap takes more than continuing one: the light row must also be nearly flat or have no
// pixel as dark as the mean. Slight noise therefore doesn't end a gap once it is open.
bool StartsGap(const VerticalBand& band, int y) {
  return ContinuesGap(band, y) && (GreyRange(band, y) < kFlatGreyRange || !HasDarkPixel(band, y));
}

int LastContentRow(const VerticalBand& band) {
  int y = band.length - 1;
  while (y > band.top && IsLight(band, y) && band.rows.lineGradient[y] < band.edgeStep) --y;
  return y;
}

void FinishPiece(PieceStack& stack, int start) {
  if (!Append(stack.pieces, MakeBandRange(start, stack.end))) stack.overflowed = true;
}

// A short rest above a piece that was cut for its length goes back to that piece.
bool JoinPieceBelow(PieceStack& stack, int start, int thickness) {
  if (stack.pieces.count == 0) return false;
  BandRange& below = stack.pieces[stack.pieces.count - 1];
  // The two must touch, and the joined piece must stay under twice the thickness. At thickness 30,
  // a rest of 12 rows on a piece of 30 makes 42 and is joined.
  if (below.start != stack.end || stack.end - start >= thickness || below.end - start >= 2 * thickness) return false;
  below.start = start;
  return true;
}

// A sliver goes on across a gap that is no higher than itself.
void MeetGap(PieceStack& stack, int lowestRow, int topRow, int thickness) {
  if (!JoinPieceBelow(stack, lowestRow, thickness)) {
    const int height = stack.end - lowestRow;
    // At thickness 30, with the open end at 100 and a gap from row 92 up to row 86, the height is
    // 8: at most 10 and no less than the gap's 6. The end stays at 100 and the piece grows on.
    if (height <= thickness / 3 && height >= lowestRow - topRow) return;
    FinishPiece(stack, lowestRow);
  }
  stack.end = topRow;
}

void StackPieces(const VerticalBand& band, PieceStack& stack) {
  for (int y = stack.end - 2; y >= band.top; --y) {
    for (; stack.end - y > band.thickness; stack.end -= band.thickness) FinishPiece(stack, stack.end - band.thickness);
    if (!StartsGap(band, y)) continue;
    const int lowestRow = y;
    while (y > band.top && ContinuesGap(band, y - 1)) --y;
    MeetGap(stack, lowestRow, y, band.thickness);
  }
  // A remainder of one or two rows at the top is dropped.
  if (stack.end > band.top + 2 && !JoinPieceBelow(stack, band.top, band.thickness)) FinishPiece(stack, band.top);
}

}  // namespace

std::span<BandRange> SplitIntoBandsV(const BandWork& work, int length, int thickness) {
  VerticalBand band{work, length, thickness, EdgeStepOfRows(work.lineGradient.first(length))};
  if (!MeasureContent(band)) return {};
  PieceStack stack{{work.pieces.first(kMaxTextBands)}, LastContentRow(band) + 1};
  StackPieces(band, stack);
  // Pieces are listed from the bottom up, so an overflowing list would lack the top of the column;
  // the caller gets nothing instead.
  return stack.overflowed ? std::span<BandRange>() : Items(stack.pieces);
}

}  // namespace qavlexo
