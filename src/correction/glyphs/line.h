// Looking around in a line, and shortening it.
#pragma once

#include "correction/glyphs/glyph.h"

namespace qavlexo::correction {

// Stands for what lies beyond the ends of a line. Its code is in no set.
inline constexpr ResultChar kNoChar{};

inline const ResultChar& CharAt(const ResultLine& line, int index) {
  return index >= 0 && index < line.charCount ? line.chars[index] : kNoChar;
}
inline char16_t CodeAt(const ResultLine& line, int index) { return Code(CharAt(line, index)); }
inline bool Exists(const ResultChar& glyph) { return Code(glyph) != 0; }

// Indices into a line, both inclusive.
struct WordRange {
  int first, last;
};

inline int Length(WordRange word) { return word.last - word.first + 1; }
inline WordRange WholeLine(const ResultLine& line) { return {0, line.charCount - 1}; }
inline std::span<ResultChar> CharsOf(const ResultLine& line, WordRange word) {
  return Chars(line).subspan(word.first, Length(word));
}

// The first run of characters other than separators that starts at or after `from`; its length is 0 past the last.
WordRange NextWord(const ResultLine& line, int from, CodeTest isSeparator);

// The character that a rule examines. When its follower is removed, `next` shows the one after.
struct Place {
  ResultLine& line;
  int index;
  ResultChar& glyph;
  const ResultChar& previous;
  const ResultChar& next;
};

inline Place PlaceOf(ResultLine& line, int index) {
  return {line, index, line.chars[index], CharAt(line, index - 1), CharAt(line, index + 1)};
}

inline const ResultChar& Neighbour(const Place& at, int offset) { return CharAt(at.line, at.index + offset); }
inline bool IsBesideDigit(const Place& at) { return IsDigit(at.previous) || IsDigit(at.next); }

// Directions along a line, for rules that look both ways alike.
constexpr int kBackwards = -1;
constexpr int kForwards = 1;

// The neighbour on that side, or the character beyond it when it is a space or a mark.
inline const ResultChar& NearNeighbour(const Place& at, int direction) {
  return Neighbour(at, IsSpaceOrPunctuation(Code(Neighbour(at, direction))) ? 2 * direction : direction);
}

// The nearest index beyond `from` whose code fails the test; it may lie one past an end of the line.
int SkipOver(const ResultLine& line, int from, int direction, CodeTest test);

// The nearest index beyond `from` whose character passes the test, or -1.
template <class Test>
int FindNearest(const ResultLine& line, int from, int direction, Test test) {
  for (int i = from + direction; i >= 0 && i < line.charCount; i += direction) {
    if (test(line.chars[i])) return i;
  }
  return -1;
}

// The nearest other character of the word that passes the test, the later of two equally near; else `index` itself.
template <class Test>
int FindNearestInWord(const ResultLine& line, WordRange word, int index, Test test) {
  for (int distance = 1; index + distance <= word.last || index - distance >= word.first; ++distance) {
    if (index + distance <= word.last && test(line.chars[index + distance])) return index + distance;
    if (index - distance >= word.first && test(line.chars[index - distance])) return index - distance;
  }
  return index;
}

bool StartsAt(const ResultLine& line, int index, std::u16string_view text);

inline bool HasSoundCount(const ResultLine& line) {
  return line.charCount > 0 && line.charCount <= line.capacity && line.capacity <= kMaxCharsPerLine;
}

// Sets the count, and the end record where there is room for one.
void SetCharCount(ResultLine& line, int count);

void RemoveChar(ResultLine& line, int index);

// The character grows over its follower, which is removed.
void AbsorbNext(ResultLine& line, int index);

}  // namespace qavlexo::correction
