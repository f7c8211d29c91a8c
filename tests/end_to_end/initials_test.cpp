// Paragraphs that open with a large initial set into the lines beside it.
#include <gmock/gmock.h>

#include <sstream>

#include "end_to_end/host.h"

namespace qavlexo::test {
namespace {

constexpr const char* kOpening =
    "The road to the lower farms crossed the river twice before it climbed\n"
    "into the woods, and in a wet spring both fords were deep enough to stop\n"
    "a cart for days, while the carters waited at the inn and played cards.";
constexpr const char* kBeside[] = {
    "obody in the valley remembered who had first asked the council for a",
    "bridge, but the letters went back and forth for eleven years, and each",
    "new clerk found the plans of the old one in a drawer and began again.",
};
constexpr const char* kAfter = "When the stone came at last it was the wrong colour, and the mason laughed.";

// The lines of a page as read, without their ends.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    if (line.ends_with('\r')) line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

using Initials = Host;

// The initial of the second paragraph of a block stands three lines high below the block's first lines, with no blank
// line before it. The cut by rows runs the lines beside it together with it; each of them must be read whole, with no
// slice of the initial before its words.
TEST_F(Initials, TheLinesBesideAnInitialWithinABlockAreReadWhole) {
  for (const auto& [face, dpi] : {std::pair{"DejaVu Serif", 300}, {"Liberation Sans", 200}}) {
    Picture page = BlankPicture(827 * dpi / 100 / 4 * 4, 1169 * dpi / 100 / 4 * 4);
    const TextStyle body{.font = std::string(face) + " 11", .dpi = dpi, .lineSpacing = 1.0};
    const auto opening = DrawText(page, dpi, dpi, kOpening, body);
    const int pitch = opening[1].top - opening[0].top;
    // Drawn apart first to learn where its ink lies, the initial then stands from the cap line of the first line
    // beside it down to about the baseline of the third.
    Picture scratch = BlankPicture(dpi * 2, dpi * 2);
    const TextStyle large{.font = std::string(face) + " Bold 46", .dpi = dpi};
    const BoxRect ink = DrawText(scratch, 0, 0, "N", large)[0];
    std::string beside;
    for (const char* line : kBeside) beside += std::string(beside.empty() ? "" : "\n") + line;
    const auto drawn = DrawText(page, dpi + ink.right - ink.left + dpi / 20, dpi + 3 * pitch, beside, body);
    DrawText(page, dpi - ink.left, drawn[0].top - ink.top, "N", large);
    DrawText(page, dpi, dpi + 6 * pitch, kAfter, body);

    const std::vector<std::string> read = LinesOf(Read(page));
    for (const char* line : kBeside) EXPECT_THAT(read, testing::Contains(line)) << face;
  }
}

}  // namespace
}  // namespace qavlexo::test
