/*
 * Builds the page that recognition would deliver, part by part, and hands it to the writers. Text
 * goes from markup or a string to lists of boxed characters, then through AppendLines into the
 * page's or a table's own lists. The document holds spans into those lists, so they get their room
 * up front, and each function that adds something renews the spans it made longer. Tests add the
 * parts, then call WritePage for each page and finish the document, or leave both to
 * WriteOnePageDocument.
 */
#include "output/sample_page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "platform/unicode.h"
#include "support/folders.h"

namespace qavlexo::test {
namespace {

// The lists never move, so the spans into them stay valid.
constexpr size_t kCharRoom = 20'000;
constexpr size_t kLineRoom = 2'048;

using LineChars = std::vector<PageTextChar>;

// Must run before the first AppendLines on these lists.
void Reserve(SampleText& text) {
  text.lines.reserve(kLineRoom);
  text.chars.reserve(kCharRoom);
}

// Each line needs at least one character, whose box starts the line's box. `owner` is the index of
// the block or cell that the lines belong to.
std::span<PageTextLine> AppendLines(SampleText& text, const std::vector<LineChars>& lines, int owner) {
  for (const LineChars& chars : lines) {
    // Growing beyond the reserved room would move the lists and leave earlier spans dangling, so
    // the test program stops instead.
    if (text.lines.size() == kLineRoom || text.chars.size() + chars.size() > kCharRoom) std::abort();
    PageTextLine line{chars.front(), {}, int16_t(owner)};
    for (PageTextChar character : chars) {
      // Counted over the whole list: after a block of two lines, the next block's first line has
      // index 2.
      character.line = text.lines.size();
      GrowToCover(line, character);
      text.chars.push_back(character);
    }
    line.chars = std::span(text.chars).last(chars.size());
    text.lines.push_back(line);
  }
  return std::span(text.lines).last(lines.size());
}

// A space fills the gap between its neighbours.
std::vector<LineChars> Typeset(SamplePage& page, int x, int y, const std::string& markup, TextStyle style) {
  // The text is drawn at the page's own resolution, whatever the given style says.
  style.dpi = page.resolution;
  std::vector<LineChars> lines;
  for (const TypesetLine& line : DrawText(page.picture, x, y, markup, style)) {
    LineChars chars;
    for (const TypesetChar& source : line.chars) {
      // Characters without ink, such as spaces, have an empty box. They come back below only
      // between two inked ones, so spaces at either end of a line are lost.
      if (IsEmpty(source)) continue;
      // A character already taken means that `source` is not the first, so the one before it can
      // be read.
      if (!chars.empty() && (&source - 1)->code == u' ') {
        const int left = chars.back().right;
        // With a left neighbour ending at 40 and the next starting at 52, the space covers 40 to
        // 52. If the next starts at 39, it is still one pixel wide.
        chars.push_back({MakePageRect(left, line.top, std::max(left + 1, int{source.left}), line.bottom), u' '});
      }
      chars.push_back({SameSides<PageRect>(source), source.code});
    }
    // AppendLines cannot take a line without characters.
    if (!chars.empty()) lines.push_back(chars);
  }
  return lines;
}

// Needs at least one line. The returned reference stays valid as later blocks are added, because
// the constructor reserves the list.
PageTextBlock& AddBlock(SamplePage& page, const std::vector<LineChars>& chars, bool vertical) {
  const std::span<PageTextLine> lines = AppendLines(page.text, chars, page.blocks.size());
  PageTextBlock& block = page.blocks.emplace_back(PageTextBlock{lines.front(), lines, 0, vertical});
  for (const PageTextLine& line : lines) GrowToCover(block, line);
  // The spans taken earlier end before the new entries, so all three are taken again.
  page.document.text = {page.blocks, page.text.lines, page.text.chars};
  return block;
}

// Each rule is a box without thickness, and `index` is the table's place on the page. An edge
// shared by two cells is listed once for each.
void AddRules(SampleTable& table, PageRect cell, int16_t index) {
  table.rules.push_back({cell.left, cell.top, cell.right, cell.top, true, index});
  table.rules.push_back({cell.left, cell.bottom, cell.right, cell.bottom, true, index});
  table.rules.push_back({cell.left, cell.top, cell.left, cell.bottom, true, index});
  table.rules.push_back({cell.right, cell.top, cell.right, cell.bottom, true, index});
}

}  // namespace

SamplePage::SamplePage(int width, int height, int channels) : picture(BlankPicture(width, height, kPaper, channels)) {
  Reserve(text);
  // Each block has at least one line, so the check on lines in AppendLines stops the program
  // before this room runs out.
  blocks.reserve(kLineRoom);
  tables.reserve(kMaxTablesPerPage);
}

PageTextBlock& AddTypesetBlock(SamplePage& page, int x, int y, const std::string& markup, const TextStyle& style) {
  return AddBlock(page, Typeset(page, x, y, markup, style), false);
}

// An empty line in `lines` is not allowed, since each line needs a character. With the default
// grid and x = 10, the third character starts at 10 + 2 * 32 = 74; in a vertical block the second
// column starts at x - 50.
PageTextBlock& AddGridBlock(SamplePage& page, int x, int y, const std::string& lines, const CharGrid& grid) {
  std::vector<LineChars> chars(1);
  for (const char16_t code : ToUtf16(lines)) {
    if (code == u'\n') {
      chars.emplace_back();
      continue;
    }
    const int line = chars.size() - 1;
    const int place = chars.back().size();
    const int left = grid.vertical ? x - line * (grid.width + grid.lineGap) : x + place * (grid.width + grid.gap);
    const int top = grid.vertical ? y + place * (grid.height + grid.gap) : y + line * (grid.height + grid.lineGap);
    chars.back().push_back({MakePageRect(left, top, left + grid.width, top + grid.height), code});
  }
  return AddBlock(page, chars, grid.vertical);
}

PageTable& AddTable(SamplePage& page, const std::vector<int>& columnEdges, const std::vector<int>& rowEdges,
                    const std::vector<SampleCell>& cells, const TextStyle& style) {
  // A std::list keeps earlier tables' lists in place when another is added.
  SampleTable& lists = page.tableLists.emplace_back();
  Reserve(lists);
  lists.columnBoundaries.assign(columnEdges.begin(), columnEdges.end());
  for (const SampleCell& cell : cells) {
    // A span counts edges: a cell in column 0 that spans two columns ends at edge 2, so n columns
    // need n + 1 edges.
    const PageRect box = MakePageRect(columnEdges[cell.column], rowEdges[cell.row],
                                      columnEdges[cell.column + cell.columnSpan], rowEdges[cell.row + cell.rowSpan]);
    // Cells that meet at 200 get outlines ending at 201 and starting at 199, so the two overlap by
    // the line's width of 2.
    OutlineBox(page.picture, MakeBoxRect(box.left - 1, box.right + 1, box.top - 1, box.bottom + 1), kInk, 2);
    const std::vector<LineChars> chars = cell.markup.empty()
                                             ? std::vector(1, LineChars{{box, kPlaceholderCode}})
                                             : Typeset(page, box.left + 12, box.top + 12, cell.markup, style);
    // Compares with the next cell, which is why cells must come in reading order. The test for the
    // last cell comes first, so nothing beyond the list is read.
    const bool rowEnd = &cell == &cells.back() || (&cell + 1)->row != cell.row;
    lists.cells.push_back({box, AppendLines(lists, chars, lists.cells.size()), int16_t(cell.row), int16_t(cell.rowSpan),
                           int16_t(cell.columnSpan), rowEnd});
    AddRules(lists, box, page.tables.size());
  }
  // The list of cells has no reserved room and may move while it grows, so its span is taken only
  // after the loop.
  page.tables.push_back({MakePageRect(columnEdges.front(), rowEdges.front(), columnEdges.back(), rowEdges.back()),
                         lists.cells, lists.lines, lists.chars, lists.rules, lists.columnBoundaries,
                         int16_t(rowEdges.size() - 1), int16_t(columnEdges.size() - 1)});
  page.document.tables = page.tables;
  return page.tables.back();
}

void AddPicture(SamplePage& page, PageRect box) {
  const PageImage image = ImageOf(page.picture);
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      const int across = 160 * (x - box.left) / Width(box);
      // Red rises from 80 to at most 239 from left to right while blue falls, and green rises
      // downwards. A picture with one channel takes just the first value, so it changes only from
      // left to right. The box must lie within the page.
      const int colour[] = {80 + across, 80 + 160 * (y - box.top) / Height(box), 240 - across};
      std::copy_n(colour, Channels(image), &Row(image, y)[x * Channels(image)]);
    }
  }
  // Drawn after the gradient, which would otherwise cover it.
  OutlineBox(page.picture, SameSides<BoxRect>(box), kInk, 6);
  page.pictures.push_back(box);
  page.document.pictures = page.pictures;
}

