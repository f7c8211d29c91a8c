// Book type on grainy paper: the grain leaves specks of a pixel between the letters and the words.
#include <gmock/gmock.h>

#include <string>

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
