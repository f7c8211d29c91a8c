// What the four traced sides say of a symbol's kind, its turn and its size.
#include <cstdlib>

#include "barcode/geometry.h"
#include "barcode/square/locator.h"
#include "base/arithmetic.h"

namespace qavlexo::square {
namespace {

// Without the paper before and after the symbol.
std::span<const SideRun> InnerRuns(const TracedSide& side) {
  std::span<const SideRun> runs = Items(side.runs);
  if (!runs.empty() && !runs.front().dark) runs = runs.subspan(1);
  if (!runs.empty() && !runs.back().dark) runs = runs.first(runs.size() - 1);
  return runs;
}

bool IsSolidSide(const TracedSide& side) { return InRange(InnerRuns(side).size(), 1, 3); }

bool IsTimingSide(const TracedSide& side) {
  const auto areUneven = [](const SideRun& a, const SideRun& b) {
    return 2 * std::max(a.length, b.length) >= 5 * std::min(a.length, b.length);
  };
  const std::span<const SideRun> runs = InnerRuns(side);
  return runs.size() > 7 && std::ranges::adjacent_find(runs, areUneven) == runs.end();
}

bool LooksLikeDataMatrix(const TracedSides& sides) { return std::ranges::any_of(sides, IsTimingSide); }

// An upright Data Matrix has its two solid sides at the bottom and on the left.
int DataMatrixTurns(const TracedSides& sides) {
  for (int turns = 0; turns < kSideCount; ++turns) {
    if (IsSolidSide(sides[(kBottom + turns) % kSideCount]) && IsSolidSide(sides[(kLeft + turns) % kSideCount])) {
      return turns;
    }
  }
  return 0;
}

// A QR symbol may end in any runs; only a side without ink rules it out.
bool LooksLikeQrSymbol(const TracedSides& sides) {
  return std::ranges::none_of(sides, [](const TracedSide& side) { return InnerRuns(side).empty(); });
}

// The dark runs that meet at a corner.
struct CornerRuns {
  int horizontal, vertical;
};

bool IsMismatched(const CornerRuns& corner) {
  return std::max(corner.horizontal, corner.vertical) > 2 * std::min(corner.horizontal, corner.vertical);
}

// Counted clockwise from the top left.
int CornerWithoutFinder(const TracedSides& sides) {
  const auto first = [&](Side side) { return InnerRuns(sides[side]).front().length; };
  const auto last = [&](Side side) { return InnerRuns(sides[side]).back().length; };
  const std::array<CornerRuns, 4> corners = {{{first(kTop), first(kLeft)},
                                              {last(kTop), first(kRight)},
                                              {last(kBottom), last(kRight)},
                                              {first(kBottom), last(kLeft)}}};
  if (std::ranges::count_if(corners, IsMismatched) == 1) {
    return std::ranges::find_if(corners, IsMismatched) - corners.begin();
  }
  int total = 0;
  for (const CornerRuns& corner : corners) total += corner.horizontal + corner.vertical;
  const auto deviation = [mean = RoundedMean(total, 8)](const CornerRuns& corner) {
    return std::abs(corner.horizontal - mean) + std::abs(corner.vertical - mean);
  };
  return std::ranges::max_element(corners, {}, deviation) - corners.begin();
}

bool IsSymbolSize(int modules, SymbolKind kind) {
  if (kind == SymbolKind::kDataMatrix) return InRange(modules, 10, 26) && modules % 2 == 0;
  return InRange(modules, QrModuleCount(1), kLargestGridSize) && modules == QrModuleCount(QrVersionOf(modules));
}

// 0 unless the tracing went through the whole symbol and found a size that exists.
int ModulesCrossed(const TracedSide& side, SymbolKind kind) {
  const int modules = side.profile.rowCount - 1;
  const int covered = std::abs(ProfileRow(side.profile, modules)[0] - ProfileRow(side.profile, 0)[0]);
  return IsSymbolSize(modules, kind) && 5 * covered > 4 * side.depth ? modules : 0;
}

}  // namespace

std::optional<SymbolClass> ClassifySymbol(const TracedSides& sides) {
  if (LooksLikeDataMatrix(sides)) return SymbolClass{SymbolKind::kDataMatrix, DataMatrixTurns(sides)};
  if (LooksLikeQrSymbol(sides)) return SymbolClass{SymbolKind::kQr, (CornerWithoutFinder(sides) + 2) % 4};
  return std::nullopt;
}

std::optional<CountedSides> CountSymbolModules(const TracedSides& sides, SymbolKind kind) {
  for (const Side horizontal : {kTop, kBottom}) {
    const int modules = ModulesCrossed(sides[horizontal], kind);
    for (const Side vertical : {kLeft, kRight}) {
      if (modules > 0 && ModulesCrossed(sides[vertical], kind) == modules) {
        return CountedSides{&sides[horizontal], &sides[vertical]};
      }
    }
  }
  return std::nullopt;
}

}  // namespace qavlexo::square
