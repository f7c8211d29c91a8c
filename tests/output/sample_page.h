// Hand-made pages for the writers: an image and the document that recognition would have made of it.
#pragma once

#include <list>
#include <set>

#include "output/output.h"
#include "support/typeset.h"

namespace qavlexo::test {

// The lists behind a text set or a table.
struct SampleText {
  std::vector<PageTextLine> lines;
  std::vector<PageTextChar> chars;
};

struct SampleTable : SampleText {
  std::vector<PageTableCell> cells;
  std::vector<LayoutRule> rules;
  std::vector<int16_t> columnBoundaries;
};

// `document` is up to date after every call below, and may be changed through its spans.
struct SamplePage {
  explicit SamplePage(int width = 1200, int height = 900, int channels = 1);
  SamplePage(const SamplePage&) = delete;

  Picture picture;
  int resolution = 300;
  PageDocument document{};

  SampleText text;
  std::vector<PageTextBlock> blocks;
  std::list<SampleTable> tableLists;
  std::vector<PageTable> tables;
  std::vector<PictureBox> pictures;
};

// Draws the Pango markup and adds it as a block with the boxes of its ink.
PageTextBlock& AddTypesetBlock(SamplePage& page, int x, int y, const std::string& markup, const TextStyle& style = {});

struct CharGrid {
  int width = 30;  // of each box
  int height = 40;
  int gap = 2;            // between characters
  int lineGap = 20;       // between lines
  bool vertical = false;  // columns from right to left, the first with its left side at x
};

// Adds the UTF-8 lines (set apart by '\n') as a block of equal boxes, and draws nothing.
PageTextBlock& AddGridBlock(SamplePage& page, int x, int y, const std::string& lines, const CharGrid& grid = {});

struct SampleCell {
  int row, column;
  std::string markup;  // empty for a cell with the placeholder
  int rowSpan = 1, columnSpan = 1;
};

// Draws a ruled table between the given edges. The cells come in reading order.
PageTable& AddTable(SamplePage& page, const std::vector<int>& columnEdges, const std::vector<int>& rowEdges,
                    const std::vector<SampleCell>& cells, const TextStyle& style = {});

// Draws a gradient in a black frame of 6 pixels.
void AddPicture(SamplePage& page, PageRect box);

// Makes the picture random, so that it hardly compresses.
void FillWithNoise(SamplePage& page);

// No size limit, not layered, quality 75, the build's data folder, temporary files beside the document.
OutputTarget MakeTarget(const std::string& path, OutputFormat format, LanguageId language = LanguageId::kEnglish,
                        PageMode pageMode = QAVLEXO_PAGE_TEXT_AND_PICTURES);

// The writer gets a copy of the picture, so a page can be written again.
WriterStatus WritePage(const OutputTarget& target, const SamplePage& page, bool firstPage = true);

// Writes the page as a whole document and returns the file's bytes; a failure fails the test.
std::string WriteOnePageDocument(const OutputTarget& target, const SamplePage& page);

// Every file below the folder, hidden ones too, relative to it.
std::set<std::string> FilesIn(const std::string& folder);

}  // namespace qavlexo::test
