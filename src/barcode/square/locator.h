// The stages of LocateSquareSymbol.
#pragma once

#include "barcode/square/square.h"

namespace qavlexo::square {

struct SymbolBox {
  InclusiveBox box;
  int moduleSize;
};

std::optional<SymbolBox> FindSymbolBox(ConstImageView binary);

enum Side { kTop, kRight, kBottom, kLeft };
constexpr int kSideCount = 4;

constexpr bool IsHorizontal(Side side) { return side == kTop || side == kBottom; }

// The image as seen from one side: columns run along it, rightwards or downwards, and lines count inwards.
struct SideView {
  const uint8_t* origin;
  int columns, lines;
  ptrdiff_t columnStep, lineStep;
};

inline bool IsDark(const SideView& view, int column, int line) {
  assert(column >= 0 && column < view.columns && line >= 0 && line < view.lines);
  return view.origin[column * view.columnStep + line * view.lineStep] == kInk;
}

constexpr int kMostProfileRows = kLargestGridSize + 2;

// Row by row from the outer edge inwards, the line at which a module boundary crosses each column.
struct EdgeProfile {
  std::span<int16_t> positions;
  int rowLength;
  int rowCount;
};

inline std::span<int16_t> ProfileRow(const EdgeProfile& profile, int row) {
  return profile.positions.subspan(row * profile.rowLength, profile.rowLength);
}

struct SideRun {
  bool dark;
  int length;
};

constexpr int kMostSideRuns = 255;

struct TracedSide {
  Side side;
  int depth;  // of the image, seen from this side
  EdgeProfile profile;
  BoundedList<SideRun> runs;  // just inside the outer edge
};
using TracedSides = std::array<TracedSide, kSideCount>;

// The result keeps its share of `work`.
std::optional<TracedSide> TraceSymbolSide(ConstImageView symbol, Side side, int moduleSize, WorkMemory& work);

struct SymbolClass {
  SymbolKind kind;
  int turnsToUpright;  // quarter turns counter-clockwise
};

std::optional<SymbolClass> ClassifySymbol(const TracedSides& sides);

// Two sides that cross equally many modules.
struct CountedSides {
  const TracedSide* horizontal;
  const TracedSide* vertical;
};

std::optional<CountedSides> CountSymbolModules(const TracedSides& sides, SymbolKind kind);

// As the modules lie in the image.
std::optional<ModuleGrid> SampleSymbolModules(ConstImageView symbol, const CountedSides& sides, WorkMemory work);

}  // namespace qavlexo::square
