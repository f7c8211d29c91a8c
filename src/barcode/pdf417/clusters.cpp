#include "barcode/pdf417/clusters.h"

#include <algorithm>
#include <array>

#include "barcode/pdf417/guard_patterns.h"
#include "barcode/pdf417/patterns.h"

namespace qavlexo::pdf417 {
namespace {

constexpr int kClusters = 3;
constexpr int kIndexBits = kModules - 2;  // the first module is always a bar and the last a space
constexpr int kFurthestMatch = 3;

// Two shapes of the guard patterns, which every cluster takes for the codewords 0 and 1.
constexpr std::array<WidthPattern, 2> kGuardLookAlikes = {71211113, 71131112};

struct Match {
  uint16_t codeword;
  uint8_t distance;  // in modules
};
constexpr Match kNoMatch = {0, kFurthestMatch + 1};

using ClusterTable = std::array<Match, 1 << kIndexBits>;

// A bit for each inner module, set for a bar; the leftmost is the highest.
int ModuleIndex(WidthPattern pattern) {
  uint32_t modules = 0;
  for (int element = 0, place = 10'000'000; element < kElements; ++element, place /= 10) {
    const int width = pattern / place % 10;
    modules = modules << width | (element % 2 == 0 ? (1u << width) - 1 : 0);
  }
  return modules >> 1 & ((1 << kIndexBits) - 1);
}

// Enters `match` at `index`, and at every index that differs from it in a few of the bits from `firstBit` on.
void EnterNeighbourhood(ClusterTable& table, int index, Match match, int firstBit = 0) {
  if (match.distance < table[index].distance) table[index] = match;
  if (++match.distance > kFurthestMatch) return;
  for (int bit = firstBit; bit < kIndexBits; ++bit) EnterNeighbourhood(table, index ^ 1 << bit, match, bit + 1);
}

void EnterPatterns(ClusterTable& table, std::span<const WidthPattern> patterns) {
  for (uint16_t codeword = 0; const WidthPattern pattern : patterns) {
    EnterNeighbourhood(table, ModuleIndex(pattern), {codeword++, 0});
  }
}

const std::array<ClusterTable, kClusters>& ClusterTables() {
  static std::array<ClusterTable, kClusters> tables;
  static bool isBuilt = false;
  for (int cluster = 0; cluster < kClusters && !isBuilt; ++cluster) {
    tables[cluster].fill(kNoMatch);
    EnterPatterns(tables[cluster], kClusterPatterns[cluster]);
    EnterPatterns(tables[cluster], kGuardLookAlikes);
  }
  isBuilt = true;
  return tables;
}

int PickCodewordCluster(int index, int cluster) {
  const Match expected = ClusterTables()[cluster][index];
  const auto isNearer = [&](const ClusterTable& table) { return table[index].distance < expected.distance; };
  return std::ranges::any_of(ClusterTables(), isNearer) ? 0 : expected.codeword;
}

}  // namespace

int LookupCodeword(WidthPattern pattern, int row) {
  return pattern == kUnreadPattern ? 0 : PickCodewordCluster(ModuleIndex(pattern), row % kClusters);
}

bool IsGuessedCodeword(WidthPattern pattern, int row) {
  return LookupCodeword(pattern, row) != 0 && ClusterTables()[row % kClusters][ModuleIndex(pattern)].distance > 0;
}

}  // namespace qavlexo::pdf417
