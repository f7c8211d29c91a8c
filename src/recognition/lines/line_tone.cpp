/*
 * Reads the grey levels of one box to answer two separate questions: whether its text stands out
 * enough, and whether that text is lighter than its ground. The first looks at the middle of the
 * box and may rewrite the pixels of a dim one. The second changes nothing: it measures scan lines
 * along the box, takes flat ones near the edges for margin and the uneven ones for text, and
 * compares their brightness.
 */
#include "recognition/lines/line_tone.h"

#include <array>
#include <cstdlib>

namespace qavlexo {
namespace {

constexpr int kMaxStretchedArea = 409'600;
constexpr int kMaxFlatStep = 19;
constexpr int kMarginLines = 3;

// Maps the darkest tenth of the box to black and the lightest tenth to white.
bool StretchBoxContrast(ImageView page, const BoxRect& box) {
  if (page.width <= 16 || page.height <= 16 || Area(box) > kMaxStretchedArea) return false;
  const ImageView pixels = Crop(page, box);
  std::array<int, 256> histogram{};
  for (int y = 0; y < pixels.height; ++y) {
    for (const uint8_t value : Row(pixels, y)) ++histogram[value];
  }
  const int tenth = Area(box) / 10;
  int low = 0;
  for (int count = histogram[low]; count < tenth;) count += histogram[++low];
  int high = 255;
  for (int count = histogram[high]; count < tenth;) count += histogram[--high];
  // Past this test `high` is greater than `low`, so the division below has no zero divisor. Levels
  // 20 and 60 pass and turn a 30 into 63; levels 30 and 60 are refused, with the page untouched.
  if (high <= 32 || 2 * low >= high) return false;

  for (int y = 0; y < pixels.height; ++y) {
    for (uint8_t& value : Row(pixels, y)) value = std::clamp((value - low) * 255 / (high - low), 0, 255);
  }
  return true;
}

// Rows of the box, or columns of a tall one. Of a long box only the beginning is scanned.
struct ScanLines {
  ConstImageView page;
  bool columns;
  int firstLine;
  int count;
  int firstPixel;
  int lastPixel;
};

struct ScanLine {
  int sum;
  bool flat;
};

ScanLines ScanLinesOf(ConstImageView page, const BoxRect& box) {
  const bool tall = 2 * Height(box) > 3 * Width(box);
  const int length = tall ? Height(box) : Width(box);
  const int count = tall ? Width(box) : Height(box);
  // A box 900 by 100 is scanned over its first 225 columns, one 500 by 100 over 250.
  const int scanned = length >= 8 * count ? length / 4 : length >= 4 * count ? length / 2 : length;
  const int start = tall ? box.top : box.left;
  return {page, tall, tall ? box.left : box.top, count, start + 1, start + scanned - 1};
}

// Six lines keep the two margins of three apart. Measuring reads one pixel past the last, which
// must still be on the page. A box that fails here is reported as dark on light.
bool CanMeasure(const ScanLines& lines) {
  const int pageLength = lines.columns ? lines.page.height : lines.page.width;
  return lines.count >= 2 * kMarginLines && lines.firstLine > 0 && lines.lastPixel < pageLength - 1;
}

// The lines of a box have equally many pixels, so their sums compare like averages.
ScanLine MeasureScanLine(const ScanLines& lines, int index) {
  const int line = lines.firstLine + index;
  const auto pixel = [&](int i) -> int { return lines.columns ? At(lines.page, line, i) : At(lines.page, i, line); };
  int sum = 0;
  int largestStep = 0;
  for (int i = lines.firstPixel; i <= lines.lastPixel; ++i) {
    sum += pixel(i);
    largestStep = std::max(largestStep, std::abs(pixel(i + 1) - pixel(i - 1)));
  }
  return {sum, largestStep <= kMaxFlatStep};
}

enum class Margin { kNone, kLight, kDark };

// Compares the flat lines of one half of the box, `count` lines from `edge` inwards, with the lines that hold text.
Margin JudgeMargin(const ScanLines& lines, int edge, int inwards, int count) {
  ScanLine outermost{};
  for (int i = 0; i < kMarginLines && !outermost.flat; ++i) outermost = MeasureScanLine(lines, edge + i * inwards);
  if (!outermost.flat) return Margin::kNone;

  int lightestFlat = outermost.sum;
  int64_t textSum = 0;
  int textLines = 0;
  for (int i = 1; i < count; ++i) {
    const ScanLine line = MeasureScanLine(lines, edge + i * inwards);
    if (line.flat) {
      lightestFlat = std::max(lightestFlat, line.sum);
    } else {
      textSum += line.sum;
      ++textLines;
    }
  }
  // The lightest flat line decides: at 5000 against text lines averaging 9000 the margin is dark,
  // at 9001 it would be light. Without text lines it counts as light.
  return textLines > 0 && lightestFlat <= textSum / textLines ? Margin::kDark : Margin::kLight;
}

int SumOfLines(const ScanLines& lines, int first, int count) {
  int sum = 0;
  for (int i = first; i < first + count; ++i) sum += MeasureScanLine(lines, i).sum;
  return sum;
}

// The six outermost lines are on average darker than three quarters of the five in the middle.
bool AreEdgesDarkerThanMiddle(const ScanLines& lines) {
  const int edges = SumOfLines(lines, 0, kMarginLines) + SumOfLines(lines, lines.count - kMarginLines, kMarginLines);
  return 4 * 5 * edges < 3 * 6 * SumOfLines(lines, lines.count / 2 - 2, 5);
}

}  // namespace

bool EnsureBoxContrast(ImageView page, const BoxRect& box) {
  const int insetX = Width(box) / 4;
  const int insetY = Height(box) / 4;
  const BoxRect middle = MakeBoxRect(box.left + insetX, box.left + 3 * insetX, box.top + insetY, box.top + 3 * insetY);
  int64_t sum = 0;
  int lightest = 0;
  for (int y = 0; y < Height(middle); ++y) {
    for (const uint8_t value : Row(Crop(page, middle), y)) {
      sum += value;
      lightest = std::max<int>(lightest, value);
    }
  }
  const int mean = sum / Area(middle);
  if (mean > 72 || lightest > 92) return true;
  // A mean of 40 with a lightest of 60 is refused as flat. A lightest of 70, or a mean of 20 with
  // the same 60, goes on to the stretch, whose result then decides.
  const bool darkAndFlat = (lightest < 64 || 2 * lightest < 3 * mean) && lightest < 2 * mean;
  return !darkAndFlat && StretchBoxContrast(page, box);
}

bool IsBoxTextInverted(ConstImageView page, const BoxRect& box) {
  const ScanLines lines = ScanLinesOf(page, box);
  if (page.width <= 12 || page.height <= 12 || !CanMeasure(lines)) return false;
  const int nearLines = lines.count / 2 + 1;
  // With 10 lines the halves are 0 to 5 and 9 to 6. One dark margin is enough; the edges are
  // weighed against the middle only when neither half has a flat margin.
  const Margin near = JudgeMargin(lines, 0, 1, nearLines);
  const Margin far = JudgeMargin(lines, lines.count - 1, -1, lines.count - nearLines);
  if (near == Margin::kDark || far == Margin::kDark) return true;
  return near == Margin::kNone && far == Margin::kNone && AreEdgesDarkerThanMiddle(lines);
}

}  // namespace qavlexo
