#include "correction/dictionary/long_s.h"

#include <algorithm>

#include "correction/dictionary/letter_codes.h"
#include "correction/dictionary/punctuation.h"

namespace qavlexo::dictionary {
namespace {

// The f that a long s reads as, and the s that it stands for.
constexpr char16_t kLongSRead = u'f';
constexpr char16_t kLetterS = u's';

// So many words that only make words with an s tell a page set with a long s from a page on which a few letters were
// misread as an f, which hardly ever leaves such a word.
constexpr int kLeastLongSWords = 3;

// A true f reads surely; the long s, which lacks the f's bar beside the stem, reads as an f only weakly. How weakly
// depends on the face and the print, so the page's own f's set the bound where they can.
constexpr int kLeastTrueFConfidence = 50;

// An s never ends a word as a long s.
bool MayBeLongS(std::u16string_view word, size_t position) {
  return word[position] == kLongSRead && position + 1 < word.size();
}

// With an s for every f that may be a long s.
Word WithLongSRead(std::u16string_view word) {
  Word read = Edited(word, 0, 0, {});
  for (size_t i = 0; i < word.size(); ++i) {
    if (MayBeLongS(word, i)) read.codes[i] = kLetterS;
  }
  return read;
}

enum class FKind { kNone, kLongS, kTrueF };

// Whether the word's f's can only be long s's, or only true f's.
FKind KindOfFs(const WordList& list, std::u16string_view word) {
  if (word.size() >= kMaxWordLength || word.find(kLongSRead) == word.npos) return FKind::kNone;
  const Word read = WithLongSRead(word);
  if (TextOf(read) == word) return FKind::kNone;
  const bool isStored = IsStoredInLowerCase(list, word);
  if (isStored == IsStoredInLowerCase(list, TextOf(read))) return FKind::kNone;
  return isStored ? FKind::kTrueF : FKind::kLongS;
}

// Of the f's that may be long s's, in words of one kind.
struct FConfidences {
  int words = 0;
  int sum = 0;
  int count = 0;
  void Add(std::span<const ResultChar> word) {
    ++words;
    for (size_t i = 0; i + 1 < word.size(); ++i) {
      if (word[i].codes[0] != kLongSRead) continue;
      sum += word[i].confidence;
      ++count;
    }
  }
  int Mean() const { return sum / count; }
};

// The f's that need an s tell a long s only where they read weaker than the page's true f's: where they read as
// surely, they are true f's of words the list lacks, and a bound above them would take the page's true f's too.
bool ReadsWeakerThanTrueF(const FConfidences& longS, const FConfidences& trueF) { return longS.Mean() < trueF.Mean(); }

}  // namespace

int LongSConfidenceBound(const WordList& list, const PageResult& page) {
  const std::span<const char16_t> lookAlikes = FindKey16(list.keyIndex, kLongSRead);
  if (std::ranges::find(lookAlikes, kLetterS) == lookAlikes.end()) return 0;
  FConfidences longS, trueF;
  for (const ResultLine& line : Lines(page)) {
    const std::span<const ResultChar> chars = Chars(line);
    for (auto start = chars.begin(); start != chars.end();) {
      const auto end =
          std::find_if(start, chars.end(), [](const ResultChar& c) { return !IsWordCharacter(c.codes[0]); });
      Word word;
      for (auto c = start; c != end && word.length < kMaxWordLength; ++c) word.codes[word.length++] = c->codes[0];
      const FKind kind = KindOfFs(list, TextOf(word));
      if (kind != FKind::kNone) (kind == FKind::kLongS ? longS : trueF).Add({start, end});
      start = end == chars.end() ? end : end + 1;
    }
  }
  if (longS.words < kLeastLongSWords) return 0;
  if (trueF.count == 0) return kLeastTrueFConfidence;
  if (!ReadsWeakerThanTrueF(longS, trueF)) return 0;
  return std::max(longS.Mean() + 1, (longS.Mean() + trueF.Mean()) / 2);
}

void ReadWeakFsAsLongS(const WordList& list, std::span<const ResultChar> recognised, int bound, Word& word) {
  if (word.length != std::ssize(recognised)) return;
  Word read = word;
  bool changed = false;
  for (int i = 0; i < word.length; ++i) {
    if (MayBeLongS(TextOf(word), i) && recognised[i].codes[0] == kLongSRead && recognised[i].confidence < bound) {
      read.codes[i] = kLetterS;
      changed = true;
    }
  }
  if (changed && IsStoredInLowerCase(list, TextOf(read))) word = read;
}

}  // namespace qavlexo::dictionary
