// Text printed in a dark grey and scanned as black and white: the dither leaves its strokes full of pinholes.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "end_to_end/host.h"

namespace qavlexo::test {
namespace {

constexpr const char* kNotice =
    "Orders placed before the end of the month are sent within a week.\n"
    "The warehouse on the river road closes at six on working days,\n"
    "and parcels left after that hour go out on the following morning.";

// Error diffusion to black and white, as a scanner's bilevel mode does it.
void Dither(Picture& page) {
  std::vector<int> error(size_t(page.width) * page.height);
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x) {
      const size_t at = size_t(y) * page.width + x;
      const int wanted = page.pixels[at] + error[at];
      page.pixels[at] = wanted < 128 ? 0 : 255;
      const int left = wanted - page.pixels[at];
      const auto spread = [&](int dx, int dy, int sixteenths) {
        if (x + dx < 0 || x + dx >= page.width || y + dy >= page.height) return;
        error[at + size_t(dy) * page.width + dx] += left * sixteenths / 16;
      };
      spread(1, 0, 7);
      spread(-1, 1, 3);
      spread(0, 1, 5);
      spread(1, 1, 1);
    }
  }
}

using DitheredText = Host;

TEST_F(DitheredText, IsReadAsIfPrintedSolid) {
  const struct {
    const char* font;
    int dpi;
    const char* grey;
  } cases[] = {{"Liberation Sans 10", 200, "#606060"},
               {"DejaVu Serif 9", 300, "#707070"},
               {"Liberation Serif 11", 200, "#606060"},
               {"Go 11", 240, "#505050"}};
  for (const auto& [font, dpi, grey] : cases) {
    SCOPED_TRACE(testing::Message() << font << " in " << grey << " at " << dpi << " dpi");
    Picture page = BlankPicture(8 * dpi / 4 * 4, 2 * dpi / 4 * 4);
    DrawText(page, dpi / 4, dpi / 4, std::string("<span foreground='") + grey + "'>" + kNotice + "</span>",
             {.font = font, .dpi = dpi});
    Dither(page);
    EXPECT_GT(TextAccuracy(kNotice, Read(page)), 97);
  }
}

// A form filled in a light grey beside its black labels: dithered, the grey prints every other pixel, and its strokes
// become chains of dots that meet at their corners.
TEST_F(DitheredText, LightGreyEntriesOfSmallTypeAreReadBesideTheirLabels) {
  const struct {
    const char* label;
    const char* entry;
  } fields[] = {{"Applicant", "Rosalind Whitcombe, Mill Lane"},
                {"Received on", "14/09/2021 at 10 35"},
                {"Purpose", "renewal of the boat licence"},
                {"Fee paid", "48.50 by cheque"}};
  std::string markup;
  std::string expected;
  for (const auto& [label, entry] : fields) {
    markup += std::string("<b>") + label + "</b>    <span foreground='#808080'>" + entry + "</span>\n";
    expected += std::string(label) + " " + entry + "\n";
  }
  const struct {
    const char* font;
    int dpi;
  } cases[] = {{"Liberation Sans 8", 200},
               {"DejaVu Sans Condensed 7", 240},
               {"Liberation Serif 8", 240},
               {"DejaVu Serif 9", 200}};
  for (const auto& [font, dpi] : cases) {
    SCOPED_TRACE(testing::Message() << font << " at " << dpi << " dpi");
    Picture page = BlankPicture(5 * dpi / 4 * 4, 2 * dpi / 4 * 4);
    DrawText(page, dpi / 5, dpi / 5, markup, {.font = font, .dpi = dpi});
    Dither(page);
    EXPECT_GT(TextAccuracy(expected, Read(page)), 90);
  }
}

// Light grey small type printed through an ordered dither and scanned a little larger than it was printed: the scan
// blends the dots into strokes that hold the dither's holes two pixels wide once the line is doubled.
TEST_F(DitheredText, LightGreyOrderedDitherOfSmallTypeIsReadOnceScanned) {
  const struct {
    const char* grey;
    const char* dither;
  } cases[] = {{"#999999", "o4x4"}, {"#666666", "h4x4a"}};
  constexpr int kDpi = 240;
  for (const auto& [grey, dither] : cases) {
    SCOPED_TRACE(testing::Message() << grey << " through " << dither);
    Picture page = BlankPicture(8 * kDpi / 4 * 4, 2 * kDpi / 4 * 4);
    DrawText(page, kDpi / 4, kDpi / 4, std::string("<span foreground='") + grey + "'>" + kNotice + "</span>",
             {.font = "Liberation Sans 8", .dpi = kDpi});
    page = Convert(page, std::string("-ordered-dither ") + dither + " -resize 115% -blur 0x0.5");
    EXPECT_GT(TextAccuracy(kNotice, Read(page)), 90);
  }
}

}  // namespace
}  // namespace qavlexo::test
