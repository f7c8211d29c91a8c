// Text printed on a tint, a regular screen of dots, as table headings and highlighted cells are.
#include <gmock/gmock.h>

#include "end_to_end/host.h"

namespace qavlexo::test {
namespace {

constexpr const char* kNotice =
    "The ferry to the outer islands leaves at seven and at noon;\n"
    "tickets bought on board cost four crowns more than at the quay.";

// Dots are squares of `dot` pixels a side, aligned to the page's origin rather than the box, whose
// edges may cut them. Nothing is clipped, so the box must lie within the page.
void Screen(Picture& page, BoxRect box, int period, int dot) {
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      if (x % period < dot && y % period < dot) page.pixels[size_t(y) * page.width + x] = 40;
    }
  }
}

using ScreenedText = Host;

TEST_F(ScreenedText, IsReadAsOnPaper) {
  // A dot of 2 in a period of 4 covers 4 of every 16 pixels, and 2 in 5 covers 4 of 25.
  const struct {
    int dpi, period, dot;
    const char* font;
  } cases[] = {{300, 4, 2, "Liberation Serif 11"},
               {300, 6, 3, "Liberation Sans Bold 10"},
               {200, 4, 2, "Liberation Sans 12"},
               {240, 5, 2, "Go 11"}};
  for (const auto& [dpi, period, dot, font] : cases) {
    SCOPED_TRACE(testing::Message() << font << ", " << dot << " in " << period << " at " << dpi << " dpi");
    // Integer division rounds each side down to a multiple of 4: at 300 dpi, 2481 becomes 2480.
    Picture page = BlankPicture(827 * dpi / 100 / 4 * 4, 500 * dpi / 100 / 4 * 4);
    const int margin = dpi / 2;
    // The screen goes down before the text, because its dots overwrite the pixels they fall on.
    Screen(page, MakeBoxRect(margin, page.width - margin, margin, margin + dpi), period, dot);
    DrawText(page, margin + dpi / 10, margin + dpi / 5, kNotice, {.font = font, .dpi = dpi});
    EXPECT_GT(TextAccuracy(kNotice, Read(page)), 90);
  }
}

}  // namespace
}  // namespace qavlexo::test
