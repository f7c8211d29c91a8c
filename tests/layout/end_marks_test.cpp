/*
 * Paints small blots of ink beside one text line on a 40 x 20 page and checks how far the line's
 * left and right edges move to take them in. The tests all go through LengthenedLine, which builds
 * a fresh page and region, lets TakeInEndMarksOfPage change that region in place, and returns it
 * by value. No state passes from one case to the next.
 */
#include "layout/lines/end_marks.h"

#include <gtest/gtest.h>

#include <vector>

namespace qavlexo {
namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 20;

struct Ink {
  int left, right, top, bottom;  // inclusive
};

// A line of text height 10 in rows 5 to 14 between `left` and `right`, beside the given ink on a page that holds
// exactly its pixels, so that a read past an edge is caught.
LayoutRegion LengthenedLine(int left, int right, std::vector<Ink> marks, int bottom = 14,
                            LayoutRegionKind kind = LayoutRegionKind::kHorizontalText) {
  std::vector<uint8_t> pixels(kWidth * kHeight, kPaper);
  for (const Ink& ink : marks) {
    for (int y = ink.top; y <= ink.bottom; ++y) {
      for (int x = ink.left; x <= ink.right; ++x) pixels[y * kWidth + x] = 40;
    }
  }
  LayoutRegion line{};
  BoxOf(line) = MakeInclusiveBox(left, right, 5, bottom);
  line.textHeight = 10;
  line.kind = kind;
  TakeInEndMarksOfPage(PackedView<const uint8_t>(pixels.data(), kWidth, kHeight), {&line, 1});
  return line;
}

TEST(EndMarks, TakeInOnlyASmallMarkOnTheLineThatIsAloneAtItsEnd) {
  const struct {
    const char* what;
    std::vector<Ink> marks;
    int left, right;  // of the line afterwards
  } cases[] = {
      {"a stop touching the end", {{21, 22, 12, 13}}, 10, 22},
      {"a stop two columns away", {{23, 24, 12, 13}}, 10, 24},
      {"a stop three columns away", {{24, 25, 12, 13}}, 10, 20},
      {"a stop before the start", {{7, 8, 12, 13}}, 7, 20},
      {"a point before a figure", {{21, 22, 12, 13}, {24, 26, 8, 13}}, 10, 20},
      {"a mark too wide for a stop", {{21, 24, 12, 13}}, 10, 20},
      {"a rule beside the line", {{22, 22, 5, 14}}, 10, 20},
      {"a raised mark", {{21, 22, 5, 6}}, 10, 20},
  };
  for (const auto& [what, marks, left, right] : cases) {
    const LayoutRegion line = LengthenedLine(10, 20, marks);
    EXPECT_EQ(line.left, left) << what;
    EXPECT_EQ(line.right, right) << what;
  }
}

TEST(EndMarks, ReachTheEdgesOfThePageAndNoFurther) {
  // The line ends at column 37 and the mark fills 38 and 39, the last two columns of the page.
  const LayoutRegion right = LengthenedLine(20, kWidth - 3, {{kWidth - 2, kWidth - 1, 12, 13}});
  EXPECT_EQ(right.right, kWidth - 1);
  const LayoutRegion left = LengthenedLine(2, 20, {{0, 1, 12, 13}});
  EXPECT_EQ(left.left, 0);
  const LayoutRegion atTheEdges = LengthenedLine(0, kWidth - 1, {{0, kWidth - 1, 12, 13}});
  EXPECT_EQ(atTheEdges.left, 0);
  EXPECT_EQ(atTheEdges.right, kWidth - 1);
  // The box reaches down to row 25 although the last row is 19, so its rows have to be clipped
  // before pixels are read.
  const LayoutRegion pastTheBottom = LengthenedLine(10, 20, {{21, 22, kHeight - 2, kHeight - 1}}, kHeight + 5);
  EXPECT_EQ(pastTheBottom.right, 22);
}

TEST(EndMarks, LeaveOtherKindsOfRecordAlone) {
  for (const LayoutRegionKind kind : {LayoutRegionKind::kVerticalText, LayoutRegionKind::kCellText}) {
    EXPECT_EQ(LengthenedLine(10, 20, {{21, 22, 12, 13}}, 14, kind).right, 20);
  }
}

}  // namespace
}  // namespace qavlexo
