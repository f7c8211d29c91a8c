#include <gmock/gmock.h>

#include <cctype>

#include "end_to_end/host.h"
#include "end_to_end/readers.h"
#include "support/commands.h"

namespace qavlexo::test {
namespace {

constexpr const char* kColumnNames[] = {"Amber", "Birch", "Cedar"};
constexpr const char* kParagraphNames[] = {"opens", "follows", "closes"};
constexpr const char* kFiller[] = {
    "the ferry left the quay at seven and crossed the bay while gulls followed its wake towards the islands.",
    "on the far shore a market opened early, and traders carried baskets of bread and fish up the hill.",
    "by noon the wind had turned, so the captain waited for the tide before taking passengers home again.",
};
constexpr const char* kHeading = "Harbour Notes for the Spring Season";
constexpr const char* kCaption =
    "Figure 1. The harbour at dawn, with the ferries of the northern route waiting at the quay for their passengers.";

// Unless staggered, every paragraph of a column holds the same number of words, so that its breaks line up with those
// of the next; staggered, the paragraphs of neighbouring columns differ in length.
std::string ColumnMarkup(int column, bool staggered) {
  std::string markup;
  for (int paragraph = 0; paragraph < 3; ++paragraph) {
    if (paragraph > 0) markup += "\n\n";
    markup += std::string(kColumnNames[column]) + ' ' + kParagraphNames[paragraph] + ": ";
    const int sentences = staggered ? 2 + (column + paragraph) % 3 : 3;
    for (int sentence = 0; sentence < sentences; ++sentence) {
      markup += kFiller[(paragraph + sentence) % 3] + std::string(" ");
    }
  }
  return markup;
}

// An A4 page: a heading across the columns, the columns, and a caption across them below.
Picture ColumnsPage(int columns, int dpi, bool staggered) {
  Picture page = BlankPicture(827 * dpi / 100 / 4 * 4, 1169 * dpi / 100 / 4 * 4);
  const int margin = dpi;
  const int gutter = dpi / 3;
  const int columnWidth = (page.width - 2 * margin - (columns - 1) * gutter) / columns;
  DrawText(page, margin, margin, "<b>" + std::string(kHeading) + "</b>", {.font = "Liberation Serif 18", .dpi = dpi});
  int bottom = 0;
  for (int column = 0; column < columns; ++column) {
    const TextStyle style{.font = "Liberation Serif 11", .dpi = dpi, .width = columnWidth};
    const auto lines = DrawText(page, margin + column * (columnWidth + gutter), margin + dpi / 2,
                                ColumnMarkup(column, staggered), style);
    bottom = std::max(bottom, int(lines.back().bottom));
  }
  DrawText(page, margin, bottom + dpi / 3, "<i>" + std::string(kCaption) + "</i>",
           {.font = "Liberation Serif 10", .dpi = dpi, .width = page.width - 2 * margin});
  return page;
}

std::vector<std::string> ReadingOrder(int columns) {
  std::vector<std::string> order{kHeading};
  for (int column = 0; column < columns; ++column) {
    for (const char* paragraph : kParagraphNames) order.push_back(std::string(kColumnNames[column]) + ' ' + paragraph);
  }
  order.push_back("The harbour at dawn");
  return order;
}

// The first passage that does not follow the one before it in the text; empty when all do. HTML may set words apart
// by no-break spaces.
std::string FirstOutOfOrder(const std::string& text, const std::vector<std::string>& passages) {
  std::string flat;
  for (size_t at = 0; at < text.size(); ++at) {
    const bool noBreakSpace = text.compare(at, 2, "\xC2\xA0") == 0;
    const bool blank = noBreakSpace || std::isspace(static_cast<unsigned char>(text[at]));
    if (!blank)
      flat += text[at];
    else if (flat.empty() || flat.back() != ' ')
      flat += ' ';
    if (noBreakSpace) ++at;
  }
  size_t from = 0;
  for (const std::string& passage : passages) {
    const size_t at = flat.find(passage, from);
    if (at == std::string::npos) return passage;
    from = at + passage.size();
  }
  return "";
}

constexpr Format kFormats[] = {
    {"text", QAVLEXO_FORMAT_TEXT_UTF8, "out.txt", kTextReader},
    {"CSV", QAVLEXO_FORMAT_CSV, "out.csv", kCsvReader},
    {"HTML", QAVLEXO_FORMAT_HTML, "out.htm", kHtmlReader},
};

using ReadingOrderOfPages = Host;

TEST_F(ReadingOrderOfPages, ColumnsOfParagraphsAreReadOneAfterTheOtherBetweenHeadingAndCaption) {
  for (const int dpi : {200, 300, 400}) {
    for (const auto& [columns, staggered] : {std::pair(1, false), {2, false}, {3, false}, {2, true}, {3, true}}) {
      const Picture page = ColumnsPage(columns, dpi, staggered);
      for (const Format& format : kFormats) {
        const std::string output = folder / format.file;
        ASSERT_EQ(Process(page, output, OptionFor(format.format)), QAVLEXO_OK);
        const std::string text = OutputOf("f=" + Quote(output) + "; " + format.reader);
        EXPECT_EQ(FirstOutOfOrder(text, ReadingOrder(columns)), "")
            << columns << (staggered ? " staggered" : "") << " columns at " << dpi << " dpi in " << format.name << ":\n"
            << text;
      }
    }
  }
}

// Two columns under a heading, and a foot at the bottom of the page: a running title at one margin and the page
// number, a single figure, at the other.
constexpr const char* kRunningTitle = "Harbour Notes, spring";

// Where the text ends when it is set from x = 0.
int WidthOf(const std::string& text, const TextStyle& style) {
  Picture scratch = BlankPicture(8 * style.dpi, style.dpi);
  return DrawText(scratch, 0, 0, text, style).front().right;
}

Picture PageWithFoot(const std::string& font, int dpi, const std::string& number, bool numberFirst) {
  Picture page = BlankPicture(827 * dpi / 100 / 4 * 4, 1169 * dpi / 100 / 4 * 4);
  const int margin = dpi;
  const int gutter = dpi / 3;
  const int columnWidth = (page.width - 2 * margin - gutter) / 2;
  const TextStyle style{.font = font, .dpi = dpi};
  DrawText(page, margin, margin, "<b>" + std::string(kHeading) + "</b>", style);
  for (int column = 0; column < 2; ++column) {
    DrawText(page, margin + column * (columnWidth + gutter), margin + dpi / 2, ColumnMarkup(column, true),
             {.font = font, .dpi = dpi, .width = columnWidth});
  }
  const int footTop = page.height - 3 * dpi / 4;
  const std::string& left = numberFirst ? number : kRunningTitle;
  const std::string& right = numberFirst ? kRunningTitle : number;
  DrawText(page, margin, footTop, left, style);
  DrawText(page, page.width - margin - WidthOf(right, style), footTop, right, style);
  return page;
}

TEST_F(ReadingOrderOfPages, APageNumberAndTheRunningTitleBesideItAreReadAfterTheColumns) {
  for (const int dpi : {200, 300}) {
    for (const char* font : {"Liberation Serif 11", "DejaVu Sans 10"}) {
      for (const bool numberFirst : {false, true}) {
        const std::string output = folder / "out.txt";
        const std::string number = numberFirst ? "4" : "7";
        ASSERT_EQ(Process(PageWithFoot(font, dpi, number, numberFirst), output, OptionFor(QAVLEXO_FORMAT_TEXT_UTF8)),
                  QAVLEXO_OK);
        const std::string text = OutputOf("f=" + Quote(output) + "; " + kTextReader);
        std::vector<std::string> order = ReadingOrder(2);
        order.pop_back();  // no caption
        if (numberFirst) {
          order.insert(order.end(), {number, kRunningTitle});
        } else {
          order.insert(order.end(), {kRunningTitle, number});
        }
        EXPECT_EQ(FirstOutOfOrder(text, order), "") << font << " at " << dpi << " dpi:\n" << text;
      }
    }
  }
}

// Entries of a list whose first line sets its last words apart with a wide space, and whose second line ends short of
// them, between paragraphs of prose.
Picture ListPage(const std::string& font, int dpi) {
  Picture page = BlankPicture(827 * dpi / 100 / 4 * 4, 1169 * dpi / 100 / 4 * 4);
  std::string markup;
  for (int entry = 0; entry < 3; ++entry) {
    markup += kFiller[entry] + std::string(" ") + kFiller[(entry + 1) % 3] + "\n\n";
    markup += std::to_string(2 * entry + 1) + ". " + kColumnNames[entry] +
              " Lane, by the mill where the carts turn at the ford;   " + kParagraphNames[entry] +
              " the row of cottages.\n" + std::to_string(2 * entry + 2) + ". Quay.\n\n";
  }
  DrawText(page, dpi, dpi, markup, {.font = font, .dpi = dpi, .width = page.width - 2 * dpi, .lineSpacing = 1});
  return page;
}

TEST_F(ReadingOrderOfPages, TheEndOfALineSetOffByAWideSpaceIsReadInItsRow) {
  for (const int dpi : {200, 300}) {
    for (const char* font : {"Liberation Serif 11", "Liberation Serif 9", "DejaVu Sans 10"}) {
      const std::string output = folder / "out.txt";
      ASSERT_EQ(Process(ListPage(font, dpi), output, OptionFor(QAVLEXO_FORMAT_TEXT_UTF8)), QAVLEXO_OK);
      const std::string text = OutputOf("f=" + Quote(output) + "; " + kTextReader);
      std::vector<std::string> order;
      for (int entry = 0; entry < 3; ++entry) {
        order.push_back(std::string(kColumnNames[entry]) + " Lane");
        order.push_back(std::string(kParagraphNames[entry]) + " the row of cottages");
        order.push_back(std::to_string(2 * entry + 2) + ". Quay");
      }
      EXPECT_EQ(FirstOutOfOrder(text, order), "") << font << " at " << dpi << " dpi:\n" << text;
    }
  }
}

// A column of prose, and beside it a box of facts: each fact a label whose figure stands at the far end of its line,
// across a gutter that runs down the whole box, over a note of a line.
constexpr const char* kFacts[][3] = {
    {"Moorings in the harbour", "146", "for the ferries"},
    {"Low water (cm)", "650", "dredged yearly"},
    {"Tonnage landed (t)", "2310", "mostly herring"},
};

Picture PageWithFacts(const std::string& font, int dpi) {
  Picture page = BlankPicture(827 * dpi / 100 / 4 * 4, 1169 * dpi / 100 / 4 * 4);
  const int margin = dpi;
  const int proseWidth = 3 * dpi;
  const int boxLeft = margin + proseWidth + dpi / 3;
  // A figure far right of the rest of the page is taken for a speck of dirt; these stand a little apart.
  const int boxRight = boxLeft + 21 * dpi / 10;
  const TextStyle style{.font = font, .dpi = dpi};
  DrawText(page, margin, margin, ColumnMarkup(0, false), {.font = font, .dpi = dpi, .width = proseWidth});
  int y = margin;
  for (const auto& [label, figure, note] : kFacts) {
    DrawText(page, boxLeft, y, "<b>" + std::string(label) + "</b>", style);
    DrawText(page, boxRight - WidthOf(figure, style), y, figure, style);
    const auto lines =
        DrawText(page, boxLeft, y + dpi / 5, note, {.font = font, .dpi = dpi, .width = (boxRight - boxLeft) * 3 / 5});
    y = lines.back().bottom + dpi / 2;
  }
  return page;
}

TEST_F(ReadingOrderOfPages, AFigureAtTheEndOfItsLabelAcrossAGutterIsReadWithIt) {
  const struct {
    const char* font;
    int dpi;
  } cases[] = {
      {"DejaVu Serif 9", 200}, {"DejaVu Serif 9", 300}, {"Liberation Sans 10", 200}, {"Liberation Sans 10", 300}};
  for (const auto& [font, dpi] : cases) {
    const std::string output = folder / "out.txt";
    ASSERT_EQ(Process(PageWithFacts(font, dpi), output, OptionFor(QAVLEXO_FORMAT_TEXT_UTF8)), QAVLEXO_OK);
    const std::string text = OutputOf("f=" + Quote(output) + "; " + kTextReader);
    std::vector<std::string> order{"Amber opens"};
    for (const auto& [label, figure, note] : kFacts) {
      order.push_back(std::string(label) + ' ' + figure);
      order.push_back(note);
    }
    EXPECT_EQ(FirstOutOfOrder(text, order), "") << font << " at " << dpi << " dpi:\n" << text;
  }
}

// A form in ruled sections, each a row of labels over a row of their values and a line of two fields, in columns that
// line up down the whole form, so that blank space runs down between them through every section. Some values are
// missing.
constexpr const char* kFormTitle = "Parcel Register";
constexpr int kFormColumns = 4;
constexpr const char* kFormLabels[kFormColumns] = {"Parcel No.", "Sent On", "Route", "Weight"};
constexpr const char* kFormValues[][kFormColumns] = {
    {"17", "03/11/2024", "North Quay", "12 kg"},
    {"18", "04/11/2024", "", "7 kg"},
    {"19", "", "Mill Lane", "30 kg"},
};
constexpr const char* kFormFields[][2] = {
    {"Sender Hollis Marsh", "Signed Ada Kerr"},
    {"Sender Tamsin Reed", "Signed Owen Price"},
    {"Sender Lorna Fitch", "Signed Bram Ellis"},
};

// The title, and the rows of each section as a reader takes them, each whole, with the empty cells left out.
std::vector<std::string> FormRows() {
  std::vector<std::string> rows{kFormTitle};
  for (size_t section = 0; section < std::size(kFormValues); ++section) {
    std::string labels;
    std::string values;
    for (int column = 0; column < kFormColumns; ++column) {
      labels += (column > 0 ? " " : "") + std::string(kFormLabels[column]);
      const std::string value = kFormValues[section][column];
      if (!value.empty()) values += (values.empty() ? "" : " ") + value;
    }
    rows.insert(rows.end(), {labels, values, std::string(kFormFields[section][0]) + ' ' + kFormFields[section][1]});
  }
  return rows;
}

// The sections are parted by rules across the page, or drawn each in a box. Boxed sections may have rules between their
// columns too, down to the line of two fields, which sits close on the side of its box.
Picture RuledForm(const std::string& font, int dpi, bool boxed, bool columnRules = false) {
  Picture page = BlankPicture(827 * dpi / 100 / 4 * 4, 1169 * dpi / 100 / 4 * 4);
  const int margin = dpi;
  const int columnWidth = (page.width - 2 * margin) / kFormColumns;
  const int rowHeight = dpi / 5;
  const int rule = std::max(2, dpi / 100);
  const TextStyle style{.font = font, .dpi = dpi};
  DrawText(page, margin, margin, "<b>" + std::string(kFormTitle) + "</b>", style);
  int y = margin + dpi / 3;
  const auto across = [&](int top, int bottom) {
    return MakeBoxRect(margin - dpi / 10, page.width - margin + dpi / 10, top, bottom);
  };
  for (size_t section = 0; section < std::size(kFormValues); ++section) {
    if (boxed) {
      OutlineBox(page, across(y + rule, y + 3 * rowHeight + rowHeight / 3), kInk, rule);
    } else {
      FillBox(page, across(y, y + rule), kInk);
    }
    for (int column = 1; column < kFormColumns && columnRules; ++column) {
      const int x = margin + column * columnWidth - dpi / 20;
      FillBox(page, MakeBoxRect(x, x + rule, y + rule, y + 2 * rowHeight + rowHeight / 3), kInk);
    }
    y += rowHeight / 2;
    for (int column = 0; column < kFormColumns; ++column) {
      const int x = margin + column * columnWidth;
      DrawText(page, x, y, "<b>" + std::string(kFormLabels[column]) + "</b>", style);
      DrawText(page, x, y + rowHeight, kFormValues[section][column], style);
    }
    DrawText(page, margin, y + 2 * rowHeight, kFormFields[section][0], style);
    DrawText(page, margin + 2 * columnWidth, y + 2 * rowHeight, kFormFields[section][1], style);
    y += 3 * rowHeight;
  }
  if (!boxed) FillBox(page, across(y, y + rule), kInk);
  return page;
}

TEST_F(ReadingOrderOfPages, TheLinesOfARuledFormAreReadAcrossSectionBySection) {
  const struct {
    const char* font;
    int dpi;
    bool boxed;
    bool columnRules;
  } cases[] = {{"Liberation Sans 10", 200, false, false},  {"DejaVu Serif 9", 300, false, false},
               {"Liberation Serif 11", 200, false, false}, {"DejaVu Serif 9", 200, true, false},
               {"Liberation Sans 10", 300, true, true},    {"Liberation Serif 11", 300, true, true}};
  for (const auto& [font, dpi, boxed, columnRules] : cases) {
    const Picture page = RuledForm(font, dpi, boxed, columnRules);
    for (const Format& format : kFormats) {
      const std::string output = folder / format.file;
      ASSERT_EQ(Process(page, output, OptionFor(format.format)), QAVLEXO_OK);
      const std::string text = OutputOf("f=" + Quote(output) + "; " + format.reader);
      EXPECT_EQ(FirstOutOfOrder(text, FormRows()), "")
          << font << " at " << dpi << " dpi" << (boxed ? ", boxed," : "") << (columnRules ? " with column rules," : "")
          << " in " << format.name << ":\n"
          << text;
    }
  }
}

// At low resolution each column of a section, two or three short lines, is a small block that the block tests take for
// a table, and that the table search passes over. Its text is read all the same, section after section, in every
// format.
TEST_F(ReadingOrderOfPages, TheSmallCellsOfAFormAtLowResolutionKeepTheirText) {
  std::vector<std::string> passages;
  for (size_t section = 0; section < std::size(kFormValues); ++section) {
    for (const char* value : kFormValues[section])
      if (*value) passages.emplace_back(value);
    passages.insert(passages.end(), std::begin(kFormFields[section]), std::end(kFormFields[section]));
  }
  for (const char* font : {"Liberation Serif 11", "Liberation Sans 10", "DejaVu Serif 9"}) {
    const Picture page = RuledForm(font, 150, false);
    for (const Format& format : kFormats) {
      const std::string output = folder / format.file;
      ASSERT_EQ(Process(page, output, OptionFor(format.format)), QAVLEXO_OK);
      const std::string text = OutputOf("f=" + Quote(output) + "; " + format.reader);
      EXPECT_EQ(FirstOutOfOrder(text, passages), "") << font << " in " << format.name << ":\n" << text;
    }
  }
}

// Two columns of prose in short bands between rules across the page, as a newsletter sets its notes: each column of a
// band is read whole, then the next, and the bands one after the other.
TEST_F(ReadingOrderOfPages, ColumnsOfProseBetweenRulesAreReadOneAfterTheOther) {
  const auto noteMarkup = [](int band, int column) {
    return std::string(kColumnNames[column]) + ' ' + kParagraphNames[band] + ": " + kFiller[(band + column) % 3] + ' ' +
           kFiller[(band + column + 1) % 3];
  };
  const auto lastWord = [](const std::string& text) { return text.substr(text.rfind(' ') + 1); };
  for (const auto& [font, dpi] : {std::pair("Liberation Serif 9", 200), std::pair("DejaVu Sans 8", 300)}) {
    Picture page = BlankPicture(827 * dpi / 100 / 4 * 4, 1169 * dpi / 100 / 4 * 4);
    const int margin = dpi / 2;
    const int gutter = dpi / 4;
    const int columnWidth = (page.width - 2 * margin - gutter) / 2;
    const int rule = std::max(2, dpi / 100);
    std::vector<std::string> order;
    int y = margin;
    for (int band = 0; band < 3; ++band) {
      FillBox(page, MakeBoxRect(margin, page.width - margin, y, y + rule), kInk);
      int bottom = y;
      for (int column = 0; column < 2; ++column) {
        const std::string markup = noteMarkup(band, column);
        const auto lines = DrawText(page, margin + column * (columnWidth + gutter), y + dpi / 16, markup,
                                    {.font = font, .dpi = dpi, .width = columnWidth});
        bottom = std::max(bottom, int(lines.back().bottom));
        order.insert(order.end(), {std::string(kColumnNames[column]) + ' ' + kParagraphNames[band], lastWord(markup)});
      }
      y = bottom + dpi / 16;
    }
    FillBox(page, MakeBoxRect(margin, page.width - margin, y, y + rule), kInk);
    for (const Format& format : kFormats) {
      const std::string output = folder / format.file;
      ASSERT_EQ(Process(page, output, OptionFor(format.format)), QAVLEXO_OK);
      const std::string text = OutputOf("f=" + Quote(output) + "; " + format.reader);
      EXPECT_EQ(FirstOutOfOrder(text, order), "") << font << " at " << dpi << " dpi in " << format.name << ":\n"
                                                  << text;
    }
  }
}

// Two bands of short justified paragraphs side by side under a heading, the gutter between them little more than an
// em: a few lines set apart, whose gutter is no wider than three spaces between words of justified type. Each
// paragraph is read whole, its lines one after the other.
TEST_F(ReadingOrderOfPages, ShortJustifiedColumnsWithANarrowGutterAreReadOneAfterTheOther) {
  constexpr const char* kBridge[] = {
      "The council met on a grey morning and spoke at length about the bridge, which had stood for a hundred years "
      "and now leaned over the water like a tired old horse.",
      "Nobody wished to pay for a new one, yet everyone agreed that the carts could not cross it much longer without "
      "some terrible accident on the way to market."};
  constexpr const char* kTitle = "A REPORT ON THE BRIDGE AND THE ROAD TO THE TOWN";
  for (const auto& [font, dpi] : {std::pair("DejaVu Serif 10", 300), std::pair("DejaVu Serif 10", 200)}) {
    Picture page = BlankPicture(827 * dpi / 100 / 4 * 4, 1169 * dpi / 100 / 4 * 4);
    const int margin = dpi / 2;
    const int gutter = 12 * dpi / 72;
    const int columnWidth = 27 * dpi / 10;
    const TextStyle style{.font = font, .dpi = dpi, .width = columnWidth, .justify = true};
    int y = DrawText(page, margin, margin, kTitle, {.font = font, .dpi = dpi}).back().bottom + dpi / 6;
    std::vector<std::string> paragraphs;
    for (int band = 0; band < 2; ++band) {
      int bottom = y;
      for (int column = 0; column < 2; ++column) {
        const auto lines = DrawText(page, margin + column * (columnWidth + gutter), y, kBridge[column], style);
        bottom = std::max(bottom, int(lines.back().bottom));
        std::string paragraph;
        for (const TypesetLine& line : lines)
          paragraph += line.text.substr(0, line.text.find_last_not_of(' ') + 1) + ' ';
        paragraphs.push_back(paragraph.substr(0, paragraph.size() - 1));
      }
      y = bottom + dpi / 6;
    }
    const std::string output = folder / "out.txt";
    ASSERT_EQ(Process(page, output, OptionFor(QAVLEXO_FORMAT_TEXT_UTF8)), QAVLEXO_OK);
    const std::string text = OutputOf("f=" + Quote(output) + "; " + kTextReader);
    for (const std::string& paragraph : paragraphs) {
      EXPECT_EQ(FirstOutOfOrder(text, {paragraph}), "") << dpi << " dpi:\n" << text;
    }
  }
}

}  // namespace
}  // namespace qavlexo::test
