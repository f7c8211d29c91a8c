#include "layout/lines/reading_order.h"

#include <algorithm>
#include <numeric>
#include <tuple>

#include "layout/box_relations.h"
#include "layout/lines/column_order.h"
#include "layout/lines/ruled_sections.h"
#include "layout/merging.h"
#include "layout/sorting.h"
#include "layout/work_list.h"

namespace qavlexo {
namespace {

// A block, a text region or a table, and where to note its place in the reading order.
struct TextArea : LayoutBlock {
  int16_t* place;
  bool isReadAlone;          // text found by its edges, and tables
  bool isParagraph = false;  // its lines fill it, as those of prose do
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

// A single line that starts level with a short area just before it, right of it, ends that area's first line, as a
// figure ends its label across a blank gutter. Areas of several lines side by side, as the boxes of a chart, are read
// one after the other.
bool EndsFirstLineOf(const InclusiveBox& area, const InclusiveBox& earlier, const RowShape& rows) {
  return std::abs(area.top - earlier.top) < rows.tolerance && earlier.right < area.left &&
         Height(area) < rows.tolerance && Height(earlier) <= rows.fewLinesHigh;
}

// Two columns of prose set in a short band between rules stand as the fields of a form's section do, but each is read
// whole: it is the short, ragged lines of labels and values that a reader takes across, row by row.
bool AreFieldsOfOneSection(const TextArea& a, const TextArea& b, const RuledSection& aSection,
                           const RuledSection& bSection) {
  return AreInOneSection(aSection, bSection) && !(a.isParagraph && b.isParagraph);
}

// Blocks whose boxes cross, as those that the rows and columns of a table without rules are cut into do, are read
// together, their lines by rows, and so are a line that ends the first line of another block and the fields of one
// ruled section. A block joins those read just before it when it crosses one of them, ends its first line or shares
// its section as a field; text found by its edges is read region by region, and a table as a whole. Gives each place
// the first place of the areas read with it.
void NoteAreasReadTogether(std::span<const TextArea> areas, std::span<const int16_t> order, const RowShape& rows,
                           std::span<const RuledSection> sections, std::span<int16_t> firstOfPlace) {
  for (int place = 0; place < int(order.size()); ++place) {
    const int first = place > 0 ? firstOfPlace[place - 1] : 0;
    const TextArea& area = areas[order[place]];
    const auto crosses = [&](int16_t earlier) {
      return !area.isReadAlone && !areas[earlier].isReadAlone &&
             (BoxesCross(areas[earlier], area) || EndsFirstLineOf(area, areas[earlier], rows) ||
              AreFieldsOfOneSection(area, areas[earlier], sections[order[place]], sections[earlier]));
    };
    const bool joins = place > 0 && std::ranges::any_of(order.subspan(first, place - first), crosses);
    firstOfPlace[place] = int16_t(joins ? first : place);
  }
}

// The rules that part a form's sections end the columns above them, as an area across the columns does, and the
// areas between two of them are read together. Only the areas are given places.
LayoutStatus OrderAreasBetweenRules(std::span<const TextArea> areas, std::span<const InclusiveBox> rules,
                                    const RowShape& rows, std::span<int16_t> firstOfPlace) {
  const ArenaMark mark;
  BoundedList<InclusiveBox> boxes;
  if (!TakeWorkList(boxes, areas.size() + rules.size())) return LayoutStatus::kArenaExhausted;
  for (const TextArea& area : areas) Append(boxes, BoxOf(area));
  const std::span<const InclusiveBox> areaBoxes = Items(boxes);
  BoundedList<InclusiveBox> dividers{boxes.slots.subspan(areas.size())};
  const int slack = rows.tolerance / 2;
  FindDividingRules(areaBoxes, rules, slack, dividers);
  boxes.count += dividers.count;

  const std::span<int16_t> order = AllocWorkArray<int16_t>(boxes.count);
  const std::span<RuledSection> sections = AllocWorkArray<RuledSection>(areas.size());
  if (AnyMissing(order, sections)) return LayoutStatus::kArenaExhausted;
  if (const auto status = OrderAreasForReading(Items(boxes), rows, order); Failed(status)) return status;
  const auto isRule = [&](int16_t index) { return index >= int(areas.size()); };
  const std::span<int16_t> areaOrder =
      order.first(size_t(std::ranges::remove_if(order, isRule).begin() - order.begin()));
  for (int place = 0; place < int(areas.size()); ++place) *areas[areaOrder[place]].place = int16_t(place);
  // Eight text heights hold the four lines or so of a form's section. Columns of prose between two rules run longer,
  // mostly, and are read one after the other.
  FindRuledSections(areaBoxes, Items(dividers), {slack, 4 * rows.tolerance}, sections);
  NoteAreasReadTogether(areas, areaOrder, rows, sections, firstOfPlace);
  return LayoutStatus::kOk;
}

// Vertical text keeps the order by tops, its rows read from the right, and each area is read alone.
LayoutStatus NoteReadingOrder(std::span<TextArea> areas, std::span<const InclusiveBox> rules, int tolerance,
                              std::span<int16_t> firstOfPlace) {
  std::iota(firstOfPlace.begin(), firstOfPlace.end(), int16_t{0});
  if (std::ranges::any_of(areas, IsVertical)) {
    SortRecordsByTopThenLeft(areas, tolerance);
    ReverseRowsOfVerticalAreas(areas, tolerance);
    for (int place = 0; place < int(areas.size()); ++place) *areas[place].place = int16_t(place);
    return LayoutStatus::kOk;
  }
  if (areas.empty()) return LayoutStatus::kOk;
  // Five text heights hold three lines.
  return OrderAreasBetweenRules(areas, rules, {tolerance, 5 * tolerance / 2}, firstOfPlace);
}

// A line that reaches this share of its block's width fills it; a label or a value of a form mostly leaves blank space
// after it.
constexpr int kFilledWidthTwelfths = 8;

bool FillsWidth(const LayoutRegion& line, const InclusiveBox& block) {
  return 12 * Width(line) >= kFilledWidthTwelfths * Width(block);
}

// Marks each block of two lines or more whose lines each fill it, as a paragraph's lines do; the lowest of three or
// more may end short. Two lines of which the lower is short are as often a row of labels over their values. Lines carry
// the zone number of their block.
LayoutStatus NoteParagraphs(std::span<const LayoutRegion> lines, std::span<TextArea> blockAreas, int zoneCount) {
  struct LinesOfZone {
    const TextArea* area = nullptr;
    int count = 0;
    int unfilled = 0;
    const LayoutRegion* lowest = nullptr;
  };
  const ArenaMark mark;
  const std::span<LinesOfZone> zones = AllocWorkArray<LinesOfZone>(size_t(zoneCount));
  if (AnyMissing(zones)) return LayoutStatus::kArenaExhausted;
  std::ranges::fill(zones, LinesOfZone{});
  for (const TextArea& area : blockAreas) zones[area.zoneNumber].area = &area;
  for (const LayoutRegion& line : lines) {
    if (line.blockIndex < 0 || line.blockIndex >= zoneCount || !zones[line.blockIndex].area) continue;
    LinesOfZone& zone = zones[line.blockIndex];
    ++zone.count;
    zone.unfilled += !FillsWidth(line, *zone.area);
    if (!zone.lowest || line.top > zone.lowest->top) zone.lowest = &line;
  }
  for (TextArea& area : blockAreas) {
    const LinesOfZone& zone = zones[area.zoneNumber];
    const bool mayEndShort = zone.count >= 3;
    area.isParagraph = zone.count >= 2 && zone.unfilled - int(mayEndShort && !FillsWidth(*zone.lowest, area)) == 0;
  }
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

// The runs of lines of one place, in their order; `areas` has room for as many as there are lines.
std::span<std::span<const LayoutRegion>> SplitIntoAreas(std::span<const LayoutRegion> lines,
                                                        std::span<std::span<const LayoutRegion>> areas) {
  size_t count = 0;
  for (auto first = lines.begin(); first != lines.end();) {
    const auto end = std::ranges::find_if(
        first, lines.end(), [&](const LayoutRegion& line) { return line.blockIndex != first->blockIndex; });
    areas[count++] = {first, end};
    first = end;
  }
  return areas.first(count);
}

// Of the areas with lines left, the one whose next line comes first by rows, the earlier one on a tie.
std::span<const LayoutRegion>& AreaReadNext(std::span<std::span<const LayoutRegion>> areas) {
  std::span<const LayoutRegion>* choice = nullptr;
  for (std::span<const LayoutRegion>& area : areas) {
    if (!area.empty() && (!choice || IsReadBeforeInRows(area.front(), choice->front()))) choice = &area;
  }
  return *choice;
}

// The lines of the areas read together, sorted by place, each area's lines in their order. Of the next lines of the
// areas, the one that comes first by rows is read first, the earlier area's on a tie; all take the first place.
// Standing level is not transitive: a line may stand level with two others that stand one above the other, and three
// heads can each come before the next. So the heads are scanned afresh for every line, in the order of their areas; a
// heap of them would read such lines in another order. This costs the lines times the areas of the group.
// `scratch` has room for the lines, and `unread` for their areas.
void MergeLinesByRows(std::span<LayoutRegion> lines, std::span<LayoutRegion> scratch,
                      std::span<std::span<const LayoutRegion>> unread) {
  std::ranges::copy(lines, scratch.begin());
  const std::span<const LayoutRegion> copy = scratch.first(lines.size());
  const std::span<std::span<const LayoutRegion>> areas = SplitIntoAreas(copy, unread);
  for (LayoutRegion& line : lines) {
    std::span<const LayoutRegion>& next = AreaReadNext(areas);
    line = next.front();
    line.blockIndex = copy.front().blockIndex;
    next = next.subspan(1);
  }
}

// The lines are sorted by place.
LayoutStatus MergeAreasReadTogether(std::span<const int16_t> firstOfPlace, std::span<LayoutRegion> lines) {
  const ArenaMark mark;
  const std::span<LayoutRegion> scratch = AllocWorkArray<LayoutRegion>(lines.size());
  const std::span<std::span<const LayoutRegion>> unread = AllocWorkArray<std::span<const LayoutRegion>>(lines.size());
  if (AnyMissing(scratch, unread)) return LayoutStatus::kArenaExhausted;
  for (size_t first = 0; first < lines.size();) {
    const int16_t group = firstOfPlace[lines[first].blockIndex];
    size_t end = first + 1;
    while (end < lines.size() && firstOfPlace[lines[end].blockIndex] == group) ++end;
    if (lines[end - 1].blockIndex != lines[first].blockIndex) {
      MergeLinesByRows(lines.subspan(first, end - first), scratch, unread);
    }
    first = end;
  }
  return LayoutStatus::kOk;
}

bool IsEarlierLine(const LayoutRegion& a, const LayoutRegion& b) {
  return std::tie(a.blockIndex, a.lineGroup, a.pieceIndex) < std::tie(b.blockIndex, b.lineGroup, b.pieceIndex);
}

// The lines are sorted by place, and those of the areas before `place` lead the list.
std::span<const LayoutRegion> LinesBefore(std::span<const LayoutRegion> lines, int place) {
  const auto isBefore = [=](const LayoutRegion& line) { return line.blockIndex < place; };
  return lines.first(size_t(std::ranges::partition_point(lines, isBefore) - lines.begin()));
}

// Each distinct place of the sorted lines becomes a block.
int CountBlocks(std::span<const LayoutRegion> lines) {
  int count = 0;
  for (size_t line = 0; line < lines.size(); ++line) {
    count += line == 0 || lines[line].blockIndex != lines[line - 1].blockIndex;
  }
  return count;
}

LayoutBlock AreaOfTable(const InclusiveBox& table) {
  LayoutBlock area{table};
  area.direction = TextDirection::kHorizontal;
  area.zoneNumber = kNoZoneNumber;
  return area;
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

LayoutStatus AssignLinesToBlocks(std::span<const LayoutBlock> blocks, const EdgeText& edgeText,
                                 std::span<const InclusiveBox> tables, std::span<const InclusiveBox> rules,
                                 int tolerance, LineList& lines, std::span<TablePlace> tablePlaces) {
  const ArenaMark mark;
  const std::span<int16_t> placeOfRegion = AllocZeroedWorkArray<int16_t>(edgeText.regions.count);
  const std::span<int16_t> placeOfZone = AllocZeroedWorkArray<int16_t>(blocks.size());
  BoundedList<TextArea> areas;
  if (AnyMissing(placeOfRegion, placeOfZone) ||
      !TakeWorkList(areas, placeOfRegion.size() + placeOfZone.size() + tables.size())) {
    return LayoutStatus::kArenaExhausted;
  }
  for (const LayoutBlock& region : edgeText.regions) Append(areas, {region, &placeOfRegion[region.zoneNumber], true});
  const int firstBlockArea = areas.count;
  for (const LayoutBlock& block : blocks) {
    if (block.zoneNumber != kNoZoneNumber) Append(areas, {block, &placeOfZone[block.zoneNumber], false});
  }
  const std::span<TextArea> blockAreas = Items(areas).subspan(size_t(firstBlockArea));
  if (const auto status = NoteParagraphs(Items(lines), blockAreas, int(blocks.size())); Failed(status)) return status;
  for (size_t table = 0; table < tables.size(); ++table) {
    Append(areas, {AreaOfTable(tables[table]), &tablePlaces[table].place, true});
  }
  const std::span<int16_t> firstOfPlace = AllocWorkArray<int16_t>(areas.count);
  if (AnyMissing(firstOfPlace)) return LayoutStatus::kArenaExhausted;
  if (const auto status = NoteReadingOrder(Items(areas), rules, tolerance, firstOfPlace); Failed(status)) return status;

  MergeLinesReadTwice(lines);
  for (LayoutRegion& line : lines) line.blockIndex = placeOfZone[line.blockIndex];
  const std::span<const LayoutRegion> inkLines = Items(lines);
  for (LayoutRegion line : edgeText.lines) {
    line.blockIndex = placeOfRegion[line.blockIndex];
    if (!IsReadAlready(line, inkLines)) Append(lines, line);
  }
  SelectionSort(Items(lines), IsEarlierLine);
  if (const auto status = MergeAreasReadTogether(firstOfPlace, Items(lines)); Failed(status)) return status;
  for (TablePlace& table : tablePlaces) {
    table.blocksBefore = int16_t(CountBlocks(LinesBefore(Items(lines), table.place)));
  }
  NumberInOrder(Items(lines));
  return LayoutStatus::kOk;
}

int GetBlockCount(std::span<const LayoutRegion> regions) {
  int count = 0;
  for (const LayoutRegion& region : regions) count = std::max(count, region.blockIndex + 1);
  return count;
}

}  // namespace qavlexo
