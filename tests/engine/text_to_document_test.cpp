/*
 * Takes hand-made recognition results through the steps that turn them into a document, and checks
 * boxes, dropped lines, clipping and spaces. Lines are added to result, Finish turns them into
 * corrected, and the tree builders make a PageDocument from that, with scratch as their shared
 * memory. AddLine therefore has to come before Finish, and checks of one document before a build
 * that uses the same memory again. The Tidying tests need no engine and call TidyCorrectedLine on
 * slots of their own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/stages/document_tree.h"
#include "engine/stages/text_finishing.h"
#include "engine/state.h"
#include "page/build_layout.h"
#include "page/checks.h"
#include "support/folders.h"

namespace qavlexo {
namespace {

struct TextToDocument : testing::Test {
  void SetUp() override {
    ASSERT_EQ(InitializeEngine(*PathFromHost(test::DataFolder().c_str())), Status::kOk);
    g_paddedWidth = g_paddedHeight = 3004;
  }

  // A line of sure letters "e", side by side.
  ResultLine& AddLine(int count, int letterWidth, int16_t scale) {
    // The line takes count + 1 slots of the pool, one more than its letters, and the next line
    // starts behind them.
    ResultLine& line = result->lines[result->lineCount++];
    line = {MakeBoxRect(0, count * (letterWidth + 1), 0, 40),
            &result->pool[result->slotsUsed],
            int16_t(count),
            int16_t(count + 1),
            0,
            10,
            20,
            scale,
            false,
            LineKind::kAlphabetic};
    for (int i = 0; i < count; ++i) {
      // Letters stand one unit apart: with a width of 19, the second spans 20 to 39 across and 6
      // to 26 down. The tests work out their expected boxes from these numbers.
      line.chars[i] = {MakeBoxRect(i * (letterWidth + 1), i * (letterWidth + 1) + letterWidth, 6, 26),
                       {u'e'},
                       90,
                       1,
                       {.italic = true}};
    }
    result->slotsUsed += line.capacity;
    return line;
  }

  Status Finish() { return FinishRecognisedText(*result, scratch, *corrected); }

  std::unique_ptr<PageResult> result = std::make_unique<PageResult>();
  std::unique_ptr<CorrectedPage> corrected = std::make_unique<CorrectedPage>();
  std::vector<std::byte> scratch = std::vector<std::byte>(8 << 20);
};

TEST_F(TextToDocument, BoxesAreMappedToThePageAndALineLeftEmptyIsDropped) {
  AddLine(3, 19, kScaleDoubled);
  // The single letter spans 0 to 1, which halves to 0 to 0. With no width it is dropped, and its
  // line with it.
  AddLine(1, 1, kScaleDoubled);
  AddLine(3, 19, 3);
  ASSERT_EQ(Finish(), Status::kOk);
  ASSERT_EQ(corrected->lineCount, 2);
  // Finishing also changes its input: the doubled line now has scale 1.
  EXPECT_EQ(result->lines[0].scale, 1);
  // Halved, rounded down and moved by the line's origin of 10 and 20: 20 to 39 becomes 20 to 29,
  // and 6 to 26 becomes 23 to 33.
  EXPECT_EQ(BoxOf(corrected->lines[0].chars[1]), (BoxRect{20, 29, 23, 33}));
  // At scale 3 the same letter gives 3 * 20 + 10 = 70 and 3 * 39 + 10 = 127 across, and 38 to 98
  // down.
  EXPECT_EQ(BoxOf(corrected->lines[1].chars[1]), (BoxRect{70, 127, 38, 98}));
  EXPECT_TRUE(corrected->lines[1].chars[1].attributes.italic);
}

TEST_F(TextToDocument, LinesBeyondThePoolAreLeftOut) {
  for (int i = 0; i < 127; ++i) AddLine(100, 19, 1);
  // Running out of room is no failure: the status stays good and the last of the 127 lines is
  // missing.
  ASSERT_EQ(Finish(), Status::kOk);
  EXPECT_EQ(corrected->lineCount, 126);
}

TEST_F(TextToDocument, ACharacterThatOvershootsItsZoneIsClipped) {
  AddLine(3, 19, 3);
  ASSERT_EQ(Finish(), Status::kOk);
  const BoxRect zones[] = {{10, 180, 20, 96}, {200, 300, 0, 50}};
  WorkMemory tree = scratch;
  PageDocument document{};
  ASSERT_EQ(BuildComponentTree(zones, *corrected, tree, document), Status::kOk);
  EXPECT_TRUE(CheckPageDocument({0, 0, 300, 96}, *std::make_unique<PageLayout>(), document));
  // Unclipped, the third letter would reach 3 * 59 + 10 = 187 across and 98 down; the zone ends at
  // 180 and 96.
  EXPECT_EQ(BoxOf(document.text.chars[2]), (PageRect{130, 38, 180, 96}));
  // No line belongs to the second zone, so its block gets a placeholder character.
  EXPECT_EQ(document.text.blocks[1].lines[0].chars[0].code, kPlaceholderCode);

  // A second line in the same zone that differs in its direction flag; a block with both is
  // refused.
  corrected->lines[corrected->lineCount++] = {corrected->lines[0].chars, 1, 1, 0, true};
  WorkMemory again = scratch;
  EXPECT_EQ(BuildComponentTree(zones, *corrected, again, document), Status::kInconsistentState);
}

TEST_F(TextToDocument, TableCharactersCarryOnlyTheirBoxAndCode) {
  ResultLine& line = AddLine(3, 19, 3);
  for (ResultChar& character : Chars(line)) character.attributes.inverted = true;
  ASSERT_EQ(Finish(), Status::kOk);
  // Shows that italic survives finishing, so its absence below is the work of the table step.
  ASSERT_TRUE(corrected->lines[0].chars[0].attributes.italic);

  const ZoneEntry cell{
      {5, 30, 200, 110},
      {.kind = ZoneEntryKind::kTableCell, .tableIndex = 2, .tableRow = 0, .cellIndex = 0, .rowEnd = true},
      0,
      0,
      20,
      ZonePolarity::kDarkOnLight};
  const LayoutCell cells[] = {{{0, 300, 0, 120}, 0, true}};
  const LayoutRule rules[] = {{0, 0, 300, 0, true, 2}};
  const auto layout = std::make_unique<PageLayout>();
  ASSERT_EQ(BuildPageLayout({0, 0, 400, 200}, {&cell, 1}, rules, cells, *layout), Status::kOk);

  // The tree gets the first half of the memory and the builder's working data the other, so
  // neither overwrites the other.
  WorkMemory tree = std::span(scratch).first(scratch.size() / 2);
  PageDocument document{};
  ASSERT_EQ(BuildTableTree(*layout, *corrected, std::span(scratch).last(scratch.size() / 2), tree, document),
            Status::kOk);
  ASSERT_EQ(document.tables.size(), 1u);
  ASSERT_EQ(document.tables[0].chars.size(), 3u);
  for (const PageTextChar& character : document.tables[0].chars) {
    EXPECT_EQ(character.code, u'e');
    EXPECT_FALSE(character.italic || character.inverse);
    // Black, although the letters were marked inverted.
    EXPECT_EQ(character.colour, (Rgb{0, 0, 0}));
  }

  // Only the blocks of text must run one way; a cell is no block.
  corrected->lines[corrected->lineCount++] = {corrected->lines[0].chars, 1, 1, 0, true};
  WorkMemory again = std::span(scratch).first(scratch.size() / 2);
  EXPECT_EQ(BuildTextBlockTree({0, 0, 400, 200}, *layout, *corrected, again, document), Status::kOk);
  EXPECT_TRUE(document.text.blocks.empty());
}

// Each character is a code and its left and right; all are 10 high but those marked flat.
struct TidyCase {
  std::u16string codes;
  std::vector<std::pair<int, int>> sides;
  std::u16string expected;
};

TEST(Tidying, KeepsASpaceOnlyInAGapBetweenTwoCharacters) {
  // In order: spaces at the ends go; a space in a gap of 2 stays; one between letters that touch
  // goes; of two in a gap one stays; and a character without width goes without leaving a space.
  const TidyCase cases[] = {
      {u" ab ", {{0, 4}, {5, 9}, {12, 16}, {17, 20}}, u"ab"},
      {u"a b", {{0, 4}, {4, 6}, {6, 10}}, u"a b"},
      {u"a b", {{0, 4}, {4, 5}, {4, 10}}, u"ab"},
      {u"a  b", {{0, 4}, {4, 5}, {5, 6}, {8, 12}}, u"a b"},
      {u"axb", {{0, 4}, {5, 5}, {6, 10}}, u"ab"},
  };
  for (const auto& [codes, sides, expected] : cases) {
    std::vector<CorrectedChar> slots(codes.size());
    for (size_t i = 0; i < codes.size(); ++i)
      slots[i] = {MakeBoxRect(sides[i].first, sides[i].second, 0, 10), codes[i]};
    CorrectedLine line{slots.data(), int16_t(slots.size()), int16_t(slots.size())};
    TidyCorrectedLine(line);
    std::u16string text;
    for (const CorrectedChar& character : Chars(line)) text += character.code;
    EXPECT_EQ(text, expected) << testing::PrintToString(sides);
    // Slots freed by the tidying are cleared, so no old code is left behind the line's end.
    for (size_t i = line.charCount; i < slots.size(); ++i) EXPECT_EQ(slots[i].code, 0);
  }
}

TEST(Tidying, GivesAKeptSpaceTheGapBetweenItsNeighbours) {
  CorrectedChar slots[] = {{{0, 4, 2, 12}, u'a'}, {{0, 0, 0, 0}, u' '}, {{9, 13, 4, 20}, u'b'}};
  CorrectedLine line{slots, 3, 3};
  TidyCorrectedLine(line);
  ASSERT_EQ(line.charCount, 3);
  // The space runs from the right of "a", 4, to the left of "b", 9. Its top and bottom are the
  // means of theirs: (2 + 4) / 2 = 3 and (12 + 20) / 2 = 16.
  EXPECT_EQ(BoxOf(slots[1]), (BoxRect{4, 9, 3, 16}));
}

}  // namespace
}  // namespace qavlexo
