#pragma once

#include "recognition/cjk/cjk_line.h"

namespace qavlexo {

// Gives each cell that neither its decision nor the repair has settled the reading that suits its size and place.
void ReadLeftoverCells(const CjkLine& line);

}  // namespace qavlexo
