/*
 * Turns the corrected lines into the document's blocks, table cells, lines and characters. The
 * text and table builders work in two passes: CountZone adds up what the zones need, arrays of
 * just that size are carved, and AppendZone fills them, so both passes must agree on which zones
 * take part and which get a placeholder. Owners hold spans into the shared arrays, while lines and
 * characters point back by index. The text and table lists are entered into the document only once
 * they are complete.
 */
#include "engine/stages/document_tree.h"

#include <ranges>

#include "base/arithmetic.h"
#include "base/bounded_list.h"
#include "layout/layout.h"

namespace qavlexo {
namespace {

constexpr Status kTreeFull = Status::kMissingBuffer;

// The lines and characters of a text set or of one table, while they are filled.
struct TextLists {
  BoundedList<PageTextLine> lines;
  BoundedList<PageTextChar> chars;
};

struct TextSize {
  // The zones that gave at least one line, a placeholder included.
  int owners = 0;
  int lines = 0;
  int chars = 0;
};

// Whether the count makes room for a placeholder. AppendZone adds one to every blank zone, so
// kNothing suits only a caller that skips such zones.
enum class IfBlank { kNothing, kPlaceholder };

// The view is lazy and outlives the call, so the filter holds `zone` by value. Each walk goes
// through all lines of the page.
auto LinesOfZone(const CorrectedPage& corrected, int zone) {
  return Lines(corrected) | std::views::filter([zone](const CorrectedLine& line) { return line.zoneIndex == zone; });
}

// Has to pass before a line's zoneIndex is used to look up a zone. A page without lines passes;
// with no zones, any line fails.
bool HasSoundLines(const CorrectedPage& corrected, int zoneCount) {
  return std::ranges::all_of(Lines(corrected), [&](const CorrectedLine& line) {
    return InRange(line.charCount, 1, kMaxCharsPerLine) && InRange(line.zoneIndex, 0, zoneCount - 1);
  });
}

// A zone with lines of 5 and 7 characters adds 2 lines, 12 characters and 1 owner. A blank one
// adds 1 of each with kPlaceholder, and nothing otherwise.
void CountZone(const CorrectedPage& corrected, int zone, IfBlank ifBlank, TextSize& size) {
  const int linesBefore = size.lines;
  for (const CorrectedLine& line : LinesOfZone(corrected, zone))
    size = {size.owners, size.lines + 1, size.chars + line.charCount};
  if (size.lines == linesBefore && ifBlank == IfBlank::kPlaceholder)
    size = {size.owners, size.lines + 1, size.chars + 1};
  size.owners += size.lines > linesBefore;
}

bool CarveTextLists(WorkMemory& tree, const TextSize& size, TextLists& lists) {
  lists = {{CarveArray<PageTextLine>(tree, size.lines)}, {CarveArray<PageTextChar>(tree, size.chars)}};
  return !AnyMissing(lists.lines.slots, lists.chars.slots);
}

void AppendLine(TextLists& lists, std::span<const CorrectedChar> chars, PageRect bounds, int owner) {
  // The line's span is set over slots that the loop below is about to fill, so its characters must
  // be appended in one run.
  PageTextLine line{{}, lists.chars.slots.subspan(lists.chars.count, chars.size()), int16_t(owner)};
  for (const CorrectedChar& source : chars) {
    // The current line count is the index this line will get, as it is appended after its
    // characters.
    PageTextChar character{SameSides<PageRect>(source), source.code, int16_t(lists.lines.count),
                           source.attributes.italic, source.attributes.inverted};
    // Clipping comes before the union, so that the line's box is built from clipped characters
    // only.
    ForceInside(character, bounds);
    // The first character sets the box; a union with the initial empty box could stretch it to the
    // origin.
    BoxOf(line) = IsEmpty(line) ? BoxOf(character) : Union(line, character);
    Append(lists.chars, character);
  }
  Append(lists.lines, line);
}

// Appends the zone's lines, or else a placeholder that fills `bounds`, and returns them.
std::span<PageTextLine> AppendZone(TextLists& lists, const CorrectedPage& corrected, int zone, PageRect bounds,
                                   int owner) {
  const int first = lists.lines.count;
  for (const CorrectedLine& line : LinesOfZone(corrected, zone)) AppendLine(lists, Chars(line), bounds, owner);
  if (lists.lines.count == first) {
    const CorrectedChar placeholder{SameSides<BoxRect>(bounds), kPlaceholderCode};
    AppendLine(lists, {&placeholder, 1}, bounds, owner);
  }
  // Only the lines added by this call. The slots never move, so the span stays good while later
  // zones are appended.
  return Items(lists.lines).subspan(first);
}

// One vertical line is enough. For blocks this speaks for all the lines, since
// KeepsOneDirectionPerBlock has passed by then.
bool IsVerticalZone(const CorrectedPage& corrected, int zone) {
  return std::ranges::any_of(LinesOfZone(corrected, zone), &CorrectedLine::vertical);
}

// A block runs one way: all its lines are vertical, or none is. Table cells are not held to it.
template <class IsBlock>
bool KeepsOneDirectionPerBlock(const CorrectedPage& corrected, IsBlock isBlock) {
  return std::ranges::all_of(Lines(corrected), [&](const CorrectedLine& line) {
    // In a mixed zone IsVerticalZone is true, so it is the horizontal line that fails here.
    return !isBlock(line.zoneIndex) || line.vertical == IsVerticalZone(corrected, line.zoneIndex);
  });
}

// When the tree is full the span comes back unfilled, and the caller has to test it with
// AnyMissing.
template <class T>
std::span<T> CopyIntoTree(std::span<const T> records, WorkMemory& tree) {
  const std::span<T> copy = CarveArray<T>(tree, records.size());
  if (!AnyMissing(copy)) std::ranges::copy(records, copy.begin());
  return copy;
}

Status BuildCells(const PageLayout& layout, const LayoutTable& source, const CorrectedPage& corrected, WorkMemory& tree,
                  PageTable& table) {
  TextSize size;
  for (int i = 0; i < source.zoneCount; ++i) CountZone(corrected, source.firstZone + i, IfBlank::kPlaceholder, size);
  // Fresh lists for each table, so line and cell indexes start again from 0 in every table.
  TextLists lists;
  table.cells = CarveArray<PageTableCell>(tree, source.zoneCount);
  if (AnyMissing(table.cells) || !CarveTextLists(tree, size, lists)) return kTreeFull;
  for (int i = 0; i < source.zoneCount; ++i) {
    const LayoutZone& zone = layout.zones[source.firstZone + i];
    table.cells[i] = {zone,       AppendZone(lists, corrected, source.firstZone + i, zone, i), zone.tableRow, 0, 0,
                      zone.rowEnd};
  }
  table.lines = Items(lists.lines);
  table.chars = Items(lists.chars);
  // Characters in tables carry no italic or inverse mark, unlike those in text blocks.
  for (PageTextChar& character : table.chars) character.italic = character.inverse = false;
  return Status::kOk;
}

// `scratch` comes by value, so each table starts over on the same memory; the column boundaries
// are copied into the tree to outlast it.
Status CompleteGrid(PageTable& table, WorkMemory scratch, WorkMemory& tree) {
  TableGrid grid;
  if (!ComputeTableGridSpans(table.cells, scratch, grid) || !InRange(grid.rowCount, 1, kMaxLayoutCells) ||
      !InRange(grid.columnCount, 1, kMaxLayoutCells)) {
    return Status::kInconsistentLayout;
  }
  table.rowCount = grid.rowCount;
  table.columnCount = grid.columnCount;
  table.columnBoundaries = CopyIntoTree<int16_t>(grid.columnBoundaries, tree);
  return AnyMissing(table.columnBoundaries) ? kTreeFull : Status::kOk;
}

}  // namespace

Status BuildTextBlockTree(PageRect page, const PageLayout& layout, const CorrectedPage& corrected, WorkMemory& tree,
                          PageDocument& document) {
  if (!HasSoundLines(corrected, layout.zoneCount)) return Status::kInconsistentResult;
  const auto isOutsideTables = [&](int zone) { return layout.zones[zone].table < 0; };
  if (!KeepsOneDirectionPerBlock(corrected, isOutsideTables)) return Status::kInconsistentState;
  // Blank zones make no block, so block numbers and zone numbers can differ: if zone 0 is in a
  // table, zone 1 is blank and zone 2 has text, block 0 belongs to zone 2.
  const auto isBlock = [&](int zone) { return isOutsideTables(zone) && !LinesOfZone(corrected, zone).empty(); };
  auto blockZones = std::views::iota(0, layout.zoneCount) | std::views::filter(isBlock);
  TextSize size;
  for (const int zone : blockZones) CountZone(corrected, zone, IfBlank::kNothing, size);

  BoundedList<PageTextBlock> blocks{CarveArray<PageTextBlock>(tree, size.owners)};
  TextLists lists;
  if (AnyMissing(blocks.slots) || !CarveTextLists(tree, size, lists)) return kTreeFull;
  for (const int zone : blockZones) {
    // The owner is the current block count, the index that this block gets when it is appended
    // below.
    const std::span<PageTextLine> lines = AppendZone(lists, corrected, zone, page, blocks.count);
    // lines[0] exists because isBlock lets through only zones with text. The box starts as that
    // line's and grows over the rest.
    PageTextBlock block{lines[0], lines, int16_t(zone), IsVerticalZone(corrected, zone)};
    for (const PageTextLine& line : lines) GrowToCover(block, line);
    Append(blocks, block);
  }
  document.text = {Items(blocks), Items(lists.lines), Items(lists.chars)};
  return Status::kOk;
}

Status BuildTableTree(const PageLayout& layout, const CorrectedPage& corrected, WorkMemory scratch, WorkMemory& tree,
                      PageDocument& document) {
  const std::span<PageTable> tables = CarveZeroedArray<PageTable>(tree, layout.tableCount);
  if (AnyMissing(tables)) return kTreeFull;
  for (int index = 0; index < layout.tableCount; ++index) {
    const LayoutTable& source = layout.tables[index];
    PageTable& table = tables[index];
    BoxOf(table) = source;
    // A table is known by its first zone in the layout, not by its place in the list.
    table.layoutIndex = source.firstZone;
    table.rules = CopyIntoTree(Rules(layout, source), tree);
    if (AnyMissing(table.rules)) return kTreeFull;
    if (const Status status = BuildCells(layout, source, corrected, tree, table); Failed(status)) return status;
    // Comes after BuildCells, because the grid is computed from the finished cells.
    if (const Status status = CompleteGrid(table, scratch, tree); Failed(status)) return status;
  }
  document.tables = tables;
  return Status::kOk;
}

Status BuildComponentTree(std::span<const BoxRect> zones, const CorrectedPage& corrected, WorkMemory& tree,
                          PageDocument& document) {
  if (!HasSoundLines(corrected, zones.size())) return Status::kInconsistentResult;
  // There are no tables here, so every zone is held to one direction.
  if (!KeepsOneDirectionPerBlock(corrected, [](int) { return true; })) return Status::kInconsistentState;
  TextSize size;
  for (int zone = 0; zone < std::ssize(zones); ++zone) CountZone(corrected, zone, IfBlank::kPlaceholder, size);

  const std::span<PageTextBlock> blocks = CarveArray<PageTextBlock>(tree, zones.size());
  TextLists lists;
  if (AnyMissing(blocks) || !CarveTextLists(tree, size, lists)) return kTreeFull;
  for (int zone = 0; zone < std::ssize(zones); ++zone) {
    const auto box = SameSides<PageRect>(zones[zone]);
    // Block and zone numbers are the same here, since blank zones keep their place through the
    // placeholder. The box is the caller's, however little of it the text fills.
    blocks[zone] = {box, AppendZone(lists, corrected, zone, box, zone), 0, IsVerticalZone(corrected, zone)};
  }
  document.text = {blocks, Items(lists.lines), Items(lists.chars)};
  return Status::kOk;
}

Status CopyPictures(const PageLayout& layout, WorkMemory& tree, PageDocument& document) {
  // Assigned before the test, so after a failure the document holds the unfilled span.
  document.pictures = CopyIntoTree(Pictures(layout), tree);
  return AnyMissing(document.pictures) ? kTreeFull : Status::kOk;
}

}  // namespace qavlexo
