// The rules that look no further than a word and what stands directly beside it.
#pragma once

#include <algorithm>
#include <utility>

#include "correction/glyphs/line.h"

namespace qavlexo::correction {

// The counts are those before any rule of this word has run.
struct Word : WordRange {
  int capitalCount;
  int digitCount;
  int latinOnlyCount;
  int lineXHeight;  // INT_MAX when no letter of the line shows it
};

// Top and bottom are within a fifth of the model's height.
inline bool BoxMatches(const ResultChar& glyph, const ResultChar& model) {
  return IsLevelWith(glyph, model, Height(model) / 5);
}

inline bool IsStroke(const ResultChar& glyph) { return IsOneOf(glyph, u"lI"); }
inline bool IsOneOrL(const ResultChar& glyph) { return IsOneOf(glyph, u"1l"); }

// A typed 'i' whose dot has run into the head serif of its stem is taken for a '1', and the first letter that the
// classifier names after it is the 'i'; an 'l' or a '1' of the page seldom has the 'i' as that letter. A blot such
// as '£' may stand between. On carbon copies every such '1' whose first letter named was an 'i' or 'Í' stood for one
// of the two. The index of that candidate, or 0.
//
// Where the first letter named is 'Í' the stem wears a mark that may be the dot printed long or an acute: a heavy
// ribbon prints both as a dash above the stem, and their heights alone tell them apart, against the acutes of the
// whole page. Such a stroke is read as 'í' with the '1' kept behind it, and the page's own heights settle it later.
inline int DottedStemCandidate(const ResultChar& glyph) {
  if (Code(glyph) != u'1' || IsCyrillicPage()) return 0;
  for (int k = 1; k < std::min<int>(glyph.candidateCount, kMaxResultCandidates); ++k) {
    const char16_t code = glyph.codes[k];
    if (code == u'i' || code == u'Í') return k;
    if (IsLetter(code)) return 0;
  }
  return 0;
}

inline bool IsDottedStemReadAsOne(const ResultChar& glyph) { return DottedStemCandidate(glyph) > 0; }

// Among letters that stroke is a small letter.
inline void ReadDottedStem(ResultChar& glyph) {
  MoveCandidateToFront(glyph, DottedStemCandidate(glyph));
  Recode(glyph, Code(glyph) == u'Í' ? u'í' : u'i');
}

// A '1' that stands among letters: the 'i' above, else an 'l'.
inline void ReadOneAsLetter(ResultChar& glyph) {
  if (IsDottedStemReadAsOne(glyph)) {
    ReadDottedStem(glyph);
  } else if (Code(glyph) == u'1') {
    Recode(glyph, u'l');
  }
}

// The height rules have settled Ў and ў, whose boxes would mislead the rules here.
inline bool IsShortU(const ResultChar& glyph) {
  return Code(glyph) == cyrillic::kCapitalShortU || Code(glyph) == cyrillic::kSmallShortU;
}

inline void RaiseConfidence(ResultChar& glyph) { glyph.confidence = int16_t(std::min(glyph.confidence + 25, kForced)); }

inline void RaiseIfTwin(ResultChar& glyph) {
  if (IsCaseAmbiguous(Code(glyph))) RaiseFirstCode(glyph);
}

inline void LowerIfTwin(ResultChar& glyph) {
  if (IsCaseAmbiguous(Code(glyph))) LowerFirstCode(glyph);
}

// The alternative and the first code change places.
inline void SwapWithAlternative(ResultChar& glyph, CodeTest test) {
  std::swap(glyph.codes[0], glyph.codes[FindAlternative(glyph, test)]);
}

inline void JoinInWord(ResultLine& line, Word& word, int index) {
  AbsorbNext(line, index);
  --word.last;
}

void CorrectWords(ResultLine& line);

// A word of one character.
bool SettleLoneStroke(const Place& at);
void ReadLoneOBesideCjkAsZero(const Place& at);

void AlignWithCapital(ResultLine& line, const Word& word);
void AlignWithXHeight(ResultLine& line, Word& word);

void CorrectFirstChar(const Place& at, const Word& word);
void CorrectMiddleChar(const Place& at, Word& word);
void CorrectLastChar(const Place& at, const Word& word);

// An i or l that reaches from the ascenders to the descenders.
void ReadLongStrokeAsJ(const Place& at, const Word& word);

// ы from a soft sign and a stroke. Between small letters they are always joined; beside capitals, digits and
// punctuation only where the line does not look Latin.
void JoinYeruAmongSmallLetters(const Place& at, Word& word);
void JoinYeruUnlessLatin(const Place& at, Word& word);

}  // namespace qavlexo::correction
