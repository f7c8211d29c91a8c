// A table is a run of rows of exact heights. A cell that spans rows is named again, empty, in each row below its first.
#include <vector>

#include "output/markup.h"
#include "output/pictures.h"
#include "output/rtf/fonts.h"

namespace qavlexo {
namespace {

// Centres the content vertically and draws a single line of 10 twips, half a point, on all four
// sides. It has to come before the cell's \cellx, which ends the definition.
constexpr std::string_view kCellBorders =
    R"(\clvertalc\clbrdrl\brdrs\brdrw10\clbrdrt\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10)";

using Cells = std::span<const PageTableCell>;

enum class Alignment { kLeft, kCentre, kRight };

struct CellAlignment {
  Alignment side;
  int indent;  // in pixels
};

// The first line that is clearly off centre decides.
CellAlignment AlignmentOf(const PageTableCell& cell) {
  for (const PageTextLine& line : cell.lines) {
    const int leftGap = line.left - cell.left;
    const int rightGap = cell.right - line.right;
    // A zero gap cannot be divided by, so a line that touches the right side has no say.
    if (rightGap == 0) continue;
    // Gaps of 10 and 40 pixels give 0.25: left, indented by 10. Gaps of 40 and 10 give 4: right,
    // indented by 10. Gaps of 20 and 18 give 1.11, and the next line is asked.
    const float ratio = float(leftGap) / float(rightGap);
    if (ratio <= 0.5f) return {Alignment::kLeft, leftGap};
    if (ratio >= 1.5f) return {Alignment::kRight, rightGap};
  }
  return {Alignment::kCentre};
}

void AppendAlignment(CellAlignment alignment, RtfPage& page) {
  if (alignment.side == Alignment::kCentre) {
    page.text += "\\qc";
  } else {
    AppendMarkup(page.text, alignment.side == Alignment::kLeft ? "\\ql\\li" : "\\qr\\ri",
                 Twips(page, alignment.indent));
  }
}

// Five blank lines for every three heights of the line that fit below it.
int BlankLinesBelow(const PageTextLine& line, int nextTop) {
  return Height(line) > 0 ? std::max(0, (nextTop - line.bottom) / Height(line) * 5 / 3) : 0;
}

void AppendLineBreaks(int count, RtfPage& page) {
  while (count-- > 0) page.text += "\\line";
}

// The characters of tables have neither slant nor a sampled colour.
void AppendCellLine(const PageTextLine& line, int blankLinesAbove, int leadingSpaces, RtfPage& page) {
  constexpr int kLargestSize = 72;
  constexpr int kUnscaled = 100;
  // A line without a mean size of its characters takes one from its height.
  const int size = MeanFontSize(line.chars, EstimateFontSizeRtf, page.language, page.resolution)
                       .value_or(RtfSizeOfExtent(Height(line), page));
  AppendFontControl(page.text, SelectRtfFont(page.language), std::clamp(size, 1, kLargestSize), kUnscaled);
  // After the font control, so that the blank lines are as high as this line's own font makes
  // them.
  AppendLineBreaks(blankLinesAbove, page);
  page.text.append(leadingSpaces, ' ');
  if (page.colour) page.text += "\\cf0";
  for (const PageTextChar& character : line.chars) AppendUnicodeEscape(page.text, character.code);
}

// Reads the first character, so the line must have one. A gap of 47 pixels gives 3 spaces, 16
// gives 1, and exactly 15 gives none.
int LeadingSpaces(const PageTextLine& line, const PageTableCell& cell, Alignment side) {
  constexpr int kSpaceWidth = 15;
  const int gap = line.chars.front().left - cell.left;
  return side != Alignment::kCentre && gap > kSpaceWidth ? gap / kSpaceWidth : 0;
}

void AppendCellContent(const PageTableCell& cell, RtfPage& page) {
  const CellAlignment alignment = AlignmentOf(cell);
  AppendAlignment(alignment, page);
  int blankLines = 0;
  for (const PageTextLine& line : cell.lines) {
    AppendCellLine(line, blankLines, LeadingSpaces(line, cell, alignment.side), page);
    const bool isLast = &line == &cell.lines.back();
    // The next line is found by address, which relies on the lines lying side by side in memory.
    blankLines = BlankLinesBelow(line, isLast ? cell.bottom : (&line + 1)->top);
    // One break ends a line that has a successor; the blank lines between them wait for the
    // successor and its font. After the last line nothing follows, so its blank lines are written
    // at once.
    AppendLineBreaks(isLast ? blankLines : 1, page);
  }
}

// Includes the cell that ends the row. Without such a cell, all that remains is one row. Cells
// that are not empty give a row that is not empty, which keeps the loop in WriteRtfTables moving.
Cells FirstRow(Cells cells) {
  const auto last = std::ranges::find_if(cells, &PageTableCell::rowEnd);
  return {cells.begin(), last == cells.end() ? last : last + 1};
}

// 0, which leaves the height to the reader, when all its cells go on below.
int RowHeight(Cells row) {
  int height = 0;
  for (const PageTableCell& cell : row) {
    // A cell that spans rows is higher than this one. Of the others, the last decides.
    if (cell.rowSpan == 1) height = Height(cell);
  }
  return height;
}

// Layout finds the sides of each cell apart, so those of neighbours may be a few pixels from meeting.
bool ReachesIntoRow(const PageTableCell& above, Cells row) {
  constexpr int kSideTolerance = 8;
  const auto isBelowIt = [&](const PageTableCell& cell) {
    return cell.left < CentreX(above) && CentreX(above) < cell.right;
  };
  // With a row top of 200, a cell above that ends at 205 stays out, and one that ends at 260
  // reaches in, unless a cell of the row lies under its centre.
  return above.rowSpan > 1 && above.bottom > row.front().top + kSideTolerance && std::ranges::none_of(row, isBelowIt);
}

// Points into the table's cells and does not own them.
struct RowPlace {
  const PageTableCell* cell;
  bool continued;  // from a row above
};

std::vector<RowPlace> PlacesOfRow(Cells earlier, Cells row) {
  std::vector<RowPlace> places;
  for (const PageTableCell& cell : row) places.push_back({&cell, false});
  for (const PageTableCell& cell : earlier) {
    if (ReachesIntoRow(cell, row)) places.push_back({&cell, true});
  }
  // Cell edges have to be named from left to right, and a continued cell may belong between two of
  // the row's own.
  std::ranges::stable_sort(places, {}, [](const RowPlace& place) { return place.cell->left; });
  return places;
}

// RTF wants the definitions of all cells in a row before their contents. Both loops walk the same
// places, so each \cellx meets its \cell.
void AppendRow(Cells earlier, Cells row, PageRect table, RtfPage& page) {
  constexpr int kFrameOffset = 21;
  const std::vector<RowPlace> places = PlacesOfRow(earlier, row);
  // The minus sign makes the height exact; a positive one would be a minimum.
  AppendMarkup(page.text, "\\trowd\\trrh-", Twips(page, RowHeight(row)));
  for (const auto& [cell, continued] : places) {
    const std::string_view merge = continued ? "\\clvmrg" : cell->rowSpan > 1 ? "\\clvmgf" : "";
    // \cellx takes the right edge, measured from the table's left side, and not a width: with the
    // table at 100, edges at 300 and 500 become 200 and 400 pixels, in twips.
    AppendMarkup(page.text, merge, kCellBorders, "\\cellx", Twips(page, cell->right - table.left));
  }
  // Each row repeats the position and size of the whole table.
  AppendMarkup(page.text, "\\pard\\phmrg\\pvmrg\\posx", Twips(page, table.left) - kFrameOffset, "\\posy",
               Twips(page, table.top) - kFrameOffset, "\\absw", Twips(page, Width(table)), "\\absh",
               Twips(page, Height(table)), "\\intbl");
  for (const auto& [cell, continued] : places) {
    if (!continued) AppendCellContent(*cell, page);
    // A continued cell has no content but still needs its end mark, or the later contents would
    // move one column to the left.
    page.text += "\\cell";
  }
  page.text += "\\row";
}

}  // namespace

void WriteRtfTables(std::span<const PageTable> tables, RtfPage& page) {
  for (const PageTable& table : tables) {
    if (table.cells.empty()) continue;
    const PageRect bounds = CellBounds(table);
    page.text += "\\pard";
    for (size_t done = 0; done < table.cells.size();) {
      const Cells row = FirstRow(table.cells.subspan(done));
      AppendRow(table.cells.first(done), row, bounds, page);
      done += row.size();
    }
    // A paragraph outside the table keeps it from joining the next one. Its line is exactly one
    // twip high, so it takes almost no room.
    page.text += R"({\pard\sl-1\par})";
  }
}

}  // namespace qavlexo
