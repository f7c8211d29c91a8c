/*
 * Reads typeset text and random noise through RecognizeZone, each picture as a zone of one line,
 * and compares the result with what the typesetter drew. SetUp parses the parameter files for each
 * test, and Read empties the shared page before it fills it again. The lines Read returns lie in
 * that page, so they must be used before the next call. Their characters are in the line's own
 * scale, and ToPage converts them for the comparison.
 */
#include <gmock/gmock.h>

#include <random>

#include "recognition/line_fixture.h"
#include "support/folders.h"

namespace qavlexo::test {
namespace {

// Reads a box of a picture as a zone of one line.
class ZoneReading : public LineTest {
 protected:
  void SetUp() override {
    // The context holds views of these strings. They are declared before it and therefore outlive
    // it.
    context->files.alnumParameters = std::as_bytes(std::span(alnum));
    context->files.symbolParameters = std::as_bytes(std::span(symbols));
    ASSERT_TRUE(ParseRecognitionData(context->files, g_languageId, context->models).IsAccepted());
  }

  std::span<ResultLine> Read(Picture& picture, BoxRect box, int textHeight, bool vertical = false) {
    // The polarity is left open, so the inverted case below also tests that it is detected.
    LayoutBox piece{SameSides<PageRect>(box), 0, 0, int16_t(textHeight), ZonePolarity::kUndecided};
    LayoutLine line{BoxOf(piece), 0, 0, 1};
    const LayoutZone zone{BoxOf(piece), {&line, 1}, {&piece, 1}, int16_t(textHeight), 0, 0, 0, false, true, vertical};
    page->lineCount = page->slotsUsed = 0;
    // The 7 is an arbitrary zone index that the tests look for in the result.
    RecognizeZone(zone, 7, *context, View(picture), memory, *page);
    return Lines(*page);
  }

  const std::string alnum = ReadFile(DataFolder() + "/parameters_alp.dat");
  const std::string symbols = ReadFile(DataFolder() + "/parameters_sym.dat");
  std::unique_ptr<EngineContext> context = std::make_unique<EngineContext>();
  std::unique_ptr<PageResult> page = std::make_unique<PageResult>();
  std::vector<std::byte> memory = std::vector<std::byte>(4 << 20);
};

std::vector<ResultChar> WithoutSpaces(const ResultLine& line) {
  std::vector<ResultChar> chars(line.chars, line.chars + line.charCount);
  // The typesetter's spaces are dropped as empty boxes, so the read ones must go as well before
  // the two lists can be paired.
  std::erase_if(chars, [](const ResultChar& c) { return c.codes[0] == u' '; });
  return chars;
}

int ToPage(const ResultLine& line, int x) {
  // The doubled scale is a marker and not a factor. With an origin of 100, x = 61 lies at 130 on a
  // doubled line and at 222 on a line of scale 2.
  return line.originX + (line.scale == kScaleDoubled ? x / 2 : x * line.scale);
}

TEST_F(ZoneReading, CharactersComeBackAtTheirPlacesOnThePage) {
  const struct {
    const char* font;
    int scale;
    bool italic = false;
    bool inverted = false;
  } cases[] = {{"Liberation Sans 12", 1},
               {"Liberation Sans 6", kScaleDoubled},
               {"Liberation Sans 56", 2},
               {"Liberation Sans Italic 12", 1, true},
               {"Liberation Sans 12", 1, false, true}};
  for (const auto& [font, scale, italic, inverted] : cases) {
    SCOPED_TRACE(font);
    Picture picture = BlankPicture(2400, 300);
    TypesetLine truth = DrawText(picture, 30, 10, "The Hen had 3 bad", {.font = font})[0];
    std::erase_if(truth.chars, [](const TypesetChar& c) { return IsEmpty(c); });
    // The box must be taken before the inversion, because LayoutBoxOf looks for dark pixels and
    // would find the background afterwards.
    const BoxRect box = LayoutBoxOf(picture);
    if (inverted) std::ranges::for_each(picture.pixels, [](uint8_t& pixel) { pixel ^= 255; });

    // The height of the text decides the scale: 6 points are doubled, 12 stay as they are and 56
    // are halved.
    const auto lines = Read(picture, box, Height(truth));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].zoneIndex, 7);
    EXPECT_EQ(lines[0].scale, scale);
    // Deslanting moves the boxes back onto the slanted ink; a space has none, and keeps its box.
    for (const ResultChar& character : Chars(lines[0])) EXPECT_LE(character.left, character.right);
    const std::vector<ResultChar> chars = WithoutSpaces(lines[0]);
    // The loop pairs characters by index, so a wrong count has to end the test here.
    ASSERT_EQ(chars.size(), truth.chars.size());
    for (size_t i = 0; i < truth.chars.size(); ++i) {
      EXPECT_EQ(chars[i].codes[0], truth.chars[i].code) << i;
      // The tolerance is three pixels of the page, whatever the scale of the line.
      EXPECT_NEAR(ToPage(lines[0], chars[i].left), truth.chars[i].left, 3) << i;
      EXPECT_NEAR(ToPage(lines[0], chars[i].right), truth.chars[i].right, 3) << i;
      EXPECT_EQ(chars[i].attributes.italic, italic);
      EXPECT_EQ(chars[i].attributes.inverted, inverted);
    }
  }
}

