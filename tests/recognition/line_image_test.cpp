/*
 * Checks ExtractLineImage on pictures simple enough to work out the result by hand: the scale it
 * picks, what it refuses, single grey values, the polarity and the stretching of contrast. Extract
 * turns plain boxes into layout pieces that share one text height and polarity. Where an image is
 * expected, value() throws on a refusal and so fails the test.
 */
#include "recognition/lines/line_image.h"

#include <gmock/gmock.h>

#include "recognition/line_fixture.h"

namespace qavlexo::test {
namespace {

using testing::ElementsAre;

class LineExtraction : public LineTest {
 protected:
  std::optional<LineImage> Extract(Picture& page, std::vector<BoxRect> boxes, int textHeight,
                                   ZonePolarity polarity = ZonePolarity::kDarkOnLight) {
    std::vector<LayoutBox> pieces;
    for (const BoxRect& box : boxes) pieces.push_back({SameSides<PageRect>(box), 0, 0, int16_t(textHeight), polarity});
    // Every call starts over with the whole buffer.
    WorkMemory work = memory;
    return ExtractLineImage(pieces, View(page), work);
  }

  // The size matters to RefusesWhatCannotBeRead, which counts on a piece of 1000 by 400 being too
  // much for it.
  std::vector<std::byte> memory = std::vector<std::byte>(1'200'000);
};

TEST_F(LineExtraction, ScaleFollowsTheTextHeight) {
  Picture page = BlankPicture(400, 100);
  // The piece is 320 pixels wide, so doubling gives 640 and a scale of 8 gives 40. The heights 24
  // and 25, and 160 and 161, lie on either side of a change of scale; Japanese still doubles at
  // 30.
  const struct {
    int textHeight, scale, width;
    LanguageId language = LanguageId::kEnglish;
  } cases[] = {{0, 1, 320},
               {4, 1, 320},
               {24, kScaleDoubled, 640},
               {25, 1, 320},
               {160, 1, 320},
               {161, 2, 160},
               {1280, 8, 40},
               {30, kScaleDoubled, 640, LanguageId::kJapanese}};
  for (const auto& [textHeight, scale, width, language] : cases) {
    SelectLanguage(language);
    const LineImage line = Extract(page, {{40, 360, 10, 90}}, textHeight).value();
    EXPECT_EQ(line.scale, scale) << textHeight;
    EXPECT_EQ(line.grey.width, width) << textHeight;
    EXPECT_EQ(line.boxes[0], Bounds(line.grey));
  }
}

TEST_F(LineExtraction, RefusesWhatCannotBeRead) {
  Picture page = BlankPicture(1000, 400);
  EXPECT_FALSE(Extract(page, {{40, 360, 10, 90}}, 1281)) << "text too large";
  // Right sides are exclusive, so 1001 is one column beyond the page.
  EXPECT_FALSE(Extract(page, {{40, 1001, 10, 90}}, 40)) << "outside the page";
  EXPECT_FALSE(Extract(page, {{40, 41, 10, 90}}, 40)) << "one column";
  EXPECT_FALSE(Extract(page, {{0, 1000, 0, 400}}, 40)) << "no memory left to read it";
  FillBox(page, {40, 360, 10, 90}, 30);
  EXPECT_FALSE(Extract(page, {{40, 360, 10, 90}}, 40)) << "evenly dark";
}

TEST_F(LineExtraction, DoublingInterpolatesInsideThePiece) {
  Picture page = BlankPicture(8, 8);
  const std::array<uint8_t, 4> square = {0, 100, 200, 60};
  CopyImage(Crop(View(page), {2, 4, 2, 4}), PackedView(square.data(), 2, 2));
  const LineImage line = Extract(page, {{2, 4, 2, 4}}, 10).value();
  // Between 0 and 100 comes 50, and the centre is the mean of all four, 90. The last column and
  // row repeat instead of blending with the white page outside the piece.
  EXPECT_THAT(std::vector(line.grey.pixels, line.grey.pixels + 16),
              ElementsAre(0, 50, 100, 100, 100, 90, 80, 80, 200, 130, 60, 60, 200, 130, 60, 60));
}

TEST_F(LineExtraction, ReductionKeepsHairlinesAndStopsAtThePageEdge) {
  Picture page = BlankPicture(40, 40);
  FillBox(page, {39, 40, 0, 40}, 7);
  FillBox(page, {0, 1, 0, 40}, 9);
  // The second piece starts inside a block, so that its last block hangs over the page.
  const LineImage line = Extract(page, {{0, 12, 0, 40}, {23, 40, 3, 40}}, 640).value();
  // Forty columns become ten values, four to a block. Each block keeps its darkest pixel, 9 or 7,
  // where a mean would fade the hairline to about 193. The last block of the second piece covers
  // columns 39 to 42, of which only 39 is on the page.
  EXPECT_THAT(std::vector(Row(line.grey, 9).begin(), Row(line.grey, 9).end()),
              ElementsAre(9, 255, 255, 255, 255, 255, 255, 255, 255, 7));
}

TEST_F(LineExtraction, UndecidedPolarityIsVotedOn) {
  Picture dark = BlankPicture(700, 100);
  DrawText(dark, 20, 10, "Ordinary heading, tightly cut");
  Picture light = dark;
  for (uint8_t& pixel : light.pixels) pixel = 255 - pixel;

  for (const ZonePolarity polarity : {ZonePolarity::kUnset, ZonePolarity::kUndecided}) {
    for (const int margin : {0, 4}) {
      const BoxRect box = LayoutBoxOf(dark, margin);
      EXPECT_FALSE(Extract(dark, {box}, 40, polarity).value().inverted) << margin;
      const LineImage line = Extract(light, {box}, 40, polarity).value();
      ASSERT_TRUE(line.inverted) << margin;
      // At this text height the scale is 1, so the inverted line must match the dark original
      // pixel for pixel.
      EXPECT_TRUE(std::ranges::equal(Row(line.grey, 25), Row(Crop(View(dark), box), 25)));
    }
  }
}

TEST_F(LineExtraction, DimLineIsStretched) {
  Picture page = BlankPicture(200, 60, 80);
  for (int x = 10; x < 190; x += 10) FillBox(page, MakeBoxRect(x, x + 5, 10, 50), 10);
  const LineImage line = Extract(page, {{5, 195, 5, 55}}, 40).value();
  // The piece starts at 5, so column 6 is page column 11, inside the bar from 10 to 15, and column
  // 11 is page column 16, in the gap. Grey 10 on 80 is spread to 0 and 255.
  EXPECT_EQ(At(line.grey, 6, 20), 0);
  EXPECT_EQ(At(line.grey, 11, 20), 255);
}

}  // namespace
}  // namespace qavlexo::test
