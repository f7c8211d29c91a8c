// Square symbols read by tracing their module boundaries, which needs no finder patterns and follows bent paper.
#pragma once

#include <optional>

#include "barcode/module_grid.h"
#include "base/bounded_list.h"
#include "base/image_view.h"
#include "base/memory.h"

namespace qavlexo::square {

enum class SymbolKind { kQr, kDataMatrix };

struct SquareSymbol {
  SymbolKind kind;
  InclusiveBox box;  // with a small margin
  ModuleGrid grid;   // upright; of a Data Matrix, what lies inside its border
};

// The symbol that covers the middle of the image.
std::optional<SquareSymbol> LocateSquareSymbol(ConstImageView binary, WorkMemory work);

// Replaces `text`. A sound symbol in an encodation other than ASCII, C40 and Text leaves it empty.
[[nodiscard]] bool DecodeDataMatrix(const ModuleGrid& grid, BoundedList<char>& text);

}  // namespace qavlexo::square
