/*
 * Estimates the typical character height of a line in two ways. MeasureLineByClasses relies on
 * what the cells were read as and averages only those whose reading tells a height;
 * ClusterCellHeights ignores the readings and groups cells of similar height. Both treat
 * alphabetic zones and CJK zones differently, write what they find to the caller's LineMetrics,
 * and return kNoHeight when the evidence is too thin.
 */
#include "recognition/cells/line_heights.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>

#include "base/language.h"
#include "recognition/cells/cjk_classes.h"
#include "recognition/cells/confusion_pairs.h"
#include "recognition/cells/glyph_classes.h"
#include "recognition/cells/readings.h"

namespace qavlexo {
namespace {

int MeasureLetters(std::span<const CharCell> cells, LineMetrics& metrics) {
  constexpr int kLeastConfidence = 35;
  RunningMean tall;
  RunningMean small;
  for (const CharCell& cell : cells) {
    if (cell.confidence < kLeastConfidence) continue;
    // Letters with a descender count as tall: x-height plus descender comes close to the capital
    // height.
    if (IsCapHeightGlyph(cell.codes[0]) || IsDescenderGlyph(cell.codes[0])) {
      AddSample(tall, Height(cell));
    } else if (IsXHeightGlyph(cell.codes[0])) {
      AddSample(small, Height(cell));
    }
  }
  // Cleared before the test, so a failed measurement leaves capHeight at 0, while xHeight keeps
  // its earlier value. Both kinds of letter are needed, and the small ones must come out lower.
  metrics.capHeight = 0;
  if (tall.count == 0 || small.count == 0 || TruncatedMean(small) >= TruncatedMean(tall)) return kNoHeight;
  metrics.capHeight = TruncatedMean(tall);
  metrics.xHeight = TruncatedMean(small);
  return metrics.capHeight;
}

bool IsFullSizeCharacter(const CharCell& cell) {
  const char16_t code = cell.codes[0];
  if (IsChinese(g_languageId)) return IsChineseIdeograph(code) && IsFair(cell);
  if (g_languageId == LanguageId::kJapanese) return IsIdeograph(code) && IsFair(cell);
  if (!IsKorean(g_languageId)) return false;
  // A known look-alike pair passes with less confidence, since either candidate is a full
  // character: 가 before 갸 counts at 17, where another syllable needs 20.
  return ((IsHangulSyllable(code) || IsHanja(code)) && cell.confidence >= 20) ||
         (IsConfusionPair(ConfusionSet::kCjk, cell) && cell.confidence >= 15);
}

bool TellsPitch(const CharCell& cell) {
  // A cell 30 high tells the pitch from a width of 21 on. A narrower Korean one still does, unless
  // it may be a left glyph whose vowel stroke was cut off.
  return Width(cell) >= 7 * Height(cell) / 10 || (IsKorean(g_languageId) && !IsHangulPairFirst(cell));
}

// A mean that leaves out the smallest of five or more values.
struct FlooredMean {
  RunningMean all;
  int smallest = INT_MAX;
};

void AddSample(FlooredMean& mean, int value) {
  AddSample(mean.all, value);
  mean.smallest = std::min(mean.smallest, value);
}

// One fragment among whole characters would pull the mean down: 20, 30, 30, 30, 30 gives 30 here
// instead of 28. Up to four values are averaged as they are.
int MeanOf(const FlooredMean& mean, int ifEmpty) {
  if (mean.all.count <= 4) return TruncatedMean(mean.all, ifEmpty);
  return (mean.all.sum - mean.smallest) / (mean.all.count - 1);
}

int MeasureCjkCharacters(std::span<const CharCell> cells, bool vertical, LineMetrics& metrics) {
  FlooredMean sizes;
  FlooredMean pitches;
  for (const CharCell& cell : cells) {
    if (!IsFullSizeCharacter(cell)) continue;
    const bool isFlat = ReadsOneOf(cell, u"一介");
    // The height of 一 is only that of its stroke, so the width stands in for the size.
    AddSample(sizes, isFlat ? Width(cell) : Height(cell));
    if (isFlat || TellsPitch(cell)) AddSample(pitches, Width(cell));
  }
  metrics.size = 0;
  // One character is not evidence enough. The size is then 0, but pitch and wideSize keep their
  // earlier values.
  if (sizes.all.count <= 1) return kNoHeight;
  metrics.size = MeanOf(sizes, 0);
  // If no character told its pitch, characters are taken to be as wide as they are high.
  metrics.pitch = MeanOf(pitches, metrics.size);
  metrics.wideSize = PlusQuarter(vertical ? metrics.size : metrics.pitch);
  return metrics.size;
}

struct HeightCluster {
  int height;
  int count;
};

struct CommonHeights {
  HeightCluster first;
  HeightCluster second;
  int total;
};

// Each cell joins the first bin whose mean is near its height, or opens the next empty one. The
// means move as cells are added, so the order of the cells can matter.
CommonHeights FindCommonHeights(std::span<const CharCell> cells, int leastHeight, bool alphabetic) {
  std::array<RunningMean, 20> bins;
  int total = 0;
  for (const CharCell& cell : cells) {
    if (Height(cell) < leastHeight) continue;
    ++total;
    const auto bin = std::ranges::find_if(bins, [&](const RunningMean& candidate) {
      const int mean = RoundedMean(candidate);
      return candidate.count == 0 || std::abs(Height(cell) - mean) < (alphabetic ? (mean + 3) / 6 : mean / 4);
    });
    // With all bins taken and none near, the cell counts in the total only, which lowers the share
    // of the common heights.
    if (bin != bins.end()) AddSample(*bin, Height(cell));
  }
  const auto takeFullest = [&] {
    RunningMean& bin = *std::ranges::max_element(bins, {}, &RunningMean::count);
    const HeightCluster cluster = {RoundedMean(bin), bin.count};
    // Emptied so that the next call finds the second fullest bin. The braces of the return
    // statement are evaluated from left to right, which keeps the two in order.
    bin = {};
    return cluster;
  };
  return {takeFullest(), takeFullest(), total};
}

int CjkHeightOf(const CommonHeights& heights) {
  const auto [first, second, total] = heights;
  const int both = first.count + second.count;
  // Among 20 cells, groups of 12 and 7 count as two sizes, as do two groups of 7; the larger
  // height then wins, even if fewer cells have it. Otherwise the fullest group decides.
  const bool twoSizes =
      (second.count > total / 4 && both > 9 * total / 10) || (second.count == first.count && both > 3 * total / 5);
  return twoSizes ? std::max(first.height, second.height) : first.height;
}

bool ShowsCapitalAndSmallHeight(const CommonHeights& heights) {
  const auto [first, second, total] = heights;
  // Among 20 cells, 18 must belong to the two groups and 4 to the second. On a Cyrillic page 2 are
  // enough if they are the taller ones.
  if (first.count + second.count < 9 * total / 10) return false;
  // Few small Cyrillic letters have an ascender, so two tall cells are evidence enough.
  return second.count >= std::max(1, total / 5) ||
         (IsCyrillic(g_languageId) && second.count >= 2 && second.height > first.height);
}

}  // namespace

int MeasureLineByClasses(const ZoneState& zone, std::span<const CharCell> cells, LineMetrics& metrics) {
  return zone.alphabeticZone ? MeasureLetters(cells, metrics) : MeasureCjkCharacters(cells, zone.verticalZone, metrics);
}

int ClusterCellHeights(const ZoneState& zone, std::span<const CharCell> cells, int leastHeight, LineMetrics& metrics) {
  if (cells.size() < kLeastCellsToCluster) return kNoHeight;
  const CommonHeights heights = FindCommonHeights(cells, leastHeight, zone.alphabeticZone);
  // The fullest group needs four cells and about a third of those that reach leastHeight; lower
  // cells are not in the total.
  if (heights.first.count < 4 || heights.first.count < heights.total / 3) return kNoHeight;
  // In a CJK zone the height is only returned, and the metrics stay untouched.
  if (!zone.alphabeticZone) return CjkHeightOf(heights);
  metrics.capHeight = 0;
  if (!ShowsCapitalAndSmallHeight(heights)) return kNoHeight;
  // The fuller group may be either the tall or the small letters, so height decides which is
  // which.
  metrics.capHeight = std::max(heights.first.height, heights.second.height);
  metrics.xHeight = std::min(heights.first.height, heights.second.height);
  return metrics.capHeight;
}

}  // namespace qavlexo
