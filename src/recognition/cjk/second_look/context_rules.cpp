/*
 * Walks once along a line or column of recognised cells and joins or re-reads those that look like
 * pieces of one character. At each index the rules for that direction are tried in table order.
 * The first to return an index decides where the walk resumes, while an empty answer hands the
 * cell to the next rule. Rules edit the line in place, so later steps see the joined cells. A rule
 * may also return an index without joining anything, which still keeps the rules behind it from
 * that cell.
 */
#include "recognition/cjk/second_look/context_rules.h"

#include <algorithm>
#include <cstdlib>

#include "recognition/cells/glyph_classes.h"
#include "recognition/cjk/second_look/passes.h"

namespace qavlexo::second_look {
namespace {

constexpr std::u16string_view kDashes = u"-\u4E00\u30FC";  // 一ー
constexpr std::u16string_view kDots = u".,'\"、。，‘’“”";
constexpr std::u16string_view kTwoDashes = u"\u4E8C\u30CB";  // 二ニ

// Ideographs that blank columns, or blank rows, run through.
constexpr std::u16string_view kOfUprightStrokes = u"小川州水八";
constexpr std::u16string_view kOfFlatStrokes = u"三言";
constexpr std::u16string_view kOfStackedParts = u"言元会吉昉云";

constexpr int kMostPiecesOfRun = 5;

bool IsCjkCharacter(char16_t code) { return IsSquareCharacter(code) || IsKana(code) || IsCjkSign(code); }

// What is left of a character when its top or its foot has been trimmed off.
NextIndex RestoreFlatCell(IdeographLine& line, int index) {
  CharCell& cell = *CellAt(line, index);
  const IdeographBox& typical = line.typical;
  // A fair reading is left alone unless it is a dash or 二, which is what the rest of a trimmed
  // character can look like.
  if (IsFair(cell) && !ReadsOneOf(cell, kDashes) && !ReadsOneOf(cell, kTwoDashes)) return std::nullopt;
  // With a typical height of 40, only heights from 14 to 19 go on.
  if (Height(cell) <= typical.height / 3 || Height(cell) >= typical.height / 2) return std::nullopt;
  if (std::abs(Width(cell) - typical.width) >= typical.width / 5) return std::nullopt;
  // The cell keeps its own sides but takes the typical top and bottom, so that the new reading
  // takes in the strokes that were cut off.
  const CharCell full = ReadAsCjk(line, {MakeBoxRect(cell.left, cell.right, typical.top, typical.bottom)});
  // The new reading must more than double the old confidence: a cell read with 20 needs at least
  // 41, and always more than kFairConfidence.
  if (full.confidence <= std::max(2 * cell.confidence, kFairConfidence)) return std::nullopt;
  cell = full;
  return index + 1;
}

// The farthest of the cells on that side (-1 or 1) that stand close together and are no whole characters.
int EndOfPieces(const IdeographLine& line, int index, int side) {
  // Three tenths of the typical width, rounded: 12 for a width of 40.
  const int widestGap = (3 * line.typical.width + 5) / 10;
  while (const CharCell* piece = CellAt(line, index + side)) {
    // GapAfter wants the earlier cell of the two, which is index + side when going back and index
    // when going forward.
    if (FitsTypical(line, *piece) || GapAfter(line, std::min(index, index + side)) > widestGap) break;
    index += side;
  }
  return index;
}

int LeastConfidence(const IdeographLine& line, int first, int last) {
  int least = CellAt(line, first)->confidence;
  for (int index = first + 1; index <= last; ++index) least = std::min<int>(least, CellAt(line, index)->confidence);
  return least;
}

bool IsLoneStroke(const IdeographLine& line, const CharCell& cell) {
  if (line.vertical) return ReadsOneOf(cell, kDots) || ReadsOneOf(cell, kDashes);
  return IsThinGlyphCode(cell.codes[0]) || Reads(cell, u't');
}

NextIndex JoinRunOfStrokes(IdeographLine& line, int index) {
  const CharCell& cell = *CellAt(line, index);
  if (!IsLoneStroke(line, cell) || FitsTypical(line, cell)) return std::nullopt;
  const int first = EndOfPieces(line, index, -1);
  const int last = EndOfPieces(line, index, +1);
  // A longer run is refused as a whole, not cut down to the limit.
  if (!InRange(last - first + 1, 2, kMostPiecesOfRun)) return std::nullopt;
  const std::optional<CharCell> joined = ReadAlignedUnion(line, first, last);
  if (!joined) return std::nullopt;
  const int twiceWeakest = 2 * LeastConfidence(line, first, last);
  const bool isExpected = ReadsOneOf(*joined, line.vertical ? kOfFlatStrokes : kOfUprightStrokes);
  // Weak pieces ask little of the union. If the weakest has 4, an expected ideograph needs 8 and
  // another one 15; if it has 25, the expected one needs only 30, while the other needs 50 or
  // kSureConfidence, whichever is less.
  const int needed = isExpected ? std::min(twiceWeakest, 30) : std::clamp(twiceWeakest, 15, kSureConfidence);
  if (joined->confidence < needed) return std::nullopt;
  // The run may begin before index, so the walk goes on behind the joined cell at first, not
  // behind index.
  return ReplaceCells(line, first, last, *joined) ? first + 1 : index + 1;
}

NextIndex JoinOffLinePair(IdeographLine& line, int index) {
  // Every path answers with index + 1, so no rule placed after this one gets a turn. The last
  // argument is the gap still allowed between two off-line pieces when the usual gap is unknown.
  if (!CellAt(line, index + 1) || !IsOffLinePair(line, index, 20, 1)) return index + 1;
  const std::optional<CharCell> joined = ReadAlignedUnion(line, index, index + 1);
  if (!joined) return index + 1;
  const bool beatsPieces = joined->confidence >= std::max(LeastConfidence(line, index, index + 1) + 5, kFairConfidence);
  const bool readsLikeTheLine = joined->confidence >= std::max(2 * line.typical.confidence / 3, kSureConfidence);
  // One of the three reasons is enough, and the last looks at all candidates of the union, not
  // just at its first reading.
  if (beatsPieces || readsLikeTheLine || HasCandidate(*joined, line.vertical ? kOfStackedParts : kOfUprightStrokes)) {
    ReplaceCells(line, index, index + 1, *joined);
  }
  return index + 1;
}

NextIndex JoinCjkPair(IdeographLine& line, int index) {
  // Two CJK cells in a row are settled here whether or not they are joined, so JoinWeakCjkAndSign
  // only meets a weak CJK cell followed by something else.
  if (!CellReads(line, index, IsCjkCharacter) || !CellReads(line, index + 1, IsCjkCharacter)) return std::nullopt;
  return JoinOffLinePair(line, index);
}

NextIndex JoinWeakCjkAndSign(IdeographLine& line, int index) {
  const bool isWeakCjk = CellReads(line, index, IsCjkCharacter) && CellAt(line, index)->confidence <= 12;
  if (!isWeakCjk || !CellAt(line, index + 1)) return std::nullopt;
  const std::optional<CharCell> joined = ReadAlignedUnion(line, index, index + 1);
  if (joined && joined->confidence > kFairConfidence) ReplaceCells(line, index, index + 1, *joined);
  return index + 1;
}

bool IsFlatStroke(const IdeographLine& line, const CharCell& cell) {
  return (!IsFair(cell) || ReadsOneOf(cell, kDashes)) && 2 * Height(cell) < line.typical.height &&
         2 * Width(cell) > line.typical.width;
}

NextIndex JoinTwoFlatStrokes(IdeographLine& line, int index) {
  const CharCell* next = CellAt(line, index + 1);
  if (!next || !HasCode(*next) || !IsFlatStroke(line, *CellAt(line, index)) || !IsFlatStroke(line, *next)) {
    return std::nullopt;
  }
  const CharCell joined = ReadAsCjk(line, UnionOf(line, index, index + 1));
  const bool isPlausible = Reads(joined, u'\u30FC') || IsAligned(line, joined);  // ー
  // A union that is neither ー nor aligned has only its confidence to speak for it, so it must
  // exceed the higher limit.
  if (joined.confidence <= (isPlausible ? kFairConfidence : kSureConfidence)) return std::nullopt;
  // Staying at index lets the rules try the joined cell again. If nothing was replaced the walk
  // must move on, or it would meet the same pair forever.
  return ReplaceCells(line, index, index + 1, joined) ? index : index + 1;
}

using Rule = NextIndex (*)(IdeographLine&, int);

// Order matters: JoinLatinPair and JoinCjkPair answer for every pair of their kind, so the rules
// after them see only what those leave.
constexpr Rule kLineRules[] = {JoinBarAndTick, RestoreFlatCell, JoinStrokeAndTo,    JoinRunOfStrokes, JoinKnownParts,
                               JoinLatinPair,  JoinCjkPair,     JoinWeakCjkAndSign, JoinStrayLatin};
// JoinOffLinePair answers for every cell and therefore has to stand last.
constexpr Rule kColumnRules[] = {JoinTwoFlatStrokes, JoinRunOfStrokes, JoinOffLinePair};

int ApplyFirstRule(std::span<const Rule> rules, IdeographLine& line, int index) {
  for (const Rule rule : rules) {
    if (const NextIndex next = rule(line, index)) return *next;
  }
  return index + 1;
}

}  // namespace

void ApplyCjkLineContextRules(IdeographLine& line) {
  const std::span<const Rule> rules = line.vertical ? std::span<const Rule>(kColumnRules) : kLineRules;
  for (int index = line.start; index < line.end;) index = ApplyFirstRule(rules, line, index);
}

}  // namespace qavlexo::second_look
