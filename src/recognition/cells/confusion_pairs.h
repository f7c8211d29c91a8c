// Look-alikes on CJK pages, and Korean syllables that fall apart into a left glyph and a vertical vowel stroke.
#pragma once

#include "recognition/cells/char_cell.h"

namespace qavlexo {

enum class ConfusionSet {
  kAlnum,  // readings of the alphanumeric classifier
  kCjk,    // ideographs, kana and Hangul
};

// Whether the two best candidates are known look-alikes: the reading is then weak, but one of the two is right.
bool IsConfusionPair(ConfusionSet set, const CharCell& cell);

// Whether `joined` reads as a syllable that `left` becomes with a vowel stroke joined to it.
bool IsHangulPair(const CharCell& left, const CharCell& joined);
// Whether the cell reads as the left glyph, or as the joined syllable, of any such pair.
bool IsHangulPairFirst(const CharCell& cell);
bool IsHangulPairSecond(const CharCell& cell);

}  // namespace qavlexo
