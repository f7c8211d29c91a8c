// A leaning long s or f and the letter under its hook, which touch where no column parts them.
#include <algorithm>
#include <string_view>

#include "recognition/alphabetic/splitters.h"
#include "recognition/cells/cell_recognition.h"
#include "recognition/cells/glyph_classes.h"
#include "recognition/cells/ink.h"

namespace qavlexo {
namespace {

// The cell's ink, in zone coordinates, split by a column and, right of it, by a row: the letter is what lies right of
// the column and below the row, and the rest is the long s or f, with all of its hook.
struct HookCut {
  int column;  // the last of the stroke's own columns
  int letterTop;
  int letterBottom;
};

bool IsOfLetter(const HookCut& cut, int x, int y) {
  return x > cut.column && y >= cut.letterTop && y <= cut.letterBottom;
}

// The lowest ink right of the column: the foot of the letter, which the tail of the stroke, hanging back to the left,
// does not reach.
int FootRightOf(const RegionImage& region, const CharCell& cell, int column) {
  for (int y = cell.bottom - 1; y >= cell.top; --y) {
    for (int x = column + 1; x < cell.right; ++x) {
      if (IsInkAt(region, x, y)) return y;
    }
  }
  return -1;
}

// Whether some column inside the glyph's box holds none of its ink.
bool HasClearColumn(ConstImageView glyph) {
  for (int x = 1; x + 1 < glyph.width; ++x) {
    bool hasInk = false;
    for (int y = 0; y < glyph.height && !hasInk; ++y) hasInk = At(glyph, x, y) == kInk;
    if (!hasInk) return true;
  }
  return false;
}

// One side of the cut, painted alone into the glyph buffer and read; its box is that of its ink. False when it has
// none, or more than the buffer holds, and for a letter that stands apart from the end of the bar cut off with it: a
// letter that touches the stroke below the hook holds ink in every column from the stroke to its own right side, and
// a stem clear of the bar is an 'i' that touches the stroke only by its dot, which no cut under the hook leaves to
// the letter.
bool ReadSide(const AlphaLine& line, const HookCut& cut, bool ofLetter, CharCell& piece) {
  const ZoneState& zone = line.context.zone;
  const CharCell& cell = Current(line);
  BoxRect ink = {cell.right, cell.left, cell.bottom, cell.top};
  for (int y = cell.top; y < cell.bottom; ++y) {
    for (int x = cell.left; x < cell.right; ++x) {
      if (!IsInkAt(zone.region, x, y) || IsOfLetter(cut, x, y) != ofLetter) continue;
      ink.left = std::min<int16_t>(ink.left, x);
      ink.right = std::max<int16_t>(ink.right, x + 1);
      ink.top = std::min<int16_t>(ink.top, y);
      ink.bottom = std::max<int16_t>(ink.bottom, y + 1);
    }
  }
  if (ink.left >= ink.right || size_t(Width(ink)) * size_t(Height(ink)) > zone.glyphBuffer.size()) return false;
  const ImageView glyph = PackedView(zone.glyphBuffer.data(), Width(ink), Height(ink));
  FillImage(glyph, kPaper);
  for (int y = ink.top; y < ink.bottom; ++y) {
    for (int x = ink.left; x < ink.right; ++x) {
      if (IsInkAt(zone.region, x, y) && IsOfLetter(cut, x, y) == ofLetter) At(glyph, x - ink.left, y - ink.top) = kInk;
    }
  }
  if (ofLetter && HasClearColumn(glyph)) return false;
  piece = cell;
  ClearReading(piece);
  BoxOf(piece) = ink;
  return RecognizeGlyphAlnum(piece, line.context, glyph);
}

// What the stem of an 'i' or 'l' reads as, cut as low as a small letter.
constexpr std::u16string_view kBareStems = u"l1Iiı|";

// The 'i' under the hook of an f touches it by its dot, which the cut gives to the stroke: the stem left reads as
// one, or weakly as a letter with a stem close behind.
bool MayBeStemOfI(const CharCell& letter) {
  return ReadsOneOf(letter, kBareStems) ||
         (!IsSure(letter) && letter.candidateCount > 1 && IsOneOf(letter.codes[1], kBareStems));
}

// The stroke reads as the f that the long s resembles, and its hook ends over the letter, which reaches further right;
// the letter is a small one that reads fairly and stands on the line, a capital's height below the top of the stroke.
// The end of the f's own hook and bar, cut from its stem, stands as high as a small letter but no lower than the bar;
// a stem as low as a small letter is a piece of one.
bool IsStrokeAndLetter(const AlphaLine& line, const CellSplit& split) {
  const auto& [stroke, letter] = split;
  return Reads(stroke, u'f') && IsFair(stroke) && stroke.right < letter.right && IsFair(letter) &&
         IsShort(line, letter) && Height(letter) + line.gapFloor >= line.xHeight &&
         letter.bottom + line.gapFloor >= stroke.top + line.capHeight && !IsPunctOrSymbol(letter.codes[0]) &&
         !MayBeStemOfI(letter);
}

}  // namespace

std::optional<CellSplit> CutLetterFromUnderHook(const AlphaLine& line) {
  const CharCell& cell = Current(line);
  ZoneState& zone = line.context.zone;
  if (!SelectRegionForCell(zone, cell)) return std::nullopt;
  std::optional<CellSplit> best;
  const int last = std::min(cell.left + line.xHeight, cell.right - line.gapFloor);
  for (int column = cell.left + line.quarter; column <= last; ++column) {
    const int foot = FootRightOf(zone.region, cell, column);
    if (foot < 0) break;
    // An x-height down to the foot, and a row more for the overshoot of round letters.
    const HookCut cut = {column, foot - line.xHeight, foot};
    CellSplit split;
    if (!ReadSide(line, cut, false, split.left) || !ReadSide(line, cut, true, split.right)) continue;
    if (!IsStrokeAndLetter(line, split)) continue;
    const auto weaker = [](const CellSplit& pair) { return std::min(pair.left.confidence, pair.right.confidence); };
    if (!best || weaker(split) > weaker(*best)) best = split;
  }
  return best;
}

}  // namespace qavlexo
