// Every codeword begins with a bar after a space, so a codeword column shows as a left edge on nearly every line.
#include <algorithm>

#include "barcode/pdf417/grid.h"
#include "base/bounded_list.h"

namespace qavlexo::pdf417 {
namespace {

// The last column has no room for a bar's edge; its ink counts as it is. The first line is left out.
void ProjectLeftEdges(ConstImageView binary, std::span<int> profile) {
  for (int y = 1; y < binary.height; ++y) {
    const std::span<const uint8_t> row = Row(binary, y);
    profile.front() += row.front() == kInk;
    for (int x = 1; x < binary.width - 1; ++x) profile[x] += row[x] == kInk && row[x - 1] == kPaper;
    profile.back() += row.back() == kInk;
  }
  std::ranges::replace(profile, 1, 0);
}

// An edge that wavers between neighbouring columns is credited in full to the one where it mostly lies.
void GatherWaveringEdges(std::span<int> profile) {
  for (int x = 1; x < std::ssize(profile) - 1; ++x) {
    if (profile[x] == 0 || profile[x - 1] == 0) continue;
    profile[profile[x] > profile[x - 1] ? x : x - 1] = profile[x] + profile[x - 1];
  }
}

// The strongest edge within `reach` of where it is due, if it is strong enough, or else that place. Edges that the
// window's left end cuts belong to the codeword before. Every codeword begins with a bar, so its edge shows on
// nearly every line; an edge within one shows on most of them by chance when there are few rows.
int FindEdgeNear(std::span<const int> profile, int due, int reach, int threshold) {
  const int end = std::min<int>(due + reach, profile.size());
  int x = due - reach;
  while (x < end && profile[x] != 0) ++x;
  int strongest = due;
  for (int strength = threshold; x < end; ++x) {
    if (profile[x] > strength) {
      strongest = x;
      strength = profile[x];
    }
  }
  return strongest;
}

}  // namespace

std::span<const int> FindPdf417ColumnEdges(ConstImageView binary, int expectedFirstEdge, WorkMemory& work) {
  BoundedList<int> edges{CarveArray<int>(work, kMostDataColumns + kIndicatorColumns)};
  WorkMemory scratch = work;
  const std::span<int> profile = CarveZeroedArray<int>(scratch, binary.width);
  if (AnyMissing(edges.slots, profile)) return {};
  ProjectLeftEdges(binary, profile);
  GatherWaveringEdges(profile);

  const int threshold = 4 * (binary.height - 1) / 5;
  int edge = 0;
  int pitch = expectedFirstEdge;
  do {
    const int next = FindEdgeNear(profile, edge + pitch, pitch / 6, threshold);
    if (!Append(edges, next)) return {};
    pitch = next - edge;
    edge = next;
  } while (edge + pitch + pitch / 6 < binary.width);
  if (edges.count <= kIndicatorColumns) return {};
  return Items(edges);
}

}  // namespace qavlexo::pdf417
