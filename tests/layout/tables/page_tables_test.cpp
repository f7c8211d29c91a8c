// Tables on whole pages, as the page driver receives them.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <random>

#include "../analysed_page.h"
#include "page/build_layout.h"
#include "page/page_descriptor.h"
#include "support/office_page.h"
#include "support/typeset_table.h"

namespace qavlexo::test {
namespace {

using enum TableRules;

const TableTexts kInvoice = {{"Product", "Quantity", "Price", "Amount"},
                             {"Paper clips", "7", "1.25", "8.75"},
                             {"Stapler", "1", "12.90", "12.90"},
                             {"Envelopes", "250", "", "37.50"},
                             {"Toner", "4", "1,089.00", "4,356.00"}};
// Each cell that spans nothing takes two characters, its mark and then a blank or a slash, so a
// row of four columns is eight characters long.
const std::string kInvoiceShape = "x x x x/x x x x/x x x x/x x . x/x x x x/";

// Passes the findings through the two steps that turn zones into a page layout and checks only
// their status. A failed ASSERT leaves this helper but not the test that called it, so the checks
// after the call still run.
void ExpectDriverAccepts(const AnalysedPage& found) {
  ASSERT_EQ(found.status, LayoutStatus::kOk);
  g_paddedWidth = found.grey.width + 4;
  g_paddedHeight = found.grey.height + 4;
  const PageRect page = MakePageRect(0, 0, found.grey.width, found.grey.height);
  std::vector<ZoneEntry> slots(kMaxZoneEntries);
  BoundedList<ZoneEntry> entries{slots};
  ASSERT_EQ(CollectZoneEntries(found.regions, found.cells, page, entries), Status::kOk);
  // The layout is a temporary on the heap that lives until the call has returned. kOnlyPictures
  // passes too, since pages without any text come through here.
  EXPECT_THAT(BuildPageLayout(page, Items(entries), found.rules, found.cells, *std::make_unique<PageLayout>()),
              testing::AnyOf(Status::kOk, Status::kOnlyPictures));
}

// Of a page with one table: "x" for a cell with text, "." for an empty one, then the rows and columns that it spans
// unless it is a single place. A slash ends a row.
std::string ShapeOfTable(const AnalysedPage& found) {
  std::vector<PageTableCell> cells;
  // The copies keep the order of found.cells, so one index serves both lists and the cellIndex of
  // a line.
  for (const LayoutCell& cell : found.cells) cells.push_back({SameSides<PageRect>(cell)});
  std::vector<std::byte> scratch(1 << 14);
  TableGrid grid;
  // Fills in the spans that are read below. A refusal becomes a string that equals no expected
  // shape, so the comparison fails and says why.
  if (!ComputeTableGridSpans(cells, scratch, grid)) return "no table";
  std::vector<bool> hasText(cells.size());
  for (const LayoutRegion& line : RegionsOfKind(found, LayoutRegionKind::kCellText)) hasText[line.cellIndex] = true;
  std::string shape;
  for (size_t i = 0; i < cells.size(); ++i) {
    shape += hasText[i] ? "x" : ".";
    // Rows come first and nothing parts the numbers: a cell over two rows and one column adds
    // "21", one over one row and two columns "12".
    if (cells[i].rowSpan * cells[i].columnSpan > 1) {
      shape += std::to_string(cells[i].rowSpan) + std::to_string(cells[i].columnSpan);
    }
    // A spanning cell is listed once, in the row where it begins, so the rows below it come out
    // shorter.
    shape += found.cells[i].rowEnd ? "/" : " ";
  }
  return shape;
}

// The table stands between two paragraphs, `gap` pixels from each. Gives the lines of both.
std::vector<TypesetLine> DrawProseAroundTable(Picture& page, const TableTexts& texts, const TableStyle& style,
                                              int gap) {
  const TextStyle prose{.font = "Liberation Serif 11", .width = 2000};
  std::vector<TypesetLine> lines = DrawText(
      page, 200, 200, SampleText(60) + "\nTable 2: the goods that were delivered to the office in spring", prose);
  const BoxRect table = DrawTable(page, 200, lines.back().bottom + gap, texts, style);
  for (const TypesetLine& line : DrawText(page, 200, table.bottom + gap, SampleText(50), prose)) lines.push_back(line);
  return lines;
}

// Besides the shape of the table, each case checks that the prose around it is still found as
// prose and that no part of the page is left over as something other than text.
TEST(PageTables, GiveTheirRowsColumnsSpansAndEmptyCells) {
  // "Order" reaches down and "Figures for March" to the right, so the head gives "x21 x12 x/" and
  // the second row has only three cells of its own, the last one empty.
  const TableTexts spanningHead = {{"Order", "Figures for March", kSpannedFromLeft, "Note"},
                                   {kSpannedFromAbove, "Price", "Amount", ""},
                                   {"Toner", "4.50", "9.00", "paid"}};
  // "North" and "Heron" both span three rows, so the rows of "May" and "June" have one cell each:
  // "x/x/".
  const TableTexts tallSides = {{"Route", "Month", "Ship"},
                                {"North", "April", "Heron"},
                                {kSpannedFromAbove, "May", kSpannedFromAbove},
                                {kSpannedFromAbove, "June", kSpannedFromAbove}};
  std::string longShape;
  for (int row = 0; row < 24; ++row) longShape += "x x x/";
  const struct {
    const char* name;
    TableTexts texts;
    TableStyle style;
    int gap;
    // For the dark head the first eight characters of kInvoiceShape, its head row, give way to
    // "x14/": the head is expected as one cell across all four columns.
    std::string shape;
  } cases[] = {
      {"grid", kInvoice, {{500}}, 100, kInvoiceShape},
      {"small grid", kInvoice, {{290, 220}, 70}, 100, kInvoiceShape},
      {"two low rows", {kInvoice[0], kInvoice[1]}, {{480}, 56}, 100, "x x x x/x x x x/"},
      {"spanning head", spanningHead, {{450}}, 100, "x21 x12 x/x x ./x x x x/"},
      {"tall cells on both sides", tallSides, {{500}}, 100, "x x x/x31 x x31/x/x/"},
      {"dark head", kInvoice, {{480}, 90, kGrid, 3, 40}, 100, "x14/" + kInvoiceShape.substr(8)},
      {"three rules, close under a caption", kInvoice, {{400}, 66, kAroundHeadAndAtFoot}, 45, kInvoiceShape},
      {"long, with row rules", TableTexts(24, {"Paper", "250", "37.50"}), {{500}, 80, kUnderEveryRow}, 100, longShape},
      {"no rules, rows set close", kInvoice, {{420}, 45, kNone}, 120, kInvoiceShape},
  };
  for (const auto& [name, texts, style, gap, shape] : cases) {
    SCOPED_TRACE(name);
    Picture page = BlankPicture(kA4Width, kA4Height);
    const auto prose = DrawProseAroundTable(page, texts, style, gap);
    const AnalysedPage found = AnalysePage(page, {.options = {}});
    ExpectDriverAccepts(found);
    EXPECT_EQ(ShapeOfTable(found), shape);
    for (const LayoutRule& rule : found.rules) {
      // In a full grid each rule must be marked as drawn, and without rules none. The styles in
      // between draw level rules only, so an upright one, with y0 different from y1, must be
      // marked as not drawn.
      EXPECT_EQ(rule.drawn, style.rules == kGrid || (style.rules != kNone && rule.y0 == rule.y1));
    }
    ExpectLines(RegionsOfKind(found, LayoutRegionKind::kHorizontalText), prose);
    EXPECT_THAT(RegionsOfKind(found, LayoutRegionKind::kNonText), testing::IsEmpty());
  }
}

// At 600 dpi the tail of a g is tall enough to be a band of rows of its own.
TEST(PageTables, TheTextOfACellIsOneLineAtEveryResolution) {
  const Picture page = ToGrey(MakeOfficePage().picture);
  for (const char* size : {"100%", "200%"}) {
    SCOPED_TRACE(size);
    const AnalysedPage found = AnalysePage(Convert(page, std::string("-resize ") + size));
    ASSERT_EQ(found.cells.size(), 16u);
    std::vector<int> linesOfCell(found.cells.size());
    for (const LayoutRegion& line : RegionsOfKind(found, LayoutRegionKind::kCellText)) ++linesOfCell[line.cellIndex];
    // A cell without text counts 0 and one whose text is split counts 2 or more, and both fail.
    EXPECT_THAT(linesOfCell, testing::Each(1));
  }
}

// The lines of a cell tile it, and the descenders of each reach into the band of the next: each line keeps to its own
// rows, so that no line is read again inside its neighbour.
TEST(PageTables, TheCloseLinesOfACellKeepToTheirOwnRows) {
  // Two or three lines to a cell, 6 in the first row and 7 in each of the others, which makes the
  // 20 expected below.
  const TableTexts texts = {
      {"Quarterly figures\nby region", "Signed by the deputy\nof supply, July", "Pending query\non yearly pay"},
      {"Spare pipe fittings\nkept by the gate\nin grey boxes", "Shipping agency\npaying upkeep",
       "Jury judged\nthe poultry show"},
      {"Gypsum and gravel\npiled by the quay", "Typing supplies\nplus glossy paper\nbought in spring",
       "Yard lamps\nreplaced by Greg"}};
  for (const auto& [font, dpi] : {std::pair{"DejaVu Serif 11", 300},
                                  {"DejaVu Serif 9", 200},
                                  {"Liberation Sans 9", 300},
                                  {"Nimbus Roman 11", 200}}) {
    SCOPED_TRACE(std::string(font) + " at " + std::to_string(dpi));
    // Lengths are written for 300 dpi: at 200 dpi 150 becomes 100.
    const auto at = [dpi](int length) { return length * dpi / 300; };
    Picture page = BlankPicture(at(kA4Width) / 4 * 4, at(1200) / 4 * 4);
    const TextStyle text{.font = font, .dpi = dpi, .lineSpacing = 1.0};
    // Each row is as tall as its text and a little padding.
    std::vector<int> ruleRows{at(150)};
    for (const std::vector<std::string>& row : texts) {
      int bottom = 0;
      for (int column = 0; column < 3; ++column) {
        // ruleRows.back() is the top of the row being drawn, because the bottom of each row is
        // added only after its three cells.
        const auto lines = DrawText(page, at(180 + 640 * column), ruleRows.back() + at(25), row[column], text);
        bottom = std::max(bottom, int(lines.back().bottom));
      }
      ruleRows.push_back(bottom + at(25));
    }
    // The rules come after the text because their places follow from the tallest cell of each row.
    // They end at 2073, which is the last upright at 150 + 3 * 640 = 2070 plus its thickness of 3.
    for (const int y : ruleRows) FillBox(page, MakeBoxRect(at(150), at(2073), y, y + at(3)), kInk);
    for (int i = 0; i < 4; ++i) {
      FillBox(page, MakeBoxRect(at(150 + 640 * i), at(153 + 640 * i), ruleRows.front(), ruleRows.back() + at(3)), kInk);
    }
    const AnalysedPage found = AnalysePage(page);
    const std::vector<LayoutRegion> lines = RegionsOfKind(found, LayoutRegionKind::kCellText);
    EXPECT_EQ(lines.size(), 20u);
    for (const LayoutRegion& line : lines) {
      for (const LayoutRegion& other : lines) {
        if (&other == &line || other.cellIndex != line.cellIndex) continue;
        // Both ends count, hence the 1: rows 10..40 and 35..60 share 40 - 35 + 1 = 6. Lines that
        // do not meet give zero or less and pass.
        const int shared = std::min(line.bottom, other.bottom) - std::max(line.top, other.top) + 1;
        // Less than a third of the less tall line may be shared, which leaves room for descenders
        // but not for a line read twice.
        EXPECT_LT(3 * shared, std::min(Height(line), Height(other)))
            << "cell " << line.cellIndex << ": rows " << line.top << ".." << line.bottom << " and " << other.top << ".."
            << other.bottom;
      }
    }
  }
}

// Zoning takes a cell of one or two digits for uncertain ink, not text; the columns of such cells under their heads
// are columns of the table all the same.
TEST(PageTables, ColumnsOfOneOrTwoDigitsWithoutRulesAreColumnsOfTheTable) {
  const TableTexts stock = {{"Shelf", "Bin", "Row", "Weight"}, {"Hinges", "4", "12", "3.75"},
                            {"Castors", "7", "3", "11.20"},    {"Wedges", "2", "25", "0.90"},
                            {"Bolts", "9", "6", "5.15"},       {"Washers", "5", "18", "2.40"}};
  for (const char* font : {"Liberation Sans 10", "DejaVu Serif 9", "Carlito 11"}) {
    for (const int dpi : {300, 400}) {
      SCOPED_TRACE(std::string(font) + " at " + std::to_string(dpi));
      const TextStyle text{.font = font, .dpi = dpi};
      // A page of 8.27 by 6 inches, each side rounded down to a multiple of 4: at 300 dpi the
      // width is 2481 and becomes 2480.
      Picture page = BlankPicture(827 * dpi / 100 / 4 * 4, 600 * dpi / 100 / 4 * 4);
      const auto before = DrawText(page, dpi / 2, dpi / 2, "The shelves were counted again after the move.", text);
      // The table is placed in units of 300 to the inch, so the pixel row of the text is converted
      // first: 240 at 400 dpi becomes 180. The x of 150 is then the same half inch as dpi / 2.
      const BoxRect table = DrawTable(page, 150, 120 + before.back().bottom * 300 / dpi, stock,
                                      {.columnWidths = {420}, .rowHeight = 60, .rules = kNone, .text = text});
      DrawText(page, dpi / 2, table.bottom + dpi / 3, "Weights are given in pounds.", text);
      EXPECT_EQ(ShapeOfTable(AnalysePage(page)), "x x x x/x x x x/x x x x/x x x x/x x x x/x x x x/");
    }
  }
}

// The rules lie above and below three justified columns, with no upright one between them, so the
// page resembles a table that is ruled only at head and foot.
TEST(PageTables, ProseInColumnsBetweenRulesIsNoTable) {
  Picture page = BlankPicture(kA4Width, kA4Height);
  for (const int y : {300, 1400}) FillBox(page, MakeBoxRect(200, 2240, y, y + 3), kInk);
  for (const int x : {200, 900, 1600}) {
    DrawText(page, x, 340, SampleText(100), {.font = "Liberation Serif 10", .width = 620, .justify = true});
  }
  EXPECT_THAT(AnalysePage(page).cells, testing::IsEmpty());
}

// Narrow columns of paragraphs set apart by blank lines, as a newsletter sets them, stand side by side and line up, and
// each paragraph is flush on both sides; but they are prose, at every size of text.
TEST(PageTables, NarrowColumnsOfParagraphsAreNoTable) {
  for (const int dpi : {200, 300, 400}) {
    Picture page = BlankPicture(827 * dpi / 100 / 4 * 4, 1169 * dpi / 100 / 4 * 4);
    for (int column = 0; column < 4; ++column) {
      std::string markup;
      // Lengths of 25, 32 and 39 take turns, starting one further in each column, so the blank
      // lines of neighbouring columns do not all fall at the same height.
      for (int paragraph = 0; paragraph < 4; ++paragraph)
        markup += SampleText(25 + 7 * ((column + paragraph) % 3)) + "\n\n";
      // Columns are 1.5 inches wide and begin every 1.7 inches: at 200 dpi 300 and 340 pixels,
      // which leaves a gap of 40.
      DrawText(page, dpi + column * 17 * dpi / 10, dpi, markup,
               {.font = "Liberation Serif 9", .dpi = dpi, .width = 3 * dpi / 2, .justify = true});
    }
    EXPECT_THAT(AnalysePage(page).cells, testing::IsEmpty()) << dpi;
  }
}

// On a small page, which is not reduced, single words become blocks.
TEST(PageTables, ShortParagraphsAreNoTables) {
  for (int words = 12; words < 44; ++words) {
    Picture page = BlankPicture(1500, 600);
    DrawText(page, 100, 100, SampleText(words), {.width = 1300, .justify = words % 2 == 0});
    EXPECT_THAT(AnalysePage(page).cells, testing::IsEmpty()) << words;
  }
}

// Draws the cells row by row. Each outline is 3 pixels larger than the step to the next, so the
// borders of neighbours fall on each other and make one rule. Text goes only into cells wider than
// 300.
void DrawGrid(Picture& page, int x, int y, int columns, int rows, int cellWidth, int cellHeight) {
  for (int i = 0; i < columns * rows; ++i) {
    const int left = x + i % columns * cellWidth;
    const int top = y + i / columns * cellHeight;
    OutlineBox(page, MakeBoxRect(left, left + cellWidth + 3, top, top + cellHeight + 3), kInk, 3);
    if (cellWidth > 300) DrawText(page, left + 20, top + 8, "Paper clips", {.font = "Liberation Sans 9"});
  }
}

TEST(PageTables, WhatDoesNotFitIsRefusedWholeAndCostsThePageNothing) {
  const struct {
    int tables, columns, rows, cellWidth, cellHeight;
    // A table of 900 cells is kept whole and one of 1,020 is dropped whole. Of two tables with 600
    // each, one remains. Seventeen tables make only 102 cells, so there the number of tables is
    // what counts, and 16 of them are kept.
    size_t cellsFound;
  } cases[] = {
      {1, 30, 30, 70, 70, 900}, {1, 30, 34, 70, 70, 0},      {1, 35, 40, 60, 60, 0},
      {2, 30, 20, 70, 60, 600}, {17, 3, 2, 600, 55, 16 * 6},
  };
  for (const auto& [tables, columns, rows, cellWidth, cellHeight, cellsFound] : cases) {
    SCOPED_TRACE(testing::Message() << tables << " of " << columns << " x " << rows);
    Picture page = BlankPicture(kA4Width, kA4Height);
    const auto lines = DrawText(page, 150, 40, SampleText(18), {.font = "Liberation Serif 10"});
    for (int i = 0; i < tables; ++i) {
      DrawGrid(page, 150, 190 + i * (rows * cellHeight + 84), columns, rows, cellWidth, cellHeight);
    }
    const AnalysedPage found = AnalysePage(page, {.options = {}});
    ExpectDriverAccepts(found);
    EXPECT_EQ(found.cells.size(), cellsFound);
    const auto text = RegionsOfKind(found, LayoutRegionKind::kHorizontalText);
    ASSERT_FALSE(text.empty());
    // The writing in the cells of a refused table may turn up as ordinary text too, so only the
    // first region is compared.
    ExpectLines({text.front()}, lines);
  }
}

TEST(PageTables, TheDriverAcceptsWhatIsFoundOnPagesWithoutText) {
  std::minstd_rand random(1);
  const struct {
    const char* name;
    int width, height;
    std::function<bool(int, int)> isInk;
  } cases[] = {
      {"blank", 1000, 1200, [](int, int) { return false; }},
      {"black", 1000, 1200, [](int, int) { return true; }},
      {"noise", 1000, 1200, [&](int, int) { return random() % 3 == 0; }},
      {"halftone", 1000, 1200, [](int x, int y) { return x % 8 < 2 + y / 300 && y % 8 < 2 + x / 250; }},
      {"bars", 1000, 1200, [](int x, int y) { return x > 50 && x < 950 && y % 60 < 14; }},
      {"graph paper", 1000, 1200, [](int x, int y) { return x % 13 == 5 || y % 13 == 5; }},
      {"smallest", 32, 32, [](int x, int y) { return x % 9 == 2 || y % 9 == 2; }},
      {"largest", 7196, 4996, [](int x, int y) { return x % 600 < 6 || y % 400 < 6; }},
  };
  for (const auto& [name, width, height, isInk] : cases) {
    SCOPED_TRACE(name);
    Picture page = BlankPicture(width, height);
    // Pixels are filled row by row with one call of isInk for each, so the fixed seed gives the
    // same noise on each run.
    for (int i = 0; i < width * height; ++i) page.pixels[i] = isInk(i % width, i / width) ? kInk : kPaper;
    ExpectDriverAccepts(AnalysePage(page));
  }
}

// The boxes of an organisation chart hang from connectors that stop short of them. The grid of the connectors runs
// through the middle of the boxes: it is no table, and each line of a box is read once.
TEST(PageTables, TheConnectorsOfAChartAreNoTable) {
  constexpr const char* kTeams[] = {"Pattern shop", "Foundry",    "Paint line", "Stores",    "Drawing office",
                                    "Boiler house", "Test bench", "Canteen",    "Yard crew", "Tool room",
                                    "Print room",   "Gate lodge", "Wages",      "First aid", "Loading bay"};
  constexpr const char* kLeads[] = {"Ada Pellow", "Tomas Brink", "Rhea Stanek", "Owen Lusk", "Mira Tolvan"};
  Picture page = BlankPicture(kA4Width, kA4Height);
  std::vector<TypesetLine> lines;
  constexpr int kColumns = 3;
  constexpr int kRows = 5;
  constexpr int kLeft = 260;
  constexpr int kBoxWidth = 560;
  constexpr int kBoxHeight = 250;
  constexpr int kPitch = 700;
  constexpr int kRowPitch = 560;
  // 260 + 560 + 70 = 890, the middle of the gap between the first two columns of boxes.
  constexpr int kTrunk = kLeft + kBoxWidth + (kPitch - kBoxWidth) / 2;
  FillBox(page, MakeBoxRect(kTrunk, kTrunk + 3, 200, 220 + (kRows - 1) * kRowPitch + 150), kInk);
  for (int row = 0; row < kRows; ++row) {
    const int top = 400 + row * kRowPitch;
    const int bus = top - 150;
    FillBox(page, MakeBoxRect(kLeft + kBoxWidth / 2, kLeft + (kColumns - 1) * kPitch + kBoxWidth / 2 + 3, bus, bus + 3),
            kInk);
    for (int column = 0; column < kColumns; ++column) {
      const int left = kLeft + column * kPitch;
      const int middle = left + kBoxWidth / 2;
      // Each connector ends 16 pixels above its box, so no box touches the ink of the connectors.
      FillBox(page, MakeBoxRect(middle, middle + 3, bus, top - 16), kInk);
      OutlineBox(page, MakeBoxRect(left, left + kBoxWidth, top, top + kBoxHeight), kInk, 3);
      const int team = kColumns * row + column;
      const std::string text = std::string(kTeams[team]) + "\n" + kLeads[(team * 2) % 5] + ", room " +
                               std::to_string(40 + 3 * team) + "\nextension " + std::to_string(2600 + 7 * team);
      const auto drawn = DrawText(page, left + 36, top + 30, text, {.font = "Liberation Serif 11"});
      lines.insert(lines.end(), drawn.begin(), drawn.end());
    }
  }
  const AnalysedPage found = AnalysePage(page);
  EXPECT_THAT(found.cells, testing::IsEmpty());
  auto text = RegionsOfKind(found, LayoutRegionKind::kHorizontalText);
  // Both kinds are pooled so that a line reported once as prose and once as cell text counts as
  // two. A count of zero below means a lost line.
  std::ranges::copy(RegionsOfKind(found, LayoutRegionKind::kCellText), std::back_inserter(text));
  for (const TypesetLine& line : lines) {
    const auto holds = [&](const LayoutRegion& region) { return Overlap(SameSides<BoxRect>(region), line); };
    EXPECT_EQ(std::ranges::count_if(text, holds), 1) << line.text;
  }
}

}  // namespace
}  // namespace qavlexo::test
