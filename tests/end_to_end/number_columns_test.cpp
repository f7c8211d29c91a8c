#include <gmock/gmock.h>

#include <algorithm>
#include <sstream>

#include "end_to_end/host.h"

namespace qavlexo::test {
namespace {

// Sorted, so that the test holds whether the columns are read down or across.
std::vector<std::string> Words(std::string text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  std::istringstream stream(text);
  std::vector<std::string> words{std::istream_iterator<std::string>(stream), std::istream_iterator<std::string>()};
  std::ranges::sort(words);
  return words;
}

using NumberColumns = Host;

// Twelve columns of sixty numbers give more short lines than the page's text could once hold.
TEST_F(NumberColumns, EveryNumberOfAFullPageIsRead) {
  constexpr int kColumns = 12, kRows = 60;
  Picture page = BlankPicture(2480, 3508);
  std::string truth;
  for (int column = 0; column < kColumns; ++column) {
    std::string numbers;
    for (int row = 0; row < kRows; ++row) numbers += std::to_string(100 + (row * 37 + column * 113) % 900) + "\n";
    DrawText(page, 160 + 180 * column, 200, numbers, {.font = "DejaVu Sans 9", .lineSpacing = 1.15});
    truth += numbers;
  }
  EXPECT_EQ(Words(Read(page)), Words(truth));
}

// Figures with commas and a row of dot leaders, on lines without descenders, have their images cut at the foot of the
// commas and the dots: these are the line's own and must be read.
TEST_F(NumberColumns, CommasAndLeadersAtTheFootOfALineAreRead) {
  const std::string text =
      "Sums: 1,204,556   3,417,902   8,115,030   12,006,441\n"
      "Rates: 3,5   7,25   11,75   9,125   4,875   6,5   2,25\n"
      "Chapter three ........................................ 42";
  for (const auto& [font, dpi] : {std::pair{"FreeSans 9", 150}, {"DejaVu Sans 11", 120}, {"Liberation Serif 9", 300}}) {
    const std::string read = Read(ParagraphPage(text, {.font = font, .dpi = dpi, .lineSpacing = 1.0}));
    EXPECT_GE(TextAccuracy(text, read), 97) << font << " at " << dpi << " dpi:\n" << read;
  }
}

}  // namespace
}  // namespace qavlexo::test
