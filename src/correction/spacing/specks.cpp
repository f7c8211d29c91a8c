// Specks of grainy paper that read as full stops and quotes, told from the marks of the text by the page's own stops.
#include <algorithm>
#include <array>
#include <span>

#include "correction/glyphs/line.h"
#include "correction/spacing/spacing.h"
#include "correction/spacing/type_cells.h"

namespace qavlexo::correction {
namespace {

// Below this many, the stops of a page are too few to say how large its type strikes them.
constexpr int kFewestStopsToCompare = 8;
constexpr int kMostStopsMeasured = 1024;

int Median(std::span<int> values) {
  const auto middle = values.begin() + values.size() / 2;
  std::ranges::nth_element(values, middle);
  return *middle;
}

bool StandsClearInsideLine(const ResultLine& line, int index) {
  if (index == 0 || index + 1 >= line.charCount) return false;
  const ResultChar& before = line.chars[index - 1];
  const ResultChar& sign = line.chars[index];
  const ResultChar& after = line.chars[index + 1];
  return sign.left - before.right >= 2 && after.left - sign.right >= 2;
}

// Type the size of a typescript's, or smaller, strikes its stops a few pixels a side, light faces as thin as two, so
// no size of its own tells a speck from a stop. But the stops of one page are struck by the same type, and a grain of
// the paper no more than half their width and half their height, standing clear of the characters on either side, is
// none of them. It reads as a full stop or a comma, or high in the line as a quote, in the place of a space or inside a
// word, and a typed mark stands in just such a place ("e.g.", "S.A."), so only its size tells. The last mark of a
// line closes its sentence as often as not, and stays. Those that touch a letter may be its dot or its accent, and are
// left to the rules that join them.
bool IsSpeckAmongStops(const ResultLine& line, int index, StopSize stops) {
  const ResultChar& sign = line.chars[index];
  return IsOneOf(sign, u".,'") && 2 * Width(sign) <= FromPage(line, stops.width) &&
         2 * Height(sign) <= FromPage(line, stops.height) && StandsClearInsideLine(line, index);
}

// Type of half the size strikes stops of half the size, and a line that small, such as the printed letterhead above a
// typed letter, is in no type that the page's stops were measured by.
bool IsInTypeOfTheStops(const ResultLine& line, StopSize stops) {
  return 3 * OnPage(line, Height(line)) >= 2 * stops.lineHeight;
}

}  // namespace

std::optional<StopSize> MeasureStops(const PageResult& page) {
  std::array<int, kMostStopsMeasured> widths;
  std::array<int, kMostStopsMeasured> heights;
  std::array<int, kMostStopsMeasured> lineHeights;
  int count = 0;
  for (const ResultLine& line : Lines(page)) {
    if (line.kind == LineKind::kCjk || !line.chars) continue;
    for (const ResultChar& glyph : Chars(line)) {
      if (Code(glyph) != u'.' || count == kMostStopsMeasured) continue;
      // Lines are read at scales of their own: the stops of a line that was enlarged look twice as large.
      widths[count] = OnPage(line, Width(glyph));
      heights[count] = OnPage(line, Height(glyph));
      lineHeights[count++] = OnPage(line, Height(line));
    }
  }
  if (count < kFewestStopsToCompare) return std::nullopt;
  const auto median = [count](auto& values) { return Median(std::span(values).first(count)); };
  return StopSize{median(widths), median(heights), median(lineHeights)};
}

void RemoveSpecksAmongStops(ResultLine& line, StopSize stops) {
  if (!IsInTypeOfTheStops(line, stops)) return;
  for (int i = 0; i < line.charCount;) {
    if (IsSpeckAmongStops(line, i, stops)) {
      RemoveChar(line, i);
    } else {
      ++i;
    }
  }
}

}  // namespace qavlexo::correction
