/*
 * Checks two steps on colour pages built in memory: taking one colour out of a page, and finding
 * the ink colour of characters. The removal tests paint patches on a flat sheet, hand over the
 * page with its grey copy, and compare the pixels with what should be left. The sampling tests
 * collect boxes in a SampledLine, whose Sample builds a one-line document around them and brings
 * the colours back in the same chars. Boxes run left, right, top, bottom, the second of each pair
 * exclusive.
 */
#include "fixtures.h"

namespace qavlexo::test {
namespace {

constexpr Rgb kRed{200, 30, 30}, kBlue{20, 40, 210}, kCream{250, 240, 215};

// Nothing is clipped: the box must lie inside the picture, which needs three channels because its
// bytes are written as whole Rgb values.
void Paint(Picture& picture, BoxRect box, Rgb colour) {
  for (int y = box.top; y < box.bottom; ++y) {
    Rgb* row = reinterpret_cast<Rgb*>(Row(ImageOf(picture), y).data());
    std::fill(row + box.left, row + box.right, colour);
  }
}

Picture Sheet(int width, int height, Rgb colour) {
  Picture sheet = BlankPicture(width, height, 0, 3);
  Paint(sheet, MakeBoxRect(0, width, 0, height), colour);
  return sheet;
}

TEST(ColourRemoval, AStampGoesAndTheTextOverItStays) {
  const Arena arena;
  Picture clean = Sheet(700, 300, kCream), stamped = clean;
  for (const BoxRect& bar : {BoxRect{100, 400, 40, 52}, {100, 112, 40, 260}, {100, 400, 248, 260}})
    Paint(stamped, bar, kRed);
  Picture text = BlankPicture(700, 300);
  DrawText(text, 20, 10, Prose(1), {.width = 660});
  // The text page has one byte per pixel and the sheets three, so bytes 3, 4 and 5 all follow text
  // pixel 1.
  for (size_t i = 0; i < clean.pixels.size(); ++i) {
    if (text.pixels[i / 3] < 128) clean.pixels[i] = stamped.pixels[i] = 10;
  }

  Picture grey = ToGrey(stamped);
  // The colour asked for is 5, 5 and 10 off the painted red, so a near match must do.
  RemoveColour(ImageOf(stamped), View(grey), {205, 25, 40});
  EXPECT_TRUE(stamped.pixels == clean.pixels);
  EXPECT_TRUE(grey.pixels == ToGrey(clean).pixels);
}

TEST(ColourRemoval, KeepsSpecksBandsAcrossThePageAndOtherShades) {
  const Arena arena;
  // With 100 as the colour to remove, a patch of 133 goes and one of 134 stays. Four pixels in a
  // row go, but a 3 by 3 speck stays, as does a band from one side of the page to the other.
  const struct {
    BoxRect patch;
    Rgb colour;
    bool removed;
  } cases[] = {{{10, 13, 10, 13}, {100, 100, 100}, false}, {{10, 14, 10, 11}, {100, 100, 100}, true},
               {{0, 80, 10, 20}, {100, 100, 100}, false},  {{10, 20, 0, 60}, {100, 100, 100}, false},
               {{10, 20, 10, 20}, {134, 134, 134}, false}, {{10, 20, 10, 20}, {133, 133, 133}, true}};
  for (const auto& [patch, colour, removed] : cases) {
    Picture page = Sheet(80, 60, kCream);
    Paint(page, patch, colour);
    Picture grey = ToGrey(page);
    const Picture expected = removed ? Sheet(80, 60, kCream) : page;
    RemoveColour(ImageOf(page), View(grey), {100, 100, 100});
    EXPECT_TRUE(page.pixels == expected.pixels) << Width(patch) << " x " << Height(patch) << " of " << +colour.red;
  }
}

// One block of one line.
struct SampledLine {
  void Add(const BoxRect& box, char16_t code = u'x', bool inverse = false) {
    chars.push_back({SameSides<PageRect>(box), code, 0, false, inverse, {1, 2, 3}});
  }

