#include <optional>

#include "recognition/alphabetic/fragment_rules.h"
#include "recognition/alphabetic/joins.h"
#include "recognition/cells/char_attributes.h"

namespace qavlexo {
namespace {

// An italic 'm' leans, and its arches are thin where they leave a stroke, so a dark threshold or a worn print parts
// its first or its last stroke from the rest: a short stem beside an 'n', as far off as the lean carries it. A stem
// that is a letter of its own reads as one; this one reads barely at all. The two are taken together only where they
// read surely as an 'm'.
constexpr int kMostLooseStrokeConfidence = kFairConfidence;

bool IsLooseStroke(const AlphaLine& line, const CharCell& cell) {
  return IsNarrowStem(cell.codes[0]) && IsShort(line, cell) && cell.confidence < kMostLooseStrokeConfidence;
}

bool MayBeStrokeAndRestOfM(const AlphaLine& line, const CharCell& left, const CharCell& right) {
  const bool strokeFirst = IsLooseStroke(line, left) && Reads(right, u'n') && IsShort(line, right);
  const bool strokeLast = Reads(left, u'n') && IsShort(line, left) && IsLooseStroke(line, right);
  return (strokeFirst || strokeLast) && CellGap(left, right) <= line.quarter &&
         JointWidth(left, right) <= line.wideSize;
}

bool ReadsSurelyAsM(const CharCell& joined) { return Reads(joined, u'm') && IsSure(joined); }

// A stroke of an 'm' has nothing above it; the stem of an 'i' beside an 'n' has its dot or accent, which the ink may
// have parted into a cell of its own just over the stem or, as the letter leans, just past its right.
bool IsMarkOver(const AlphaLine& line, const CharCell& mark, const CharCell& stem) {
  return mark.bottom <= stem.top + line.gapFloor && 2 * Height(mark) < Height(stem) &&
         mark.left <= stem.right + line.gapFloor && mark.right >= stem.left - line.gapFloor;
}

bool HasMarkOver(const AlphaLine& line, int stemOffset) {
  const CharCell* stem = CellAt(line, stemOffset);
  for (const int offset : {stemOffset - 1, stemOffset + 1}) {
    if (const CharCell* mark = CellAt(line, offset); mark && IsMarkOver(line, *mark, *stem)) return true;
  }
  return false;
}

// The cells at `first` and after it may be a loose stroke and the rest of an 'm', and they read surely as one.
std::optional<CharCell> ReadStrokeAndRestOfM(const AlphaLine& line, int first) {
  const CharCell& left = *CellAt(line, first);
  const CharCell& right = *CellAt(line, first + 1);
  if (!MayBeStrokeAndRestOfM(line, left, right)) return std::nullopt;
  if (HasMarkOver(line, IsLooseStroke(line, left) ? first : first + 1)) return std::nullopt;
  const CharCell joined = ReadJoined(line, left, right);
  return ReadsSurelyAsM(joined) ? std::optional(joined) : std::nullopt;
}

}  // namespace

// The stroke is looked for on either side, as the stems of an 'm' that broke into three are first joined two by two.
bool JoinLooseStrokeOfM(AlphaLine& line) {
  // The dotless i of Turkish is a short stem of its own, often before an 'n', and in Cyrillic a short stem is half of
  // another letter.
  if (IsLanguage(LanguageId::kTurkish) || IsCyrillic(g_languageId)) return false;
  if (Next(line)) {
    if (const std::optional<CharCell> joined = ReadStrokeAndRestOfM(line, 0)) return TakeWithNext(line, *joined);
  }
  if (!Previous(line)) return false;
  const std::optional<CharCell> joined = ReadStrokeAndRestOfM(line, -1);
  return joined && TakeWithPrevious(line, *joined);
}

}  // namespace qavlexo
