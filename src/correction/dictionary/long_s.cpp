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

// A true f reads surely; the long s, which lacks the f's bar beside the stem, reads as an f only weakly.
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

bool NeedsLongS(const WordList& list, std::u16string_view word) {
  if (word.size() >= kMaxWordLength || word.find(kLongSRead) == word.npos) return false;
  const Word read = WithLongSRead(word);
  return TextOf(read) != word && !IsStoredInLowerCase(list, word) && IsStoredInLowerCase(list, TextOf(read));
}

}  // namespace

bool IsSetWithLongS(const WordList& list, const PageResult& page) {
  const std::span<const char16_t> lookAlikes = FindKey16(list.keyIndex, kLongSRead);
  if (std::ranges::find(lookAlikes, kLetterS) == lookAlikes.end()) return false;
  int count = 0;
  for (const ResultLine& line : Lines(page)) {
    const std::span<const ResultChar> chars = Chars(line);
    for (auto start = chars.begin(); start != chars.end();) {
      const auto end =
          std::find_if(start, chars.end(), [](const ResultChar& c) { return !IsWordCharacter(c.codes[0]); });
      Word word;
      for (auto c = start; c != end && word.length < kMaxWordLength; ++c) word.codes[word.length++] = c->codes[0];
      if (NeedsLongS(list, TextOf(word)) && ++count >= kLeastLongSWords) return true;
      start = end == chars.end() ? end : end + 1;
    }
  }
  return false;
}

void ReadWeakFsAsLongS(const WordList& list, std::span<const ResultChar> recognised, Word& word) {
  if (word.length != std::ssize(recognised)) return;
  Word read = word;
  bool changed = false;
  for (int i = 0; i < word.length; ++i) {
    if (MayBeLongS(TextOf(word), i) && recognised[i].codes[0] == kLongSRead &&
        recognised[i].confidence < kLeastTrueFConfidence) {
      read.codes[i] = kLetterS;
      changed = true;
    }
  }
  if (changed && IsStoredInLowerCase(list, TextOf(read))) word = read;
}

}  // namespace qavlexo::dictionary
