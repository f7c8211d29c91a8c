// Written by tools/barcode_tables/data_matrix.py.
#pragma once

#include <array>

namespace qavlexo::square {

struct ModulePlace {
  int row, column;
};

// The modules of a codeword, highest bit first.
using CodewordShape = std::array<ModulePlace, 8>;

// The codewords that are split between two corners. Negative places count from the far side.
inline constexpr CodewordShape kFirstCornerShape = {
    {{-1, 0}, {-1, 1}, {-1, 2}, {0, -2}, {0, -1}, {1, -1}, {2, -1}, {3, -1}}};
inline constexpr CodewordShape kSecondCornerShape = {
    {{-3, 0}, {-2, 0}, {-1, 0}, {0, -4}, {0, -3}, {0, -2}, {0, -1}, {1, -1}}};

}  // namespace qavlexo::square
