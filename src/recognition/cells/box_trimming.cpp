/*
 * Fits a box to its ink in two passes, rows first and then columns, and drops small separate
 * pieces near the edges. A pass strips blank margins, looks for a blank row or column close to an
 * edge, measures the piece beyond it and moves the edge when the piece looks stray. The box
 * changes in place, so later steps see the edges that earlier ones left, and columns are tested
 * only over the rows that survived.
 */
#include "recognition/cells/box_trimming.h"

#include <cstdlib>

#include "base/language.h"
#include "recognition/cells/ink.h"

namespace qavlexo {
namespace {

constexpr int kMaxCharacterSide = 240;

bool IsBlankRow(ConstImageView bitmap, const BoxRect& box, int y) { return IsRowBlank(bitmap, y, box.left, box.right); }

bool IsBlankColumn(ConstImageView bitmap, const BoxRect& box, int x) {
  return IsColumnBlank(bitmap, x, box.top, box.bottom);
}

// The blank rows between two parts of a box. The lower part is measured from one row above its ink.
struct RowGap {
  int upperEnd;
  int lowerStart;
};

// `blankRow` must itself be blank. With rows 50 to 54 blank between ink, the result is {50, 54}:
// the last blank row goes to the lower part, and callers measure the gap as 4.
RowGap GapAround(ConstImageView bitmap, const BoxRect& box, int blankRow) {
  RowGap gap{blankRow, blankRow};
  while (gap.upperEnd > box.top && IsBlankRow(bitmap, box, gap.upperEnd - 1)) --gap.upperEnd;
  while (gap.lowerStart + 1 < box.bottom && IsBlankRow(bitmap, box, gap.lowerStart + 1)) ++gap.lowerStart;
  return gap;
}

// The piece in these rows of the box, from one column before its ink to the end of its ink.
BoxRect PieceInRows(ConstImageView bitmap, const BoxRect& box, int top, int bottom) {
  const BoxRect ink = InkBounds(bitmap, MakeBoxRect(box.left, box.right, top, bottom));
  // The extra column can lie outside the box when ink touches its left edge, so callers intersect
  // the piece with the box before they count ink.
  return MakeBoxRect(std::max(ink.left - 1, 0), ink.right, top, bottom);
}

// How far from the top or bottom a stray piece may reach into the box.
int StrayPieceDepth(const BoxRect& box) { return Height(box) >= 60 ? 15 : (Height(box) + 2) / 4; }

// A blank last row pulls the bottom up to the ink. Otherwise the bottom moves down to the first
// blank row within a quarter of the height: at bottom 100 and height 40, rows 100 to 110 are
// tried. Without a blank row there it stays.
void FitBottom(ConstImageView bitmap, BoxRect& box) {
  if (IsBlankRow(bitmap, box, box.bottom - 1)) {
    while (box.bottom > box.top && IsBlankRow(bitmap, box, box.bottom - 1)) --box.bottom;
    return;
  }
  const int lastRow = std::min(box.bottom + Height(box) / 4, bitmap.height - 1);
  for (int y = box.bottom; y <= lastRow; ++y) {
    if (IsBlankRow(bitmap, box, y)) {
      box.bottom = y;
      return;
    }
  }
}

// The comma of Ģ, Ķ, Ļ and Ņ: taller than wide, close and centred under its letter. Of the languages read, only
// Latvian has it; elsewhere such a piece is far more often a speck or a piece of a rule.
bool LooksLikeCommaBelow(ConstImageView bitmap, const BoxRect& box, const BoxRect& piece, int gap) {
  if (g_languageId != LanguageId::kLatvian || gap >= std::max(4, 2 * Height(piece) / 3)) return false;
  const BoxRect ink = InkBounds(bitmap, Intersection(piece, box));
  return Height(ink) > Width(ink) && ink.left - box.left >= 4 && box.right - ink.right >= 4;
}

bool IsStrayPieceBelow(ConstImageView bitmap, const BoxRect& box, RowGap rows) {
  const BoxRect piece = PieceInRows(bitmap, box, rows.lowerStart, box.bottom);
  const int gap = rows.lowerStart - rows.upperEnd;
  if (LooksLikeCommaBelow(bitmap, box, piece, gap)) return false;
  // A piece over half the box's width goes only when it is no higher than the gap, the gap is
  // smaller than the part above, and the ink is thin: in a box 40 wide, a piece 6 high needs fewer
  // than 80 ink pixels.
  if (2 * Width(piece) > Width(box)) {
    const bool sparse = CountInk(bitmap, Intersection(piece, box)) < std::max(1, (Height(piece) + 2) / 4) * Width(box);
    return Height(piece) <= gap && gap < rows.upperEnd - box.top && sparse;
  }
  // Under a quarter of the width the piece is stray at any gap, under a third when its height is
  // below 3 gaps, and otherwise when it is below 1.5 gaps. At width 36, a piece 10 wide and 9 high
  // stays at gap 2 and goes at gap 4.
  const int width = std::max(12, Width(box));
  return (3 * Width(piece) < width || 2 * Height(piece) < 3 * gap) &&
         (4 * Width(piece) < width || Height(piece) < 3 * gap);
}

void CutPieceBelow(ConstImageView bitmap, BoxRect& box) {
  int y = box.bottom - StrayPieceDepth(box);
  while (y < box.bottom && !IsBlankRow(bitmap, box, y)) ++y;
  if (y == box.bottom) return;
  const RowGap gap = GapAround(bitmap, box, y);
  if (IsStrayPieceBelow(bitmap, box, gap)) box.bottom = gap.upperEnd;
}

bool IsFarAbove(const BoxRect& piece, int gap, int mainHeight) {
  const int height = Height(piece);
  return (gap >= 3 * height && mainHeight > gap) || (gap >= 4 * height && mainHeight > 3 * height) ||
         (height <= 2 && Width(piece) <= 5 && gap > 4 && mainHeight > 6 * height);
}

// Close, central, wide or tall: a dot or an accent.
bool LooksLikeDiacritic(const BoxRect& box, const BoxRect& piece, int gap, int mainHeight) {
  return gap < std::max(4, 2 * Height(piece) / 3) || (piece.left - box.left >= 4 && box.right - piece.right >= 4) ||
         Width(piece) > std::max(3, Width(box) / 10) || 2 * Height(piece) >= mainHeight;
}

// Two like dots far apart.
bool LooksLikeColon(int upperHeight, int gap, int lowerHeight) {
  return gap > 4 * upperHeight && 2 * std::abs(lowerHeight - upperHeight) <= std::min(lowerHeight, upperHeight);
}

void CutPieceAbove(ConstImageView bitmap, BoxRect& box) {
  int y = box.top + StrayPieceDepth(box);
  while (y > box.top && !IsBlankRow(bitmap, box, y)) --y;
  if (y == box.top || y >= box.bottom) return;
  const RowGap rows = GapAround(bitmap, box, y);
  const BoxRect piece = PieceInRows(bitmap, box, box.top, rows.upperEnd);
  const int gap = rows.lowerStart - rows.upperEnd;
  const int mainHeight = box.bottom - rows.lowerStart;
  if (gap > 4 * mainHeight) {
    if (LooksLikeColon(Height(piece), gap, mainHeight)) return;
    box = MakeBoxRect(piece.left, piece.right, rows.lowerStart, box.bottom);
    return;
  }
  // Great distance overrules the look of a diacritic: a piece 4 high, with a gap of 12 over a part
  // 30 high, goes on to the ink test however wide it is.
  if (!IsFarAbove(piece, gap, mainHeight) && LooksLikeDiacritic(box, piece, gap, mainHeight)) return;
  if (CountInk(bitmap, Intersection(piece, box)) < std::max(1, Height(piece) / 3) * Width(box))
    box.top = rows.lowerStart;
}

bool IsStrayPieceAtLeft(const BoxRect& box, const BoxRect& pieceInk, int cut) {
  const int height = Height(pieceInk);
  if (cut - box.left >= Width(box) / 4) return true;
  if (!IsCjk(g_languageId)) return height <= Height(box) / 2;
  // For these languages the piece must be lower still: in a box 48 high, under 16 rows when it
  // reaches into the bottom third, under 12 elsewhere.
  return height < Height(box) / 3 && (pieceInk.bottom >= box.bottom - Height(box) / 3 || height < Height(box) / 4);
}

void CutPieceAtLeft(ConstImageView bitmap, BoxRect& box, int depth) {
  int blank = box.left + depth;
  while (blank > box.left && !IsBlankColumn(bitmap, box, blank)) --blank;
  if (blank == box.left) return;
  const BoxRect pieceInk = InkBounds(bitmap, MakeBoxRect(box.left, blank, box.top, box.bottom));
  const int cut = blank == box.left + depth ? blank - 1 : blank;
  if (IsStrayPieceAtLeft(box, pieceInk, cut)) box.left = cut;
}

void CutPieceAtRight(ConstImageView bitmap, BoxRect& box, int depth, int widthBeforeCuts) {
  int blank = box.right - depth;
  while (blank < box.right && !IsBlankColumn(bitmap, box, blank)) ++blank;
  if (blank == box.right) return;
  const BoxRect pieceInk = InkBounds(bitmap, MakeBoxRect(blank + 1, box.right, box.top, box.bottom));
  if (Height(pieceInk) <= Height(box) / 2) {
    box.right = blank;
  } else if (blank == box.right - depth) {
    // This piece is taller than half the box, so it goes only when it and the gap before it make
    // up a quarter of the width before the left cut. The gap is measured over the piece's rows
    // alone.
    int mainEnd = blank;
    while (mainEnd > box.left && IsBlankColumn(bitmap, pieceInk, mainEnd - 1)) --mainEnd;
    if (box.right - mainEnd >= widthBeforeCuts / 4) box.right = mainEnd;
  }
}

}  // namespace

void TrimRectRowsToInk(ConstImageView bitmap, BoxRect& box) {
  FitBottom(bitmap, box);
  while (box.top < box.bottom && IsBlankRow(bitmap, box, box.top)) ++box.top;
  const int height = Height(box);
  if (height <= 2) box.bottom = box.top;
  // Boxes this low, this large or this slender keep their pieces: one 90 high and 29 wide stops
  // here.
  if (height <= 10 || height >= kMaxCharacterSide || (height > 3 * Width(box) && height > 80)) return;
  CutPieceBelow(bitmap, box);
  CutPieceAbove(bitmap, box);
}

void TrimRectColumnsToInk(ConstImageView bitmap, BoxRect& box) {
  while (box.left < box.right && IsBlankColumn(bitmap, box, box.left)) ++box.left;
  while (box.right > box.left && IsBlankColumn(bitmap, box, box.right - 1)) --box.right;
  const int width = Width(box);
  if ((width > 3 * Height(box) && width > 80) || width > kMaxCharacterSide || Height(box) > kMaxCharacterSide) return;
  // Below 8 columns the depth is 0 and neither side is cut.
  CutPieceAtLeft(bitmap, box, width / 8);
  CutPieceAtRight(bitmap, box, width / 8, width);
}

void ShrinkRectToInk(ConstImageView bitmap, BoxRect& box) {
  if (IsEmpty(box) || !Contains(Bounds(bitmap), box)) return;
  TrimRectRowsToInk(bitmap, box);
  TrimRectColumnsToInk(bitmap, box);
}

void ShrinkRectToInk(const ZoneState& zone, BoxRect& box) {
  const RegionImage& region = zone.region;
  // The move back also undoes this one when the box is refused, which leaves it unchanged.
  MoveBy(box, -region.left, -region.top);
  ShrinkRectToInk(PixelsOf(region), box);
  MoveBy(box, region.left, region.top);
}

}  // namespace qavlexo
