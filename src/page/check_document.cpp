/*
 * Tests whether a recognised page's document is consistent in itself and with the page and its
 * layout. Boxes must nest, from page to block or table, cell, line and character. The lines and
 * characters lie in flat lists, and a TextWalk follows the owners through them, so that each
 * record belongs to exactly one owner, in order. Blocks of text and cells of a table go through
 * the same walk.
 */
#include <functional>

#include "base/arithmetic.h"
#include "page/checks.h"

namespace qavlexo {
namespace {

constexpr int kMaxListLength = 1024;

// Walks the owners (blocks or cells) of a list of lines and characters, which they must use up in order.
struct TextWalk {
  std::span<const PageTextLine> lines;
  std::span<const PageTextChar> chars;
  int nextOwner = 0;
  int nextLine = 0;
  int nextChar = 0;
};

// The run must be a view into the list itself, starting at `next`; an equal copy elsewhere fails.
// With 10 records and `next` at 7, it may have 1 to 3. Once the list is used up no run passes.
template <class T>
bool IsNextRun(std::span<T> run, std::span<const T> list, int next, int longest) {
  return run.data() == list.data() + next && InRange(run.size(), 1, std::min<int>(longest, list.size() - next));
}

bool WalkLine(TextWalk& walk, const PageTextLine& line, bool onlyLine) {
  if (!IsNextRun(line.chars, walk.chars, walk.nextChar, kMaxCharsPerLine)) return false;
  // A placeholder is allowed only as the sole character of its owner's sole line.
  const bool alone = onlyLine && line.chars.size() == 1;
  const bool sound = std::ranges::all_of(line.chars, [&](const PageTextChar& character) {
    return character.line == walk.nextLine && IsProperlyInside(character, line) &&
           (character.code != kPlaceholderCode || alone);
  });
  // Moved on only now, because the characters were compared with this line's own index.
  ++walk.nextLine;
  walk.nextChar += line.chars.size();
  return sound;
}

bool WalkOwner(TextWalk& walk, PageRect owner, std::span<PageTextLine> lines) {
  const int number = walk.nextOwner++;
  // The run is tested before the walk enters its lines, since WalkLine moves nextLine.
  return IsNextRun(lines, walk.lines, walk.nextLine, kMaxLinesPerPage) &&
         std::ranges::all_of(lines, [&](const PageTextLine& line) {
           return line.owner == number && IsProperlyInside(line, owner) && WalkLine(walk, line, lines.size() == 1);
         });
}

// The walk finds gaps and overlaps between owners, but records after the last owner show only
// here.
bool IsUsedUp(const TextWalk& walk) {
  return walk.nextLine == std::ssize(walk.lines) && walk.nextChar == std::ssize(walk.chars);
}

// Three columns need four boundaries, strictly rising and within the table: 10, 50, 50, 90 fails
// at the equal pair. The count is compared before front() and back(), which need a list that isn't
// empty.
bool HasSoundGrid(const PageTable& table) {
  const std::span<const int16_t> boundaries = table.columnBoundaries;
  return InRange(table.rowCount, 1, kMaxListLength) && InRange(table.columnCount, 1, kMaxListLength) &&
         std::ssize(boundaries) == table.columnCount + 1 && boundaries.front() >= table.left &&
         boundaries.back() <= table.right &&
         std::ranges::adjacent_find(boundaries, std::greater_equal()) == boundaries.end();
}

bool HasSoundCells(const PageTable& table) {
  TextWalk walk{table.lines, table.chars};
  int gridPlaces = 0;
  for (const PageTableCell& cell : table.cells) {
    if (!IsProperlyInside(cell, table) || cell.row < 0 || !InRange(cell.rowSpan, 1, table.rowCount) ||
        !InRange(cell.columnSpan, 1, table.columnCount) || !WalkOwner(walk, cell, cell.lines)) {
      return false;
    }
    // A cell of 2 rows by 2 columns takes 4 places, so a grid of 3 by 4 has room for 8 more.
    // Places may stay free, but a table without cells fails with 0.
    gridPlaces += cell.rowSpan * cell.columnSpan;
  }
  return InRange(gridPlaces, 1, table.rowCount * table.columnCount) && IsUsedUp(walk);
}

bool IsSoundTable(const PageTable& table, PageRect page, const PageLayout& layout) {
  const auto isSoundRule = [&](const LayoutRule& rule) {
    return Contains(table, Bounds(rule)) && !IsSinglePoint(rule) && InRange(rule.table, 0, layout.tableCount - 1);
  };
  // The grid is tested before the cells, whose spans are measured against its row and column
  // counts.
  return IsProperlyInside(table, page) && HasSoundGrid(table) && !table.rules.empty() &&
         InRange(table.layoutIndex, 0, layout.zoneCount - 1) && std::ranges::all_of(table.rules, isSoundRule) &&
         HasSoundCells(table);
}

bool IsSoundText(const PageTextSet& text, PageRect page, const PageLayout& layout) {
  TextWalk walk{text.lines, text.chars};
  const auto isSoundBlock = [&](const PageTextBlock& block) {
    // A blank caller zone has a block although the layout may have no zone at all.
    return block.left >= 0 && block.left < block.right && block.right <= page.right &&
           block.layoutIndex < std::max(layout.zoneCount, 1) && WalkOwner(walk, block, block.lines);
  };
  // A page without blocks passes if its lists of lines and characters are empty too.
  return std::ranges::all_of(text.blocks, isSoundBlock) && IsUsedUp(walk);
}

bool IsSoundBarcode(const BarcodeText& barcode, PageRect page) {
  return barcode.text.size() <= kMaxBarcodeTextBytes && IsBarcodeType(barcode.type) && IsSoundFigure(barcode, page);
}

}  // namespace

// A document with nothing in it fails. The lengths of the lists are limited before their elements
// are visited.
bool CheckPageDocument(PageRect page, const PageLayout& layout, const PageDocument& document) {
  using std::ranges::all_of;
  return !IsEmpty(document) && document.barcodes.size() <= kMaxListLength &&
         document.pictures.size() <= kMaxListLength && document.tables.size() <= kMaxTablesPerPage &&
         all_of(document.barcodes, [&](const BarcodeText& barcode) { return IsSoundBarcode(barcode, page); }) &&
         all_of(document.pictures, [&](PageRect picture) { return IsSoundFigure(picture, page); }) &&
         all_of(document.tables, [&](const PageTable& table) { return IsSoundTable(table, page, layout); }) &&
         IsSoundText(document.text, page, layout);
}

}  // namespace qavlexo
