// The text of a page as recognition leaves it and the correction passes change it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "page/page_layout.h"

namespace qavlexo {

constexpr int kMaxCharsPerPage = 16'000;
constexpr int kMaxCharsPerLine = 256;
constexpr int kMaxResultCandidates = 8;
constexpr int kMaxConfidence = 100;

// The room a line of the corrected page gets, in characters: the dictionary may lengthen it.
constexpr int CorrectedLineRoom(int charCount) {
  return charCount < 8 ? 12 : (5 * charCount / 4 + 1 < kMaxCharsPerLine ? 5 * charCount / 4 + 1 : kMaxCharsPerLine);
}

// The scale of a line image that was enlarged twice; 1 to 8 are factors of reduction.
constexpr int16_t kScaleDoubled = 100;

struct CharAttributes {
  bool italic;
  bool inverted;  // light on a dark ground
  // Of a letter with a mark that stands apart above it: the height of the letter under the mark, which tells a small
  // letter from a capital where the mark's own height varies. 0 where no such mark was found.
  uint8_t bodyHeight;
};

// A character or a space, in the coordinates of its line image.
struct ResultChar : BoxRect {
  std::array<char16_t, kMaxResultCandidates> codes;  // best first; 0 past the last
  int16_t confidence;
  int16_t candidateCount;
  CharAttributes attributes;
};

enum class LineKind : uint8_t { kUnset = 0, kCjk = 1, kAlphabetic = 2 };

// The box is in the coordinates of the line image, which lies on the page at the origin and with the scale given.
struct ResultLine : BoxRect {
  ResultChar* chars;  // `capacity` slots of the page's pool; while there is room, a record of code 0 ends the line
  int16_t charCount;
  int16_t capacity;
  int16_t zoneIndex;
  int16_t originX;
  int16_t originY;
  int16_t scale;
  bool vertical;
  LineKind kind;
};

struct PageResult {
  std::array<ResultLine, kMaxLinesPerPage> lines;
  std::array<ResultChar, kMaxCharsPerPage> pool;  // the lines' slots, one line after another
  int lineCount;
  int slotsUsed;
  int pageWidth;
  int pageHeight;
};

inline std::span<ResultChar> Chars(const ResultLine& line) { return {line.chars, size_t(line.charCount)}; }
inline std::span<ResultLine> Lines(PageResult& page) { return std::span(page.lines).first(page.lineCount); }
inline std::span<const ResultLine> Lines(const PageResult& page) { return std::span(page.lines).first(page.lineCount); }

}  // namespace qavlexo
