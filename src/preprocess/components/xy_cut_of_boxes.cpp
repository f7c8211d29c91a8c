#include <algorithm>
#include <cstdlib>

#include "base/language.h"
#include "preprocess/components/xy_cut.h"
#include "preprocess/raster/box_pixels.h"

namespace qavlexo {
namespace {

constexpr int kFewestBoxesToCut = 10;

// A trimmed block with its gaps and the boxes that lie wholly inside it.
struct ProjectedBlock : InclusiveBox {
  std::span<const ComponentBox> boxes;
  const BlockProjection& projection;
};

// A gap must be wider than this to part a block.
struct GapThresholds {
  int row;
  int column;
};

// The boxes on one side of a cut.
struct CutSide {
  int count = 0;
  int64_t extentAreaSum = 0;
  InclusiveBox bounds{};
};

// Only whether a row or column is covered matters, so the boxes are marked straight in the profiles.
void ProjectBoxesToMap(const InclusiveBox& block, std::span<const ComponentBox> boxes, const BlockProfiles& profiles) {
  if (!StartProjection(block, profiles)) return;
  for (const ComponentBox& box : boxes) {
    std::ranges::fill(profiles.columns.subspan(box.left, Width(box)), 1);
    std::ranges::fill(profiles.rows.subspan(box.top, Height(box)), 1);
  }
}

// Cuts run through gaps, so every box falls on one side.
std::array<CutSide, 2> SidesOf(const ProjectedBlock& block, const BlockCut& cut) {
  std::array<CutSide, 2> sides;
  for (const ComponentBox& box : block.boxes) {
    CutSide& side = sides[(cut.direction == BlockCut::kAtRow ? box.top : box.left) > cut.position];
    side.bounds = side.count++ == 0 ? BoxOf(box) : Union(side.bounds, box);
    side.extentAreaSum += ExtentArea(box);
  }
  return sides;
}

// A column cut should not shave a bullet or a stray mark off the text beside it.
bool IsSplitAcceptable(const ProjectedBlock& block, const BlockCut& cut) {
  int tallCount = 0;
  int tallHeightSum = 0;
  for (const ComponentBox& box : block.boxes) {
    if (Height(box) <= 5) continue;
    ++tallCount;
    tallHeightSum += Height(box);
  }
  if (tallCount == 0) return false;

  const auto [left, right] = SidesOf(block, cut);
  if (tallHeightSum / tallCount < right.bounds.left - left.bounds.right) return true;
  const auto [smaller, larger] = std::minmax({Area(left.bounds), Area(right.bounds)});
  return float(smaller) / float(larger) > 0.05f;
}

bool IsAllowed(const ProjectedBlock& block, const BlockCut& cut) {
  return cut.direction == BlockCut::kAtRow || (cut.direction == BlockCut::kAtColumn && IsSplitAcceptable(block, cut));
}

struct SizeContrast {
  BlockCut cut;
  int areaRatio = 0;
  int fewerBoxes = 0;
  double smallerMeanArea = 0;
};

SizeContrast MeasureSizeContrast(const ProjectedBlock& block, const BlockCut& cut) {
  const auto [before, after] = SidesOf(block, cut);
  const auto [smaller, larger] =
      std::minmax({double(before.extentAreaSum) / before.count, double(after.extentAreaSum) / after.count});
  const double ratio = std::min<double>(larger / (smaller + 0.001), INT_MAX);
  return {cut, int(ratio), std::min(before.count, after.count), smaller};
}

// The gap between components of very different size, such as a title and its text.
BlockCut FindBestSplit(const ProjectedBlock& block) {
  constexpr int kMargin = 10;
  SizeContrast best;
  const auto tryGaps = [&](BlockCut::Direction direction, const ProjectionGaps& gaps, int first, int last) {
    for (const int midpoint : gaps.midpoints) {
      if (midpoint - first < kMargin || last - midpoint < kMargin) continue;
      const SizeContrast contrast = MeasureSizeContrast(block, {direction, midpoint});
      if (contrast.areaRatio > best.areaRatio) best = contrast;
    }
  };
  tryGaps(BlockCut::kAtRow, block.projection.rowGaps, block.top, block.bottom);
  tryGaps(BlockCut::kAtColumn, block.projection.columnGaps, block.left, block.right);
  return best.areaRatio >= 6 && best.fewerBoxes >= 2 && best.smallerMeanArea >= 10 ? best.cut : BlockCut{};
}

// A single row or column of components, which cutting would only take apart.
bool AreCutSlicesSparse(const ProjectedBlock& block) {
  const ProjectionGaps& rows = block.projection.rowGaps;
  const ProjectionGaps& columns = block.projection.columnGaps;
  const auto isSparse = [&](const ProjectionGaps& gaps, int length) {
    return std::ssize(block.boxes) < 2 * gaps.midpoints.count && gaps.widest < length / 3;
  };
  if (rows.midpoints.count == 0) return columns.midpoints.count == 0 || isSparse(columns, Width(block));
  return columns.midpoints.count == 0 && isSparse(rows, Height(block));
}

bool IsSmallAndCompact(const ProjectedBlock& block, const ComponentStats& stats) {
  return Area(block) < 64 * stats.textHeight * stats.textHeight && WidestGap(block.projection) < 5 * stats.lineGap;
}

// -1 for too few boxes to tell.
int AverageBoxHeight(std::span<const ComponentBox> boxes) {
  if (boxes.size() < kFewestBoxesToCut) return -1;
  int sum = 0;
  for (const ComponentBox& box : boxes) sum += Height(box);
  return sum / std::ssize(boxes);
}

int LinePitch(const ComponentStats& stats) { return stats.textHeight + stats.lineGap; }

GapThresholds SelectGapThresholds(const ComponentStats& stats) {
  if (g_languageId != LanguageId::kJapanese && !IsKorean(g_languageId)) return {stats.lineGap, stats.nearGap};
  return {stats.textHeight / 3 > stats.lineGap ? stats.textHeight : stats.lineGap,
          std::max(stats.textHeight, stats.farGap)};
}

// Type much larger or smaller than the page's sets a block's gaps by its own size.
bool HasOwnTypeSize(int ownHeight, const ComponentStats& stats) {
  return ownHeight > 2 * stats.textHeight || (ownHeight >= 3 && ownHeight < stats.textHeight / 2);
}

GapThresholds GapThresholdsFor(const ProjectedBlock& block, const ComponentStats& stats) {
  GapThresholds thresholds = SelectGapThresholds(stats);
  if (g_languageId != LanguageId::kJapanese) {
    // The spaces between words do not line up over many lines, so there a narrow gap is already a gutter.
    const bool hasManyLines = Height(block) > 10 * LinePitch(stats);
    thresholds.column = hasManyLines ? (stats.farGap + 9 * stats.nearGap) / 10 : 3 * stats.farGap / 2;
  }
  const int ownHeight = AverageBoxHeight(block.boxes);
  if (HasOwnTypeSize(ownHeight, stats)) thresholds.column = ownHeight;
  return thresholds;
}

// The widest channel, in spaces between words, that the spaces of a few lines leave by chance: a typist's two spaces
// after a full stop, and a third.
constexpr int kWidestChanceChannel = 3;

// The most lines that a chance channel runs down, as many as a block has when its gaps are weighed as a short one's.
constexpr int kMostLinesOfAChanceChannel = 10;

// Spaces between words that stand at the same place in every line of a short block leave a blank channel down it. On
// a typewriter, whose spaces stand one above the other, two or three lines have such a channel by chance, and a
// paragraph of up to ten lines may. Where the lines touch, as heavy type set close does, no gap between rows is there
// to weigh the channel against, and any gap a little wider than a space would part the block. Taken for a gutter, the
// channel would cut the paragraph into columns read one after the other, so a gap no wider than a few spaces parts no
// columns of so few touching lines of the page's type. Lines set apart keep the weighing against their height and
// their gap between rows: there a gutter of a few spaces, as between short typed columns or narrow justified ones, is
// as wide as such a channel. A space is taken no wider than half as much again as the type is high, so that a page
// whose gaps between words measure wide does not hide its gutters.
bool IsChanceChannel(const ProjectedBlock& block, int columnGap, const ComponentStats& stats) {
  const bool isFewLines = Height(block) <= kMostLinesOfAChanceChannel * LinePitch(stats);
  const bool linesTouch = block.projection.rowGaps.widest < 0;
  const int wordSpace = std::min(stats.farGap, 3 * stats.textHeight / 2);
  return isFewLines && linesTouch && !HasOwnTypeSize(AverageBoxHeight(block.boxes), stats) &&
         columnGap <= kWidestChanceChannel * wordSpace;
}

BlockCut CutAtWideGap(const ProjectedBlock& block, const ComponentStats& stats) {
  const GapThresholds thresholds = GapThresholdsFor(block, stats);
  const int rowGap = block.projection.rowGaps.widest;
  const int columnGap = block.projection.columnGaps.widest;
  const bool rowsPart = rowGap > thresholds.row;
  const bool columnsPart = columnGap > thresholds.column && !IsChanceChannel(block, columnGap, stats);
  if (rowsPart && (rowGap >= columnGap || !columnsPart)) return CutAtWidestRowGap(block.projection);

  const bool isGutter = columnsPart && (Height(block) > 4 * LinePitch(stats) || columnGap > 5 * rowGap ||
                                        columnGap > 3 * thresholds.column);
  return isGutter ? CutAtWidestColumnGap(block.projection) : BlockCut{};
}

// The widest space that a line opens between its words, as a justified line or one set with a tab may, in spaces.
constexpr int kWidestSpaceInLine = 4;

// Where a line has a gap between words as wide as a gutter's least and the line under it ends short of that gap, the
// projections show a gutter through the two, and the words after the gap would be read as a column of their own after
// the rest. A right side one line high, level with the top of a left side that goes on below it and no further from it
// than a line's widest space, is the end of that line and no column.
bool IsEndOfLine(const ProjectedBlock& block, const BlockCut& cut, const ComponentStats& stats) {
  const auto [left, right] = SidesOf(block, cut);
  const InclusiveBox& rest = left.bounds;
  const InclusiveBox& end = right.bounds;
  const bool isOneLine = Height(end) <= LinePitch(stats) && Height(rest) > LinePitch(stats);
  const bool isLevelWithTop = std::abs(end.top - rest.top) <= stats.textHeight / 2;
  return left.count > 0 && right.count > 0 && isOneLine && isLevelWithTop &&
         end.left - rest.right <= kWidestSpaceInLine * stats.farGap;
}

// A stop or a comma is no wider than half the type's height and lower than a letter that rises above the others.
bool IsStopSized(const InclusiveBox& box, const ComponentStats& stats) {
  return 2 * Width(box) <= stats.textHeight && 4 * Height(box) < 3 * stats.textHeight;
}

// A typewriter gives a stop or a comma as wide a place as a figure, and sets it in the middle of it; in a column of
// figures set flush right the stops or commas of its longer figures stand one above the other, and the blank beside
// them runs down the column as a gutter would. Cut there, each figure is read in two pieces, in two columns. A gap
// whose nearest marks on one side are all stops or commas, two or more, runs through the figures, not between columns.
bool IsGapBesideStops(const ProjectedBlock& block, const BlockCut& cut, const ComponentStats& stats) {
  const auto [left, right] = SidesOf(block, cut);
  if (left.count == 0 || right.count == 0) return false;
  const int reach = stats.textHeight / 4;
  int leftMarks = 0, leftStops = 0, rightMarks = 0, rightStops = 0;
  for (const ComponentBox& box : block.boxes) {
    const bool stop = IsStopSized(BoxOf(box), stats);
    if (box.left <= cut.position && box.right >= left.bounds.right - reach) {
      ++leftMarks;
      leftStops += stop;
    } else if (box.left > cut.position && box.left <= right.bounds.left + reach) {
      ++rightMarks;
      rightStops += stop;
    }
  }
  return (leftMarks > 1 && leftStops == leftMarks) || (rightMarks > 1 && rightStops == rightMarks);
}

BlockCut ChooseCut(const ProjectedBlock& block, const ComponentStats& stats) {
  const int widestGap = WidestGap(block.projection);
  if (widestGap < 3 * stats.lineGap) {
    const BlockCut betweenSizes = FindBestSplit(block);
    if (IsAllowed(block, betweenSizes)) return betweenSizes;
  }
  if (AreCutSlicesSparse(block) && widestGap < std::min(Width(block), Height(block))) return {};
  if (IsSmallAndCompact(block, stats)) return {};
  const BlockCut cut = CutAtWideGap(block, stats);
  if (!IsAllowed(block, cut)) return {};
  const bool isColumnCut = cut.direction == BlockCut::kAtColumn;
  return isColumnCut && (IsEndOfLine(block, cut, stats) || IsGapBesideStops(block, cut, stats)) ? BlockCut{} : cut;
}

InclusiveBox UnionOfAll(std::span<const ComponentBox> boxes) {
  InclusiveBox all = boxes.front();
  for (const ComponentBox& box : boxes) GrowToCover(all, box);
  return all;
}

}  // namespace

void SplitBoxesByXYCut(int width, int height, std::span<const ComponentBox> boxes, const ComponentStats& stats,
                       ComponentBoxList& blocks) {
  blocks.count = 0;
  if (boxes.size() < kFewestBoxesToCut) {
    if (!boxes.empty()) Append(blocks, {UnionOfAll(boxes)});
    return;
  }
  if (width < 2 || height < 2) return;

  const ArenaMark mark;
  ComponentBoxList members{AllocWorkArray<ComponentBox>(boxes.size())};
  BlockProjection projection;
  if (AnyMissing(members.slots) || !AllocBlockProjection(width, height, projection)) return;

  const auto chooseCut = [&](InclusiveBox& block) {
    members.count = 0;
    for (const ComponentBox& box : boxes) {
      if (Contains(block, box) && !IsEmpty(box)) Append(members, box);
    }
    ProjectBoxesToMap(block, Items(members), projection.profiles);
    FindProjectionGaps(block, projection);
    return ChooseCut({block, Items(members), projection}, stats);
  };
  CutRecursively(MakeInclusiveBox(0, width - 1, 0, height - 1), chooseCut,
                 [&](const InclusiveBox& block) { Append(blocks, {block}); });
}

}  // namespace qavlexo
