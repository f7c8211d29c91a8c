#include "layout/lines/reading_order.h"

#include <tuple>

#include "layout/lines/column_order.h"
#include "layout/merging.h"
#include "layout/sorting.h"
#include "layout/work_list.h"

namespace qavlexo {
namespace {

// A block or a text region, and where to note its place in the reading order.
struct TextArea : LayoutBlock {
  int16_t* place;
};

// Sorting has put areas that stand side by side from left to right, but vertical text is read the other way.
void ReverseRowsOfVerticalAreas(std::span<TextArea> areas, int tolerance) {
  const auto endsRow = [=](const TextArea& area, const TextArea& next) {
    return area.direction != TextDirection::kVertical || next.direction != TextDirection::kVertical ||
           std::abs(area.top - next.top) >= tolerance;
  };
  for (auto first = areas.begin(); first != areas.end();) {
    const auto last = std::adjacent_find(first, areas.end(), endsRow);
    const auto end = last == areas.end() ? last : last + 1;
    std::reverse(first, end);
    first = end;
  }
}

bool IsVertical(const TextArea& area) { return area.direction == TextDirection::kVertical; }

// Vertical text keeps the order by tops, its rows read from the right.
LayoutStatus NoteReadingOrder(std::span<TextArea> areas, int tolerance) {
  if (std::ranges::any_of(areas, IsVertical)) {
    SortRecordsByTopThenLeft(areas, tolerance);
    ReverseRowsOfVerticalAreas(areas, tolerance);
    for (int place = 0; place < int(areas.size()); ++place) *areas[place].place = int16_t(place);
    return LayoutStatus::kOk;
  }
  if (areas.empty()) return LayoutStatus::kOk;
  const ArenaMark mark;
  const std::span<InclusiveBox> boxes = AllocWorkArray<InclusiveBox>(areas.size());
  const std::span<int16_t> order = AllocWorkArray<int16_t>(areas.size());
  if (AnyMissing(boxes, order)) return LayoutStatus::kArenaExhausted;
  std::ranges::transform(areas, boxes.begin(), [](const TextArea& area) { return BoxOf(area); });
  // Five text heights hold three lines.
  const RowShape rows{tolerance, 5 * tolerance / 2};
  if (const auto status = OrderAreasForReading(boxes, rows, order); Failed(status)) return status;
  for (int place = 0; place < int(areas.size()); ++place) *areas[order[place]].place = int16_t(place);
  return LayoutStatus::kOk;
}

// Dark text that sticks out of its block is found both by its ink and by its edges, and a paragraph that zoning could
// not cut into lines is read whole as one line, over the lines that its ink makes.
bool IsReadAlready(const LayoutRegion& edgeLine, std::span<const LayoutRegion> inkLines) {
  if (edgeLine.polarity == ZonePolarity::kLightOnDark) return false;
  int64_t covered = 0;
  for (const LayoutRegion& line : inkLines) {
    if (Overlap(line, edgeLine)) covered += Area(Intersection(line, edgeLine));
  }
  return 2 * covered > Area(edgeLine);
}

// A block can lie among the lines of another, as a column of a table does when the rows around it are cut whole: the
// rows cross the column and take in its lines, which would then be read a second time. As for two lines of one block,
// nine tenths of the smaller one inside the other make them one line.
bool IsReadWith(const LayoutRegion& line, const LayoutRegion& larger) {
  const int64_t area = Area(line);
  return line.blockIndex != larger.blockIndex && area <= Area(larger) && Overlap(line, larger) &&
         10 * int64_t{Area(Intersection(line, larger))} >= 9 * area;
}

// The lines taken in keep their ink in the line that holds them, which keeps its own place in the reading order.
void MergeLinesReadTwice(LineList& lines) {
  MergeUntilStable(lines, [](LayoutRegion& line, const LayoutRegion& other) {
    if (!IsReadWith(other, line)) return false;
    GrowToCover(line, other);
    return true;
  });
}

bool IsEarlierLine(const LayoutRegion& a, const LayoutRegion& b) {
  return std::tie(a.blockIndex, a.lineGroup, a.pieceIndex) < std::tie(b.blockIndex, b.lineGroup, b.pieceIndex);
}

// Areas without lines leave no gaps in the numbers, of which the zoned page takes only a thousand or so.
void NumberInOrder(std::span<LayoutRegion> lines) {
  int previousPlace = -1;
  int16_t blockIndex = -1;
  int16_t lineGroup = 0;
  for (LayoutRegion& line : lines) {
    if (std::exchange(previousPlace, line.blockIndex) != line.blockIndex) ++blockIndex;
    line.blockIndex = blockIndex;
    line.lineGroup = lineGroup++;
    line.pieceIndex = 0;
  }
}

}  // namespace

LayoutStatus AssignLinesToBlocks(std::span<const LayoutBlock> blocks, const EdgeText& edgeText, int tolerance,
                                 LineList& lines) {
  const ArenaMark mark;
  const std::span<int16_t> placeOfRegion = AllocZeroedWorkArray<int16_t>(edgeText.regions.count);
  const std::span<int16_t> placeOfZone = AllocZeroedWorkArray<int16_t>(blocks.size());
  BoundedList<TextArea> areas;
  if (AnyMissing(placeOfRegion, placeOfZone) || !TakeWorkList(areas, placeOfRegion.size() + placeOfZone.size())) {
    return LayoutStatus::kArenaExhausted;
  }
  for (const LayoutBlock& region : edgeText.regions) Append(areas, {region, &placeOfRegion[region.zoneNumber]});
  for (const LayoutBlock& block : blocks) {
    if (block.zoneNumber != kNoZoneNumber) Append(areas, {block, &placeOfZone[block.zoneNumber]});
  }
  if (const auto status = NoteReadingOrder(Items(areas), tolerance); Failed(status)) return status;

  MergeLinesReadTwice(lines);
  for (LayoutRegion& line : lines) line.blockIndex = placeOfZone[line.blockIndex];
  const std::span<const LayoutRegion> inkLines = Items(lines);
  for (LayoutRegion line : edgeText.lines) {
    line.blockIndex = placeOfRegion[line.blockIndex];
    if (!IsReadAlready(line, inkLines)) Append(lines, line);
  }
  SelectionSort(Items(lines), IsEarlierLine);
  NumberInOrder(Items(lines));
  return LayoutStatus::kOk;
}

int GetBlockCount(std::span<const LayoutRegion> regions) {
  int count = 0;
  for (const LayoutRegion& region : regions) count = std::max(count, region.blockIndex + 1);
  return count;
}

}  // namespace qavlexo
