#include <algorithm>
#include <cstring>

#include "barcode/binary_image.h"
#include "barcode/pdf417/guard_patterns.h"
#include "barcode/pdf417/wide_bars.h"

namespace qavlexo::pdf417 {
namespace {

constexpr int kLeastTracedLines = 10;

struct GuardKind {
  bool (*fits)(const ElementRuns&);
  int percentToExceed;  // of the lines of a wide bar on which the whole pattern must show
};
constexpr GuardKind kStart = {IsPdf417StartPattern, 40};
constexpr GuardKind kStop = {IsPdf417StopPattern, 30};

// Where a pattern may begin. The ends are excluded, and the window may reach beyond the image.
struct SearchWindow {
  int firstLine, endLine, firstColumn, endColumn;
};

// The first column from `x` on that has `value`, or `end`.
int FindPixel(std::span<const uint8_t> row, int x, int end, uint8_t value) {
  const void* found = x < end ? std::memchr(&row[x], value, end - x) : nullptr;
  return found ? static_cast<const uint8_t*>(found) - row.data() : end;
}

Pdf417Run RunFrom(ConstImageView binary, int x, int line) {
  return {x, FindPixel(Row(binary, line), x, binary.width, kPaper) - 1, line};
}

bool ShowsPattern(const GuardKind& kind, std::span<const uint8_t> row, int x, ElementRuns& runs) {
  return SampleRowRuns(row, x, runs) == kElements && kind.fits(runs);
}

// The run on a neighbouring line that carries the bar on.
std::optional<Pdf417Run> TracePdf417RunRow(ConstImageView binary, const Pdf417Run& previous, int line) {
  const std::span<const uint8_t> row = Row(binary, line);
  int x = std::max(previous.left - 1, 0);
  if (row[x] == kInk) {
    while (x > 1 && row[x - 1] == kInk) --x;
  } else {
    x = FindPixel(row, previous.left, previous.right + 1, kInk);
    if (x > previous.right) return std::nullopt;
  }
  return RunFrom(binary, x, line);
}

// Up or down by `step`, never onto the image's first line. False when the list overflows.
bool FollowBar(ConstImageView binary, Pdf417Run run, int step, Pdf417RunList& runs) {
  for (int line = run.line + step; line >= 1 && line < binary.height; line += step) {
    const std::optional<Pdf417Run> next = TracePdf417RunRow(binary, run, line);
    if (!next) break;
    if (!Append(runs, *next)) return false;
    run = *next;
  }
  return true;
}

// Appends the bar through `seed`, from its top down. False when the list overflows.
bool TracePdf417PatternColumn(ConstImageView binary, const Pdf417Run& seed, Pdf417RunList& runs) {
  const int first = runs.count;
  if (!Append(runs, seed) || !FollowBar(binary, seed, -1, runs)) return false;
  std::reverse(runs.begin() + first, runs.end());
  return FollowBar(binary, seed, 1, runs);
}

// Only the middle half is asked: the lines through the ends of a leaning bar miss the rest of the pattern.
bool VerifyPdf417PatternColumn(const GuardKind& kind, ConstImageView binary, std::span<const Pdf417Run> bar) {
  const int count = bar.size();
  const std::span<const Pdf417Run> middle = bar.first(3 * count / 4).subspan(count / 4);
  const int hits = std::ranges::count_if(middle, [&](const Pdf417Run& run) {
    ElementRuns elements;
    return ShowsPattern(kind, Row(binary, run.line), run.left, elements);
  });
  return 100 * hits / (std::ssize(middle) + 1) > kind.percentToExceed;
}

// Appends the wide bar of the first pattern that begins in the window.
bool FindPdf417Pattern(const GuardKind& kind, ConstImageView binary, const SearchWindow& window, Pdf417RunList& runs) {
  const int known = runs.count;
  const int endColumn = std::min(window.endColumn, binary.width);
  for (int line = std::max(window.firstLine, 0); line < std::min(window.endLine, binary.height); ++line) {
    const std::span<const uint8_t> row = Row(binary, line);
    ElementRuns elements;
    for (int x = FindPixel(row, std::max(window.firstColumn, 0), endColumn, kInk); x < endColumn;
         x = FindPixel(row, x + elements[0], endColumn, kInk)) {
      if (!ShowsPattern(kind, row, x, elements)) continue;
      const bool fitsList = TracePdf417PatternColumn(binary, RunFrom(binary, x, line), runs);
      const std::span<const Pdf417Run> bar = Items(runs).subspan(known);
      if (fitsList && bar.size() >= kLeastTracedLines && VerifyPdf417PatternColumn(kind, binary, bar)) return true;
      runs.count = known;
      if (!fitsList) return false;
    }
  }
  return false;
}

int MeanWidth(const Pdf417RunList& runs) {
  int sum = 0;
  for (const Pdf417Run& run : runs) sum += Width(run);
  return sum / runs.count;
}

// A scratch or a fold may cut the bar; the next piece is looked for within one bar width.
void ExtendDownwards(const GuardKind& kind, ConstImageView binary, Pdf417RunList& runs) {
  for (;;) {
    const int reach = MeanWidth(runs);
    const Pdf417Run last = Items(runs).back();
    const SearchWindow below = {last.line + 1, last.line + reach, last.left - reach, last.right + reach};
    if (!FindPdf417Pattern(kind, binary, below, runs) || below.endLine >= binary.height) return;
  }
}

bool FindGuardColumn(const GuardKind& kind, ConstImageView binary, int firstColumn, Pdf417RunList& runs) {
  runs.count = 0;
  if (!FindPdf417Pattern(kind, binary, {0, binary.height, firstColumn, binary.width}, runs)) return false;
  ExtendDownwards(kind, binary, runs);
  return true;
}

}  // namespace

bool FindPdf417StartColumn(ConstImageView binary, Pdf417RunList& runs) {
  return FindGuardColumn(kStart, binary, 0, runs);
}

bool FindPdf417StopColumn(ConstImageView binary, int firstColumn, Pdf417RunList& runs) {
  return FindGuardColumn(kStop, binary, firstColumn, runs);
}

}  // namespace qavlexo::pdf417
