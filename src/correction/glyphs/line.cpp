/*
 * Walks along a line of recognised characters by index, and shortens it in place while keeping its
 * count and end record in step.
 */
#include "correction/glyphs/line.h"

#include <algorithm>

namespace qavlexo::correction {

WordRange NextWord(const ResultLine& line, int from, CodeTest isSeparator) {
  // SkipOver starts one beyond its argument, hence `from - 1` to include `from` itself.
  const int first = SkipOver(line, from - 1, kForwards, isSeparator);
  int end = first;
  while (end < line.charCount && !isSeparator(CodeAt(line, end))) ++end;
  return {first, end - 1};
}

int SkipOver(const ResultLine& line, int from, int direction, CodeTest test) {
  int index = from + direction;
  while (index >= 0 && index < line.charCount && test(CodeAt(line, index))) index += direction;
  return index;
}

// Past the end CodeAt gives 0, so a text that overruns the line does not match.
bool StartsAt(const ResultLine& line, int index, std::u16string_view text) {
  return std::ranges::all_of(text, [&](char16_t code) { return CodeAt(line, index++) == code; });
}

void SetCharCount(ResultLine& line, int count) {
  line.charCount = int16_t(count);
  if (count < line.capacity) line.chars[count].codes[0] = 0;
}

void RemoveChar(ResultLine& line, int index) {
  std::copy(line.chars + index + 1, line.chars + line.charCount, line.chars + index);
  SetCharCount(line, line.charCount - 1);
}

// The box must grow before the removal, which shifts other characters into the place `next` refers
// to. Code and confidence stay those of the first character.
void AbsorbNext(ResultLine& line, int index) {
  ResultChar& glyph = line.chars[index];
  const ResultChar& next = line.chars[index + 1];
  glyph.right = next.right;
  glyph.top = std::min(glyph.top, next.top);
  glyph.bottom = std::max(glyph.bottom, next.bottom);
  RemoveChar(line, index + 1);
}

}  // namespace qavlexo::correction
