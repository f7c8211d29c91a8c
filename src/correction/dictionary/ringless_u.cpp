#include "correction/dictionary/ringless_u.h"

#include <algorithm>
#include <array>

#include "base/strings.h"

namespace qavlexo::dictionary {
namespace {

// As doubtful as a character must be before the lattice looks past its look-alikes.
constexpr int kMostDoubtfulConfidence = 53;

// A ring adds a good third to the height of the u beneath it; typed small letters vary by much less than that. A ů
// is ringless up to six fifths of their height.
constexpr int kRinglessTimesFive = 6;

// The middle of fewer letters is no measure of the line: a capital of the same shape, or two letters run together,
// would set it.
constexpr int kFewestRoundLetters = 3;

int HeightOf(const ResultChar& character) { return character.bottom - character.top; }

bool IsRoundSmallLetter(const ResultChar& character) { return IsOneOf(character.codes[0], u"acemnorsuvwxz"); }

}  // namespace

int SmallLetterHeight(std::span<const ResultChar> line) {
  std::array<int, kMaxCharsPerLine> heights;
  int count = 0;
  for (const ResultChar& character : line) {
    if (IsRoundSmallLetter(character) && count < int(heights.size())) heights[count++] = HeightOf(character);
  }
  if (count < kFewestRoundLetters) return 0;
  const auto middle = heights.begin() + count / 2;
  std::nth_element(heights.begin(), middle, heights.begin() + count);
  return *middle;
}

void ReadFilledAsForRinglessUs(const WordList& list, std::span<char16_t> word, std::span<const ResultChar> recognised,
                               int smallLetterHeight) {
  if (smallLetterHeight <= 0 || word.size() != recognised.size() ||
      IsStoredInLowerCase(list, {word.data(), word.size()})) {
    return;
  }
  for (size_t i = 0; i < word.size(); ++i) {
    const ResultChar& character = recognised[i];
    if (word[i] != u'ů' || character.codes[0] != u'ů' || character.confidence > kMostDoubtfulConfidence ||
        5 * HeightOf(character) > kRinglessTimesFive * smallLetterHeight) {
      continue;
    }
    word[i] = u'a';
    if (!IsStoredInLowerCase(list, {word.data(), word.size()})) word[i] = u'ů';
  }
}

}  // namespace qavlexo::dictionary
