// Specks of grainy paper that read as full stops and quotes, told from the marks of the text by the page's own stops.
#include <algorithm>
#include <array>
#include <span>

#include "correction/glyphs/line.h"
#include "correction/spacing/spacing.h"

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
  return IsOneOf(sign, u".,'") && 2 * Width(sign) <= stops.width && 2 * Height(sign) <= stops.height &&
         StandsClearInsideLine(line, index);
}

}  // namespace

std::optional<StopSize> MeasureStops(const PageResult& page) {
  std::array<int, kMostStopsMeasured> widths;
  std::array<int, kMostStopsMeasured> heights;
  int count = 0;
  for (const ResultLine& line : Lines(page)) {
    if (line.kind == LineKind::kCjk || !line.chars) continue;
    for (const ResultChar& glyph : Chars(line)) {
      if (Code(glyph) != u'.' || count == kMostStopsMeasured) continue;
      widths[count] = Width(glyph);
      heights[count++] = Height(glyph);
    }
  }
  if (count < kFewestStopsToCompare) return std::nullopt;
  return StopSize{Median(std::span(widths).first(count)), Median(std::span(heights).first(count))};
}

void RemoveSpecksAmongStops(ResultLine& line, StopSize stops) {
  for (int i = 0; i < line.charCount;) {
    if (IsSpeckAmongStops(line, i, stops)) {
      RemoveChar(line, i);
    } else {
      ++i;
    }
  }
}

}  // namespace qavlexo::correction