void FillWithNoise(SamplePage& page) {
  // The fixed seed gives the same noise on every run.
  std::mt19937 random(1);
  for (uint8_t& value : page.picture.pixels) value = random();
}

OutputTarget MakeTarget(const std::string& path, OutputFormat format, LanguageId language, PageMode pageMode) {
  return {path, {.format = format, .pageMode = pageMode, .jpegQuality = 75}, language, DataFolder() + '/', path};
}

WriterStatus WritePage(const OutputTarget& target, const SamplePage& page, bool firstPage) {
  Picture copy = page.picture;
  // 10 MiB plus 8 bytes per pixel; a default page of 1200 by 900 gets 10,485,760 + 8,640,000
  // bytes.
  const size_t bytes = (10 << 20) + size_t(copy.width) * copy.height * 8;
  const auto work = std::make_unique_for_overwrite<std::byte[]>(bytes);
  return WriteDocumentPage(target, {page.document, ImageOf(copy), page.resolution, firstPage, {work.get(), bytes}});
}

std::string WriteOnePageDocument(const OutputTarget& target, const SamplePage& page) {
  EXPECT_EQ(WritePage(target, page), WriterStatus::kOk);
  EXPECT_EQ(FinishOutputDocument(target), WriterStatus::kOk);
  return ReadFile(target.path);
}

std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    // Folders are left out, so an empty one that stays behind is not reported.
    if (!entry.is_directory()) names.insert(entry.path().lexically_relative(folder));
  }
  return names;
}

}  // namespace qavlexo::test
