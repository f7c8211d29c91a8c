#include <gmock/gmock.h>

#include <array>
#include <string_view>

#include "end_to_end/host.h"
#include "end_to_end/readers.h"
#include "support/commands.h"
#include "support/typeset_table.h"

namespace qavlexo::test {
namespace {

using enum TableRules;

const TableTexts kInvoice = {{"Product", "Quantity", "Price", "Amount"},
                             {"Paper clips", "7", "1.25", "-8.75"},
                             {"Stapler", "1", "12.90", "12.90"},
                             {"Envelopes", "250", "", "37.50"},
                             {"Toner", "4", "1,089.00", "4,356.00"}};

const std::string kHead = "Product\tQuantity\tPrice\tAmount\r\n";
const std::string kBody =
    "Paper clips\t7\t1.25\t-8.75\r\nStapler\t1\t12.90\t12.90\r\nEnvelopes\t250\t\u00A0\t37.50\r\n"
    "Toner\t4\t1,089.00\t4,356.00\r\n";

Picture PageWith(const TableTexts& texts, const TableStyle& style) {
  const int dpi = style.text.dpi;
  Picture page = BlankPicture(8 * dpi, 6 * dpi);
  DrawText(page, dpi / 2, dpi / 2, "These goods were delivered to the office during the spring.", style.text);
  DrawTable(page, 150, 400, texts, style);
  return page;
}

using Tables = Host;

TEST_F(Tables, KeepEveryDigitSignAndCommaInItsCell) {
  const TextStyle at200{.font = "Liberation Sans 10", .dpi = 200};
  const TextStyle at400{.font = "Liberation Sans 10", .dpi = 400};
  const struct {
    const char* name;
    TableStyle style;
    std::string wear;
  } cases[] = {
      {"grid", {{480}}},
      {"200 dpi", {.columnWidths = {480}, .text = at200}},
      {"400 dpi", {.columnWidths = {480}, .text = at400}},
      {"tilted and blurred", {{480}}, "-virtual-pixel white -distort SRT 0.4 -blur 0x0.8"},
      {"shaded head", {{480}, 90, kGrid, 3, 200}},
      {"horizontal rules", {{480}, 70, kAroundHeadAndAtFoot}},
      {"no rules, rows set close", {{420}, 45, kNone}},
  };
  for (const auto& [name, style, wear] : cases) {
    const Picture page = PageWith(kInvoice, style);
    EXPECT_THAT(Read(wear.empty() ? page : Convert(page, wear)), testing::HasSubstr(kHead + kBody)) << name;
  }
}

// A cell that holds only a 1 has nothing to tell it from an l by, so this invoice sells two staplers.
TEST_F(Tables, ADarkHeadIsOneCellOfLightText) {
  TableTexts invoice = kInvoice;
  invoice[2] = {"Stapler", "2", "6.45", "12.90"};
  std::string body = kBody;
  const std::string one = "Stapler\t1\t12.90";
  body.replace(body.find(one), one.size(), "Stapler\t2\t6.45");
  for (const std::string font : {"Liberation Sans 10", "DejaVu Sans 9"}) {
    EXPECT_THAT(Read(PageWith(invoice, {{520}, 90, kGrid, 3, 40, {.font = font}})),
                testing::HasSubstr("Product Quantity Price Amount\r\n" + body));
  }
}

TEST_F(Tables, ALoneDigitIsReadAmongIdeographsToo) {
  const TableStyle style{.columnWidths = {480}, .text = {.font = "Noto Sans CJK SC 10"}};
  EXPECT_THAT(
      Read(PageWith({{"商品", "数量"}, {"报纸", "7"}, {"图书", "3"}}, style), QAVLEXO_LANGUAGE_CHINESE_SIMPLIFIED),
      testing::HasSubstr("报纸\t7\r\n图书\t3"));
}

// The rows, each cell a quoted field followed by a comma, and an empty record after the table.
std::string CsvRecords(const TableTexts& texts) {
  std::string records;
  for (const std::vector<std::string>& row : texts) {
    for (const std::string& cell : row) records += '"' + (cell.empty() ? "\u00A0" : cell) + "\",";
    records += '\n';
  }
  return records + '\n';
}

// A table without rules between two paragraphs, its columns set well apart, is found at every common resolution and
// read where it stands, row by row.
TEST_F(Tables, WithoutRulesAmongParagraphsItIsReadInPlaceRowByRow) {
  const std::string before = "These goods were delivered to the office during the spring.";
  const std::string after = "All prices are given in pounds.";
  for (const int dpi : {200, 300, 400}) {
    const TextStyle text{.font = "Liberation Sans 10", .dpi = dpi};
    Picture page = BlankPicture(8 * dpi, 6 * dpi);
    DrawText(page, dpi / 2, dpi / 2, before, text);
    const BoxRect table =
        DrawTable(page, 150, 400, kInvoice, {.columnWidths = {420}, .rowHeight = 60, .rules = kNone, .text = text});
    DrawText(page, dpi / 2, table.bottom + dpi / 3, after, text);
    EXPECT_EQ(Read(page), "\xEF\xBB\xBF" + before + "\r\n" + kHead + kBody + after + "\r\n") << dpi;
    ASSERT_EQ(Process(page, folder / "read.csv", OptionFor(QAVLEXO_FORMAT_CSV)), QAVLEXO_OK);
    EXPECT_EQ(ReadFile(folder / "read.csv"),
              "\xEF\xBB\xBF\"" + before + "\",\n\n" + CsvRecords(kInvoice) + "\"" + after + "\",\n\n")
        << dpi;
    // Every line and table of an HTML page is placed by its own rule, but the body is read in the order of its tags.
    // Its words are set apart by no-break spaces.
    ASSERT_EQ(Process(page, folder / "read.htm", OptionFor(QAVLEXO_FORMAT_HTML)), QAVLEXO_OK);
    const std::string html = OutputOf("f=" + Quote(folder / "read.htm") + "; " + kHtmlReader);
    const size_t rows = html.find("Toner");
    EXPECT_LT(html.find("delivered"), rows) << dpi << ":\n" << html;
    EXPECT_LT(rows, html.find("pounds")) << dpi << ":\n" << html;
  }
}

// The tail of a Q reaches below the figures that follow it, so that a head of quarters is a word of two heights whose
// figures stand at the lower one; they are read as figures all the same, in the text and in the CSV records.
TEST_F(Tables, AHeadOfQuartersKeepsItsFigures) {
  const TableTexts yields = {{"Yield (t)", "Q2-18", "Q3-17", "Q4-19", "Q1-20"},
                             {"Barley", "4,216", "3,987", "4,502", "4,660"},
                             {"Rye", "1,034", "1,120", "905", "812"}};
  for (const char* font : {"Liberation Serif 10", "DejaVu Sans 10", "Liberation Sans 11"}) {
    for (const int dpi : {200, 300}) {
      const TextStyle text{.font = font, .dpi = dpi};
      const Picture page = PageWith(yields, {.columnWidths = {420, 260}, .rules = kAroundHeadAndAtFoot, .text = text});
      EXPECT_THAT(Read(page), testing::HasSubstr("Yield (t)\tQ2-18\tQ3-17\tQ4-19\tQ1-20\r\n")) << font << dpi;
      ASSERT_EQ(Process(page, folder / "read.csv", OptionFor(QAVLEXO_FORMAT_CSV)), QAVLEXO_OK);
      EXPECT_THAT(ReadFile(folder / "read.csv"),
                  testing::HasSubstr("\"Yield (t)\",\"Q2-18\",\"Q3-17\",\"Q4-19\",\"Q1-20\",\n"))
          << font << dpi;
    }
  }
}

// Cells of two letters whose bars reach out over the blank inside them, or end in serifs beside their stems; in a
// line hardly wider than twice its height, a full row runs across both letters. The letters keep their bars.
TEST_F(Tables, TwoLetterCodesKeepTheirBars) {
  const struct {
    const char* font;
    TableTexts codes;
  } cases[] = {
      {"Liberation Sans Bold 9", {{"Lot", "Grade", "Mark"}, {"North", "EE", "77"}, {"South", "LL", "ZE"}}},
      {"Liberation Serif 10", {{"Lot", "Grade", "Mark"}, {"North", "TE", "FT"}, {"South", "EE", "T7"}}},
  };
  for (const auto& [font, codes] : cases) {
    const Picture page = PageWith(codes, {.columnWidths = {420, 260}, .text = {.font = font}});
    std::string rows;
    for (const std::vector<std::string>& row : codes) rows += row[0] + '\t' + row[1] + '\t' + row[2] + "\r\n";
    EXPECT_THAT(Read(page), testing::HasSubstr(rows)) << font;
  }
}

// Set as an office suite sets a table without borders between two paragraphs, with its rows as far apart as the lines
// of two paragraphs, each cell is a block of its own; the cells that stand in line make the columns of the table.
TEST_F(Tables, WithoutBordersAndSetLooselyItIsFoundAndReadInPlace) {
  const TextStyle prose{.width = 2100};
  const std::string before =
      "These goods were delivered to the office during the spring, and the figures below were "
      "checked by the clerk before the order was paid.";
  const std::string after = "All prices are given in pounds. The envelopes were a gift from a supplier.";
  constexpr std::array kColumns{236, 730, 1140, 1548};
  for (const int rowPitch : {80, 110}) {
    Picture page = BlankPicture(2480, 1200);
    DrawText(page, 236, 120, before, prose);
    int y = 310;
    for (const std::vector<std::string>& row : kInvoice) {
      for (size_t column = 0; column < row.size(); ++column) {
        if (!row[column].empty()) DrawText(page, kColumns[column], y, row[column]);
      }
      y += rowPitch;
    }
    DrawText(page, 236, y, after, prose);
    EXPECT_THAT(Read(page), testing::EndsWith("paid.\r\n" + kHead + kBody + after + "\r\n")) << rowPitch;
  }
}

// A list in sections: a rule close under the head, then a rule after every section and none between the rows. The rule
// under the head lies as close under its text as an underline, but it is the first rule of the table.
struct SectionedList {
  std::vector<std::string> head;
  std::vector<std::pair<std::string, TableTexts>> sections;
};

const SectionedList kStores = {{"Part (bin)", "Checked", "Price"},
                               {{"North store",
                                 {{"Hinge, brass (H-12)", "02/11/2021", "$4.15"},
                                  {"Latch, steel (L-07)", "09/03/2022", "$2.60"},
                                  {"Castor wheel (C-33)", "17/08/2020", "$11.90"}}},
                                {"South store",
                                 {{"Drawer runner (R-48)", "05/12/2021", "$7.25"},
                                  {"Shelf peg (P-02)", "23/01/2023", "$0.35"},
                                  {"Wedge stop (W-19)", "30/06/2022", "$3.80"},
                                  {"Cabinet lock (K-91)", "14/04/2021", "$18.40"}}}}};

// Lengths in pixels at 300 dpi. Returns the rows as the text output gives them.
std::string DrawSectionedList(Picture& page, const SectionedList& list, const TextStyle& text, int y) {
  const auto at = [&](int length) { return length * text.dpi / 300; };
  constexpr std::array kColumns{300, 1100, 1700};
  const auto drawRow = [&](const std::vector<std::string>& row, int indent) {
    for (size_t column = 0; column < row.size(); ++column)
      DrawText(page, at(kColumns[column] + (column == 0 ? indent : 0)), at(y), row[column], text);
  };
  const auto rule = [&](int thickness) {
    FillBox(page, MakeBoxRect(at(280), at(2000), at(y), at(y + thickness)), kInk);
  };
  const auto joined = [](const std::vector<std::string>& row) {
    std::string line;
    for (const std::string& cell : row) line += (line.empty() ? "" : "\t") + cell;
    return line + "\r\n";
  };
  std::string rows = joined(list.head);
  drawRow(list.head, 0);
  y += 52;
  rule(4);
  y += 60;
  for (const auto& [name, items] : list.sections) {
    drawRow({name}, 0);
    rows += name + "\t\u00A0\t\u00A0\r\n";
    y += 65;
    for (const std::vector<std::string>& item : items) {
      drawRow(item, 30);
      rows += joined(item);
      y += 50;
    }
    y += 20;
    rule(2);
    y += 60;
  }
  return rows;
}

// Every row of `rows` is a line of `text` with the same cells, though a letter may be misread here and there.
void ExpectRowsRead(const std::string& text, const std::string& rows) {
  std::vector<std::string> lines;
  for (size_t start = 0, end; start < text.size(); start = end + 2) {
    end = std::min(text.find("\r\n", start), text.size());
    lines.push_back(text.substr(start, end - start));
  }
  for (size_t start = 0, end; start < rows.size(); start = end + 2) {
    end = rows.find("\r\n", start);
    const std::string row = rows.substr(start, end - start);
    const auto isRow = [&](const std::string& line) {
      return std::ranges::count(line, '\t') == std::ranges::count(row, '\t') && TextAccuracy(row, line) >= 85;
    };
    EXPECT_THAT(lines, testing::Contains(testing::Truly(isRow))) << row << " in\n" << text;
  }
}

// Figures of thousands in rows set close, without rules: the tail of a comma hangs below its cell into the space
// above the next one, and yet the cells of each column stand in line with nothing between them, and each row is read
// across.
TEST_F(Tables, CommasHangingBetweenTheRowsOfFiguresKeepTheirColumns) {
  const TableTexts results = {{"Result", "2021", "2022", "2023"},
                              {"Turnover", "836.1", "350.3", "1,281.0"},
                              {"Cost of goods", "102.7", "2,109.1", "1,537.4"},
                              {"Gross margin", "1,644.4", "8.0", "2,430.4"},
                              {"Staff costs", "917.1", "1,824.6", "335.4"},
                              {"Premises", "1,575.3", "306.2", "155.1"},
                              {"Interest", "162.6", "614.8", "763.9"}};
  std::string rows;
  for (const std::vector<std::string>& row : results)
    rows += row[0] + "\t" + row[1] + "\t" + row[2] + "\t" + row[3] + "\r\n";
  for (const TextStyle& text :
       {TextStyle{.font = "Liberation Sans 9"}, TextStyle{.font = "Liberation Sans 7", .dpi = 200},
        TextStyle{.font = "DejaVu Sans Condensed 10", .dpi = 150}, TextStyle{.font = "DejaVu Serif 8", .dpi = 200}}) {
    for (const int rowHeight : {46, 62}) {
      Picture page = BlankPicture(8 * text.dpi, 5 * text.dpi);
      DrawText(page, text.dpi / 2, text.dpi / 2, "The accounts of the year were approved without change.", text);
      const BoxRect table = DrawTable(
          page, 150, 300, results, {.columnWidths = {420, 300}, .rowHeight = rowHeight, .rules = kNone, .text = text});
      DrawText(page, text.dpi / 2, table.bottom + text.dpi / 3, "The figures are given in thousands.", text);
      SCOPED_TRACE(testing::Message() << text.font << " at " << text.dpi << " dpi, rows " << rowHeight << " apart");
      ExpectRowsRead(Read(page), rows);
    }
  }
}

// Columns of prose of one leading, or of an index, stand in rows side by side, though the first starts lower than the
// others, under a picture or a head: they are no table, and each is read whole before the next.
TEST_F(Tables, ColumnsOfProseOrOfAnIndexStartingLowerThanTheOthersAreReadOneAfterTheOther) {
  const std::array<std::string, 3> prose = {
      "Her sister kept the orchard through the winter and sold the apples at the market in the village square, "
      "where the weaver and the tailor had their stalls beside the fountain. She wrote down every sale in a small "
      "green book and read the figures aloud to the neighbours each evening. In the spring she planted pears along "
      "the wall, and the cousins from the coast came to help her prune the old trees and to mend the fence where "
      "the goats had broken through, and on the last day of the fair she sold the cider.",
      "The ferry left the harbour before the fog came down, and the baker on the quay counted the crates twice "
      "because the miller had sent fewer sacks than he promised in his letter of the week before. Nobody on the "
      "boat could say when the bridge over the river would open again after the flood of the spring. The carter "
      "waited at the inn with his horses until noon, then took the long road round by the mill and reached the "
      "town after dark, too late for the fair.",
      "A teacher from the valley walked across the meadow every morning with a lantern, carried the letters for "
      "the farms on the hill, and mended the gate of the school when the wind broke it. The pupils planted a row "
      "of willows along the path and watered them until the summer came, and the snow came early that year."};
  const std::array<std::string, 3> index = {
      "apples, 12, 48\nbaker, 7\nbridge, 33, 91\ncrates, 5\nfarms, 60, 72\nferry, 2, 18\nfog, 41\nfountain, 83\n"
      "gate, 29\nharbour, 1, 9\nlantern, 55\nletters, 14, 37\nmarket, 66\nmeadow, 20",
      "miller, 8, 44\norchard, 27\npath, 95\npupils, 71, 88\nquay, 3\nriver, 50, 63\nsacks, 11\nschool, 76\n"
      "sister, 24\nspring, 39, 58\nstalls, 81\nsummer, 99\ntailor, 46\nteacher, 17",
      "valley, 31, 64\nvillage, 52\nwalked, 6\nwater, 47\nweaver, 85\nweek, 13\nwillows, 93\nwind, 23, 77\n"
      "winter, 15, 40\nwool, 57\nyard, 36\nyellow, 69"};
  struct Layout {
    TextStyle text;
    const std::array<std::string, 3>& columns;
    double columnInches, gutterEms;
    int firstEmsLower;
  };
  for (const Layout& layout : {
           Layout{{.font = "DejaVu Sans 9", .dpi = 150}, prose, 2.3, 1, 3},
           Layout{{.font = "Liberation Serif 10", .dpi = 200}, prose, 1.9, 1.5, 4},
           Layout{{.font = "DejaVu Serif 9", .dpi = 150}, index, 2.3, 0, 4},
           Layout{{.font = "Liberation Serif 9", .dpi = 200}, index, 2.3, 0, 4},
       }) {
    const int dpi = layout.text.dpi;
    const int em = dpi * std::stoi(layout.text.font.substr(layout.text.font.rfind(' '))) / 72;
    const int width = int(layout.columnInches * dpi);
    TextStyle text = layout.text;
    text.width = width - int(layout.gutterEms * em);
    Picture page = BlankPicture(8 * dpi, 11 * dpi);
    std::string truth;
    for (size_t column = 0; column < layout.columns.size(); ++column) {
      const int y = dpi + (column == 0 ? layout.firstEmsLower * em : 0);
      DrawText(page, 3 * dpi / 4 + int(column) * width, y, layout.columns[column], text);
      truth += layout.columns[column] + "\n";
    }
    const std::string read = Read(page);
    SCOPED_TRACE(testing::Message() << text.font << " at " << dpi << " dpi");
    EXPECT_EQ(read.find('\t'), std::string::npos) << read;
    EXPECT_GE(TextAccuracy(truth, read), 90) << read;
  }
}

// A price list typed as a typewriter sets it, its columns spaced out, a blank line between its rows and prose above
// and below: its names are wider than any column of a table, so only its two columns of figures are narrow enough to
// count, and yet each row is read across, each figure whole.
TEST_F(Tables, ATypedPriceListIsReadRowByRow) {
  const TableTexts items = {{"Item", "Unit", "Price"},       {"brass screws", "gross", "3,412.5"},
                            {"lamp wick", "yard", "18.40"},  {"wool blankets", "each", "1,905.2"},
                            {"tin plate", "cwt", "62.75"},   {"linseed oil", "gallon", "7,330.8"},
                            {"candles", "doz", "44.10"},     {"sash cord", "hank", "2,061.9"},
                            {"glass panes", "each", "95.35"}};
  std::string rows;
  for (const std::vector<std::string>& item : items) rows += item[0] + "\t" + item[1] + "\t" + item[2] + "\r\n";
  // Thin type, blurred and thresholded as a worn ribbon and an office scanner leave it.
  const struct {
    TextStyle text;
    std::string wear;
  } cases[] = {{{.font = "Liberation Mono 11"}},
               {{.font = "DejaVu Sans Mono 10", .dpi = 200}},
               {{.font = "FreeMono 12", .dpi = 240}},
               {{.font = "Tlwg Typewriter 10", .dpi = 240}, "-blur 0x0.8 -threshold 58%"},
               {{.font = "Tlwg Typewriter 11"}, "-blur 0x0.8 -threshold 58%"}};
  for (const auto& [text, wear] : cases) {
    const int dpi = text.dpi;
    Picture page = BlankPicture(827 * dpi / 100 / 4 * 4, 1169 * dpi / 100 / 4 * 4);
    DrawText(page, dpi / 2, dpi / 2, "The stores sent the following list of prices with their letter of the third.",
             text);
    int y = dpi;
    for (const std::vector<std::string>& item : items) {
      const auto pad = [](const std::string& cell, size_t width) {
        return std::string(width - cell.size(), ' ') + cell;
      };
      DrawText(page, dpi / 2, y,
               item[0] + std::string(16 - item[0].size(), ' ') + pad(item[1], 6) + "    " + pad(item[2], 7), text);
      y += 2 * dpi * 11 / 72;
    }
    DrawText(page, dpi / 2, y + dpi / 4, "The prices hold until the end of the year.", text);
    SCOPED_TRACE(testing::Message() << text.font << " at " << dpi << " dpi " << wear);
    ExpectRowsRead(Read(wear.empty() ? page : Convert(page, wear)), rows);
  }
}

// An index typed in two columns, each name's page numbers set flush right: the two columns of numbers stand in rows
// beside the names of the first column as the figures of a price list do, but the names of the second column stand
// between them. It is no table: no name is cut into cells, and none is read across.
TEST_F(Tables, ATypedIndexOfTwoColumnsIsNoTable) {
  const std::array<std::string_view, 6> kinds = {"bolt heads", "cord reels", "lamp chains",
                                                 "nail boxes", "rope coils", "tile racks"};
  const std::array<std::string_view, 10> stuffs = {"brass", "cedar", "copper", "hemp",  "iron",
                                                   "jute",  "lead",  "oak",    "slate", "tin"};
  std::vector<std::string> names;
  for (const std::string_view stuff : stuffs) {
    for (const std::string_view kind : kinds) names.push_back(std::string(stuff) + " " + std::string(kind));
  }
  const int half = int(names.size()) / 2;
  for (const TextStyle& text : {TextStyle{.font = "Liberation Mono 10", .lineSpacing = 1},
                                TextStyle{.font = "FreeMono 12", .dpi = 240, .lineSpacing = 1},
                                TextStyle{.font = "Tlwg Typewriter 10", .lineSpacing = 1}}) {
    const int dpi = text.dpi;
    Picture page = BlankPicture(827 * dpi / 100 / 4 * 4, 1169 * dpi / 100 / 4 * 4);
    for (int column = 0; column < 2; ++column) {
      std::string entries, numbers;
      for (int at = column * half; at < (column + 1) * half; ++at) {
        const std::string number = std::to_string(7 + 37 * at % 311);
        entries += names[at] + "\n";
        numbers += std::string(3 - number.size(), ' ') + number + "\n";
      }
      const int x = dpi / 2 + column * 3 * dpi;
      DrawText(page, x, dpi / 2, entries, text);
      DrawText(page, x + 7 * dpi / 3, dpi / 2, numbers, text);
    }
    const std::string read = Read(page);
    SCOPED_TRACE(testing::Message() << text.font << " at " << dpi << " dpi");
    EXPECT_EQ(read.find('\t'), std::string::npos) << read;
    for (const std::string& name : names) EXPECT_THAT(read, testing::HasSubstr(name)) << read;
  }
}

TEST_F(Tables, ASectionUnderTheRuleOfTheHeadIsReadRowByRow) {
  for (const TextStyle& text : {TextStyle{.font = "Liberation Sans 9"}, TextStyle{.font = "DejaVu Serif 8", .dpi = 240},
                                TextStyle{.font = "Liberation Sans Narrow 10", .dpi = 400}}) {
    Picture page = BlankPicture(2480 * text.dpi / 300 / 4 * 4, 1400 * text.dpi / 300 / 4 * 4);
    DrawText(page, text.dpi / 2, text.dpi / 3, "Stock of small fittings, as counted at the end of the quarter.", text);
    const std::string rows = DrawSectionedList(page, kStores, text, 250);
    ExpectRowsRead(Read(page), rows);
  }
}

// The dots and dashes of a rule are no letters, and the rules that they draw make a table of the grid.
TEST_F(Tables, ADottedOrDashedGridIsReadRowByRow) {
  for (const int dash : {3, 6}) {
    for (const TextStyle& text :
         {TextStyle{.font = "Liberation Sans 10"}, TextStyle{.font = "DejaVu Serif 9", .dpi = 200},
          TextStyle{.font = "Liberation Sans Narrow 11", .dpi = 400}}) {
      const TableStyle style{.columnWidths = {480}, .ruleThickness = 3, .text = text, .dash = dash};
      const std::string read = Read(PageWith(kInvoice, style));
      ExpectRowsRead(read, kHead + kBody);
      EXPECT_EQ(read.find("ii"), std::string::npos) << read;
    }
  }
}

// A table of figures in sections, without vertical rules: the head of each section stands between two rules, and
// every row is a label and four figures set flush right. Lengths in pixels at 300 dpi; `pitch` is the distance of the
// rows, and `clearance` that of each rule from the ink of the head beside it.
struct FiguresStyle {
  TextStyle text;
  int pitch;
  int clearance;
  std::array<const char*, 4> heads = {"2021", "2022", "2023", "2024"};
  bool rulesTouchHeads = false;  // rather than the highest and lowest ink of any letter
};

std::string DrawFiguresTable(Picture& page, const FiguresStyle& style, int y) {
  const std::vector<std::pair<std::string, std::vector<std::vector<std::string>>>> sections = {
      {"Harvest (tonnes)",
       {{"Barley, spring sown", "412", "388", "(27)", "401"},
        {"Oats", "96", "104", "117", "1,208"},
        {"Field beans", "(13)", "22", "31", "40"},
        {"Oilseed rape, winter", "2,640", "2,511", "2,702", "2,688"}}},
      {"Livestock (head)",
       {{"Ewes put to the ram", "1,150", "1,176", "1,203", "1,190"},
        {"Suckler cows", "84", "88", "(5)", "91"},
        {"Pigs sold", "3,320", "3,107", "2,954", "3,012"}}}};
  const auto at = [&](int length) { return length * style.text.dpi / 300; };
  constexpr std::array kRights{1150, 1400, 1650, 1900};
  std::string rows;
  const auto drawRow = [&](const std::vector<std::string>& row) {
    std::string line = row[0];
    DrawText(page, at(300), at(y), row[0], style.text);
    for (size_t column = 1; column < row.size(); ++column) {
      Picture trial = BlankPicture(1, 1);
      const int width = DrawText(trial, 0, 0, row[column], style.text).front().right;
      DrawText(page, at(kRights[column - 1]) - width, at(y), row[column], style.text);
      line += "\t" + row[column];
    }
    rows += line + "\r\n";
  };
  Picture trial = BlankPicture(1, 1);
  const TypesetLine sample = DrawText(trial, 0, 0, "Hg", style.text).front();
  TypesetLine headSample = DrawText(trial, 0, 0, style.heads[0], style.text).front();
  static_cast<BoxRect&>(headSample) = headSample.chars.front();
  const auto rule = [&](int row) { FillBox(page, MakeBoxRect(at(290), at(1910), row, row + at(3)), kInk); };
  // The rules take room of their own between the rows.
  const int ruleRoom = 2 * style.clearance + 6;
  for (const auto& [head, items] : sections) {
    y += ruleRoom;
    const TypesetLine& heads = style.rulesTouchHeads ? headSample : sample;
    rule(at(y) + heads.top - at(style.clearance) - at(3));
    drawRow({head, style.heads[0], style.heads[1], style.heads[2], style.heads[3]});
    rule(at(y) + heads.bottom + at(style.clearance));
    y += style.pitch + ruleRoom;
    for (const std::vector<std::string>& item : items) {
      drawRow(item);
      y += style.pitch;
    }
  }
  rule(at(y - style.pitch) + sample.bottom + at(12));
  return rows;
}

// Rows set so close that the tails of one touch the next, and rules that touch the letters of the heads beside them,
// take no row of the table apart and lose none.
TEST_F(Tables, FiguresInCloseRowsBetweenTouchingRulesAreReadRowByRow) {
  const struct {
    const char* name;
    FiguresStyle style;
  } cases[] = {
      {"rows apart, rules touching", {{.font = "Liberation Sans 9"}, 60, 2}},
      {"rows touching, rules apart", {{.font = "Liberation Sans 9"}, 36, 12}},
      {"rows touching, at 240 dpi", {{.font = "DejaVu Sans 8", .dpi = 240}, 34, 8}},
      {"rows touching, in a serif at 400 dpi", {{.font = "Liberation Serif 9", .dpi = 400}, 36, 8}},
  };
  for (const auto& [name, style] : cases) {
    Picture page = BlankPicture(2480 * style.text.dpi / 300 / 4 * 4, 1100 * style.text.dpi / 300 / 4 * 4);
    DrawText(page, style.text.dpi / 2, style.text.dpi / 3, "Farm returns for the last four years.", style.text);
    const std::string rows = DrawFiguresTable(page, style, 260);
    SCOPED_TRACE(name);
    ExpectRowsRead(Read(page), rows);
  }
}

// A table set tight, whose rules touch the tops and the feet of the letters of the heads between them; each head of a
// column of figures is two letters, in a cell hardly wider than twice their height. Each head is read.
TEST_F(Tables, ShortHeadsTouchingTheirRulesAreRead) {
  for (const TextStyle& text :
       {TextStyle{.font = "Liberation Sans Bold 9"}, TextStyle{.font = "DejaVu Sans 8", .dpi = 240},
        TextStyle{.font = "Liberation Serif 10", .dpi = 200}}) {
    // A reduced copy of the page joins pairs of rows: a rule shares one with the letters, or not.
    for (const int y : {260, 261}) {
      const FiguresStyle style{text, 40, 0, {"DE", "DK", "NL", "BE"}, true};
      Picture page = BlankPicture(2480 * text.dpi / 300 / 4 * 4, 1100 * text.dpi / 300 / 4 * 4);
      DrawText(page, text.dpi / 2, text.dpi / 3, "Farm returns of four countries.", text);
      const std::string rows = DrawFiguresTable(page, style, y);
      SCOPED_TRACE(testing::Message() << text.font << " at row " << y);
      const std::string read = Read(page);
      EXPECT_THAT(read, testing::HasSubstr("\tDE\tDK\tNL\tBE\r\n")) << read;
      ExpectRowsRead(read, rows);
    }
  }
}

// A table of figures without rules, whose labels are far wider than its columns of figures: each label is read with
// the figures of its row.
TEST_F(Tables, WideLabelsWithoutRulesAreReadWithTheirFigures) {
  const TableTexts accounts = {{"Cash flows of the year", "2022", "2023", "2024"},
                               {"Received from customers for goods", "8,412", "9,036", "9,877"},
                               {"Paid to suppliers and to the staff", "(6,120)", "(6,544)", "(7,013)"},
                               {"Interest received on deposits", "14", "22", "31"},
                               {"Bought machines and vehicles", "(730)", "(415)", "(902)"},
                               {"Proceeds of the old warehouse", "0", "1,150", "0"},
                               {"Repaid to the bank under the loan", "(400)", "(400)", "(400)"},
                               {"Net change in cash held", "1,176", "2,849", "1,593"}};
  for (const TextStyle& text : {TextStyle{.font = "Liberation Sans 9"}, TextStyle{.font = "DejaVu Serif 8", .dpi = 200},
                                TextStyle{.font = "Liberation Sans Narrow 10", .dpi = 400}}) {
    Picture page = BlankPicture(8 * text.dpi, 7 * text.dpi);
    const TextStyle prose{.font = text.font, .dpi = text.dpi, .width = 7 * text.dpi};
    DrawText(page, text.dpi / 2, text.dpi / 2,
             "The cooperative kept its accounts in the same form for three years, so that the members could "
             "compare them at the yearly meeting without help from the auditor.",
             prose);
    const BoxRect table = DrawTable(page, 150, 700, accounts,
                                    {.columnWidths = {1100, 330}, .rowHeight = 62, .rules = kNone, .text = text});
    DrawText(page, text.dpi / 2, table.bottom + text.dpi / 3,
             "The figures in brackets were paid out. The warehouse was sold to the town in the spring.", prose);
    std::string rows;
    for (const std::vector<std::string>& row : accounts) {
      rows += row[0] + "\t" + row[1] + "\t" + row[2] + "\t" + row[3] + "\r\n";
    }
    SCOPED_TRACE(text.font);
    ExpectRowsRead(Read(page), rows);
  }
}

// A column framed by a heavy outline, as a report marks the quarter it is about, keeps its figures, each in its row.
TEST_F(Tables, AColumnFramedByAHeavyOutlineKeepsItsText) {
  const TableTexts results = {
      {"Results", "Last year", "This year", "Plan"},      {"Orders taken", "2,317.4", "2,486.9", "2,450.0"},
      {"Goods shipped", "2,296.1", "2,471.3", "2,430.5"}, {"Returns", "(21.6)", "(15.2)", "(18.0)"},
      {"Freight paid", "64.8", "70.5", "69.0"},           {"Margin kept", "412.3", "455.7", "440.2"}};
  std::string rows;
  for (const std::vector<std::string>& row : results) {
    rows += row[0] + "\t" + row[1] + "\t" + row[2] + "\t" + row[3] + "\r\n";
  }
  for (const TextStyle& text :
       {TextStyle{.font = "Liberation Serif 10"}, TextStyle{.font = "DejaVu Sans 8", .dpi = 200},
        TextStyle{.font = "Liberation Sans 9", .dpi = 400}}) {
    for (const TableRules rules : {kNone, kAroundHeadAndAtFoot}) {
      const TableStyle style{.columnWidths = {700, 380}, .rowHeight = 70, .rules = rules, .text = text};
      Picture page = PageWith(results, style);
      const auto at = [&](int length) { return length * text.dpi / 300; };
      OutlineBox(page, MakeBoxRect(at(150 + 700 + 380), at(150 + 700 + 2 * 380), at(400 - 10), at(400 + 6 * 70 + 10)),
                 kInk, at(12));
      SCOPED_TRACE(testing::Message() << text.font << (rules == kNone ? " without rules" : " with rules"));
      ExpectRowsRead(Read(page), rows);
    }
  }
}

// Two framed pages of a transcript side by side, with numbered lines that stand level with each other, are no table of
// rows: each page is read whole.
TEST_F(Tables, FramedColumnsOfProseWhoseLinesStandLevelAreReadOneAfterTheOther) {
  const std::string left =
      "The keeper said that the lamps were trimmed at each change of tide and that the oil ran short every winter, so "
      "the tower went dark twice and the boats kept away for the season.";
  const std::string right =
      "Asked about the log, she answered that it was kept by the boy and read by the inspector, and that nobody on "
      "the rock had made a copy of it before the storm of the last winter.";
  Picture page = BlankPicture(2480, 1400);
  const TextStyle text{.font = "Liberation Serif 11", .width = 920, .lineSpacing = 1.6};
  OutlineBox(page, MakeBoxRect(100, 2380, 150, 1200), kInk, 4);
  FillBox(page, MakeBoxRect(1238, 1242, 150, 1200), kInk);
  FillBox(page, MakeBoxRect(100, 2380, 250, 254), kInk);
  DrawText(page, 600, 175, "Page 41", text);
  DrawText(page, 1760, 175, "Page 42", text);
  std::string numbers;
  for (int line = 1; line <= 5; ++line) numbers += std::to_string(line) + "\n";
  for (const int x : {130, 1290}) DrawText(page, x, 290, numbers, text);
  DrawText(page, 260, 290, left, text);
  DrawText(page, 1420, 290, right, text);
  const std::string read = Read(page);
  const size_t leftEnd = read.find("season");
  const size_t rightStart = read.find("Asked");
  ASSERT_NE(leftEnd, std::string::npos) << read;
  ASSERT_NE(rightStart, std::string::npos) << read;
  EXPECT_LT(leftEnd, rightStart) << read;
}

// The labels of the rows stand left of the grid that holds the figures, outside its rules: each is read with the
// figures of its row.
TEST_F(Tables, LabelsOutsideTheRulesOfTheFiguresAreReadWithTheirRows) {
  const TableTexts figures = {{"Spring", "Summer", "Autumn"},
                              {"1,207", "1,365", "1,198"},
                              {"842", "911", "876"},
                              {"(35)", "(41)", "(29)"},
                              {"2,014", "2,235", "2,045"}};
  const std::vector<std::string> labels = {"Season", "Tickets sold at the gate", "Tickets sold by post",
                                           "Tickets given back", "Tickets in all"};
  for (const TextStyle& text : {TextStyle{.font = "Liberation Sans 9"}, TextStyle{.font = "DejaVu Serif 8", .dpi = 200},
                                TextStyle{.font = "Liberation Serif 10", .dpi = 400}}) {
    const TableStyle style{.columnWidths = {330}, .rowHeight = 70, .text = text};
    Picture page = BlankPicture(8 * text.dpi, 5 * text.dpi);
    DrawText(page, text.dpi / 2, text.dpi / 2, "Visitors to the gardens in the last year.", text);
    DrawTable(page, 1000, 400, figures, style);
    std::string rows;
    for (size_t row = 0; row < labels.size(); ++row) {
      const auto at = [&](int length) { return length * text.dpi / 300; };
      DrawText(page, at(150), at(400 + 70 * int(row) + 18), labels[row], text);
      rows += labels[row] + "\t" + figures[row][0] + "\t" + figures[row][1] + "\t" + figures[row][2] + "\r\n";
    }
    SCOPED_TRACE(text.font);
    ExpectRowsRead(Read(page), rows);
  }
}

// The dotted grid behind a chart is no table: its cells hold the curve and no letter, and the labels around it are
// read as lines of text.
TEST_F(Tables, TheDottedGridOfAChartIsNoTable) {
  const TableTexts empty(5, std::vector<std::string>(6, ""));
  for (const int dash : {6, 14}) {
    for (const TextStyle& text :
         {TextStyle{.font = "Liberation Sans 10"}, TextStyle{.font = "DejaVu Serif 9", .dpi = 200},
          TextStyle{.font = "Liberation Serif 11", .dpi = 150}}) {
      const auto at = [&](int length) { return length * text.dpi / 300; };
      const TableStyle style{.columnWidths = {260}, .rowHeight = 200, .ruleThickness = 2, .text = text, .dash = dash};
      Picture page = BlankPicture(8 * text.dpi, 8 * text.dpi);
      DrawText(page, text.dpi / 2, text.dpi / 2, "Rainfall over the hills, by the month in which it was measured.",
               text);
      const BoxRect grid = DrawTable(page, at(300), at(500), empty, style);
      // A zigzag across the upper half of the grid, in one piece.
      const int period = at(400);
      const int swing = (grid.bottom - grid.top) / 4;
      for (int x = grid.left; x < grid.right; ++x) {
        const int phase = (x - grid.left) % period;
        const int y = grid.top + swing / 2 + swing * std::min(phase, period - phase) * 2 / period;
        FillBox(page, {int16_t(x), int16_t(x + 1), int16_t(y), int16_t(y + at(5))}, kInk);
      }
      DrawText(page, at(300), grid.bottom + at(40), "Spring came early and summer was dry.", text);
      SCOPED_TRACE(text.font + " dashes of " + std::to_string(dash));
      const std::string read = Read(page);
      EXPECT_EQ(read.find('\t'), std::string::npos) << read;
      EXPECT_THAT(read, testing::HasSubstr("summer was dry")) << read;
    }
  }
}

// Figures in a box, or in two boxes side by side, whose rules part the sections but neither the rows nor the columns,
// with the labels of the rows outside at the left, the head of each section among them, and the head of the columns
// above the top rule. Each label is read with all the figures of its row, and the head of the columns is kept.
TEST_F(Tables, SectionsOfBoxesWithTheirLabelsOutsideAreReadRowByRow) {
  const std::vector<std::vector<std::string>> sections = {
      {"Orchards", "Apples picked", "412", "398", "455", "470", "Pears picked", "127", "141", "133", "152"},
      {"Dairy", "Milk in litres", "8,210", "7,964", "8,505", "8,630", "Cheese in kilos", "655", "702", "688", "731",
       "Butter in kilos", "231", "219", "247", "240"}};
  constexpr int kFigures = 4;
  for (const bool twoBoxes : {false, true}) {
    for (const TextStyle& text :
         {TextStyle{.font = "Liberation Serif 10"}, TextStyle{.font = "DejaVu Sans 8", .dpi = 200},
          TextStyle{.font = "Liberation Sans 9", .dpi = 250}}) {
      const auto at = [&](int length) { return length * text.dpi / 300; };
      const std::vector<std::array<int, 2>> boxes =
          twoBoxes ? std::vector<std::array<int, 2>>{{at(900), at(1588)}, {at(1612), at(2300)}}
                   : std::vector<std::array<int, 2>>{{at(900), at(2300)}};
      const auto figureX = [&](int column) { return at(1000 + 300 * column + (column >= 2 ? 120 : 0)); };
      Picture page = BlankPicture(8 * text.dpi, 6 * text.dpi);
      const auto ruleAcross = [&](int y) {
        for (const auto& [left, right] : boxes) FillBox(page, MakeBoxRect(left, right, y, y + at(4)), kInk);
      };
      DrawText(page, at(150), at(150), "What the farm brought in over four seasons.", text);
      DrawText(page, at(150), at(340), "Produce", text);
      for (int column = 0; column < kFigures; ++column)
        DrawText(page, figureX(column), at(340), "Year " + std::to_string(column + 1), text);
      std::string rows;
      int y = at(420);
      ruleAcross(y);
      for (const std::vector<std::string>& section : sections) {
        y += at(25);
        DrawText(page, at(150), y, section[0], text);
        y += at(60);
        for (size_t row = 1; row + kFigures < section.size(); row += kFigures + 1) {
          DrawText(page, at(150), y, section[row], text);
          rows += section[row];
          for (int column = 0; column < kFigures; ++column) {
            DrawText(page, figureX(column), y, section[row + 1 + column], text);
            rows += "\t" + section[row + 1 + column];
          }
          rows += "\r\n";
          y += at(60);
        }
        ruleAcross(y);
      }
      for (const auto& [left, right] : boxes)
        OutlineBox(page, MakeBoxRect(left, right, at(420), y + at(4)), kInk, at(4));
      SCOPED_TRACE(text.font + (twoBoxes ? " in two boxes" : " in one box"));
      const std::string read = Read(page);
      ExpectRowsRead(read, rows);
      for (const char* head : {"Produce", "Year 2", "Year 4"}) EXPECT_THAT(read, testing::HasSubstr(head));
    }
  }
}

}  // namespace
}  // namespace qavlexo::test
