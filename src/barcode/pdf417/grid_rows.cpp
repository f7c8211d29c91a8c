// Rows have no gaps between them; they show as lines on which many bars begin or end.
#include <algorithm>

#include "barcode/pdf417/grid.h"
#include "base/bounded_list.h"

namespace qavlexo::pdf417 {
namespace {

constexpr int kLeastRowPitch = 5;

bool IsRowEdgePixel(ConstImageView binary, int x, int y) {
  return At(binary, x, y) == kInk && At(binary, x, y - 1) != At(binary, x, y + 1);
}

// A single edge pixel is only a step in the side of a bar.
bool IsPairedRowEdgePixel(ConstImageView binary, int x, int y) {
  return IsRowEdgePixel(binary, x, y) && (IsRowEdgePixel(binary, x - 1, y) || IsRowEdgePixel(binary, x + 1, y));
}

void ProjectEdgeRows(ConstImageView binary, int firstColumn, std::span<int> profile) {
  const int endColumn = (binary.width - 2) / 2;
  for (int y = 1; y < binary.height - 1; ++y) {
    for (int x = firstColumn; x < endColumn; ++x) profile[y] += IsPairedRowEdgePixel(binary, x, y);
  }
}

// The bars that end on one line and those that begin on the next make one peak, on the second.
void SmoothProfile(std::span<int> profile) {
  for (int y = std::ssize(profile) - 1; y >= 1; --y) {
    if (profile[y] != 0) profile[y] = (profile[y] + profile[y - 1]) / 2;
  }
}

// A flat peak counts at its middle.
void FindProfilePeaks(std::span<const int> profile, BoundedList<int>& peaks) {
  const int lastIndex = std::ssize(profile) - 1;
  for (int first = 1, last; first < lastIndex; first = last + 1) {
    const int value = profile[first];
    for (last = first; last < lastIndex && profile[last + 1] == value;) ++last;
    if (last < lastIndex && profile[first - 1] < value && profile[last + 1] < value) Append(peaks, (first + last) / 2);
  }
}

// The smallest of the most frequent distances between peaks; 0 when none occurs twice.
int EstimateRowPitch(std::span<const int> profile, WorkMemory work) {
  BoundedList<int> peaks{CarveArray<int>(work, profile.size())};
  const std::span<int> histogram = CarveZeroedArray<int>(work, profile.size());
  if (AnyMissing(peaks.slots, histogram)) return 0;
  FindProfilePeaks(profile, peaks);
  for (int peak = 1; peak < peaks.count; ++peak) ++histogram[peaks[peak] - peaks[peak - 1]];
  const auto commonest = std::ranges::max_element(histogram);
  return *commonest > 1 ? commonest - histogram.begin() : 0;
}

// Each row ends before the strongest line within half a pitch of where the next is due. False when `rows` overflows.
bool SplitPdf417Rows(std::span<const int> profile, int pitch, BoundedList<RowLines>& rows) {
  const int lineCount = profile.size();
  int first = 0;
  while (first + pitch / 2 + pitch < lineCount) {
    const std::span<const int> window = profile.subspan(first + pitch / 2, pitch);
    const int next = &*std::max_element(window.rbegin(), window.rend()) - profile.data();
    if (!Append(rows, {first, next - 1})) return false;
    first = next;
  }
  return Append(rows, {first, lineCount - 1});
}

}  // namespace

std::span<const RowLines> FindPdf417Rows(ConstImageView binary, int firstColumn, WorkMemory& work) {
  BoundedList<RowLines> rows{CarveArray<RowLines>(work, kMostRows)};
  WorkMemory scratch = work;
  const std::span<int> profile = CarveZeroedArray<int>(scratch, binary.height);
  if (AnyMissing(rows.slots, profile)) return {};
  ProjectEdgeRows(binary, firstColumn, profile);
  SmoothProfile(profile);
  const int pitch = EstimateRowPitch(profile, scratch);
  if (pitch < kLeastRowPitch || !SplitPdf417Rows(profile, pitch, rows) || rows.count < kLeastRows) return {};
  return Items(rows);
}

}  // namespace qavlexo::pdf417
