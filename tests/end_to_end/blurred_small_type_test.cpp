// Small type set close, blurred by the scan and saved as a coarse JPEG: its hairlines fade to a light grey, and the
// narrow gaps between its letters fill to a dark one.
#include <gmock/gmock.h>

#include "end_to_end/host.h"
#include "support/folders.h"

namespace qavlexo::test {
namespace {

constexpr const char* kNote =
    "The bakers on the corner open their shutters before dawn, and by seven\n"
    "the queue for warm rye bread reaches the tram stop. Nobody seems to mind\n"
    "the wait, since the owner remembers every customer and their order.";

// A face set close, the scan's resolution, blur and JPEG quality, and the least share of the note that must come out
// right.
struct BlurredPage {
  const char* font;
  int dpi;
  const char* blur;
  const char* quality;
  double leastAccuracy;
  const char* grain = "";  // noise laid over the scan, as aged or recycled paper holds
};

Picture ScanOf(const BlurredPage& scan, const char* text = kNote, int letterSpacing = -450) {
  Picture page = BlankPicture(scan.dpi * 8, scan.dpi * 2);
  DrawText(page, scan.dpi / 2, scan.dpi / 2,
           "<span letter_spacing='" + std::to_string(letterSpacing) + "'>" + text + "</span>",
           {.font = scan.font, .dpi = scan.dpi});
  const TempFolder folder;
  SavePicture(Convert(page, std::string("-blur ") + scan.blur + " -level 0%,92% " + scan.grain), folder / "scan.jpg",
              std::string("-quality ") + scan.quality);
  return LoadPicture(folder / "scan.jpg");
}

using BlurredSmallType = Host;

// Read as cut, the first four lose their hairlines (e as c, o as l) and run their letters together, reading 5 to 18
// points lower; the last two read well either way, and must not lose by the sharpening that mends the others.
TEST_F(BlurredSmallType, KeepsItsHairlinesAndPartsItsTouchingLetters) {
  const BlurredPage pages[] = {
      {"Caladea 9.5", 200, "0x1.2", "40", 84},        {"Doulos SIL 9", 220, "0x1.3", "50", 87},
      {"Liberation Serif 9", 200, "0x1.3", "40", 93}, {"Cabin 9", 180, "0x1.2", "40", 88},
      {"Vollkorn 10", 200, "0x1.1", "45", 98},        {"Clear Sans 9", 220, "0x1.2", "45", 98},
  };
  for (const BlurredPage& scan : pages)
    EXPECT_GE(TextAccuracy(kNote, Read(ScanOf(scan))), scan.leastAccuracy) << scan.font;
}

// Sharpened, the grain of the paper rises into specks and pieces of letters, which the count of letters would take
// for letters parted; such a line must be read as cut, and read as well as it was before.
TEST_F(BlurredSmallType, OnGrainyPaperIsReadAsCut) {
  const BlurredPage pages[] = {
      {"Liberation Serif 9", 200, "0x1.2", "45", 75, "-seed 3 -attenuate 1 +noise Gaussian"},
      {"Liberation Mono 9", 200, "0x1.2", "60", 83, "-seed 5 -attenuate 1 +noise Gaussian"},
      {"Caladea 9.5", 200, "0x1.2", "45", 83, "-seed 7 -attenuate 1 +noise Gaussian"},
  };
  for (const BlurredPage& scan : pages)
    EXPECT_GE(TextAccuracy(kNote, Read(ScanOf(scan))), scan.leastAccuracy) << scan.font;
}

// Blurred, the joint of a v and an a, or of an s and a t, is as thin as the hairline where a letter's bowl meets its
// stem, and the cut that looks only at the thinnest column parts the letter rather than the pair.
TEST_F(BlurredSmallType, PartsLettersAtTheirJointRatherThanInsideOne) {
  constexpr const char* kParcels =
      "Grandmother kept a tin of buttons and compared each pair against the card.\n"
      "The depot and the old pavilion stand apart; they were painted grey in spring.\n"
      "Any parcel for the upper ward goes by hand, and the porter signs for it.";
  struct Case {
    BlurredPage scan;
    int letterSpacing;
    const char* word;
  };
  const Case cases[] = {
      {{"P052 9", 200, "0x1.2", "40", 0}, -500, "old pavilion"},
      {{"Doulos SIL 9", 180, "0x1.0", "50", 0}, -450, "pavilion stand"},
  };
  for (const Case& test : cases) {
    EXPECT_THAT(Read(ScanOf(test.scan, kParcels, test.letterSpacing)), testing::HasSubstr(test.word)) << test.scan.font;
  }
}

// The first cut of a run of blurred letters may part the stem of a p from its bowl, and the two pieces still pass as
// a pair; a later cut, at the joint of the p and the next letter, reads both letters surely.
TEST_F(BlurredSmallType, PrefersASurePairToADoubtfulOneAtAnEarlierCut) {
  constexpr const char* kTravellers =
      "Happy travellers compared prices at the depot, then boarded a sleepy train for the capital.\n"
      "The visitor paused by the pavilion, praised the painted vases and paid a small price for a postcard.\n"
      "A plain paper parcel appeared upon the upper step, wrapped in pale packing tape.";
  EXPECT_THAT(Read(ScanOf({"Caladea 9", 200, "0x1.5", "40", 0}, kTravellers, -400)),
              testing::HasSubstr("for the capital."));
}

// The cut through the stem of a b, or beside the first arch of an m, can part two pieces each read just surely enough,
// while the doubtful pair at the earlier cut, one letter read fully and the other just under the mark, was right; the
// sure pair is no better a pair and must not displace it.
TEST_F(BlurredSmallType, KeepsADoubtfulPairThatReadsBetterThanTheSureOne) {
  struct Case {
    BlurredPage scan;
    const char* text;
    const char* words;
  };
  const Case cases[] = {
      {{"Gentium Plus 9", 180, "0x1.5", "60", 0},
       "The bold herder decided to hide the bundle behind the boathouse door.\n"
       "He hoped the dogs would doze, but the deer bolted before he had done.",
       "but the"},
      {{"FreeSerif 9", 200, "0x1.0", "40", 0},
       "The warm summer morning brought common murmurs, and the drummer hummed\n"
       "a rumba in the doorway. Modern farmers swim in the mill pond near the windmill.",
       "The warm"},
  };
  for (const Case& test : cases) {
    EXPECT_THAT(Read(ScanOf(test.scan, test.text)), testing::HasSubstr(test.words)) << test.scan.font;
  }
}

}  // namespace
}  // namespace qavlexo::test
