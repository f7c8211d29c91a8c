#include <gtest/gtest.h>

#include <vector>

#include "engine/stages/document_tree.h"
#include "engine/stages/text_finishing.h"
#include "engine/state.h"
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
  AddLine(1, 1, kScaleDoubled);
  AddLine(3, 19, 3);
  ASSERT_EQ(Finish(), Status::kOk);
  ASSERT_EQ(corrected->lineCount, 2);
  EXPECT_EQ(BoxOf(corrected->lines[0].chars[1]), (BoxRect{20, 29, 23, 33}));
  EXPECT_EQ(BoxOf(corrected->lines[1].chars[1]), (BoxRect{70, 127, 38, 98}));
  EXPECT_TRUE(corrected->lines[1].chars[1].attributes.italic);
}

TEST_F(TextToDocument, LinesBeyondThePoolAreLeftOut) {
  for (int i = 0; i < 127; ++i) AddLine(100, 19, 1);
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
  EXPECT_EQ(BoxOf(document.text.chars[2]), (PageRect{130, 38, 180, 96}));
  EXPECT_EQ(document.text.blocks[1].lines[0].chars[0].code, kPlaceholderCode);
}

}  // namespace
}  // namespace qavlexo
