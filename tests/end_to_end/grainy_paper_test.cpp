// Small print and book type on grainy paper: the grain leaves specks of a pixel between the letters and the words.
#include <gmock/gmock.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>

#include "end_to_end/host.h"

namespace qavlexo::test {
namespace {

constexpr const char* kNotice =
    "Parcels for the north wing go to the side door, not the front desk.\n"
    "Collect keys from the porter before nine, and sign the book.\n"
    "Visitors park behind the hall; the yard is kept for vans.";

// One pixel of ink in about every three hundred of the paper, each on its own, as the grain of cheap paper scans.
void SpeckleThePaper(Picture& page, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> x(1, page.width - 2);
  std::uniform_int_distribution<int> y(1, page.height - 2);
  const auto paperAround = [&](int cx, int cy) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (page.pixels[size_t(cy + dy) * page.width + cx + dx] != kPaper) return false;
      }
    }
    return true;
  };
  for (int n = page.width * page.height / 300; n > 0; --n) {
    const int cx = x(random);
    const int cy = y(random);
    if (paperAround(cx, cy)) page.pixels[size_t(cy) * page.width + cx] = kInk;
  }
}

int CountMarks(std::string_view text) {
  return int(std::ranges::count_if(
      text, [](char c) { return std::string_view(".,;:'`\"").find(c) != std::string_view::npos; }));
}

using GrainyPaper = Host;

// Type this small is read from a copy of its line doubled in size; no speck of the grain may come out as a mark.
TEST_F(GrainyPaper, LeavesNoSpeckReadAsAMark) {
  const struct {
    const char* font;
    int dpi;
  } pages[] = {{"DejaVu Sans 8", 200},
               {"Liberation Sans 9", 180},
               {"Nimbus Sans 8", 200},
               {"FreeSans 9", 220},
               {"DejaVu Sans Condensed 9", 160}};
  for (const auto& [font, dpi] : pages) {
    SCOPED_TRACE(testing::Message() << font << " at " << dpi << " dpi");
    Picture page = BlankPicture(7 * dpi / 4 * 4, 2 * dpi / 4 * 4);
    DrawText(page, dpi / 4, dpi / 4, kNotice, {.font = font, .dpi = dpi});
    SpeckleThePaper(page, unsigned(dpi));
    const std::string text = Read(page);
    EXPECT_LE(CountMarks(text), CountMarks(kNotice)) << text;
    EXPECT_GT(TextAccuracy(kNotice, text), 90) << text;
  }
}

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

}  // namespace
}  // namespace qavlexo::test
