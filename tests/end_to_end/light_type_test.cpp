// Light type set large: its letters stand well above twenty pixels, yet its full stops, decimal points, leaders and
// apostrophes are struck no thicker than its hairline strokes, one or two pixels, the size of a speck of grain.
#include <gmock/gmock.h>

#include <algorithm>
#include <string_view>

#include "end_to_end/host.h"

namespace qavlexo::test {
namespace {

using LightType = Host;

TEST_F(LightType, KeepsItsThinMarks) {
  constexpr const char* kNote =
      "The pump ran at 2.75 bar for 14.5 hours. It's done. We met Dr. Lane.\n"
      "Index ............ 12\n"
      "Then the well ran dry; it wasn't our fault, so we left.";
  const auto count = [](std::string_view text, std::string_view marks) {
    return std::ranges::count_if(text, [&](char c) { return marks.find(c) != std::string_view::npos; });
  };
  const struct {
    const char* font;
    int dpi;
  } pages[] = {{"Cantarell Light 10", 300}, {"Inter Light 14", 200}, {"Clear Sans Thin 12", 300}};
  for (const auto& [font, dpi] : pages) {
    SCOPED_TRACE(font + std::string(" at ") + std::to_string(dpi));
    Picture page = BlankPicture(7 * dpi / 4 * 4, 2 * dpi / 4 * 4);
    DrawText(page, dpi / 4, dpi / 4, kNote, {.font = font, .dpi = dpi});
    const std::string text = Read(Convert(page, "-threshold 55%"));
    EXPECT_GE(5 * count(text, "."), 4 * count(kNote, ".")) << text;
    EXPECT_EQ(count(text, "'"), count(kNote, "'")) << text;
  }
}

}  // namespace
}  // namespace qavlexo::test
