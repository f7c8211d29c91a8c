/*
 * Tests inserting and deleting cells in a zone, and sorting a word's cells by how far they can be
 * relied on. An edit has to shift the cells behind it and also correct the group counts, group
 * starts and line starts, so RunsAreContiguous follows the successful edits. Refused edits must
 * leave the text as it was.
 */
#include "recognition/cells/cell_editing.h"

#include "recognition/cell_fixture.h"
#include "recognition/cells/word_codes.h"

namespace qavlexo::test {
namespace {

// A cell's left edge is its character code, so different letters get different boxes: 'a' starts
// at 97 and 'b' at 98.
std::vector<CharCell> Word(std::u16string_view text) {
  std::vector<CharCell> cells;
  for (const char16_t& code : text) cells.push_back(MakeCell(MakeBoxRect(code, code + 20, 0, 30), {&code, 1}, 60));
  return cells;
}

std::vector<std::vector<CharCell>> Groups(int count, int cellsEach) {
  return {size_t(count), Word(std::u16string(cellsEach, u'a'))};
}

TEST(CellEditing, KeepsGroupsAndLinesInStepAcrossBlocks) {
  CellZone made;
  ZoneState& zone = made.zone;
  const TextLine& first = made.AddLine({Word(u"ab"), Word(u"c"), Word(u"de")});
  // The next line goes into a second block, whose starts must move too when the first block is
  // edited.
  ++zone.blockCount;
  made.AddLine({Word(u"fg")});

  // The new cell goes behind the one at the index and joins its group.
  ASSERT_TRUE(InsertCharCell(zone, Word(u"x")[0], 1));
  EXPECT_EQ(CodesOf(zone), u"abxcdefg");
  EXPECT_EQ(first.groups[0]->count, 3);
  EXPECT_TRUE(RunsAreContiguous(zone));

  // The 'c' is alone in its group, so the group goes with it. The slot freed at the end is
  // cleared.
  ASSERT_TRUE(DeleteCharCell(zone, zone.cells[3], 3));
  EXPECT_EQ(CodesOf(zone), u"abxdefg");
  EXPECT_EQ(first.groupCount, 2);
  EXPECT_EQ(zone.cells[zone.cellCount].codes[0], 0);
  EXPECT_TRUE(RunsAreContiguous(zone));
}

TEST(CellEditing, RefusesCellsThatAreNotThere) {
  CellZone made;
  ZoneState& zone = made.zone;
  made.AddLine({Word(u"ab")});
  for (const int index : {-1, 2, 1999, 2000, 1 << 30}) {
    EXPECT_FALSE(InsertCharCell(zone, {}, index));
    EXPECT_FALSE(DeleteCharCell(zone, {}, index));
  }
  // The cell passed in must match the stored one: a bottom edge one pixel off is enough for a
  // refusal.
  CharCell moved = zone.cells[0];
  ++moved.bottom;
  EXPECT_FALSE(DeleteCharCell(zone, moved, 0));
  EXPECT_EQ(CodesOf(zone), u"ab");
}

TEST(CellEditing, FillsGroupLineAndZoneToTheirLimitsOnly) {
  struct Case {
    int lines, groups, cellsEach, room;
  };
  // Each case reaches a different limit: 47 + 1 = 48 cells in a group, 15 * 17 + 1 = 256 in a
  // line, and 9 * 37 * 6 + 2 = 2000 in the zone.
  for (const Case& limit : {Case{1, 1, 47, 1}, Case{1, 15, 17, 1}, Case{9, 37, 6, 2}}) {
    CellZone made;
    for (int line = 0; line < limit.lines; ++line) made.AddLine(Groups(limit.groups, limit.cellsEach));
    int inserted = 0;
    while (InsertCharCell(made.zone, {}, 0)) ++inserted;
    EXPECT_EQ(inserted, limit.room);

    int index = 0;
    int end = made.zone.cellCount;
    EXPECT_FALSE(InsertSplitCell(made.zone, {Word(u"l")[0], Word(u"r")[0]}, index, end));
    EXPECT_EQ(made.zone.cells[0].codes[0], u'a') << "half of a refused split was stored";
    EXPECT_TRUE(RunsAreContiguous(made.zone));
  }
}

TEST(CollectWordCodes, MovesDoubtfulCellsBehindTheOthers) {
  const BoxRect normal = MakeBoxRect(0, 20, 0, 30);
  CellZone made;
  made.AddLine({{MakeCell(normal, u"#", 90)},
                {MakeCell(normal, u"a", 90), MakeCell(normal), MakeCell(normal, u"b"),
                 MakeCell(MakeBoxRect(0, 20, 0, 14), u"c"), MakeCell(MakeBoxRect(0, 3, 0, 30), u"l"),
                 MakeCell(MakeBoxRect(0, 1, 0, 30), u"d", 90), MakeCell(MakeBoxRect(0, 60, 0, 4), u"一")}});
  // Cells 1 to 7 are sorted and '#' stays outside. Four are kept in order; the others follow in
  // reverse: 'd' at 1 pixel wide despite its confidence of 90, 'c' at 14 rows high, and the cell
  // without a code.
  EXPECT_EQ(CollectWordCodes(made.zone.cells, 1, 7), 4);
  EXPECT_EQ(CodesOf(made.zone), u"#abl一dc?");
  // This is 'b', kept although its confidence was 0, which is raised to 1.
  EXPECT_EQ(made.zone.cells[2].confidence, 1);
}

}  // namespace
}  // namespace qavlexo::test
