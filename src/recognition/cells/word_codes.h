#pragma once

#include <span>

#include "recognition/cells/char_cell.h"

namespace qavlexo {

// Sorts out the `count` cells of a group that start at `start` of the zone's `cells`: the doubtful ones move behind the
// others, which keep their order. Returns how many stay; their first codes are the group's text.
[[nodiscard]] int CollectWordCodes(std::span<CharCell> cells, int start, int count);

}  // namespace qavlexo
