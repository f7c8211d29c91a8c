#pragma once

#include <array>
#include <span>

#include "recognition/cells/text_block.h"

namespace qavlexo {

// The lines found in a zone, with the records that they point to.
struct LineFinderState {
  std::array<BoxRect, kMaxCellsPerZone> components;
  std::array<CharGroup, kMaxGroupsPerZone> groups;
  std::array<TextLine, kMaxLinesPerZone> lines;
  int componentCount;
  int groupCount;
  int lineCount;
};

// Adds a line made of the character-like boxes of `row`, which are in reading order. False, with no line added, when
// the row does not look like text or the records have run out.
[[nodiscard]] bool BuildRowLines(LineFinderState& state, std::span<const BoxRect> row, bool vertical);

// Makes the line's box the union of its groups' boxes; empty without a group.
void FitLineToGroups(TextLine& line);

// As many as fit. The box is left to the caller.
void AppendGroups(TextLine& line, std::span<CharGroup* const> groups);

}  // namespace qavlexo
