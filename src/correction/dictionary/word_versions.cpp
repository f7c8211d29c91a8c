/*
 * Decides which of two corrected versions of one recognised word to keep. Each version is judged
 * by itself: its punctuation is stripped, the remaining core is looked up in that version's own
 * list, and the recognised characters behind it are found by comparing boxes. Those findings
 * settle the choice unless both versions are changed and stored, when edit distances from the
 * recognised text can decide, a tie going to the primary.
 */
#include "correction/dictionary/word_versions.h"

#include <cstdlib>

#include "correction/dictionary/punctuation.h"

namespace qavlexo::dictionary {
namespace {

constexpr int kLongestJudgedCore = 199;
constexpr int kLongestMeasuredWord = 64;
// Also the half-width of the band that BoundedEditDistance fills, so its last cell, which lies off
// the diagonal by the length difference, is inside the band.
constexpr int kWidestLengthDifference = 3;

struct Judgement {
  bool changed;
  bool stored;
  std::span<const CorrectedChar> core;  // the word without its punctuation
  std::span<const ResultChar> source;   // what the core was made from; empty when that is not found
  bool misplaced;                       // the core does not start where the recognised word does
};

// A mark inside the word ends the core as well, and a word of marks alone gives an empty one.
std::span<const CorrectedChar> CoreOf(std::span<const CorrectedChar> word) {
  const auto start = std::ranges::find_if_not(word, IsPunctuation, &CorrectedChar::code);
  return {start, std::ranges::find_if(start, word.end(), IsPunctuation, &CorrectedChar::code)};
}

// Stops at the first character that ends like the core. If the first of three characters starts
// like the core and the third ends like it, the source is those three. If the second starts like
// it instead, the core is misplaced and the source stays empty.
void FindSource(std::span<const ResultChar> recognised, Judgement& judgement) {
  bool startsAtFirst = false, startsLater = false;
  for (size_t index = 0; index < recognised.size(); ++index) {
    const bool starts = StartAlike(recognised[index], judgement.core.front());
    const bool ends = EndAlike(recognised[index], judgement.core.back());
    judgement.misplaced = startsLater && starts;
    if (starts) (index == 0 ? startsAtFirst : startsLater) = true;
    judgement.misplaced = judgement.misplaced || (startsLater && ends);
    if (ends && startsAtFirst) judgement.source = recognised.first(index + 1);
    if (ends || judgement.misplaced) return;
  }
}

Judgement Judge(WordVersion version, std::span<const ResultChar> recognised) {
  const auto isSame = [](const CorrectedChar& a, const ResultChar& b) {
    return BoxOf(a) == BoxOf(b) && a.code == b.codes[0];
  };
  Judgement judgement{.changed = !std::ranges::equal(version.characters, recognised, isSame),
                      .core = CoreOf(version.characters)};
  // FindSource needs a first and a last character, and `text` holds no longer core. Such a word
  // counts as not stored.
  if (judgement.core.empty() || judgement.core.size() > kLongestJudgedCore) return judgement;
  std::array<char16_t, kLongestJudgedCore> text;
  std::ranges::transform(judgement.core, text.begin(), &CorrectedChar::code);
  judgement.stored = IsStoredInLowerCase(version.list, {text.data(), judgement.core.size()});
  FindSource(recognised, judgement);
  return judgement;
}

int DistanceFromSource(const Judgement& judgement, LanguageId language, int cap) {
  const auto codeOf = [language](char16_t letter) { return MapDictCode(Lowered(letter, language)); };
  std::array<uint8_t, kMaxCharsPerLine> source, core;
  std::ranges::transform(judgement.source, source.begin(), [&](const ResultChar& c) { return codeOf(c.codes[0]); });
  std::ranges::transform(judgement.core, core.begin(), codeOf, &CorrectedChar::code);
  return BoundedEditDistance({source.data(), judgement.source.size()}, {core.data(), judgement.core.size()}, cap);
}

bool PrefersSecondary(WordVersion primaryVersion, WordVersion secondaryVersion,
                      std::span<const ResultChar> recognised) {
  const Judgement primary = Judge(primaryVersion, recognised), secondary = Judge(secondaryVersion, recognised);
  if (primary.misplaced || secondary.misplaced || !secondary.stored) return false;
  if (!primary.changed) return !primary.stored;
  // The primary is changed from here on, so a stored secondary that equals the recognised word
  // wins.
  if (!secondary.changed) return true;
  if (!primary.stored || primary.source.empty() || secondary.source.empty()) return false;
  const int cap =
      std::max({primary.core.size(), secondary.core.size(), primary.source.size(), secondary.source.size()});
  // When both distances are kTooDistant, neither is less and the primary stays.
  return DistanceFromSource(secondary, LanguageOf(secondaryVersion.list), cap) <
         DistanceFromSource(primary, LanguageOf(primaryVersion.list), cap);
}

}  // namespace

std::span<const CorrectedChar> ChooseWordVersion(WordVersion primary, WordVersion secondary,
                                                 std::span<const ResultChar> recognised) {
  return (PrefersSecondary(primary, secondary, recognised) ? secondary : primary).characters;
}

int BoundedEditDistance(std::span<const uint8_t> from, std::span<const uint8_t> to, int cap) {
  const int columns = from.size(), rows = to.size();
  if (std::max(columns, rows) > kLongestMeasuredWord || std::abs(columns - rows) > kWidestLengthDifference) {
    return kTooDistant;
  }
  // Entry i is the distance from the first i characters of `from`.
  std::array<int, kLongestMeasuredWord + 1> above, row;
  for (int i = 0; i <= columns; ++i) row[i] = i;
  for (int j = 1; j <= rows; ++j) {
    above = row;
    row[0] = j;
    for (int i = 1; i <= columns; ++i) {
      const bool same = from[i - 1] == to[j - 1];
      // An alignment through these cells costs at least `cap`. One such cell is i = 6, j = 2.
      const bool isOffBand = i > 1 && j > 1 && std::abs(i - j) > kWidestLengthDifference;
      row[i] = isOffBand ? cap : std::min({row[i - 1] + 1, above[i] + 1, above[i - 1] + !same});
    }
  }
  // Three substitutions in three codes give 3 under a cap of 4, but kTooDistant under a cap of 3.
  return row[columns] < cap ? row[columns] : kTooDistant;
}

}  // namespace qavlexo::dictionary
