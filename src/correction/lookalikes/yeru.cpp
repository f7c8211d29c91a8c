/*
 * Joins a yeru read as two characters into one and settles its case by height. Both entry points
 * test the pair, then look for a round letter to measure against. Join receives that letter's
 * index and alone changes the line.
 */
#include "correction/glyphs/cyrillic_pieces.h"
#include "correction/lookalikes/word.h"

namespace qavlexo::correction {
namespace {

bool IsYeruHere(const Place& at) {
  return IsYeruInTwoPieces(at.line, at.index) &&
         (IsRussianPage() || IsLevelWith(at.glyph, at.next, Height(at.glyph) / 3 - 1));
}

// The last round letter before `end`, or -1; a doubtful character gets none.
int FindModel(const Place& at, int end) {
  if (at.glyph.confidence <= kDoubtful) return -1;
  return FindNearest(at.line, end, kBackwards, [](const ResultChar& c) { return IsRoundXHeightLetter(Code(c)); });
}

// A model that begins the line is not compared; `lineHeightAlone` says whether the line's x-height then decides.
void Join(const Place& at, Word& word, int modelIndex, bool lineHeightAlone) {
  // Copied before the join, because the index refers to the line as it stood until then.
  const ResultChar model = CharAt(at.line, modelIndex);
  JoinInWord(at.line, word, at.index);
  at.glyph.candidateCount = 2;

  // XHeightOfLine gives INT_MAX for a line without a confident round letter, and any height then
  // counts as short.
  const bool isShort = Height(at.glyph) <= word.lineXHeight;
  // With no model at all (-1) the result is a capital, however low the joined character is.
  const bool isSmall = modelIndex > 0 ? isShort || IsLevelWith(at.glyph, model, Height(model) / 5 - 1)
                                      : modelIndex == 0 && lineHeightAlone && isShort;
  Recode(at.glyph, isSmall ? cyrillic::kSmallYeru : cyrillic::kCapitalYeru);
}

}  // namespace

void JoinYeruAmongSmallLetters(const Place& at, Word& word) {
  if (IsYeruHere(at)) Join(at, word, FindModel(at, at.line.charCount), false);
}

void JoinYeruUnlessLatin(const Place& at, Word& word) {
  if (!IsYeruHere(at)) return;
  const int latin =
      FindNearest(at.line, -1, kForwards, [](const ResultChar& c) { return LatinOnlyLetterIndex(Code(c)) > 0; });
  if (LatinOnlyLetterIndex(CodeAt(at.line, latin)) > word.latinOnlyCount) return;
  // The model must stand before the line's first Latin-only letter, if there is one.
  Join(at, word, FindModel(at, latin < 0 ? at.line.charCount : latin), true);
}

}  // namespace qavlexo::correction
