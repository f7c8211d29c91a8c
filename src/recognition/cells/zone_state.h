// The working record of the line image being recognised. Inside recognition, "zone" means this image.
#pragma once

#include <array>
#include <span>

#include "base/image_view.h"
#include "preprocess/zone_binarisation.h"
#include "recognition/cells/char_cell.h"
#include "recognition/cells/ink.h"
#include "recognition/cells/text_block.h"

namespace qavlexo {

// The thickest line that is read; the cells of a thicker one are dropped.
constexpr int kMaxLineThickness = 239;
constexpr int kMaxRegionsPerZone = 16;

struct ZoneState {
  std::array<RegionImage, kMaxRegionsPerZone> regionList;
  int regionCount;
  RegionImage region;  // the current one (see SelectRegionForRect); without one, empty and with a null bitmap

  std::array<TextBlock, kMaxBlocksPerZone> blockList;  // in reading order
  int blockCount;

  // kMaxCellsPerZone slots. Those in use are contiguous by block, line and group; InsertCharCell and DeleteCharCell
  // keep them so.
  std::span<CharCell> cells;
  int cellCount;
  // Lines are numbered through all blocks; line k owns the cells from entry k up to entry k + 1.
  std::array<int, kMaxLinesPerZone + 1> lineFirstCell;
  int lineCursor;  // the line that a pass over all lines is working on
  int zoneLineCount;

  std::span<uint8_t> glyphBuffer;  // room for the largest cell, as NormalizeCellBitmap hands it to the classifiers

  int zoneTextHeight;  // as layout analysis measured it; 0 when unknown
  int lineImageScale;  // 1 to 8, or kScaleDoubled
  int slantIndex;      // the shear that straightened italics: 1 to 3 for 10 to 20 degrees, 0 for 5 degrees or none
  int shearMargin;     // columns added at the left to take that shear; the zone lies so far right of its image
  bool alphabeticZone;
  bool verticalZone;      // Japanese columns
  bool tableCell;         // cut out of a table, through the rules around it
  bool softInk;           // read from its grey sharpened over a blur's reach
  bool reachedFromAbove;  // the box of the line above, as layout found it, reaches into the image's top rows
  bool reachedFromBelow;  // and that of the line below into its bottom rows
};

inline std::span<RegionImage> Regions(ZoneState& zone) { return std::span(zone.regionList).first(zone.regionCount); }

inline std::span<const TextBlock> Blocks(const ZoneState& zone) {
  return {zone.blockList.data(), size_t(zone.blockCount)};
}

inline std::span<CharCell> Cells(const ZoneState& zone, const CharGroup& group) {
  return zone.cells.subspan(group.firstCell, group.count);
}

// Calls `visit(TextLine&)` for the lines of all blocks in order, with `lineCursor` holding the line's number.
template <class Visit>
void ForEachLine(ZoneState& zone, Visit visit) {
  zone.lineCursor = 0;
  for (const TextBlock& block : Blocks(zone)) {
    for (TextLine* line : Lines(block)) {
      visit(*line);
      ++zone.lineCursor;
    }
  }
}

// At zone coordinates; all that lies outside the region is paper.
inline bool IsInkAt(const RegionImage& region, int x, int y) {
  return IsInk(PixelsOf(region), x - region.left, y - region.top);
}

// Makes the last region that holds the whole box the current one. False, and none is current, when there is none.
bool SelectRegionForRect(ZoneState& zone, const BoxRect& box);
inline bool SelectRegionForCell(ZoneState& zone, const CharCell& cell) { return SelectRegionForRect(zone, cell); }

}  // namespace qavlexo
