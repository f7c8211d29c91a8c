#include "correction/dictionary/caron_e.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/strings.h"
#include "correction/dictionary/letter_codes.h"

namespace qavlexo::dictionary {
namespace {

// As doubtful as a character must be before the lattice looks past its look-alikes.
constexpr int kMostDoubtfulConfidence = 53;

constexpr std::u16string_view kHookedLetters = u"ščž";

bool CanStandBeforeCaronE(char16_t letter, LanguageId language) {
  return IsDictionaryLetter(letter, language) && IsOneOf(Lowered(letter, language), u"bdfmnptv");
}

// Before e the soft d, t and n are written dě, tě and ně, never with a caron of their own: after ď, ť or ň it is the
// caron of the consonant that was misread, and the ě is a real one.
bool HasMisreadCaron(char16_t letter, LanguageId language) { return IsOneOf(Lowered(letter, language), u"ďťň"); }

// Only a letter says that no ě can follow it. A digit or a mark inside a word stands for a letter misread, as 1 for
// t, which may be one that can.
bool IsMisreadLetter(char16_t code, LanguageId language) { return !IsDictionaryLetter(code, language); }

bool MayPrecedeCaronE(char16_t code, LanguageId language) {
  return CanStandBeforeCaronE(code, language) || HasMisreadCaron(code, language) || IsMisreadLetter(code, language);
}

char16_t InCaseOf(char16_t letter, char16_t model) {
  return model == u'ě' ? letter : Raised(letter, LanguageId::kCzech);
}

// The hooked letters that the other readings give, in their order, and then the rest.
struct HookedLetters {
  std::array<char16_t, kHookedLetters.size()> letters{};
  int count = 0;
  int fromReadings = 0;
};

HookedLetters HookedLettersInOrder(const ResultChar& recognised) {
  HookedLetters hooked;
  const auto add = [&](char16_t letter) {
    const auto taken = std::span(hooked.letters).first(hooked.count);
    if (IsOneOf(letter, kHookedLetters) && std::ranges::find(taken, letter) == taken.end()) {
      hooked.letters[hooked.count++] = letter;
    }
  };
  const int count = std::clamp<int>(recognised.candidateCount, 1, kMaxResultCandidates);
  for (int k = 1; k < count; ++k) add(Lowered(recognised.codes[k], LanguageId::kCzech));
  hooked.fromReadings = hooked.count;
  for (const char16_t letter : kHookedLetters) add(letter);
  return hooked;
}

bool MakesStoredWord(const WordList& list, std::span<char16_t> word, size_t index, char16_t letter) {
  const char16_t read = word[index];
  word[index] = InCaseOf(letter, read);
  const bool isStored = IsStoredInLowerCase(list, {word.data(), word.size()});
  word[index] = read;
  return isStored;
}

// A reading without a hook that makes a stored word ahead of every hooked one, as an e does in a short word, says
// that the ě may as well be that letter.
bool IsPlainLetterWord(const WordList& list, std::span<char16_t> word, size_t index, const ResultChar& recognised) {
  const int count = std::clamp<int>(recognised.candidateCount, 1, kMaxResultCandidates);
  for (int k = 1; k < count; ++k) {
    const char16_t letter = Lowered(recognised.codes[k], LanguageId::kCzech);
    if (letter == u'ě' || !MakesStoredWord(list, word, index, letter)) continue;
    return !IsOneOf(letter, kHookedLetters);
  }
  return false;
}

// The first of them that makes the word a stored one, or else the first that the readings give.
std::optional<char16_t> HookedLetterFor(const WordList& list, std::span<char16_t> word, size_t index,
                                        const ResultChar& recognised) {
  if (IsPlainLetterWord(list, word, index, recognised)) return std::nullopt;
  const HookedLetters hooked = HookedLettersInOrder(recognised);
  const char16_t read = word[index];
  for (const char16_t letter : std::span(hooked.letters).first(hooked.count)) {
    if (MakesStoredWord(list, word, index, letter)) return InCaseOf(letter, read);
  }
  if (hooked.fromReadings == 0) return std::nullopt;
  return InCaseOf(hooked.letters[0], read);
}

}  // namespace

void ReadHookedLettersForCaronE(const WordList& list, std::span<char16_t> word,
                                std::span<const ResultChar> recognised) {
  const LanguageId language = LanguageOf(list);
  if (language != LanguageId::kCzech || word.size() != recognised.size()) return;
  for (size_t i = 0; i < word.size(); ++i) {
    const ResultChar& character = recognised[i];
    if (!IsOneOf(word[i], u"ěĚ") || character.codes[0] != word[i] || character.confidence > kMostDoubtfulConfidence) {
      continue;
    }
    if (i > 0 && MayPrecedeCaronE(word[i - 1], language)) continue;
    if (const std::optional<char16_t> hooked = HookedLetterFor(list, word, i, character)) word[i] = *hooked;
  }
}

}  // namespace qavlexo::dictionary
