// Letters as an office files them: a stamp set on its side in the margin, and a file number written up the edge.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>

#include "end_to_end/host.h"
#include "support/symbols.h"

namespace qavlexo::test {
namespace {

constexpr const char* kLetter =
    "The committee met on the second Tuesday of the month to hear the report\n"
    "of the harbour works. The new quay was finished in good time, and the\n"
    "cost came to rather less than the estimate that was given in spring.\n"
    "Two of the cranes were moved to the eastern pier, where the grain boats\n"
    "now unload, and the old sheds beside the canal were pulled down.";

// Darkens the page wherever the piece has ink, with the piece's top left corner at x, y.
void Stamp(Picture& page, const Picture& piece, int x, int y) {
  for (int row = 0; row < piece.height; ++row) {
    for (int column = 0; column < piece.width; ++column) {
      uint8_t& pixel = page.pixels[size_t(y + row) * page.width + x + column];
      pixel = std::min(pixel, piece.pixels[size_t(row) * piece.width + column]);
    }
  }
}

Picture TurnedText(const char* markup, const TextStyle& style, int quarterTurns) {
  Picture piece = BlankPicture(style.dpi * 3, style.dpi);
  const auto lines = DrawText(piece, style.dpi / 10, style.dpi / 10, markup, style);
  piece.height = lines.back().bottom + style.dpi / 10;
  piece.pixels.resize(size_t(piece.width) * piece.height);
  return Turned(piece, quarterTurns);
}

using TurnedStamps = Host;

TEST_F(TurnedStamps, StayOutOfTheTextBesideThem) {
  constexpr const char* kTwoLines = "LODGED  NOV 14 1952\nRECORDS OFFICE";
  constexpr const char* kThreeLines = "<span foreground='#606060'>ENTERED\nMAY 3 1951  AM 9 12\nPORT BOARD</span>";
  const struct {
    const char* font;
    int dpi, quarterTurns;
    const char* stamp;
  } cases[] = {{"Liberation Sans 11", 300, 3, kTwoLines},
               {"DejaVu Serif 10", 200, 1, kTwoLines},
               {"Liberation Mono 11", 300, 1, kThreeLines},
               {"Liberation Serif 12", 240, 3, kThreeLines}};
  for (const auto& [font, dpi, quarterTurns, stamp] : cases) {
    SCOPED_TRACE(testing::Message() << font << " at " << dpi << " dpi, " << quarterTurns << " quarter turns");
    const TextStyle style{.font = font, .dpi = dpi};
    Picture page = BlankPicture(85 * dpi / 10 / 4 * 4, 6 * dpi / 4 * 4);
    const auto lines = DrawText(page, 3 * dpi / 2, dpi, kLetter, style);
    Stamp(page, TurnedText(stamp, style, quarterTurns), dpi / 4, dpi / 2);
    Stamp(page, TurnedText("612.407/38", style, 4 - quarterTurns), page.width - dpi / 2, 2 * dpi);
    ASSERT_GT(page.height, lines.back().bottom);

    EXPECT_GT(TextAccuracy(kLetter, Read(page)), 98);
  }
}

// Words and numbered items one to a row, in a column as narrow as a stamp, are rows all the same.
TEST_F(TurnedStamps, AreNotColumnsOfShortRows) {
  constexpr const char* kColumn = "Oak\nElm\nAsh 2\nYew 14\n(3)\n(4)";
  for (const int dpi : {200, 300}) {
    SCOPED_TRACE(testing::Message() << dpi << " dpi");
    Picture page = BlankPicture(6 * dpi / 4 * 4, 5 * dpi / 4 * 4);
    DrawText(page, dpi, dpi, "Step one: open the valve slowly.", {.font = "Liberation Sans 12", .dpi = dpi});
    DrawText(page, dpi, 2 * dpi, kColumn, {.font = "Liberation Sans 12", .dpi = dpi, .lineSpacing = 1.6});
    std::string text = Read(page);
    std::erase(text, '\r');
    EXPECT_THAT(text, testing::HasSubstr(kColumn));
  }
}

// Capitals and marks set solid, one to a row, are as wide as they are tall, and stand alone in their
// rows; they are rows all the same, a line's leading apart, where turned letters stand close one above the other.
TEST_F(TurnedStamps, AreNotColumnsOfSingleCharacters) {
  const struct {
    const char* column;
    const char* font;
    int dpi;
  } cases[] = {{"A\nB\nC\nD\nE\nF\nG\nH", "Liberation Serif 12", 200},
               {"A\nB\nC\nD\nE\nF\nG\nH", "DejaVu Sans Bold 11", 200},
               {"%\n+\n$\n#\n?", "DejaVu Sans 11", 200}};
  for (const auto& [column, font, dpi] : cases) {
    SCOPED_TRACE(testing::Message() << font << " at " << dpi << " dpi");
    const TextStyle style{.font = font, .dpi = dpi};
    Picture page = BlankPicture(85 * dpi / 10 / 4 * 4, 7 * dpi / 4 * 4);
    const auto lines = DrawText(page, 3 * dpi / 2, dpi / 2, kLetter, style);
    DrawText(page, dpi, lines.back().bottom + dpi / 3, column, {.font = font, .dpi = dpi, .lineSpacing = 1.0});
    std::string text = Read(page);
    std::erase(text, '\r');
    EXPECT_THAT(text, testing::HasSubstr(column));
  }
}

}  // namespace
}  // namespace qavlexo::test
