// Book type on grainy paper: the grain leaves specks of a pixel between the letters and the words.
#include <gmock/gmock.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "end_to_end/host.h"

namespace qavlexo::test {
namespace {

using GrainyPaper = Host;

// Book type, printed on cream paper and scanned in colour to JPEG.
constexpr const char* kPassage =
    "Le meunier range les sacs de grain dans la grange avant la pluie du soir et son fils ferme les portes "
    "du moulin quand le vent se lève sur les champs de la colline";

Picture PrintOnGrainyPaper(const Picture& page) {
  const TempFolder folder;
  SavePicture(page, folder / "scan.jpg",
              "-blur 0x0.7 +level 12%,90% -seed 5 -attenuate 0.4 +noise Gaussian -colorspace sRGB -fill '#e8dcc0' "
              "-tint 50 -quality 75");
  return LoadPicture(folder / "scan.jpg", 3);
}

// Enlarged, a grain of the paper that the threshold takes for ink is a speck of a pixel or two, which joined the letter
// below it as an accent or stood in a space as a sign.
TEST_F(GrainyPaper, GivesItsGrainToNoLetter) {
  const struct {
    const char* font;
    double leastAccuracy;
  } cases[] = {{"GFS Didot 11", 98}, {"Old Standard TT 10", 87}, {"CMU Serif 10", 85}, {"Baskervald ADF Std 10", 82}};
  for (const auto& [font, leastAccuracy] : cases) {
    SCOPED_TRACE(font);
    Picture page = BlankPicture(1100, 260);
    DrawText(page, 40, 30, kPassage, {.font = font, .dpi = 200, .width = 1000, .justify = true});
    const std::string text = Read(PrintOnGrainyPaper(page), QAVLEXO_LANGUAGE_FRENCH);
    EXPECT_GT(TextAccuracy(kPassage, text), leastAccuracy) << text;
  }
}

// The signs that a speck of grain reads as.
bool IsSpeckSign(char c) { return std::string_view(".,:;'`\"!|/\\").find(c) != std::string_view::npos; }

// The words that begin with such a sign, and the signs that stand alone between two words.
struct Signs {
  int beforeWords = 0;
  int alone = 0;
};

Signs SignsOutsideWords(const std::string& text) {
  Signs signs;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    if (std::ranges::all_of(word, IsSpeckSign)) {
      ++signs.alone;
    } else if (IsSpeckSign(word.front())) {
      ++signs.beforeWords;
    }
  }
  return signs;
}

// Set at twice the size, its hairlines thinned more than its stems (by `thinning` rows), then halved, printed on grainy
// cream paper and scanned to JPEG.
Picture PrintThinnedOnGrainyPaper(const std::string& text, const char* font, int thinning = 2) {
  Picture page = BlankPicture(2200, 560);
  DrawText(page, 80, 60, text, {.font = font, .dpi = 400, .width = 2000, .justify = true});
  const TempFolder folder;
  const std::string thin = "-threshold 50% -morphology Dilate Rectangle:1x" + std::to_string(thinning);
  SavePicture(Convert(page, thin + " -blur 0x1 -resize 50%"), folder / "scan.jpg",
              "+level 12%,90% -seed 9 -attenuate 0.25 +noise Gaussian -colorspace sRGB -fill '#e4dcc8' -tint 50 "
              "-quality 75");
  return LoadPicture(folder / "scan.jpg", 3);
}

// The threshold of each piece of a line sits at the foot of its paper's peak, so as to keep the thinned hairlines, and
// on grainy paper the darkest grains come through with them: specks that read as stops, colons, commas and quotes in
// the spaces between the words, or stand beside a letter as a piece of it. The text's own marks are ink and stay.
TEST_F(GrainyPaper, LeavesNoSignsOfGrainBetweenThinnedWords) {
  constexpr const char* kText =
      "Le passeur notait dans un carnet le nom de chaque voyageur : le temps, le prix, le jour. Personne ne lui "
      "demandait pourquoi ; il disait que son père faisait de même, et son grand-père avant lui.";
  const Signs truth = SignsOutsideWords(kText);
  for (const char* font : {"GFS Didot 11", "Old Standard TT 11", "CMU Serif 11"}) {
    SCOPED_TRACE(font);
    const std::string text = Read(PrintThinnedOnGrainyPaper(kText, font), QAVLEXO_LANGUAGE_FRENCH);
    const Signs read = SignsOutsideWords(text);
    EXPECT_EQ(read.beforeWords, truth.beforeWords) << text;
    EXPECT_LE(read.alone, truth.alone) << text;
    EXPECT_GT(TextAccuracy(kText, text), 90) << text;
  }
}

// Thinned further, the neck of an f breaks and its hook stands alone over the next letter, whose cell it joined: the
// f came out as an apostrophe or a stem, and the letter under the hook as another. The f takes its hook back, and
// the real apostrophes stay.
TEST_F(GrainyPaper, GivesABrokenFItsHookBack) {
  constexpr const char* kText =
      "Le facteur avait fait sa tournée; la fanfare offrait un café fort aux faucheurs fatigués. Aujourd'hui "
      "l'effet fut sûr, it's fine.";
  const struct {
    const char* font;
    std::vector<const char*> words;
  } cases[] = {
      {"C059 10", {" fait ", "fanfare", " fort ", " faucheurs"}},
      {"Baskervald ADF Std 11", {"facteur", " fait ", "fatigués", "l'effet"}},
  };
  for (const auto& [font, words] : cases) {
    SCOPED_TRACE(font);
    const std::string text = Read(PrintThinnedOnGrainyPaper(kText, font, 3), QAVLEXO_LANGUAGE_FRENCH);
    for (const char* word : words) EXPECT_THAT(text, testing::HasSubstr(word));
    for (const char* quoted : {"d'hui", " it's "}) EXPECT_THAT(text, testing::HasSubstr(quoted));
  }
}

// Words printed in grey among words in black are no lighter than the grain between words, but they are words: on
// clean paper as on grainy, the line keeps them.
TEST_F(GrainyPaper, LeavesAGreyWordAmongBlackOnesInItsLine) {
  for (const char* font : {"Liberation Serif 11", "DejaVu Sans 10"}) {
    for (const bool grainy : {false, true}) {
      SCOPED_TRACE(testing::Message() << font << (grainy ? " on grainy paper" : ""));
      Picture page = BlankPicture(1300, 160);
      DrawText(page, 40, 50, "Invoice 4718 was <span foreground='#9a9a9a'>marked unpaid</span> by the clerk",
               {.font = font, .dpi = 200});
      const std::string text = Read(grainy ? PrintOnGrainyPaper(page) : page);
      EXPECT_THAT(text, testing::HasSubstr("marked unpaid")) << text;
    }
  }
}

}  // namespace
}  // namespace qavlexo::test