// The slashes of a short line of dates, fractions or codes lean as italic does; the figures beside them tell an
// upright line from an italic one, which is read upright and marked italic.
TEST_F(ZoneReading, SlashesAloneDoNotMakeALineItalic) {
  const struct {
    const char* font;
    int dpi;
    const char* text;
    bool italic;
  } cases[] = {{"Carlito 8", 300, "6/25/2017", false},
               {"Carlito 10", 200, "6/25/2017", false},
               {"Carlito 8", 300, "4/7/2031", false},
               {"Liberation Sans 10", 150, "P/38/2", false},
               {"DejaVu Sans 10", 300, "P/38/2", false},
               {"Carlito Italic 9", 300, "6/25/2017", true},
               {"Liberation Sans Italic 9", 200, "2/19/2005", true},
               {"DejaVu Sans Oblique 9", 300, "11/30/84", true}};
  for (const auto& [font, dpi, text, italic] : cases) {
    SCOPED_TRACE(std::string(font) + " " + text);
    Picture picture = BlankPicture(900, 200);
    const TypesetLine truth = DrawText(picture, 30, 20, text, {.font = font, .dpi = dpi})[0];
    const auto lines = Read(picture, LayoutBoxOf(picture), Height(truth));
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<ResultChar> chars = WithoutSpaces(lines[0]);
    std::string read;
    // The cast loses nothing for the expected texts, which are plain ASCII.
    for (const ResultChar& character : chars) read += char(character.codes[0]);
    EXPECT_EQ(read, text);
    ASSERT_FALSE(chars.empty());
    // The first character is a figure or a capital in every case, never a slash, so it shows how
    // the upright strokes were judged.
    EXPECT_EQ(chars[0].attributes.italic, italic);
  }
}

TEST_F(ZoneReading, CyrillicClassCodesAreDecoded) {
  // Only the selected language changes; the models are still those that SetUp parsed with English
  // selected.
  SelectLanguage(LanguageId::kRussian);
  Picture picture = BlankPicture(400, 100);
  const TypesetLine truth = DrawText(picture, 30, 10, "Жёлудь", {.font = "Liberation Sans 12"})[0];
  const auto lines = Read(picture, LayoutBoxOf(picture), Height(truth));
  ASSERT_EQ(lines.size(), 1u);
  // Either case will do, since the two letters differ in little but size.
  EXPECT_THAT(lines[0].chars[0].codes[0], testing::AnyOf(u'Ж', u'ж'));
}

// Rows of blots of one size, with specks and rules between them.
Picture Noise(std::mt19937& random, bool tall) {
  // Gives 1 to `most`, both included. Nested calls favour small values.
  const auto upTo = [&](int most) { return 1 + int(random() % most); };
  const int length = 8 + upTo(1200);
  const int thickness = 8 + upTo(upTo(300));
  Picture picture = tall ? BlankPicture(thickness, length) : BlankPicture(length, thickness);
  const int size = 3 + upTo(60);
  // Larger blots are fewer: a picture of 1000 by 100 with blots of size 20 gets at most 751.
  for (int blots = upTo(3 * length * thickness / (size * size) + 1); blots > 0; --blots) {
    // Rounds down to a grid with a step of size + 4, then shifts by 1 to 4. With size 20 the step
    // is 24, so 50 becomes 48 plus the shift. A blot ends by column 72 and the next cell's starts
    // at 73 or later, so only rules run into their neighbours.
    const int x = upTo(picture.width) / (size + 4) * (size + 4) + upTo(4);
    const int y = upTo(picture.height) / (size + 4) * (size + 4) + upTo(4);
    // About one blot in fifty may be as wide as the picture, which makes it a rule.
    const int width = upTo(upTo(50) == 1 ? picture.width : size);
    FillBox(picture, MakeBoxRect(x, x + width, y, y + upTo(size)), kInk);
  }
  return picture;
}

TEST_F(ZoneReading, NoiseLeavesSoundLines) {
  // The fixed seed repeats the same pictures on every run, so the round number in a failure is
  // enough to find its picture again.
  std::mt19937 random(1);
  for (int round = 0; round < 150; ++round) {
    SelectLanguage(std::array{LanguageId::kEnglish, LanguageId::kJapanese, LanguageId::kKoreanHangul}[round % 3]);
    // These rounds are all Japanese ones, and every other Japanese round stays horizontal.
    const bool vertical = round % 6 == 1;
    Picture picture = Noise(random, vertical);
    // Text heights from 0 to 199 have no relation to the blots and reach every scale up to 2.
    // Noise may give no line at all; the checks apply to whatever is returned.
    for (const ResultLine& line : Read(picture, Bounds(View(picture)), random() % 200, vertical)) {
      ASSERT_TRUE(line.left >= 0 && line.top >= 0 && !IsEmpty(line)) << round;
      // One slot must stay free for the closing entry with code 0, which the next check reads.
      ASSERT_LT(line.charCount, line.capacity) << round;
      ASSERT_EQ(line.chars[line.charCount].codes[0], 0) << round;
    }
  }
}

}  // namespace
}  // namespace qavlexo::test
