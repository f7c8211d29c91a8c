#include "barcode/pdf417/sampling.h"

#include <algorithm>
#include <cmath>

#include "barcode/binary_image.h"
#include "barcode/pdf417/grid.h"
#include "barcode/pdf417/guard_patterns.h"
#include "barcode/pdf417/rectification.h"

namespace qavlexo::pdf417 {
namespace {

// A row of the symbol as one line of kInk and kPaper.
using RowProfile = std::span<const uint8_t>;

constexpr int kLeastInkedLines = 2;

// In pixels.
struct ModuleWidths {
  double mean, bar, space;
};

// The lines of a row that the rows above and below don't blur.
RowLines MiddleHalf(RowLines row) {
  const int extent = row.last - row.first;
  return {row.first + (extent + 2) / 4, row.first + (3 * extent + 2) / 4};
}

// Ink on a single line is noise; on more it is a bar.
void ProjectRow(ConstImageView binary, RowLines lines, std::span<uint8_t> profile) {
  std::ranges::fill(profile, 0);
  for (int y = lines.first; y <= lines.last; ++y) {
    const std::span<const uint8_t> row = Row(binary, y);
    for (int x = 0; x < binary.width; ++x) profile[x] = std::min(profile[x] + (row[x] == kInk), kLeastInkedLines);
  }
  for (uint8_t& column : profile) column = column == kLeastInkedLines ? kInk : kPaper;
}

std::optional<ModuleWidths> MeasureStartPatternModules(RowProfile profile) {
  constexpr double kBarModules = 11;
  constexpr double kSpaceModules = 6;
  const int firstInk = std::ranges::find(profile, kInk) - profile.begin();
  ElementRuns runs;
  if (firstInk >= kStartSearchColumns || SampleRowRuns(profile, firstInk, runs) < kElements) return std::nullopt;
  const int bars = firstInk + runs[0] + runs[2] + runs[4] + runs[6];
  const int spaces = runs[1] + runs[3] + runs[5] + runs[7];
  return ModuleWidths{double(bars + spaces) / kModules, bars / kBarModules, spaces / kSpaceModules};
}

std::optional<ModuleWidths> MeasureRowStartPattern(ConstImageView binary, RowLines row, std::span<uint8_t> profile) {
  RowLines lines = MiddleHalf(row);
  if (++lines.first >= lines.last) return std::nullopt;
  ProjectRow(binary, lines, profile);
  return MeasureStartPatternModules(profile);
}

bool AreWithinAPixel(const ModuleWidths& a, const ModuleWidths& b) {
  return std::abs(a.mean - b.mean) < 1 && std::abs(a.bar - b.bar) < 1 && std::abs(a.space - b.space) < 1;
}

int CodewordWidth(const ModuleWidths& modules) { return int(kModules * modules.mean); }

bool IsBar(RowProfile profile, int x) { return x >= 0 && x < std::ssize(profile) && profile[x] == kInk; }

// The left edge of a bar within about a module of where the whole symbol has its column edge.
std::optional<int> FindBarEdgeNear(RowProfile profile, int edge, const ModuleWidths& modules) {
  int from = int(edge - modules.space + 1);
  int end = int(edge + modules.bar - 1);
  if (IsBar(profile, from)) {
    // The bar is either the last of the codeword before or the first of this one; its nearer end tells which.
    int left = from;
    while (left > 0 && IsBar(profile, left)) --left;
    int right = from;
    while (right < end && IsBar(profile, right)) ++right;
    from = right - from < from - left ? right : left;
    end = int(from + modules.space + modules.bar);
  }
  for (int x = from; x < end; ++x) {
    if (IsBar(profile, x)) return x;
  }
  return std::nullopt;
}

// The column edges as one row has them, followed by the row's end.
using RowEdges = std::array<int, kMostDataColumns + kIndicatorColumns + 1>;

RowEdges SnapPdf417ColumnEdges(RowProfile profile, std::span<const int> edges, const ModuleWidths& modules) {
  const double meanPitch = double(edges.back() - edges.front()) / (edges.size() - 1);
  RowEdges snapped{};
  for (size_t column = 0; column < edges.size(); ++column) {
    const int guess = column == 0 ? CodewordWidth(modules) : int(snapped[column - 1] + meanPitch + 0.5);
    snapped[column] = FindBarEdgeNear(profile, edges[column], modules).value_or(guess);
  }
  snapped[edges.size()] = profile.size();
  return snapped;
}

// The modules are those of the start pattern; in perspective a codeword is wider or narrower than that.
WidthPattern ReadCell(RowProfile profile, int left, int right, const ModuleWidths& modules) {
  const int end = std::min<int>(right, profile.size());
  if (left >= end) return kUnreadPattern;
  const double scale = double(right - left) / CodewordWidth(modules);
  return ReadCodewordPattern(profile.subspan(left, end - left), scale * modules.bar, scale * modules.space);
}

// Leaves all patterns unread when no row shows a start pattern to measure.
void ReadPdf417Patterns(ConstImageView binary, const Pdf417Grid& grid, std::span<uint8_t> profile,
                        Pdf417Codewords& patterns) {
  std::optional<ModuleWidths> modules;
  for (int row = 0; row < patterns.rows && !modules; ++row) {
    modules = MeasureRowStartPattern(binary, grid.rows[row], profile);
  }
  if (!modules) return;
  for (int row = 0; row < patterns.rows; ++row) {
    ProjectRow(binary, MiddleHalf(grid.rows[row]), profile);
    const std::optional<ModuleWidths> own = MeasureStartPatternModules(profile);
    if (own && AreWithinAPixel(*own, *modules)) modules = own;
    const RowEdges edges = SnapPdf417ColumnEdges(profile, grid.columnEdges, *modules);
    const auto read = [&](int cell) { return ReadCell(profile, edges[cell], edges[cell + 1], *modules); };
    patterns.leftIndicators[row] = read(0);
    for (int column = 0; column < patterns.columns; ++column) {
      patterns.data[row * patterns.columns + column] = read(column + 1);
    }
    patterns.rightIndicators[row] = read(patterns.columns + 1);
  }
}

}  // namespace

std::optional<Pdf417Codewords> ReadPdf417Rows(ConstImageView grey, const Corners& corners, WorkMemory& work) {
  const std::optional<ImageView> symbol = RectifySymbolImage(grey, corners, work);
  if (!symbol) return std::nullopt;
  BinariseImage(*symbol, *symbol);
  const std::optional<Pdf417Grid> grid = FindPdf417Grid(*symbol, work);
  if (!grid) return std::nullopt;

  const int rows = grid->rows.size();
  const int columns = grid->columnEdges.size() - kIndicatorColumns;
  Pdf417Codewords patterns = {rows, columns, CarveZeroedArray<WidthPattern>(work, rows * columns),
                              CarveZeroedArray<WidthPattern>(work, rows), CarveZeroedArray<WidthPattern>(work, rows)};
  const std::span<uint8_t> profile = CarveArray<uint8_t>(work, symbol->width);
  if (AnyMissing(patterns.data, patterns.leftIndicators, patterns.rightIndicators, profile)) return std::nullopt;
  ReadPdf417Patterns(*symbol, *grid, profile, patterns);
  return patterns;
}

}  // namespace qavlexo::pdf417
