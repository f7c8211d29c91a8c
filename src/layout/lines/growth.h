// A band holds only the dense rows of a line. These routines give it back its ascenders, descenders and accents.
#pragma once

#include <span>

#include "layout/lines/segmentation.h"

namespace qavlexo {

// Both limits are ratios that must not be reached.
struct GrowthLimits {
  int componentHeightTenths;  // a component's height to the line's
  int crowdFifths;            // the components that the grown line would meet to those it meets now
};

// Takes in the rows of the components that lie at least half in a line, unless that would reach the next line.
void GrowLinesVertically(const InkText& text, GrowthLimits limits, std::span<LayoutRegion> lines);

// Takes in the columns of the components that a line meets and that are not much taller than it.
void GrowLinesHorizontally(const InkText& text, GrowthLimits limits, std::span<LayoutRegion> lines);

// Takes in the rows of every component that a line of a cell meets, but for the glyphs of a neighbouring line that
// reach into it.
void RefitLinesToComponents(const InkText& cellText, std::span<LayoutRegion> cellLines);

// A record that would be too small for the zoned page becomes its whole cell: a cell without a record loses the page.
void ClipCellLinesToCells(std::span<LayoutRegion> cellLines, std::span<const TableCell> cells);

// Drops a line of a cell that lies inside another line of the same cell: the row profile has parted a piece of that
// line's letters from it, as the tail of a g once the letters are tall enough.
void DropCellLinesInsideOthers(LineList& cellLines);

// Gives every line the height of the tallest component that lies wholly inside it, 0 without one.
void MeasureLineTextHeights(std::span<const RegionRecord> components, std::span<LayoutRegion> lines);

}  // namespace qavlexo
