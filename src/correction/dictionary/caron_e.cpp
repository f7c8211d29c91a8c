#include "correction/dictionary/caron_e.h"

#include <algorithm>

#include "base/strings.h"
#include "correction/dictionary/letter_codes.h"

namespace qavlexo::dictionary {
namespace {

// As doubtful as a character must be before the lattice looks past its look-alikes.
constexpr int kMostDoubtfulConfidence = 53;

bool CanStandBeforeCaronE(char16_t letter, LanguageId language) {
  return IsDictionaryLetter(letter, language) && IsOneOf(Lowered(letter, language), u"bdfmnptv");
}

// The first hooked letter among the other readings, in the case of the ě.
std::optional<char16_t> HookedReading(const ResultChar& recognised, LanguageId language) {
  const int count = std::clamp<int>(recognised.candidateCount, 1, kMaxResultCandidates);
  for (int k = 1; k < count; ++k) {
    const char16_t lower = Lowered(recognised.codes[k], language);
    if (IsOneOf(lower, u"ščž")) return recognised.codes[0] == u'ě' ? lower : Raised(lower, language);
  }
  return std::nullopt;
}

}  // namespace

void ReadHookedLettersForCaronE(std::span<char16_t> word, std::span<const ResultChar> recognised, LanguageId language) {
  if (language != LanguageId::kCzech || word.size() != recognised.size()) return;
  for (size_t i = 0; i < word.size(); ++i) {
    const ResultChar& character = recognised[i];
    if (!IsOneOf(word[i], u"ěĚ") || character.codes[0] != word[i] || character.confidence > kMostDoubtfulConfidence) {
      continue;
    }
    if (i > 0 && CanStandBeforeCaronE(word[i - 1], language)) continue;
    if (const std::optional<char16_t> hooked = HookedReading(character, language)) word[i] = *hooked;
  }
}

}  // namespace qavlexo::dictionary
