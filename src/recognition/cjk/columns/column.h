// The neighbours of a cell in a column of Japanese text: the previous one stands above it, the next below.
#pragma once

#include <limits>
#include <optional>

#include "recognition/cjk/cjk_line.h"

namespace qavlexo::columns {

constexpr char16_t kIdeographOne = u'\u4E00';  // 一

// Wider than any gap: what lies beyond the ends of the column.
constexpr int kOpenEnd = std::numeric_limits<int>::max();

inline int GapAbove(const CjkLine& column, int index) {
  const CharCell* above = CellAt(column, index - 1);
  const CharCell* cell = CellAt(column, index);
  return above && cell ? cell->top - above->bottom : kOpenEnd;
}
inline int GapBelow(const CjkLine& column, int index) { return GapAbove(column, index + 1); }

// Whether there are such cells and together they are no taller than one character may be, plus `slack`.
bool FitOneCharacter(const CjkLine& column, int first, int last, int slack = 0);

// Those cells read as one CJK character; empty unless they fit.
std::optional<CharCell> ReadStack(const CjkLine& column, int first, int last, int slack = 0);

// The columns of pixels in which the text around a cell stands.
struct ColumnBand {
  int left;
  int middle;
};

ColumnBand GetColumnBand(const CjkLine& column, int index);

}  // namespace qavlexo::columns
