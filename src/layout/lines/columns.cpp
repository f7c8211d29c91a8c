#include "layout/lines/columns.h"

#include <ranges>

#include "base/arithmetic.h"
#include "layout/box_relations.h"
#include "layout/merging.h"
#include "layout/regions/regions.h"

namespace qavlexo {
namespace {

bool StandsBesideColumns(const LayoutBlock& block, std::span<const LayoutBlock> blocks, int textHeight) {
  return std::ranges::any_of(blocks, [&](const LayoutBlock& other) {
    return other.direction == TextDirection::kVertical && RowsMeet(block, other) &&
           GapX(block, other) <= 4 * textHeight;
  });
}

// No wider than the column's characters, give or take, and under or over them.
bool LiesOnAxis(const InclusiveBox& piece, const InclusiveBox& column, int size) {
  return InRange(CentreX(piece), column.left, column.right) && 3 * Width(piece) <= 4 * size;
}

bool BelongsElsewhere(const RegionRecord& piece, const ColumnSurroundings& page, const LineList& lines, int size) {
  const auto isFigureAround = [&](const RegionRecord& block) {
    return (block.kind == PageBlockKind::kTable || block.kind == PageBlockKind::kTableCandidate) &&
           Contains(block, piece);
  };
  const auto isRowAround = [&](const LayoutRegion& line) {
    return !IsColumn(line) && Width(line) > 2 * size && BoxesMeet(line, piece);
  };
  return std::ranges::any_of(page.pageBlocks, isFigureAround) || std::ranges::any_of(lines, isRowAround);
}

// A stop followed by an opening bracket leaves a little over one character blank; tiers of columns are two apart.
void LengthenColumn(const ColumnSurroundings& page, const LineList& lines, LayoutRegion& column) {
  const InclusiveBox axis = column;
  const int size = std::max(Width(axis), page.textHeight);
  const auto takeIn = [&](const RegionRecord& piece) {
    if (!LiesOnAxis(piece, axis, size) || Contains(column, piece) || 2 * GapY(piece, column) > 3 * size) return;
    const bool isCharacterSized = std::max(Width(piece), Height(piece)) >= size / 6 && Height(piece) <= 3 * size;
    if (isCharacterSized && !BelongsElsewhere(piece, page, lines, size)) GrowToCover(column, piece);
  };
  std::ranges::for_each(page.components, takeIn);
  std::ranges::for_each(page.components | std::views::reverse, takeIn);
}

// Also a slice of a short column that a blank stripe runs through, as through い.
bool IsPieceOf(const LayoutRegion& piece, const LayoutRegion& column, int textHeight) {
  if (!IsColumn(column) || !RowsMeet(column, piece)) return false;
  return LiesOnAxis(piece, column, std::max(Width(column), textHeight)) ||
         3 * Width(Union(column, piece)) <= 4 * textHeight;
}

// The column that a piece lying on its axis continues, if any lies near enough.
LayoutRegion* ColumnContinuedBy(const RegionRecord& piece, LineList& lines, int textHeight) {
  LayoutRegion* nearest = nullptr;
  for (LayoutRegion& column : lines) {
    const int size = std::max(Width(column), textHeight);
    if (!IsColumn(column) || !LiesOnAxis(piece, column, size) || 2 * GapY(piece, column) > 3 * size) continue;
    if (!nearest || GapY(piece, column) < GapY(piece, *nearest)) nearest = &column;
  }
  return nearest;
}

// The characters of neighbouring columns stand level, so a block of one row can hold a character of each. Such a row
// is no line: each of its characters goes back to the column on whose axis it lies.
bool GiveRowBackToColumns(const LayoutRegion& row, std::span<const RegionRecord> components, LineList& lines,
                          int textHeight) {
  if (IsColumn(row) || Height(row) > 2 * textHeight) return false;
  const auto inRow = [&](const RegionRecord& component) { return Contains(row, component); };
  const auto continuesColumn = [&](const RegionRecord& component) {
    return ColumnContinuedBy(component, lines, textHeight) != nullptr;
  };
  auto characters = components | std::views::filter(inRow);
  if (std::ranges::empty(characters) || !std::ranges::all_of(characters, continuesColumn)) return false;
  for (const RegionRecord& character : characters)
    GrowToCover(*ColumnContinuedBy(character, lines, textHeight), character);
  return true;
}

void JoinBlocks(std::span<LayoutBlock> blocks, LineList& lines, int16_t kept, int16_t absorbed) {
  GrowToCover(blocks[kept], blocks[absorbed]);
  for (LayoutRegion& line : lines) {
    if (line.blockIndex == absorbed) line.blockIndex = kept;
  }
}

}  // namespace

void TurnShortColumns(std::span<LayoutBlock> blocks, int textHeight) {
  for (bool anyTurned = true; anyTurned;) {
    anyTurned = false;
    for (LayoutBlock& block : blocks) {
      if (block.direction == TextDirection::kVertical || Width(block) > 2 * textHeight) continue;
      if (!StandsBesideColumns(block, blocks, textHeight)) continue;
      block.direction = TextDirection::kVertical;
      anyTurned = true;
    }
  }
}

void MendBrokenColumns(const ColumnSurroundings& page, std::span<LayoutBlock> blocks, LineList& lines) {
  for (int index = 0; index < lines.count; ++index) {
    if (GiveRowBackToColumns(lines[index], page.components, lines, page.textHeight)) RemoveAt(lines, index--);
  }
  for (LayoutRegion& line : lines) {
    if (!IsColumn(line)) continue;
    LengthenColumn(page, lines, line);
    GrowToCover(blocks[line.blockIndex], line);
  }
  MergeUntilStable(lines, [&](LayoutRegion& column, const LayoutRegion& piece) {
    if (!IsPieceOf(piece, column, page.textHeight)) return false;
    GrowToCover(column, piece);
    if (IsColumn(piece)) JoinBlocks(blocks, lines, column.blockIndex, piece.blockIndex);
    return true;
  });
  for (LayoutBlock& block : blocks) {
    const bool hasLines = std::ranges::count(lines, block.zoneNumber, &LayoutRegion::blockIndex) > 0;
    if (!hasLines) block.zoneNumber = kNoZoneNumber;
  }
}

}  // namespace qavlexo
