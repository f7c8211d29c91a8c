#include "layout/lines/growth.h"

#include "layout/component_cover.h"
#include "layout/work_list.h"

namespace qavlexo {
namespace {

constexpr int kLeastLongSideOfCellRecord = 6;

bool FitsLine(const RegionRecord& component, const InclusiveBox& line, GrowthLimits limits) {
  return BoxesMeet(component, line) && 10 * Height(component) < limits.componentHeightTenths * Height(line);
}

bool LiesHalfInLine(const RegionRecord& component, const InclusiveBox& line) {
  const int reachIntoLine = std::min(line.bottom - component.top, component.bottom - line.top) + 1;
  return 2 * reachIntoLine >= Height(component);
}

// The lines of a cell tile it, so a glyph of one line that reaches into the next, as a descender does, meets both.
// Taken in by the line that holds the lesser part of it, it would stretch that line over its neighbour, and the text
// of both would be read twice. The lines of the text blocks grow by the same measure.
bool ReachesInFromNeighbouringLine(const RegionRecord& component, const InclusiveBox& line) {
  return !LiesHalfInLine(component, line);
}

InclusiveBox WithRowsOf(const InclusiveBox& box, const InclusiveBox& rows) {
  return MakeInclusiveBox(box.left, box.right, rows.top, rows.bottom);
}

// Heavy type set close joins the descender of one line to an accent or a tall letter of the next, and the piece that
// they make lies half in each. Taken in by one of the two lines, it stretches that line over the other, whose text is
// then read twice or run into one line with it. A piece that reaches a third of the way into the band of another line
// belongs to neither.
bool TiesToAnotherLine(const RegionRecord& component, const InclusiveBox& line, std::span<const InclusiveBox> bands) {
  return std::ranges::any_of(bands, [&](const InclusiveBox& band) {
    // A thin band is a slice of a line, as the row of its descenders that the cut by rows has left apart.
    if (band == line || 2 * Height(band) < Height(line) || !ColumnsMeet(component, band)) return false;
    const int reach = std::min(component.bottom, band.bottom) - std::max(component.top, band.top) + 1;
    return 3 * reach >= Height(band) && !RowsMeet(band, line);
  });
}

InclusiveBox GrownVertically(const InclusiveBox& line, std::span<const RegionRecord> components, GrowthLimits limits,
                             std::span<const InclusiveBox> bands) {
  const int crowd = CountRegionsOverlappingRect(components, line);
  InclusiveBox grown = line;
  for (const RegionRecord& component : components) {
    if (!FitsLine(component, line, limits) || !LiesHalfInLine(component, line)) continue;
    if (TiesToAnotherLine(component, line, bands)) continue;
    const InclusiveBox taller = WithRowsOf(line, Union(grown, component));
    if (taller != grown && 5 * CountRegionsOverlappingRect(components, taller) < limits.crowdFifths * crowd) {
      grown = taller;
    }
  }
  return grown;
}

bool IsTooSmallForCellRecord(const InclusiveBox& box) {
  return std::min(SpanX(box), SpanY(box)) <= 0 || std::max(SpanX(box), SpanY(box)) < kLeastLongSideOfCellRecord;
}

// Of two lines with the same box, the first stays.
bool LiesInOtherLineOfCell(std::span<const LayoutRegion> lines, size_t index) {
  const LayoutRegion& line = lines[index];
  for (size_t other = 0; other < lines.size(); ++other) {
    const LayoutRegion& outer = lines[other];
    if (other == index || outer.cellIndex != line.cellIndex || outer.kind != LayoutRegionKind::kCellText ||
        !Contains(outer, line)) {
      continue;
    }
    if (other < index || BoxOf(outer) != BoxOf(line)) return true;
  }
  return false;
}

}  // namespace

void GrowLinesVertically(const InkText& text, GrowthLimits limits, std::span<LayoutRegion> lines) {
  const ArenaMark mark;
  // The lines as they were cut, before any has grown; without room for them no line is held back.
  std::span<InclusiveBox> bands = AllocWorkArray<InclusiveBox>(lines.size());
  if (AnyMissing(bands)) bands = {};
  for (size_t index = 0; index < bands.size(); ++index) bands[index] = lines[index];
  for (LayoutRegion& line : lines) {
    BoxOf(line) = WithRowsOf(line, WithPixelToSpare(GrownVertically(line, text.components, limits, bands), text.image));
  }
}

void GrowLinesHorizontally(const InkText& text, GrowthLimits limits, std::span<LayoutRegion> lines) {
  for (LayoutRegion& line : lines) {
    InclusiveBox cover = line;
    for (const RegionRecord& component : text.components) {
      if (FitsLine(component, line, limits)) GrowToCover(cover, component);
    }
    BoxOf(line) = WithRowsOf(WithPixelToSpare(cover, text.image), line);
  }
}

// Every glyph that meets a line, but for the tips that reach in from its neighbours.
void RefitLinesToComponents(const InkText& cellText, std::span<LayoutRegion> cellLines) {
  for (LayoutRegion& line : cellLines) {
    if (line.kind == LayoutRegionKind::kEmptyCell) continue;
    InclusiveBox cover = line;
    for (const RegionRecord& component : cellText.components) {
      if (!BoxesMeet(line, component) || ReachesInFromNeighbouringLine(component, line)) continue;
      GrowToCover(cover, component);
    }
    BoxOf(line) = WithRowsOf(line, WithPixelToSpare(cover, cellText.image));
  }
}

void ClipCellLinesToCells(std::span<LayoutRegion> cellLines, std::span<const TableCell> cells) {
  for (LayoutRegion& line : cellLines) {
    const InclusiveBox& cell = cells[line.cellIndex];
    const InclusiveBox clipped = Intersection(line, cell);
    BoxOf(line) = IsTooSmallForCellRecord(clipped) ? cell : clipped;
  }
}

void DropCellLinesInsideOthers(LineList& cellLines) {
  for (int index = cellLines.count - 1; index >= 0; --index) {
    if (cellLines[index].kind == LayoutRegionKind::kCellText && LiesInOtherLineOfCell(Items(cellLines), index)) {
      RemoveAt(cellLines, index);
    }
  }
}

void MeasureLineTextHeights(std::span<const RegionRecord> components, std::span<LayoutRegion> lines) {
  for (LayoutRegion& line : lines) {
    int tallest = 0;
    for (const RegionRecord& component : components) {
      if (Contains(line, component)) tallest = std::max(tallest, Height(component));
    }
    line.textHeight = int16_t(tallest);
  }
}

}  // namespace qavlexo
