#include "recognition/cells/box_trimming.h"
#include "recognition/lines/box_cutting.h"

namespace qavlexo {
namespace {

constexpr int kLeastPieceHeight = 3;
constexpr int kMaxStrokeAspect = 12;

// A piece has the columns of the strip in which it ends.
bool CutAtBlankRows(ConstImageView bitmap, const BandDivision& division, int band, BoxList& pieces) {
  int pieceStart = division.strips[0].extent.start;
  bool open = false;
  for (int i = 0; i < division.stripCount; ++i) {
    const Strip& strip = division.strips[i];
    const BandRange column = strip.bands[band];
    const auto close = [&](int y) { return Append(pieces, MakeBoxRect(column.start, column.end, pieceStart, y)); };
    for (int y = strip.extent.start; y < strip.extent.end; ++y) {
      const bool blank = IsRowBlank(bitmap, y, column.start + 1, column.end);
      if (blank && open && !close(y)) return false;
      if (blank) pieceStart = y;
      open = !blank;
    }
    if (i + 1 == division.stripCount && open && !close(strip.extent.end)) return false;
  }
  return true;
}

// Low, and wholly inside an outer quarter of the column; but that on the right is also where a comma stands.
bool IsSpeckBesideColumn(const BoxRect& ink, const BoxRect& piece) {
  const int quarter = Width(piece) / 4;
  const bool mayBeComma = 7 * std::min(Width(ink), Height(ink)) >= Width(piece);
  return Height(ink) < 20 && (ink.right <= piece.left + quarter || (ink.left >= piece.right - quarter && !mayBeComma));
}

// The strokes of 一 and 三 may be so thin that they would be dropped as dirt or as rules, so their boxes are
// made higher.
BoxRect InkOfPiece(ConstImageView bitmap, const BoxRect& piece) {
  BoxRect ink = InkBounds(bitmap, piece);
  const int leastHeight = std::max(kLeastPieceHeight, (Width(ink) + kMaxStrokeAspect - 1) / kMaxStrokeAspect);
  if (Height(ink) <= leastHeight && 2 * Width(ink) > Width(piece)) {
    ink.top = std::max(ink.bottom - leastHeight, 0);
    return ink;
  }
  ink = piece;
  ShrinkRectToInk(bitmap, ink);
  return ink;
}

bool IsRoomForOneCharacter(const BandDivision& division, int band) {
  const Strip& strip = division.strips[0];
  return division.stripCount == 1 && 3 * Length(strip.bands[band]) / 2 >= Length(strip.extent);
}

}  // namespace

bool CutColumnBandIntoCharBoxes(ConstImageView bitmap, const BandDivision& division, int band, BoxList& boxes) {
  std::array<BoxRect, kMaxPiecesPerCut> slots;
  BoxList pieces{slots};
  if (!CutAtBlankRows(bitmap, division, band, pieces)) return false;
  const int first = boxes.count;
  for (const BoxRect& piece : pieces) {
    const BoxRect ink = InkOfPiece(bitmap, piece);
    if (Height(ink) >= kLeastPieceHeight && !IsSpeckBesideColumn(ink, piece) && !Append(boxes, ink)) return false;
  }
  return boxes.count - first != 1 || IsRoomForOneCharacter(division, band);
}

}  // namespace qavlexo
