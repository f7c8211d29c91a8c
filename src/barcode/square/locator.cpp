/*
 * Takes a binary image to an upright grid of modules. The symbol is boxed and cropped and its four
 * sides are traced; from them come its kind, turn and size, and then the modules are sampled. A
 * stage that finds nothing ends the search without a symbol.
 */
#include "barcode/square/locator.h"

namespace qavlexo::square {
namespace {

ModuleGrid TurnedCounterClockwise(const ModuleGrid& grid) {
  ModuleGrid turned{grid.size};
  for (int row = 0; row < grid.size; ++row) {
    // The last column becomes the top row: the module at (0, size - 1) moves to (0, 0).
    for (int column = 0; column < grid.size; ++column) turned(grid.size - 1 - column, row) = grid(row, column);
  }
  return turned;
}

ModuleGrid WithoutBorder(const ModuleGrid& grid) {
  ModuleGrid inner{grid.size - 2};
  for (int row = 0; row < inner.size; ++row) {
    for (int column = 0; column < inner.size; ++column) inner(row, column) = grid(row + 1, column + 1);
  }
  return inner;
}

}  // namespace

std::optional<SquareSymbol> LocateSquareSymbol(ConstImageView binary, WorkMemory work) {
  const std::optional<SymbolBox> found = FindSymbolBox(binary);
  if (!found) return std::nullopt;
  const InclusiveBox& box = found->box;
  const ConstImageView symbol = Crop(binary, MakeBoxRect(box.left, box.right + 1, box.top, box.bottom + 1));

  TracedSides sides;
  for (const Side side : {kTop, kRight, kBottom, kLeft}) {
    // Takes its share out of `work` itself, so the four traces lie side by side and stay valid for
    // the later stages.
    const std::optional<TracedSide> traced = TraceSymbolSide(symbol, side, found->moduleSize, work);
    if (!traced) return std::nullopt;
    sides[side] = *traced;
  }
  const std::optional<SymbolClass> symbolClass = ClassifySymbol(sides);
  if (!symbolClass) return std::nullopt;
  const std::optional<CountedSides> counted = CountSymbolModules(sides, symbolClass->kind);
  if (!counted) return std::nullopt;
  std::optional<ModuleGrid> grid = SampleSymbolModules(symbol, *counted, work);
  if (!grid) return std::nullopt;

  for (int turn = 0; turn < symbolClass->turnsToUpright; ++turn) grid = TurnedCounterClockwise(*grid);
  // A symbol of 10 modules leaves as a grid of 8, the size that DecodeDataMatrix looks up.
  if (symbolClass->kind == SymbolKind::kDataMatrix) grid = WithoutBorder(*grid);
  return SquareSymbol{symbolClass->kind, box, *grid};
}

}  // namespace qavlexo::square