  // The views are set anew on each call, since Add may have moved the storage of chars. The
  // palette starts with an odd colour so that entries left unwritten show up.
  bool Sample(Picture& page) {
    line.chars = chars;
    block.lines = {&line, 1};
    document.text = {{&block, 1}, {&line, 1}, chars};
    document.palette.fill({9, 9, 9});
    std::vector<std::byte> scratch(200'000);
    const Picture grey = ToGrey(page);
    return SampleCharColours(ImageOf(page), View(grey), scratch, document);
  }

  std::vector<PageTextChar> chars;
  PageTextLine line{};
  PageTextBlock block{};
  PageDocument document{};
};

int Distance(Rgb a, Rgb b) {
  return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
}

TEST(CharColours, TypesetWordsGetTheirHue) {
  Picture page = Sheet(900, 80, {255, 255, 255});
  const auto lines =
      DrawText(page, 10, 5, "<span color='#c81e1e'>Crimson</span><span color='#1428d2'>Skyline</span>Ink");
  SampledLine text;
  for (const TypesetChar& character : lines[0].chars) text.Add(character);
  ASSERT_TRUE(text.Sample(page));
  for (size_t i = 0; i < text.chars.size(); ++i) {
    // Seven red letters, seven blue and three black; the margin of 50 leaves room for blended
    // glyph edges.
    EXPECT_LT(Distance(text.chars[i].colour, i < 7 ? kRed : i < 14 ? kBlue : Rgb{}), 50) << i;
    EXPECT_EQ(text.document.palette[text.chars[i].paletteIndex], text.chars[i].colour);
  }
  EXPECT_THAT(std::vector(text.document.palette.begin() + 128, text.document.palette.end()), testing::Each(Rgb{}));
}

TEST(CharColours, FlatInkKeepsItsColourEvenInTheLastCorner) {
  Picture page = Sheet(100, 60, kCream);
  Paint(page, {10, 14, 10, 40}, kRed);
  Paint(page, {30, 60, 0, 50}, kBlue);
  Paint(page, {40, 44, 10, 40}, {255, 255, 0});
  Paint(page, {96, 100, 40, 60}, kBlue);
  SampledLine text;
  text.Add({10, 14, 10, 40});
  text.Add({14, 30, 10, 40}, u' ');
  text.Add({40, 44, 10, 40}, u'l', true);
  text.Add({90, 100, 40, 60});
  text.Add({70, 80, 10, 20});
  ASSERT_TRUE(text.Sample(page));
  // The space keeps the colour it came with, blue covers only 4 of the 10 columns in the corner
  // box, and bare paper gives black.
  const Rgb expected[] = {kRed, {1, 2, 3}, {255, 255, 0}, kBlue, {0, 0, 0}};
  for (size_t i = 0; i < text.chars.size(); ++i) EXPECT_EQ(text.chars[i].colour, expected[i]) << i;

  // The document has a single line, so index 1 lies past its end and sampling must refuse.
  text.chars[2].line = 1;
  EXPECT_FALSE(text.Sample(page));
}

TEST(CharColours, APhotographDoesNotCrowdOutTheInk) {
  Picture page = Noise(300, 300, 3);
  Paint(page, {0, 300, 200, 300}, kCream);
  Paint(page, {10, 60, 220, 280}, kRed);
  SampledLine text;
  text.Add({10, 60, 220, 280});
  ASSERT_TRUE(text.Sample(page));
  EXPECT_LT(Distance(text.chars[0].colour, kRed), 20);
}

TEST(CharColours, SumsDoNotWrapOnA4At600Dpi) {
  // 34,799,360 pixels of 250 add up to 8,699,840,000 per channel, about twice what 32 bits hold.
  Picture page = BlankPicture(4'960, 7'016, 250, 3);
  Paint(page, {100, 200, 100, 200}, kBlue);
  Paint(page, {140, 150, 120, 180}, {250, 250, 250});
  SampledLine text;
  text.Add({100, 200, 100, 200});
  text.Add({140, 150, 120, 180}, u'l', true);
  ASSERT_TRUE(text.Sample(page));
  EXPECT_EQ(text.chars[0].colour, kBlue);
  EXPECT_EQ(text.chars[1].colour, (Rgb{250, 250, 250}));
}

}  // namespace
}  // namespace qavlexo::test
