// The second look at a line without x-height.
#include <algorithm>

#include "recognition/alphabetic/joins.h"
#include "recognition/alphabetic/line_band.h"
#include "recognition/alphabetic/passes.h"
#include "recognition/alphabetic/refinement.h"
#include "recognition/alphabetic/splitters.h"
#include "recognition/cells/cell_recognition.h"
#include "recognition/cells/char_attributes.h"
#include "recognition/cells/glyph_classes.h"

namespace qavlexo {
namespace {

// The next cell, when the current one reads `code` and the next all but touches it and reads as one of `nextCodes`.
CharCell* AbuttingNext(const AlphaLine& line, char16_t code, std::u16string_view nextCodes) {
  CharCell* next = NextReading(line, nextCodes);
  return next && Reads(Current(line), code) && CellGap(Current(line), *next) < 2 ? next : nullptr;
}

// True when the cell and the next look like a broken letter, whether or not they were joined.
bool JoinBrokenLetter(AlphaLine& line) {
  CharCell joined = Current(line);
  if (const CharCell* half = AbuttingNext(line, u'L', u"J")) {
    joined = ReadJoinedPlain(line, joined, *half);
    if (Reads(joined, u'U') && joined.confidence > kFairConfidence) TakeWithNext(line, joined);
  } else if (const CharCell* serif = AbuttingNext(line, u'L', u".,")) {
    joined.right = serif->right;
    TakeWithNext(line, joined);
  } else if (CharCell* restOfT = AbuttingNext(line, u'\'', u"r")) {
    restOfT->left = joined.left;
    RecognizeCellAlnum(*restOfT, line.context);
    DeleteCellAt(line, 0);
  } else {
    return false;
  }
  return true;
}

// False when the line has no room for another cell.
bool SplitFalseAccent(AlphaLine& line) {
  if (SplitBySubComponentsAndAdvance(line, PartCount::kTwo)) return true;
  std::optional<CellSplit> split = CutAfterLeadingF(line);
  if (!split) return true;
  RecognizeCellAlnum(split->left, line.context);
  RecognizeCellAlnum(split->right, line.context);
  return !IsLeadingF(split->left) || StoreSplitAndAdvance(line, *split);
}

void SplitFalsePercent(AlphaLine& line) {
  line.band = GetAlphaLineBand(line);
  line.index += SplitWideCellPlain(line);
  // No later pass would read the rest of the run.
  if (Current(line).codes[0] == 0) RecognizeCellAlnum(Current(line), line.context);
}

// False ends the pass.
bool RefineCell(AlphaLine& line) {
  const CharCell& cell = Current(line);
  if (cell.confidence == 0) {
    if (!IsWideEnoughToSplit(line, cell) || SplitBySubComponentsAndAdvance(line, PartCount::kAny)) return true;
  }
  if (JoinBrokenLetter(line) || JoinRussianStem(line, ReadJoinedPlain)) return true;
  if (IsLanguage(LanguageId::kFrench) && cell.confidence <= kFairConfidence && ReadsOneOf(cell, u"ÙÛÜ")) {
    return SplitFalseAccent(line);
  }
  if (IsDoubtfulPercent(line)) SplitFalsePercent(line);
  return true;
}

bool TellsCase(const CharCell& cell, bool (*isInClass)(char16_t)) {
  return isInClass(cell.codes[0]) && !HasSameShapeInBothCases(cell.codes[0]);
}

bool HoldsOnlySmallLetters(const AlphaLine& line) {
  const std::span<const CharCell> cells = line.context.zone.cells.subspan(line.start, line.end - line.start);
  const auto holds = [&](bool (*isInClass)(char16_t)) {
    return std::ranges::any_of(cells, [&](const CharCell& cell) {
      return cell.confidence > kVerySureConfidence && TellsCase(cell, isInClass);
    });
  };
  return holds(IsXHeightGlyph) && !holds(IsTallGlyph);
}

std::optional<CharCell> ReadJoinedIfClose(const AlphaLine& line, const CharCell* first, const CharCell* second) {
  if (!first || !second || CellGap(*first, *second) > line.meanGap) return std::nullopt;
  return ReadJoinedPlain(line, *first, *second);
}

// Among small letters of one height, a tall glyph can only be a fragment.
void JoinFalseTallGlyph(AlphaLine& line) {
  const CharCell& cell = Current(line);
  if (!TellsCase(cell, IsTallGlyph)) return;
  const JoinCandidates joins = {ReadJoinedIfClose(line, &cell, Next(line)),
                                ReadJoinedIfClose(line, Previous(line), &cell)};
  const int lead = ConfidenceOf(joins.withNext) - ConfidenceOf(joins.withPrevious);
  if (lead > 0 && IsSure(*joins.withNext)) TakeWithNext(line, *joins.withNext);
  if (lead < 0 && IsSure(*joins.withPrevious)) TakeWithPrevious(line, *joins.withPrevious);
}

}  // namespace

void RefineAlphaLinePlain(AlphaLine& line) {
  line.index = line.start;
  while (line.index < line.end && RefineCell(line)) ++line.index;
  if (!HoldsOnlySmallLetters(line)) return;
  for (line.index = line.start; line.index < line.end; ++line.index) JoinFalseTallGlyph(line);
}

}  // namespace qavlexo
