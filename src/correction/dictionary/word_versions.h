// Judging between the readings that two word lists give one word.
#pragma once

#include "correction/dictionary/word_list.h"
#include "page/corrected_page.h"

namespace qavlexo::dictionary {

// The versions are paired with each other and with the recognised word by the boxes at their ends.
inline bool StartAlike(const BoxRect& a, const BoxRect& b) { return a.left == b.left && Height(a) == Height(b); }
inline bool EndAlike(const BoxRect& a, const BoxRect& b) { return a.right == b.right && Height(a) == Height(b); }

struct WordVersion {
  const WordList& list;
  std::span<const CorrectedChar> characters;
};

// The characters of the version that its list supports best.
std::span<const CorrectedChar> ChooseWordVersion(WordVersion primary, WordVersion secondary,
                                                 std::span<const ResultChar> recognised);

constexpr int kTooDistant = 0x7FFF;

// The edit distance of two strings of one-byte codes, or kTooDistant when it reaches `cap`.
int BoundedEditDistance(std::span<const uint8_t> from, std::span<const uint8_t> to, int cap);

}  // namespace qavlexo::dictionary
