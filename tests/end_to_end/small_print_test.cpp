// Small, narrow type on a page large enough that layout works on a halved copy of it, where a full stop or a comma at
// the end of a line can fade away.
#include <gmock/gmock.h>

#include <algorithm>
#include <string_view>

#include "end_to_end/host.h"

namespace qavlexo::test {
namespace {

constexpr const char* kLines[] = {
    "The ferryman tied his boat to the post,",
    "lit a pipe and waited for the mail.",
    "Two sisters crossed with a basket of eggs,",
    "and the dog slept under the bench.",
};

std::string Joined() {
  std::string text;
  for (const char* line : kLines) text += std::string(line) + '\n';
  return text;
}

// The last character of each line that holds any.
std::vector<char> LineEnds(const std::string& text) {
  std::vector<char> ends;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const size_t last = text.find_last_not_of(" \r\t", end == 0 ? 0 : end - 1);
    if (last != std::string::npos && last >= start) ends.push_back(text[last]);
    start = end + 1;
  }
  return ends;
}

using SmallPrint = Host;

TEST_F(SmallPrint, KeepsTheStopsAndCommasThatEndItsLines) {
  const struct {
    const char* font;
    int dpi;
  } pages[] = {
      {"DejaVu Sans Condensed 6", 300},
      {"DejaVu Sans Condensed 8", 200},
      {"DejaVu Sans Condensed 9", 200},
      {"Liberation Sans Narrow 6", 200},
  };
  for (const auto& [font, dpi] : pages) {
    SCOPED_TRACE(font + std::string(" at ") + std::to_string(dpi));
    Picture page = BlankPicture(827 * dpi / 100 / 4 * 4, 1169 * dpi / 100 / 4 * 4);
    DrawText(page, dpi / 2, dpi / 2, Joined(), {.font = font, .dpi = dpi});
    EXPECT_THAT(LineEnds(Read(page)), testing::ElementsAre(',', '.', ',', '.'));
  }
}

// Type this small, light, or scanned this coarse puts its full stops, its decimal points and the dots of its i in one
// pixel of the page, the size of a speck of the paper's grain; they are marks of the text all the same.
TEST_F(SmallPrint, KeepsTheStopsAndDotsOfOnePixel) {
  constexpr const char* kNotice =
      "Keep the i.e. and e.g. marks; pay at 9 a.m. or at 5 p.m. only.\n"
      "It is fine, is it not? Yes: it is. Hi, Jill; bill it at 3.50.";
  const auto marks = [](std::string_view text) {
    return std::ranges::count_if(text,
                                 [](char c) { return std::string_view(".,;:").find(c) != std::string_view::npos; });
  };
  const struct {
    const char* font;
    int dpi;
  } pages[] = {{"Liberation Sans 8", 100},
               {"Liberation Sans 7", 120},
               {"Liberation Serif 8", 100},
               {"DejaVu Sans Light 8", 150},
               {"DejaVu Sans Light 9", 130}};
  for (const auto& [font, dpi] : pages) {
    SCOPED_TRACE(font + std::string(" at ") + std::to_string(dpi));
    Picture page = BlankPicture(6 * dpi / 4 * 4, 1 * dpi / 4 * 4 + 8);
    DrawText(page, dpi / 8, dpi / 8, kNotice, {.font = font, .dpi = dpi});
    const std::string text = Read(page);
    EXPECT_GE(5 * marks(text), 3 * marks(kNotice)) << text;
  }
}

}  // namespace
}  // namespace qavlexo::test
