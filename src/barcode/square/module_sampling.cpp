// Reads the modules between the boundaries that were traced from two sides.
#include "barcode/square/locator.h"

namespace qavlexo::square {
namespace {

// The boundary `index` from the top or left, at one column or row of the image. Whichever side it was traced from,
// this is the first pixel after it, which for the last boundary may lie outside the image.
int BoundaryAt(const TracedSide& side, int index, int along) {
  if (side.side == kTop || side.side == kLeft) return ProfileRow(side.profile, index)[along];
  return side.depth - ProfileRow(side.profile, side.profile.rowCount - 1 - index)[along];
}

// Marks the pixels of each vertical boundary with its number, from 1 on.
void LabelVerticalBoundaries(const TracedSide& vertical, ImageView labels) {
  for (int index = 0; index < vertical.profile.rowCount; ++index) {
    for (int y = 0; y < labels.height; ++y) {
      if (const int x = BoundaryAt(vertical, index, y); x < labels.width) At(labels, x, y) = index + 1;
    }
  }
}

// The columns at which one horizontal boundary meets the vertical ones; 0 for those that it never reaches.
using Crossings = std::array<int, kMostProfileRows>;

Crossings CrossEdgeProfiles(const TracedSide& horizontal, int index, ConstImageView labels) {
  const auto labelAt = [&](int x, int y) { return IsInside(labels, x, y) ? At(labels, x, y) : 0; };
  Crossings crossings{};
  int count = 0;
  for (int x = 0; x < labels.width; ++x) {
    // Two slanted boundaries can cross without sharing a pixel.
    const int y = BoundaryAt(horizontal, index, x);
    const int label = labelAt(x, y) != 0 ? labelAt(x, y) : labelAt(x, y + 1);
    // Boundaries that were missed are spread evenly.
    const int passed = label - count;
    const int previous = count > 0 ? crossings[count - 1] : 0;
    for (int i = 1; i <= passed; ++i) crossings[count++] = previous + i * (x - previous) / passed;
  }
  return crossings;
}

// By the majority along the module's middle line.
bool IsDarkModule(ConstImageView symbol, const TracedSide& horizontal, int row, int left, int right) {
  int darkLead = 0;
  for (int x = left; x < right; ++x) {
    const int top = BoundaryAt(horizontal, row, x);
    const int y = top + (BoundaryAt(horizontal, row + 1, x) - top) / 2;
    darkLead += IsInside(symbol, x, y) && At(symbol, x, y) == kInk ? 1 : -1;
  }
  return darkLead >= 0;
}

}  // namespace

std::optional<ModuleGrid> SampleSymbolModules(ConstImageView symbol, const CountedSides& sides, WorkMemory work) {
  const std::span<uint8_t> pixels = CarveZeroedArray<uint8_t>(work, size_t(symbol.width) * symbol.height);
  if (AnyMissing(pixels)) return std::nullopt;
  const ImageView labels = PackedView(pixels.data(), symbol.width, symbol.height);
  LabelVerticalBoundaries(*sides.vertical, labels);
  ModuleGrid grid{sides.horizontal->profile.rowCount - 1};
  for (int row = 0; row < grid.size; ++row) {
    const Crossings crossings = CrossEdgeProfiles(*sides.horizontal, row, labels);
    for (int column = 0; column < grid.size; ++column) {
      grid(row, column) = IsDarkModule(symbol, *sides.horizontal, row, crossings[column], crossings[column + 1]);
    }
  }
  return grid;
}

}  // namespace qavlexo::square
