/*
 * Estimates the typical size of the characters among a list of records. Sizes are gathered into a
 * few bins, each standing for the running mean of its members, and the fullest bin gives the
 * answer if it holds a large enough share. As bins open and drift while the records are read, the
 * order of the records can change the result. Short lists give kTooFewRecords, and lists without a
 * clear winner kNoDominantSize.
 */
#include "layout/size_statistics.h"

#include <array>
#include <cstdlib>
#include <functional>

#include "base/language.h"
#include "layout/merging.h"

namespace qavlexo {
namespace {

constexpr size_t kMinRecordsForClusters = 30;
constexpr size_t kMinRecordsForMean = 4;
constexpr int kMaxBins = 30;
constexpr int kMinDominantMembers = 4;
// Lies below the smallest size that each caller of ClusterSizes asks for, so these records reach
// neither a bin nor the total.
constexpr int kLeftOut = 0;

struct SizeBin {
  int count;
  int sum;
};

struct SizeClusters {
  std::array<SizeBin, kMaxBins> bins{};
  int binCount = 0;
  int total = 0;  // includes the sizes for which no bin was left
};

// Rounds to the nearest whole number: two sizes with the sum 31 give (31 + 1) / 2 = 16. The bin
// must not be empty, as its count is the divisor.
int RoundedMean(const SizeBin& bin) { return (bin.sum + bin.count / 2) / bin.count; }
int Distance(const SizeBin& bin, int size) { return std::abs(RoundedMean(bin) - size); }
// A mean of 20 accepts 14 to 26. The range moves with the mean as sizes are added.
bool Accepts(const SizeBin& bin, int size) { return Distance(bin, size) <= RoundedMean(bin) / 3; }

SizeBin* FirstAcceptingBin(SizeClusters& clusters, int size) {
  for (SizeBin& bin : std::span(clusters.bins).first(clusters.binCount)) {
    // The oldest match wins, even if a later bin is closer: with means of 15 and 21, size 19 goes
    // to 15, while NearestAcceptingBin picks 21.
    if (Accepts(bin, size)) return &bin;
  }
  return nullptr;
}

SizeBin* NearestAcceptingBin(SizeClusters& clusters, int size) {
  SizeBin* nearest = nullptr;
  for (SizeBin& bin : std::span(clusters.bins).first(clusters.binCount)) {
    if (Accepts(bin, size) && (!nearest || Distance(bin, size) < Distance(*nearest, size))) nearest = &bin;
  }
  return nearest;
}

// Without a bin, the size opens one. False when none is left.
bool CountSize(SizeClusters& clusters, SizeBin* bin, int size) {
  // Counted before a size can be turned away, so sizes without a bin still lower the share of the
  // fullest one.
  ++clusters.total;
  if (!bin && clusters.binCount == kMaxBins) return false;
  if (!bin) bin = &clusters.bins[clusters.binCount++];
  ++bin->count;
  bin->sum += size;
  return true;
}

const SizeBin& FullestBin(const SizeClusters& clusters) {
  // Unused bins have a count of 0, so there is always an element to return, even without any
  // sizes. The reference points into `clusters`, which must outlive it.
  return *std::ranges::max_element(clusters.bins, {}, &SizeBin::count);
}

SizeClusters ClusterSizes(std::span<const RegionRecord> records, int (*sizeOf)(const RegionRecord&), int smallestSize) {
  SizeClusters clusters;
  for (const RegionRecord& record : records) {
    const int size = sizeOf(record);
    // A full set of bins does not end the loop, since later sizes may still fit an existing bin.
    if (size >= smallestSize) CountSize(clusters, FirstAcceptingBin(clusters, size), size);
  }
  return clusters;
}

int FindDominantSize(std::span<const RegionRecord> records, int (*sizeOf)(const RegionRecord&), int smallestSize) {
  if (records.size() < kMinRecordsForClusters) return kTooFewRecords;
  const SizeClusters clusters = ClusterSizes(records, sizeOf, smallestSize);
  const SizeBin& fullest = FullestBin(clusters);
  // Needs four members and about a third of all sizes: of 100 sizes, 33 are enough.
  return fullest.count >= kMinDominantMembers && fullest.count >= clusters.total / 3 ? RoundedMean(fullest)
                                                                                     : kNoDominantSize;
}

int CharSize(const RegionRecord& record) {
  if (record.kind == kAbsorbedKind) return kLeftOut;
  // Takes the width of a tall narrow record and the height of others: 10 by 30 gives 10, and 40 by
  // 20 gives 20.
  return 2 * Height(record) >= 3 * Width(record) ? Width(record) : Height(record);
}

// In Korean a wide component is a flat part of a syllable, not a run of touching glyphs.
int GlyphHeight(const RegionRecord& record) {
  const bool isWide = record.kind != kAbsorbedKind && Width(record) >= 2 * Height(record);
  // Outside Korean, a record 60 wide and 20 high counts as 60, where CharSize would give 20.
  return isWide && !IsKorean(g_languageId) ? Width(record) : CharSize(record);
}

int GlyphWidth(const RegionRecord& record) {
  const int width = Width(record);
  const int height = Height(record);
  // The width counts only for moderate shapes: 20 by 22 gives 20, while 30 by 20 and 10 by 20 both
  // give their height of 20.
  return 2 * width >= 3 * height || height >= 2 * width ? height : width;
}

}  // namespace

int FindDominantHeight(std::span<const RegionRecord> records) { return FindDominantSize(records, GlyphHeight, 5); }

int FindDominantCharSize(std::span<const RegionRecord> records) { return FindDominantSize(records, CharSize, 5); }

int FindDominantWidth(std::span<const RegionRecord> records) { return FindDominantSize(records, GlyphWidth, 4); }

int FindDominantHeightInBox(std::span<const RegionRecord> records, const InclusiveBox& box) {
  constexpr int kSmallestHeight = 4;
  // Tests the whole list, not the records inside the box; a box with few of them is caught by the
  // minimum of four members below.
  if (records.size() < kMinRecordsForClusters) return kTooFewRecords;
  SizeClusters clusters;
  for (const RegionRecord& record : records) {
    const int height = Height(record);
    if (height < kSmallestHeight || !Contains(box, record)) continue;
    // Stops at the first height that finds no bin, unlike ClusterSizes, so later records do not
    // count at all.
    if (!CountSize(clusters, NearestAcceptingBin(clusters, height), height)) break;
  }
  const SizeBin& fullest = FullestBin(clusters);
  // A quarter of the heights is enough here, compared with a third in FindDominantSize.
  return fullest.count >= kMinDominantMembers && 4 * fullest.count >= clusters.total ? RoundedMean(fullest)
                                                                                     : kNoDominantSize;
}

int FindLeadingSize(std::span<const RegionRecord> records, int (*sizeOf)(const RegionRecord&)) {
  if (records.size() < kMinRecordsForClusters) return kTooFewRecords;
  SizeClusters clusters = ClusterSizes(records, sizeOf, kLeftOut + 1);
  // Brings the two fullest bins to the front; unused ones sink to the end with their count of 0.
  std::ranges::sort(clusters.bins, std::greater(), &SizeBin::count);
  const int most = clusters.bins[0].count;
  // The lead must exceed a fifth: 50 against 39 passes with 11 > 10, and 50 against 40 does not.
  const bool leads = most - clusters.bins[1].count > most / 5;
  // The share has to be at least 5 in 17, so 50 of 170 sizes are just enough. The test for four
  // members also keeps RoundedMean from dividing by zero.
  return leads && most >= kMinDominantMembers && 17 * most >= 5 * clusters.total ? RoundedMean(clusters.bins[0])
                                                                                 : kNoDominantSize;
}

int ComputeMeanHeight(std::span<const RegionRecord> records) {
  constexpr int kTallestMark = 8;
  if (records.size() < kMinRecordsForMean) return kTooFewRecords;
  int64_t sum = 0;
  int count = 0;
  for (const RegionRecord& record : records) {
    // Low marks such as dots would pull the mean down.
    if (record.kind == kAbsorbedKind || Height(record) <= kTallestMark) continue;
    sum += Height(record);
    ++count;
  }
  // The mean is cut to a whole number. If all records were passed over, there is nothing to divide
  // by.
  return count > 0 ? int(sum / count) : kNoDominantSize;
}

}  // namespace qavlexo
