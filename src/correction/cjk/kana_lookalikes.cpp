// Characters of different scripts that share a shape. A word is seldom written in two scripts, so the neighbours
// decide.

#include <algorithm>

#include "correction/cjk/cjk_context.h"
#include "correction/cjk/passes.h"

namespace qavlexo::correction {
namespace {

constexpr char16_t kHiraganaRi = u'\u308A';  // り
constexpr char16_t kKatakanaRi = u'\u30EA';  // リ
// The syllabaries run in parallel, so 0x30EA - 0x308A = 0x60 also takes へ (U+3078) to ヘ (U+30D8).
constexpr int kHiraganaToKatakana = kKatakanaRi - kHiraganaRi;

bool IsKatakanaLikeHiragana(char16_t code) { return IsOneOf(code, kHiraganaHe) || code == kHiraganaRi; }

int CountKatakanaNeighbours(const Place& at) { return CountNeighbours(at, MayBeKatakana); }
int CountIdeographNeighbours(const Place& at) { return CountNeighbours(at, IsPlainIdeograph); }

// Whether the neighbour on that side cannot be of the same word: it stands far off, or is of no script in `ofWord`.
bool IsWordEnd(const Place& at, int direction, CodeTest ofWord) {
  // A reading in another script ends the word only when it is confident enough; a doubtful one is
  // ignored, and then the gap alone can end it.
  const ResultChar& neighbour = Neighbour(at, direction);
  return (!ofWord(Code(neighbour)) && neighbour.confidence >= kDoubtful) ||
         GapTowards(at, direction) > Thickness(at.line);
}

bool StandsInKatakanaWord(const Place& at) {
  const int neighbours = CountKatakanaNeighbours(at);
  // Two katakana neighbours settle it and none rules it out. One is enough at an end of the line
  // or where a word ends on either side, so in カりは, closely set, the り stays hiragana.
  if (neighbours != 1) return neighbours == 2;
  return IsFirst(at) || IsLast(at) || IsWordEnd(at, kBackwards, IsKana) || IsWordEnd(at, kForwards, IsKana);
}

void ChooseSyllabary(const Place& at) {
  if (Code(at.glyph) == kKatakanaRi) {
    if (!StandsInKatakanaWord(at)) Recode(at.glyph, kHiraganaRi);
  } else if (IsKatakanaLikeHiragana(Code(at.glyph)) && StandsInKatakanaWord(at)) {
    // The whole candidate list is shifted, so that no lower reading keeps the hiragana code.
    for (char16_t& code : at.glyph.codes) {
      if (IsKatakanaLikeHiragana(code)) code += kHiraganaToKatakana;
    }
  }
}

bool IdeographIsKatakana(const Place& at) {
  const int neighbours = CountKatakanaNeighbours(at);
  if (neighbours != 1) return neighbours == 2;
  // A single katakana neighbour is outvoted by a fairly read ideograph on the other side.
  return !ReadsFairlyAs(at.previous, IsPlainIdeograph) && !ReadsFairlyAs(at.next, IsPlainIdeograph);
}

bool IsSureHiragana(const ResultChar& glyph) { return IsHiragana(Code(glyph)) && glyph.confidence >= kSure; }

bool KatakanaIsIdeograph(const Place& at) {
  const int neighbours = CountIdeographNeighbours(at);
  // With no ideograph near, a katakana shut in by two sure hiragana is still taken for one, as in
  // の力が.
  if (neighbours == 0) return IsSureHiragana(at.previous) && IsSureHiragana(at.next);
  if (neighbours == 2 || IsFirst(at) || IsLast(at)) return true;
  // The side tested is the one away from the single ideograph: what stands there must not continue
  // a katakana word.
  return IsWordEnd(at, IsPlainIdeograph(Code(at.previous)) ? kForwards : kBackwards, MayBeKatakana);
}

// The old reading becomes the second candidate, and neither of the two is listed again.
void TakeTwin(ResultChar& glyph, std::u16string_view from, std::u16string_view to) {
  // The two strings are parallel, so the position in one gives the twin in the other; the caller
  // must have found the code in `from`. The readings カ 力 become 力 カ 力, and the repeat is then
  // dropped, which leaves 力 カ and a count of 2.
  PushCandidate(glyph, to[from.find(Code(glyph))]);
  if (glyph.candidateCount <= 2) return;
  const auto end = glyph.codes.begin() + glyph.candidateCount;
  const auto kept = std::remove_if(glyph.codes.begin() + 2, end,
                                   [&](char16_t code) { return code == glyph.codes[0] || code == glyph.codes[1]; });
  std::fill(kept, end, 0);
  glyph.candidateCount = int16_t(kept - glyph.codes.begin());
}

void ChooseKatakanaOrIdeograph(const Place& at) {
  if (IsKanaLikeIdeograph(Code(at.glyph))) {
    if (IdeographIsKatakana(at)) TakeTwin(at.glyph, kKanaLikeIdeographs, kIdeographLikeKatakana);
  } else if (IsIdeographLikeKatakana(Code(at.glyph)) && KatakanaIsIdeograph(at)) {
    TakeTwin(at.glyph, kIdeographLikeKatakana, kKanaLikeIdeographs);
  }
}

}  // namespace

void FixHiraganaKatakanaLookalikes(ResultLine& line) { ForEachPlace(line, ChooseSyllabary); }
void FixKatakanaIdeographLookalikes(ResultLine& line) { ForEachPlace(line, ChooseKatakanaOrIdeograph); }

}  // namespace qavlexo::correction
