// The rows and codeword columns of a rectified black-and-white symbol.
#pragma once

#include <optional>
#include <span>

#include "base/image_view.h"
#include "base/memory.h"

namespace qavlexo::pdf417 {

constexpr int kLeastRows = 3;
constexpr int kMostRows = 90;
constexpr int kMostDataColumns = 30;
constexpr int kIndicatorColumns = 2;

// The start pattern, and so any bar taken for its wide bar, begins within so many columns of the rectified symbol.
constexpr int kStartSearchColumns = 5;

struct RowLines {
  int first, last;
};

struct Pdf417Grid {
  std::span<const RowLines> rows;
  std::span<const int> columnEdges;  // the left edges of the left indicator, each data column and the right indicator
};

// The lists are carved from `work`.
std::optional<Pdf417Grid> FindPdf417Grid(ConstImageView binary, WorkMemory& work);

// The two halves of that search. Each gives an empty list when it finds no count that a symbol can have.
// Row edges are looked for from `firstColumn` to the middle of the symbol.
std::span<const RowLines> FindPdf417Rows(ConstImageView binary, int firstColumn, WorkMemory& work);
std::span<const int> FindPdf417ColumnEdges(ConstImageView binary, int expectedFirstEdge, WorkMemory& work);

}  // namespace qavlexo::pdf417
