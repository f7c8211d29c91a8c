#pragma once

#include <array>
#include <cassert>

namespace qavlexo {

constexpr int kLargestQrVersion = 15;

constexpr int QrModuleCount(int version) { return 4 * version + 17; }
constexpr int QrVersionOf(int moduleCount) { return (moduleCount - 17) / 4; }

constexpr int kLargestGridSize = QrModuleCount(kLargestQrVersion);

// One flag for each module of a square symbol; unless said otherwise, whether it is dark.
struct ModuleGrid {
  int size = 0;
  std::array<bool, kLargestGridSize * kLargestGridSize> modules{};

  bool& operator()(int row, int column) { return modules[IndexOf(row, column)]; }
  bool operator()(int row, int column) const { return modules[IndexOf(row, column)]; }

  int IndexOf(int row, int column) const {
    assert(row >= 0 && row < size && column >= 0 && column < size);
    return row * size + column;
  }
};

}  // namespace qavlexo
