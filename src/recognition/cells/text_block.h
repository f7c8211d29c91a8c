// How the line finder arranges a line image: blocks of lines of groups of boxes.
#pragma once

#include <array>
#include <span>

#include "base/box.h"

namespace qavlexo {

constexpr int kMaxBlocksPerZone = 16;
constexpr int kMaxLinesPerZone = 64;
constexpr int kMaxGroupsPerLine = 80;
constexpr int kMaxGroupsPerZone = 480;
constexpr int kMaxCellsPerGroup = 48;
constexpr int kMaxCellsPerLine = 256;
constexpr int kMaxCellsPerZone = 2000;

// A chunk of a line, not a word: correction rebuilds the spaces.
struct CharGroup : BoxRect {
  const BoxRect* components;  // the line finder's boxes, one after another; not used once the cells are built
  int count;                  // of its components at first, then of its cells
  int firstCell;
};

struct TextLine : BoxRect {
  std::array<CharGroup*, kMaxGroupsPerLine> groups;
  int groupCount;
};

struct TextBlock : BoxRect {
  std::array<TextLine*, kMaxLinesPerZone> lines;  // in reading order
  int lineCount;
};

inline std::span<CharGroup* const> Groups(const TextLine& line) {
  return {line.groups.data(), size_t(line.groupCount)};
}
inline std::span<TextLine* const> Lines(const TextBlock& block) {
  return {block.lines.data(), size_t(block.lineCount)};
}

}  // namespace qavlexo
