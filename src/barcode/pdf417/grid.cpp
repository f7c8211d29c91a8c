/*
 * Locates a symbol's grid from its start pattern. The first line that shows the pattern near the
 * left border gives its width, from which the searches for rows and for column edges take their
 * starting points. Both must succeed, or there is no grid.
 */
#include "barcode/pdf417/grid.h"

#include <algorithm>
#include <numeric>

#include "barcode/binary_image.h"
#include "barcode/pdf417/guard_patterns.h"

namespace qavlexo::pdf417 {
namespace {

std::optional<ElementRuns> ScanPdf417StartRow(std::span<const uint8_t> row) {
  const std::span<const uint8_t> margin = row.first(std::min<size_t>(row.size(), kStartSearchColumns));
  const int firstInk = std::ranges::find(margin, kInk) - margin.begin();
  ElementRuns runs;
  if (firstInk == std::ssize(margin) || SampleRowRuns(row, firstInk, runs) < kElements) return std::nullopt;
  if (!IsPdf417StartPattern(runs)) return std::nullopt;
  // Counts the columns before the bar in, so that the runs add up to the column where the pattern
  // ends. This must follow the pattern test, which needs the bar's true width.
  if (firstInk >= 2) runs[0] += firstInk;
  return runs;
}

std::optional<ElementRuns> FindPdf417StartPattern(ConstImageView binary) {
  for (int line = 1; line < binary.height - 1; ++line) {
    if (const std::optional<ElementRuns> runs = ScanPdf417StartRow(Row(binary, line))) return runs;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Pdf417Grid> FindPdf417Grid(ConstImageView binary, WorkMemory& work) {
  const std::optional<ElementRuns> start = FindPdf417StartPattern(binary);
  if (!start) return std::nullopt;
  const int startWidth = std::accumulate(start->begin(), start->end(), 0);
  // With a width of 37 and a last space of 6 this is (74 - 6) / 2 = 34.
  const int middleOfLastSpace = (2 * startWidth - start->back()) / 2;
  const Pdf417Grid grid = {FindPdf417Rows(binary, middleOfLastSpace, work),
                           FindPdf417ColumnEdges(binary, startWidth, work)};
  if (grid.rows.empty() || grid.columnEdges.empty()) return std::nullopt;
  return grid;
}

}  // namespace qavlexo::pdf417
