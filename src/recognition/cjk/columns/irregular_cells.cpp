/*
 * Sends a cell of unusual shape, by its width and height, to one of five deciders or on to
 * DecideFragment. The ranges overlap, so the order of the tests counts: long strokes are taken out
 * before flat characters, and a flat cell that stays undecided goes on to the later tests with its
 * new reading. The deciders write into the cell itself, and a join also takes in the cell below.
 * The turned reading and the join serve the fragment rules too.
 */
#include "recognition/cells/cell_recognition.h"
#include "recognition/cells/confusion_pairs.h"
#include "recognition/cjk/columns/decision.h"

namespace qavlexo::columns {
namespace {

// Characters that are believed at a low confidence in a cell of their own shape.
constexpr std::u16string_view kFlatCharacters = u"つへべぺエニマユ二";
constexpr std::u16string_view kNarrowCharacters = u"きぎしむをイトネミレ卜";
constexpr std::u16string_view kLittleSquareCharacters = u"ヨロン口";

bool IsBar(const ColumnPlace& at) {
  // The test works on a copy, so nothing it does to its argument reaches the column.
  CharCell copy = at.cell;
  return IsCellHorizontalBar(at.column.context, copy);
}

bool SettleCornerBracket(const ColumnPlace& at) {
  CharCell turned = ReadTurned(at);
  const bool isIndented = turned.left >= at.band.left + at.column.fifth;
  // Turned a quarter, 「 can pass for an r. The indent of a fifth from the band's left edge is
  // required as further evidence before the reading is changed.
  if (Reads(turned, u'r') && IsSure(turned) && isIndented) turned.codes[0] = u'「';
  if (!ReadsOneOf(turned, u"「」") || !IsFair(turned)) return false;
  at.cell = turned;
  return true;
}

CellStatus DecideFlatCharacter(const ColumnPlace& at) {
  CharCell& cell = at.cell;
  EnsureCjkReading(at.column, cell);
  if (ReadsOneOf(cell, kFlatCharacters) && cell.confidence > 15) return CellStatus::kCjk;
  // An ideograph may be only moderately flat: at height 16 a width of 23 passes and 24 does not.
  if (IsIdeograph(cell.codes[0]) && Width(cell) - Height(cell) < Height(cell) / 2 && cell.confidence > 9) {
    return CellStatus::kCjk;
  }
  if (!IsBar(at)) return LatinIf(SettleCornerBracket(at));
  SetReading(cell, kIdeographOne, kFairConfidence);
  return CellStatus::kCjk;
}

CellStatus DecideShortStroke(const ColumnPlace& at) {
  if (JoinStrokeWithNext(at)) return CellStatus::kCjk;
  // No join came about, so the stroke gets a provisional hyphen and stays undecided. That is one
  // of the readings JoinStackedPieces looks for when it joins bars.
  SetReading(at.cell, u'-', kFairConfidence);
  return CellStatus::kUndecided;
}

// A bracket, 一, or the top stroke of the character below.
CellStatus DecideLongStroke(const ColumnPlace& at) {
  const CjkLine& column = at.column;
  const CharCell turned = ReadTurned(at);
  if (ReadsOneOf(turned, u"()「」") && (IsFair(turned) || IsConfusionPair(ConfusionSet::kAlnum, turned))) {
    at.cell = turned;
    return CellStatus::kLatin;
  }
  const bool fillsColumn =
      Width(at.cell) >= 3 * Height(at.cell) && std::abs(Width(at.cell) - column.size) <= column.fifth;
  const bool standsAlone = HasRoomAround(at, column.fifth) && (fillsColumn || IsBar(at));
  // A stroke without room of its own is probably part of the character below, so an ideograph is
  // accepted here at kFairConfidence instead of the default limit.
  if (!standsAlone && JoinStrokeWithNext(at, kFairConfidence)) return CellStatus::kCjk;
  SetReading(at.cell, kIdeographOne, kFairConfidence);
  return CjkIf(standsAlone);
}

bool FollowsLatin(const ColumnPlace& at) {
  // The reading is matched first, so the cell above is dereferenced only after it is known to be a
  // letter or digit.
  return CellReads(at.column, at.index - 1, IsAsciiAlnum) && IsSettledAsLatin(*CellAt(at.column, at.index - 1));
}

CellStatus DecideNarrowCharacter(const ColumnPlace& at) {
  CharCell& cell = at.cell;
  const CharCell letter = ReadAsAlnum(at.column, cell);
  // Right after settled Latin a letter needs only 30, and this is asked before any CJK reading can
  // claim the cell.
  if (FollowsLatin(at) && letter.confidence >= 30) {
    cell = letter;
    return CellStatus::kLatin;
  }
  EnsureCjkReading(at.column, cell);
  const char16_t code = cell.codes[0];
  if (IsSure(cell) || (IsKanaMergeSetA(code) && cell.confidence >= 20) ||
      (IsOneOf(code, kNarrowCharacters) && cell.confidence >= 12)) {
    return CellStatus::kCjk;
  }
  // 1, ] and l are believed by shape, whatever their confidence: a cell 10 wide must be more than
  // 15 high. The other digits need a confidence above fair.
  const bool isStroke = ReadsOneOf(letter, u"1]l") && 3 * Width(cell) / 2 < Height(cell);
  const bool isLatin = isStroke || (ReadsOneOf(letter, u"023456789") && letter.confidence > kFairConfidence);
  if (isLatin || IsIdeograph(code) || IsKanaMergeSetB(code)) cell = letter;
  return LatinIf(isLatin);
}

CellStatus DecideLittleSquare(const ColumnPlace& at) {
  CharCell& cell = at.cell;
  EnsureCjkReading(at.column, cell);
  return CjkIf(IsSure(cell) || (IsKanaMergeSetB(cell.codes[0]) && cell.confidence >= 20) ||
               (ReadsOneOf(cell, kLittleSquareCharacters) && cell.confidence >= 12));
}

}  // namespace

CharCell ReadTurned(const ColumnPlace& at) {
  // The column's own cell stays as it is; each caller decides whether to store the turned reading.
  CharCell turned = at.cell;
  RecognizeCellAlnum(turned, at.column.context, Rotation::k270);
  return turned;
}

bool JoinStrokeWithNext(const ColumnPlace& at, int leastIdeographConfidence) {
  const std::optional<CharCell> joined = ReadStack(at.column, at.index, at.index + 1);
  if (!joined) return false;
  // The caller's limit holds for ideographs alone. Other readings need 40, except こ, ご and ニ,
  // which pass at any confidence.
  const int leastConfidence = IsIdeograph(joined->codes[0]) ? leastIdeographConfidence : 40;
  return (joined->confidence >= leastConfidence || ReadsOneOf(*joined, u"こごニ")) &&
         ReplaceCells(at.column, at.index, at.index + 1, *joined);
}

CellStatus DecideIrregularCell(const ColumnPlace& at) {
  const CjkLine& column = at.column;
  const int width = Width(at.cell);
  const int height = Height(at.cell);
  const bool isLow = height < column.third + column.gapFloor;
  // With size 30, third 10 and gapFloor 2, a cell 24 wide and 11 high is a long stroke, though its
  // height would also suit a flat character.
  if (isLow && width >= 3 * column.size / 4 && 2 * height < width) return DecideLongStroke(at);
  if (width >= column.size - column.third && height > column.third && height < 2 * column.third) {
    if (const CellStatus status = DecideFlatCharacter(at); status != CellStatus::kUndecided) return status;
  }
  if (isLow && width >= column.half && 2 * width >= 5 * height) return DecideShortStroke(at);
  if (height >= 2 * column.third && width >= 2 * column.fifth && height - width > column.fifth) {
    return DecideNarrowCharacter(at);
  }
  if (std::min(width, height) >= column.half && IsSquareWithin(at.cell, column.fifth)) return DecideLittleSquare(at);
  return DecideFragment(at);
}

}  // namespace qavlexo::columns
