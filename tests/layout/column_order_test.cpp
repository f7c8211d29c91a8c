/*
 * Lays out small pages from named boxes and checks the order in which OrderAreasForReading visits
 * them. A case gives boxes by name and the expected names in sequence. ReadingOrder runs the
 * ordering and turns the indices it returns back into names, so a failure shows up as a readable
 * sentence of box names. Positions are plain numbers and no picture is drawn.
 */
#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

#include "base/work_arena.h"
#include "layout/lines/column_order.h"

namespace qavlexo::test {
namespace {

// Arguments run left, right, top, bottom, and both ends belong to the box: Box(0, 99, 0, 20) is
// 100 wide and 21 high.
constexpr auto Box = MakeInclusiveBox;
// Of text 13 pixels high.
constexpr RowShape kRows{.tolerance = 26, .fewLinesHigh = 65};

// Paragraphs of 100 rows set apart by 20, in columns 300 wide with gutters of 40.
InclusiveBox Paragraph(int column, int row, int top = 100) {
  // Paragraph(1, 1, 140) gives left 340, right 639, top 260 and bottom 359. The top can differ
  // from column to column, so that breaks between paragraphs need not line up.
  const int left = 340 * column;
  const int upper = top + 120 * row;
  return Box(left, left + 299, upper, upper + 99);
}

std::string ReadingOrder(const std::map<std::string, InclusiveBox>& named) {
  std::vector<InclusiveBox> boxes;
  std::vector<std::string> names;
  // The map hands over its boxes sorted by name, not in the order a case writes them. "address"
  // goes in before "date", yet "date" must come out first, so that result cannot come from keeping
  // the input order.
  for (const auto& [name, box] : named) {
    names.push_back(name);
    boxes.push_back(box);
  }
  std::vector<std::byte> memory(1 << 16);
  // The arena is declared after the memory it works in, so it is destroyed first.
  const ScopedWorkArena arena(memory);
  std::vector<int16_t> order(boxes.size());
  // A function that returns a value cannot use ASSERT_EQ, so a bad status is recorded and the
  // string is still built.
  EXPECT_EQ(OrderAreasForReading(boxes, kRows, order), LayoutStatus::kOk);
  std::string read;
  for (const int16_t index : order) read += (read.empty() ? "" : " ") + names[index];
  return read;
}

TEST(ColumnOrder, ColumnsAreReadOneAfterTheOtherAndRowsAcross) {
  // The first and fourth cases both have rows that line up across a gap, but are read differently.
  // Paragraphs 100 high, above the 65 of kRows, go column by column; table cells about 20 high go
  // row by row.
  const struct {
    const char* layout;
    std::map<std::string, InclusiveBox> areas;
    const char* order;
  } cases[] = {
      {"paragraphs whose breaks line up across the gutter",
       {{"a1", Paragraph(0, 0)}, {"a2", Paragraph(0, 1)}, {"b1", Paragraph(1, 0)}, {"b2", Paragraph(1, 1)}},
       "a1 a2 b1 b2"},
      {"three columns of paragraphs that do not line up",
       {{"a1", Paragraph(0, 0)},
        {"a2", Paragraph(0, 1)},
        {"b1", Paragraph(1, 0, 140)},
        {"b2", Paragraph(1, 1, 140)},
        {"c1", Paragraph(2, 0, 60)}},
       "a1 a2 b1 b2 c1"},
      {"a heading and a caption across two columns",
       {{"heading", Box(0, 639, 20, 60)},
        {"a1", Paragraph(0, 0)},
        {"b1", Paragraph(1, 0)},
        {"a2", Paragraph(0, 1)},
        {"b2", Paragraph(1, 1)},
        {"caption", Box(20, 620, 360, 375)},
        {"c1", Paragraph(0, 0, 400)},
        {"d1", Paragraph(1, 0, 420)}},
       "heading a1 a2 b1 b2 caption c1 d1"},
      {"cells of a table",
       {{"a1", Box(0, 99, 0, 20)},
        {"b1", Box(200, 299, 2, 20)},
        {"c1", Box(400, 450, 0, 20)},
        {"a2", Box(0, 99, 40, 60)},
        {"b2", Box(200, 299, 40, 60)},
        {"c2", Box(400, 450, 41, 60)}},
       "a1 b1 c1 a2 b2 c2"},
      {"a letterhead above columns",
       {{"logo", Box(0, 200, 0, 40)},
        {"sender", Box(400, 639, 5, 50)},
        {"a1", Paragraph(0, 0)},
        {"a2", Paragraph(0, 1)},
        {"b1", Paragraph(1, 0)}},
       "logo sender a1 a2 b1"},
      {"a date above an address, set to either side",
       {{"address", Box(0, 200, 60, 120)}, {"date", Box(400, 639, 0, 15)}, {"body", Box(0, 639, 140, 400)}},
       "date address body"},
      {"figures at the end of their labels' first lines, across a gutter, beside a column of prose",
       {{"prose", Box(0, 299, 100, 700)},
        {"label1", Box(340, 600, 100, 150)},
        {"figure1", Box(700, 740, 101, 113)},
        {"label2", Box(340, 600, 180, 230)},
        {"figure2", Box(710, 740, 180, 193)},
        {"note", Box(340, 600, 260, 273)}},
       "prose label1 figure1 label2 figure2 note"},
      {"a narrow column of short notes that stand apart from the lines beside them",
       {{"prose", Box(0, 299, 100, 700)},
        {"text1", Box(340, 600, 100, 150)},
        {"note1", Box(700, 740, 160, 173)},
        {"text2", Box(340, 600, 180, 230)},
        {"note2", Box(700, 740, 240, 253)}},
       "prose text1 text2 note1 note2"},
      {"blocks that overlap, by their tops",
       {{"a", Box(0, 300, 0, 100)}, {"b", Box(250, 500, 50, 150)}, {"c", Box(100, 200, 90, 200)}},
       "a b c"},
  };
  for (const auto& [layout, areas, order] : cases) EXPECT_EQ(ReadingOrder(areas), order) << layout;
}

}  // namespace
}  // namespace qavlexo::test
