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

}  // namespace

// The stroke is looked for on either side, as the stems of an 'm' that broke into three are first joined two by two.
bool JoinLooseStrokeOfM(AlphaLine& line) {
  // The dotless i of Turkish is a short stem of its own, often before an 'n', and in Cyrillic a short stem is half of
  // another letter.
  if (IsLanguage(LanguageId::kTurkish) || IsCyrillic(g_languageId)) return false;
  const CharCell& cell = Current(line);
  if (const CharCell* next = Next(line); next && MayBeStrokeAndRestOfM(line, cell, *next)) {
    const CharCell joined = ReadJoined(line, cell, *next);
    if (ReadsSurelyAsM(joined)) return TakeWithNext(line, joined);
  }
  const CharCell* previous = Previous(line);
  if (!previous || !MayBeStrokeAndRestOfM(line, *previous, cell)) return false;
  const CharCell joined = ReadJoined(line, *previous, cell);
  return ReadsSurelyAsM(joined) && TakeWithPrevious(line, joined);
}

}  // namespace qavlexo
