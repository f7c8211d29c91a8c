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

}  // namespace
}  // namespace qavlexo::test
