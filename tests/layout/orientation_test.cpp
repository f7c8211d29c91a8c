/*
 * Checks that a page lying on its side or upside down is turned upright before its lines are cut.
 * Each test draws an upright page, turns it with TurnedClockwise and compares the analysis with
 * what was drawn. The fixture loads the recognition data of a language into models_, and the
 * settings it hands out point there, so they must not outlive the fixture.
 */
#include <gtest/gtest.h>

#include <deque>

#include "analysed_page.h"
#include "base/language_files.h"
#include "recognition/classifier/classifier.h"
#include "support/folders.h"

namespace qavlexo::test {
namespace {

// The pixel at (x, y) goes to row x, column height - 1 - y, so width and height change places: on
// a 1604 x 1212 page the top left pixel lands at the right end of row 0, in column 1211. Four
// turns give the page back.
Picture TurnedClockwise(const Picture& page) {
  Picture turned = BlankPicture(page.height, page.width);
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x)
      turned.pixels[x * turned.width + page.height - 1 - y] = page.pixels[y * page.width + x];
  }
  return turned;
}

class PageOrientation : public testing::Test {
 protected:
  AnalysisSettings Settings(LanguageId language = LanguageId::kEnglish) {
    const LanguageFiles& names = *std::ranges::find(kLanguageFiles, language, &LanguageFiles::id);
    const RecognitionFiles files{Load(names.classifier.name), Load(names.templates.name), Load(kAlnumFileName),
                                 Load(kSymbolFileName)};
    EXPECT_TRUE(ParseRecognitionData(files, language, models_).IsAccepted());
    return {.language = language, .options{.detectOrientation = 1}, .models = &models_};
  }

 private:
  std::span<const std::byte> Load(std::string_view name) {
    if (name.empty()) return {};
    return std::as_bytes(std::span(contents_.emplace_back(ReadFile(DataFolder() + '/' + std::string(name)))));
  }

  // A deque leaves its strings where they are when another is appended. The spans that Load
  // returned earlier for the same RecognitionFiles therefore stay valid, which growing a vector
  // would not ensure.
  std::deque<std::string> contents_;
  RecognitionModels models_;
};

TEST_F(PageOrientation, APageComesOutUprightFromAllFourTurns) {
  const struct {
    LanguageId language;
    std::string text;
    const char* font;
    int width, height;
  } pages[] = {
      {LanguageId::kEnglish, SampleText(120), "Liberation Serif 12", kA4Width, kA4Height},
      // Half of this width is no multiple of 4, so the work image is not exactly half the page.
      {LanguageId::kRussian, SampleText(120, LanguageId::kRussian), "DejaVu Sans 10", 1604, 1212},
      {LanguageId::kChineseSimplified, SampleText(60, LanguageId::kChineseSimplified), "Noto Serif CJK SC 10", 1604,
       600},
      {LanguageId::kKoreanMixed, SampleText(60), "Liberation Sans 10", 1604, 600},
  };
  for (const auto& [language, text, font, width, height] : pages) {
    Picture upright = BlankPicture(width, height);
    const auto lines = DrawText(upright, 150, 150, text, {.font = font, .width = width - 300});
    Picture page = upright;
    // The page is turned after each round, so the first round analyses it upright and the last
    // after three quarter turns.
    for (int turns = 0; turns < 4; ++turns, page = TurnedClockwise(page)) {
      SCOPED_TRACE(testing::Message() << font << ", turned " << turns << " times");
      const AnalysedPage found = AnalysePage(page, Settings(language));
      ASSERT_EQ(found.status, LayoutStatus::kOk);
      ASSERT_EQ(found.grey.width, width);
      // Compared inside EXPECT_TRUE so that a failure does not print every pixel.
      EXPECT_TRUE(found.grey.pixels == upright.pixels);
      ExpectLines(found.regions, lines);
    }
  }
}

TEST_F(PageOrientation, APageWithoutEvidenceStaysAsItLies) {
  // Nothing, a single short word, and digits that look much the same upside down.
  for (const char* text : {"", "Rake", "808 080 888 000 808 080 888 000"}) {
    SCOPED_TRACE(text);
    Picture page = BlankPicture(1000, 400);
    DrawText(page, 60, 150, text, {.font = "Liberation Sans 12"});
    page = TurnedClockwise(page);
    const AnalysedPage found = AnalysePage(page, Settings());
    ASSERT_EQ(found.status, LayoutStatus::kOk);
    EXPECT_EQ(found.grey.width, page.width);
  }
}

TEST_F(PageOrientation, ZonesAreThoseOfTheTurnedPageAndClippedToIt) {
  Picture page = BlankPicture(1200, 600);
  const auto lines = DrawText(page, 100, 150, SampleText(35), {.width = 1000});
  // Both zones are given on the upright page of 1200 x 600. The first would fit the turned page,
  // 600 wide and 1200 high, but starts at row 900, below the upright one; the second holds the
  // text and runs past the foot.
  const std::vector zones{MakeBoxRect(50, 550, 900, 1150), MakeBoxRect(50, 1150, 100, 1100)};
  const AnalysedPage found = AnalyseZones(TurnedClockwise(page), zones, Settings());
  ASSERT_EQ(found.status, LayoutStatus::kOk);
  ExpectLines(found.regions, lines);
}

}  // namespace
}  // namespace qavlexo::test
