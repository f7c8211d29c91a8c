#include "base/arithmetic.h"
#include "page/page_descriptor.h"
#include "recognition/lines/strips.h"

namespace qavlexo {
namespace {

constexpr int kStrayInk = 8;
constexpr int kMaxBoundaries = 16;
constexpr int kMinDenseRows = 10;

struct RowProfile {
  ConstImageView bitmap;
  BoxRect box;

  int operator[](int y) const { return CountRowInk(bitmap, y, box.left, box.right); }
};

BandRange FindTextRows(const RowProfile& ink) {
  int first = ink.box.top;
  for (int sum = 0; first < ink.box.bottom && (sum += ink[first]) <= kStrayInk;) ++first;
  int end = ink.box.bottom;
  for (int sum = 0; end > ink.box.top && (sum += ink[end - 1]) <= kStrayInk;) --end;
  return MakeRange(first, end);
}

// Of equal rows, the one met first on the way from `from` to `to`, both included.
int LeastInkRow(const RowProfile& ink, int from, int to) {
  const int step = to >= from ? 1 : -1;
  int best = from;
  for (int y = from; y != to + step; y += step) {
    if (ink[y] < ink[best]) best = y;
  }
  return best;
}

// Ascenders and descenders leave some ink between two lines, the more the longer they are.
int GapInkLimit(int width, int textHeight) {
  if (width >= 16 * textHeight) return (3 * textHeight + 2) / 5;
  if (width >= 12 * textHeight) return (textHeight + 1) / 2;
  if (width >= 8 * textHeight) return (textHeight + 1) / 3;
  return (textHeight + 2) / 4;
}

BandRange LongestSparseRun(const RowProfile& ink, BandRange window, int limit) {
  BandRange longest{};
  int runStart = window.start;
  for (int y = window.start; y < window.end; ++y) {
    if (ink[y] >= limit) {
      runStart = y + 1;
    } else if (y + 1 - runStart >= Length(longest)) {
      longest = MakeRange(runStart, y + 1);
    }
  }
  return longest;
}

// Looks for each boundary about one text height below the top of the line before.
void SplitByTextHeight(const RowProfile& ink, BandRange text, int textHeight, Strip& strip) {
  if (Width(ink.box) < 4 * textHeight) return;
  const int limit = GapInkLimit(Width(ink.box), textHeight);
  const int slack = (textHeight + 2) / 4;
  int bandTop = text.start;
  int inkTop = text.start;
  while (text.end - inkTop > 5 * textHeight / 3 && strip.bandCount < kMaxBoundaries) {
    const BandRange window = MakeRange(inkTop + textHeight - slack, inkTop + textHeight + slack);
    const BandRange gap = LongestSparseRun(ink, window, limit);
    if (Length(gap) < 2) break;
    const int boundary = LeastInkRow(ink, gap.start, gap.end - 1);
    AppendBand(strip, MakeRange(bandTop, boundary));
    bandTop = inkTop = boundary;
    while (inkTop < window.end && ink[inkTop] == 0) ++inkTop;
  }
  AppendBand(strip, MakeRange(bandTop, text.end));
}

int LineInkThreshold(int width, int textRows) {
  const int columnsPerPixel = textRows < 80 ? 200 : textRows < 120 ? 150 : 100;
  return (width + columnsPerPixel / 2) / columnsPerPixel;
}

// Without a usable text height, every run of dense rows is a line.
void SplitByDenseRows(const RowProfile& ink, BandRange text, Strip& strip) {
  if (Length(text) < 60) return;
  const int threshold = LineInkThreshold(Width(ink.box), Length(text));
  for (int y = text.start, runStart = y; y <= text.end; ++y) {
    if (y < text.end && ink[y] > threshold) continue;
    if (y - runStart >= kMinDenseRows) AppendBand(strip, MakeRange(runStart, y));
    runStart = y + 1;
  }
  if (strip.bandCount < 2) return;

  const std::span<BandRange> bands = std::span(strip.bands).first(strip.bandCount);
  bands.front().start = LeastInkRow(ink, bands.front().start, text.start);
  for (size_t i = 1; i < bands.size(); ++i) {
    bands[i].start = bands[i - 1].end = LeastInkRow(ink, bands[i - 1].end, bands[i].start - 1);
  }
  if (bands.back().end < text.end) bands.back().end = LeastInkRow(ink, bands.back().end, text.end - 1);
}

// A box of a single strip is seldom more than a line, but one too thick to be read as a line holds several, as a narrow
// table cell of many rows does; unless it is split, all of its text is lost.
bool IsTooThickForOneLine(const BoxRect& box) { return Height(box) > kMaxLineThickness; }

// Runs of columns with ink across the rows of a band: about one for each sign that stands in it.
int CountSignsAcross(const RowProfile& ink, BandRange band) {
  int signs = 0;
  bool inSign = false;
  for (int x = ink.box.left; x < ink.box.right; ++x) {
    const bool inked = CountColumnInk(ink.bitmap, x, band.start, band.end) > 0;
    signs += inked && !inSign;
    inSign = inked;
  }
  return signs;
}

// Lines hold a few signs side by side, three at least on the whole; the bands of a column of single signs, such as a
// stamp's number turned on its side, hold one each.
bool AreBandsOfLines(const RowProfile& ink, const Strip& strip) {
  if (strip.bandCount < 2) return false;
  int signs = 0;
  for (const BandRange& band : std::span(strip.bands).first(strip.bandCount)) signs += CountSignsAcross(ink, band);
  return signs >= 3 * strip.bandCount;
}

}  // namespace

void SplitRegionByRowInk(ConstImageView bitmap, const BoxRect& box, int textHeight, BandDivision& division) {
  const bool singleStrip = division.stripCount < 2;
  if (division.lineCount != 1 || (singleStrip && !IsTooThickForOneLine(box))) return;
  if (Width(box) < 64 || Height(box) < 40 || std::max(box.right, box.bottom) > LongerPaddedSide()) return;
  const RowProfile ink{bitmap, box};
  const BandRange text = FindTextRows(ink);
  if (Length(text) <= 30) return;

  Strip strip{.extent = MakeRange(box.left, box.right)};
  if (InRange(textHeight, 15, 240)) {
    SplitByTextHeight(ink, text, textHeight, strip);
  } else {
    SplitByDenseRows(ink, text, strip);
  }
  if (singleStrip && !AreBandsOfLines(ink, strip)) return;
  division.strips[0] = strip;
  division.stripCount = 1;
  division.lineCount = std::max(strip.bandCount, 1);
}

}  // namespace qavlexo
