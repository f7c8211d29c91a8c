#include "barcode/qr/finder_scan.h"

#include <cstdlib>
#include <numeric>

#include "base/arithmetic.h"
#include "base/bounded_list.h"

namespace qavlexo::qr {
namespace {

// Ink in the middle run of a pattern along its row.
constexpr uint8_t kTaggedInk = 127;

constexpr int kMostClusters = 99;
constexpr int kMostHitsPerCluster = 99;

// Dark, light, dark, light, dark.
using FiveRuns = std::array<int, 5>;

int TotalLength(const FiveRuns& runs) { return std::accumulate(runs.begin(), runs.end(), 0); }

// The module is a whole number of pixels, so with runs of a few pixels the bounds let five equal runs pass, as the
// stripes of any symbol give them; the middle run of a finder is three sevenths of the whole, theirs a fifth.
bool IsFinderRunPattern(const FiveRuns& runs) {
  const int module = TotalLength(runs) / 7;
  const int half = module / 2;
  const auto isOneModule = [=](int run) { return InRange(run, half - 1, half + module + 1); };
  const bool isMiddleWide = 3 * runs[2] >= TotalLength(runs);
  return InRange(runs[2], half - 1 + 2 * module, half + 3 * module + 2) && isMiddleWide && isOneModule(runs[0]) &&
         isOneModule(runs[1]) && isOneModule(runs[3]) && isOneModule(runs[4]);
}

// A pattern along a row or a column.
struct PatternCrossing {
  int middleStart;
  int middleEnd;  // one past
  int size;
};

// Reports the patterns among the `length` pixels from `first` on that are followed by a light pixel.
void ScanLine(const uint8_t* first, int length, ptrdiff_t step, auto report) {
  FiveRuns runs{};
  bool dark = *first != kPaper;
  for (int i = 1, runStart = 0; i < length; ++i) {
    if ((first[i * step] != kPaper) == dark) continue;
    runs = {runs[1], runs[2], runs[3], runs[4], i - runStart};
    if (dark && runs[0] > 0 && IsFinderRunPattern(runs)) {
      const int middleEnd = runStart - runs[3];
      report(PatternCrossing{middleEnd - runs[2], middleEnd, TotalLength(runs)});
    }
    dark = !dark;
    runStart = i;
  }
}

// Tags the middle runs and returns the box around them.
std::optional<BoxRect> ScanFinderRows(ImageView binary) {
  std::optional<BoxRect> tags;
  for (int y = 0; y < binary.height; ++y) {
    ScanLine(&At(binary, 0, y), binary.width, 1, [&](PatternCrossing crossing) {
      const BoxRect run = MakeBoxRect(crossing.middleStart, crossing.middleEnd, y, y + 1);
      FillImage(Crop(binary, run), kTaggedInk);
      tags = Union(tags.value_or(run), run);
    });
  }
  return tags;
}

struct FinderHit {
  PixelPoint centre;
  int size;
};

struct FinderCluster {
  FinderHit last;
  PixelPoint sum;
  int hitCount;
};

bool IsSamePattern(const FinderHit& a, const FinderHit& b) {
  const PixelPoint offset = a.centre - b.centre;
  return std::abs(offset.x) + std::abs(offset.y) <= 3 && std::abs(a.size - b.size) <= 3;
}

// A full cluster keeps its last hit, so that the hits further across its pattern open another cluster, unless the
// whole width of a pattern is to go into one.
void AddFinderCandidate(BoundedList<FinderCluster>& clusters, const FinderHit& hit, FinderClustering clustering) {
  for (FinderCluster& cluster : clusters) {
    if (!IsSamePattern(cluster.last, hit)) continue;
    if (cluster.hitCount < kMostHitsPerCluster || clustering == FinderClustering::kWholeWidth)
      cluster = {hit, cluster.sum + hit.centre, cluster.hitCount + 1};
    return;
  }
  Append(clusters, {hit, hit.centre, 1});
}

// A full cluster of a pattern whose middle, three of its seven modules, is wider than the cluster holds hits: one
// for each column. Text and pictures give many full clusters of small patterns.
bool IsFullOfOneWidePattern(const FinderCluster& cluster) {
  return cluster.hitCount >= kMostHitsPerCluster && 3 * cluster.last.size >= 7 * kMostHitsPerCluster;
}

bool IsConfirmedByRows(ConstImageView window, int x, PatternCrossing crossing) {
  int tagged = 0;
  for (int y = crossing.middleStart; y < crossing.middleEnd; ++y) tagged += At(window, x, y) == kTaggedInk;
  return tagged > 2 && 4 * tagged >= crossing.middleEnd - crossing.middleStart;
}

// Removes the tags as well.
void ScanFinderColumns(ImageView binary, const BoxRect& tags, FinderClustering clustering,
                       BoundedList<FinderCluster>& clusters) {
  const int margin = binary.width / 10;
  const BoxRect box =
      Intersection(MakeBoxRect(tags.left - 8, tags.right + 9, tags.top - margin, tags.bottom + margin), Bounds(binary));
  const ImageView window = Crop(binary, box);
  for (int x = 0; x < window.width; ++x) {
    ScanLine(&At(window, x, 0), window.height, window.stride, [&](PatternCrossing crossing) {
      if (!IsConfirmedByRows(window, x, crossing)) return;
      const int middleRow = (crossing.middleStart + crossing.middleEnd - 1) / 2;
      AddFinderCandidate(clusters, {{box.left + x, box.top + middleRow}, crossing.size}, clustering);
    });
  }
  for (int y = 0; y < window.height; ++y) {
    for (uint8_t& pixel : Row(window, y)) pixel = pixel == kPaper ? kPaper : kInk;
  }
}

std::array<PixelPoint, 3> PickFinderPatterns(std::span<FinderCluster> clusters) {
  std::array<PixelPoint, 3> centres;
  for (PixelPoint& centre : centres) {
    FinderCluster& fullest = *std::ranges::max_element(clusters, {}, &FinderCluster::hitCount);
    centre = RoundedMean(fullest.sum, fullest.hitCount);
    fullest.hitCount = 0;
  }
  return centres;
}

}  // namespace

FinderCentres FindFinderCentres(ImageView binary, FinderClustering clustering) {
  std::array<FinderCluster, kMostClusters> slots;
  BoundedList<FinderCluster> clusters{slots};
  if (const std::optional<BoxRect> tags = ScanFinderRows(binary))
    ScanFinderColumns(binary, *tags, clustering, clusters);
  const bool anyClusterFull = std::ranges::any_of(Items(clusters), IsFullOfOneWidePattern);
  int mostHits = 0;
  for (const FinderCluster& cluster : Items(clusters)) mostHits = std::max(mostHits, cluster.hitCount);
  if (clusters.count < 3) return {std::nullopt, anyClusterFull, mostHits};
  return {PickFinderPatterns(Items(clusters)), anyClusterFull, mostHits};
}

}  // namespace qavlexo::qr
