/*
 * Looks for columns where a cell of touching letters can be cut, judging by the ink in each column
 * and the first and last inky row there. FindTouchingCut measures the window, traces its outline
 * and runs one strategy or several in turn. They count columns from the window's left edge and
 * append through AddCut, which stores zone coordinates in one shared list. That list may run one
 * past its limit, and this extra entry marks the cell as noise.
 */
#include "recognition/cells/touching_cuts.h"

#include <algorithm>
#include <optional>

#include "base/arithmetic.h"
#include "base/language.h"
#include "recognition/cells/ink_profile.h"

namespace qavlexo {
namespace {

// The window's columns, with rows counted from the cell's top.
struct Outline : InkProfile {
  int height;
  int stemInk;                                  // from here on a column is the body of a letter
  std::array<int, kMaxProfileLength> firstRow;  // of ink; -1 in a blank column
  std::array<int, kMaxProfileLength> lastRow;   // the height in a blank column
};

Outline TraceOutline(const RegionImage& region, const CharCell& cell, const InkProfile& profile) {
  Outline outline = {profile, Height(cell)};
  const int mean = MeanInk(InkOf(profile));
  // Half the height is the least stemInk: at a height of 30 a mean of 12 gives 15, and a mean of
  // 18 gives 18.
  outline.stemInk = 2 * mean < outline.height ? outline.height / 2 : mean;
  for (int i = 0; i < profile.length; ++i) {
    int first = -1;
    int last = outline.height;
    if (profile.ink[i] > 0) {
      // Neither scan checks a bound. The ink counted in the column stops them, so profile and
      // region must describe the same pixels.
      do ++first;
      while (!IsInkAt(region, profile.origin + i, cell.top + first));
      do --last;
      while (!IsInkAt(region, profile.origin + i, cell.top + last));
    }
    outline.firstRow[i] = first;
    outline.lastRow[i] = last;
  }
  return outline;
}

// One row of ink spans 0. A blank column spans height + 1, more than an inked one can, so it does
// not pass for thin here.
int InkSpan(const Outline& outline, int column) { return outline.lastRow[column] - outline.firstRow[column]; }

// The count stops one above kMaxTouchingCuts.
void AddCut(CutColumns& cuts, const Outline& outline, int column) {
  if (cuts.count <= kMaxTouchingCuts) cuts.columns[cuts.count++] = outline.origin + column;
}

// A stemInk of 20 allows 13 in Cyrillic and 8 elsewhere.
int ValleyInkLimit(const Outline& outline) {
  return IsCyrillic(g_languageId) ? (3 * outline.stemInk + 6) / 5 : (2 * outline.stemInk + 4) / 5;
}

void AddValleyCut(CutColumns& cuts, const Outline& outline) {
  if (const std::optional<int> valley = FindSharpestValley(InkOf(outline), ValleyInkLimit(outline))) {
    AddCut(cuts, outline, *valley);
  }
}

// Each floor of columns thinner than the columns on both sides of it and no thicker than a valley may be, cut midway
// between those sides as the sharpest valley is.
void AddEveryDipCut(CutColumns& cuts, const Outline& outline) {
  const std::span<const int> ink = InkOf(outline);
  const int limit = ValleyInkLimit(outline);
  for (int first = 1; first + 1 < outline.length; ++first) {
    if (ink[first] > limit || ink[first] >= ink[first - 1]) continue;
    int last = first;
    while (last + 1 < outline.length && ink[last + 1] == ink[first]) ++last;
    // Ink of 9 3 3 3 8 has its floor at columns 1 to 3 and is cut at (0 + 4) / 2 = 2. A floor
    // followed by thinner ink, or by the window's end, is no dip.
    if (last + 1 < outline.length && ink[last + 1] > ink[first]) AddCut(cuts, outline, (first - 1 + last + 1) / 2);
    first = last;
  }
  if (cuts.count > kMaxTouchingCuts) cuts.count = 0;
}

struct Gap {
  int first;
  int width;
};

// The columns between the stems on either side of `joint`, from the first to the last one that is open.
std::optional<Gap> FindGapAround(const Outline& outline, int joint, auto isOpen) {
  // Without a stem on both sides inside the window there is no gap. The two scans for open columns
  // stop at the joint at the latest, so the joint itself must be open, which both callers test
  // first.
  int left = joint;
  while (left >= 0 && outline.ink[left] < outline.stemInk) --left;
  int right = joint;
  while (right < outline.length && outline.ink[right] < outline.stemInk) ++right;
  if (left < 0 || right == outline.length) return std::nullopt;
  while (!isOpen(left)) ++left;
  while (!isOpen(right)) --right;
  return Gap{left, right - left + 1};
}

// At a height of 30 the joint's ink must start at row 20 or lower. The columns of the gap must
// start below row 15 on average, and two thirds of them below row 20. A blank column adds -1,
// which counts against the gap.
std::optional<Gap> FindGapAboveJoint(const Outline& outline, int joint) {
  const int height = outline.height;
  if (outline.firstRow[joint] < 2 * height / 3) return std::nullopt;
  const std::optional<Gap> gap =
      FindGapAround(outline, joint, [&](int i) { return outline.firstRow[i] >= height / 2; });
  if (!gap) return std::nullopt;
  int depth = 0;
  int deepColumns = 0;
  for (const int row : std::span(outline.firstRow).subspan(gap->first, gap->width)) {
    depth += row;
    deepColumns += row > 2 * height / 3;
  }
  return depth > gap->width * height / 2 && deepColumns >= 2 * gap->width / 3 ? gap : std::nullopt;
}

// Laxer than the case above: at a height of 30 two thirds of the columns need only end at row 15
// or higher up, with the average above row 15.
std::optional<Gap> FindGapBelowJoint(const Outline& outline, int joint) {
  const int height = outline.height;
  if (outline.lastRow[joint] > height / 2) return std::nullopt;
  const std::optional<Gap> gap = FindGapAround(outline, joint, [&](int i) { return outline.lastRow[i] <= height / 2; });
  if (!gap) return std::nullopt;
  int depth = 0;
  int shallowColumns = 0;
  for (const int row : std::span(outline.lastRow).subspan(gap->first, gap->width)) {
    depth += row;
    shallowColumns += row <= height / 2;
  }
  return depth < gap->width * height / 2 && shallowColumns >= 2 * gap->width / 3 ? gap : std::nullopt;
}

void AddGapCuts(CutColumns& cuts, const Outline& outline, CutSearch search, auto findGap) {
  for (int joint = 0; joint < outline.length; ++joint) {
    if (outline.ink[joint] > outline.stemInk / 2) continue;
    const std::optional<Gap> gap = findGap(outline, joint);
    if (!gap || gap->width < search.leastGapWidth) continue;
    AddCut(cuts, outline, gap->first + gap->width / 2);
    if (search.mode != CutMode::kAll) return;
    // Goes on behind the gap, so that its other thin columns do not yield the same cut again.
    joint = gap->first + gap->width - 1;
  }
}

// Round letters that touch leave a notch both above and below the joint.
bool IsNotchedOnBothSides(const Outline& outline) {
  const int height = outline.height;
  int upperNotch = 0;
  int lowerNotch = 0;
  for (int i = 0; i < outline.length; ++i) {
    if (outline.firstRow[i] < 2 * height / 3) upperNotch = std::max(upperNotch, outline.firstRow[i]);
    if (outline.lastRow[i] > height / 3) lowerNotch = std::max(lowerNotch, height - outline.lastRow[i]);
  }
  // At a height of 30, notches of 5 rows on both sides pass, and so do 3 rows on one side with 10
  // on the other.
  const auto [shallower, deeper] = std::minmax(upperNotch, lowerNotch);
  return shallower >= height / 6 || (shallower > 2 && deeper >= height / 3);
}

// Reads both neighbours, so `i` must not be the first or last column. Rows 4 6 9 are a slope, 4 6
// 6 are not.
bool IsOnSlope(std::span<const int> rows, int i) {
  return (rows[i - 1] < rows[i] && rows[i] < rows[i + 1]) || (rows[i - 1] > rows[i] && rows[i] > rows[i + 1]);
}

bool IsWaist(const Outline& outline, int i) {
  return InkSpan(outline, i) < outline.height / 2 && outline.firstRow[i] > 0 &&
         outline.lastRow[i] < outline.height - 1 && !IsOnSlope(outline.firstRow, i) && !IsOnSlope(outline.lastRow, i);
}

void AddWaistCuts(CutColumns& cuts, const Outline& outline) {
  if (!IsNotchedOnBothSides(outline)) return;
  const int last = outline.length - 1;
  for (int i = 1; i < last; ++i) {
    if (!IsWaist(outline, i)) continue;
    // Slides on while neither edge moves outwards, so the cut falls where this waist is narrowest.
    // The loop after the cut skips the widening side, which could otherwise be cut again.
    while (i < last && outline.firstRow[i + 1] >= outline.firstRow[i] && outline.lastRow[i + 1] <= outline.lastRow[i]) {
      ++i;
    }
    AddCut(cuts, outline, i);
    while (i < last && InkSpan(outline, i + 1) >= InkSpan(outline, i)) ++i;
  }
}

bool HasThinColumn(const Outline& outline) { return LeastInnerInk(InkOf(outline)) < outline.height / 2; }

void AddThinRunCuts(CutColumns& cuts, const Outline& outline) {
  if (!HasThinColumn(outline)) return;
  const std::span<const int> ink = InkOf(outline);
  // The end columns of the window are left out, so it must hold at least three.
  const int mostInk = std::ranges::max(ink.subspan(1, ink.size() - 2));
  const int limit = std::max(ThinInkLimit(LeastInnerInk(ink)), (mostInk + 2) / 5);
  for (int first = 1; first < outline.length - 1; ++first) {
    if (ink[first] > limit) continue;
    const int last = EndOfThinRun(ink, first, limit);
    const int centre = (first + last) / 2;
    // Thin ink that spans the height is the top and the bottom of a bowl, unless the bowl stays open.
    if (InkSpan(outline, centre) <= outline.height / 2 || (last > first && ink[last + 1] <= outline.height / 3)) {
      AddCut(cuts, outline, centre);
    }
    first = last;
  }
}

void SortAndMergeCuts(CutColumns& cuts, int tolerance) {
  std::sort(cuts.columns.begin(), cuts.columns.begin() + cuts.count);
  CutColumns merged;
  for (const int column : cuts) {
    // Compares with the running average: at a tolerance of 3, cuts 20 22 24 become 21 and then 22,
    // a single cut. This relies on the sorting above.
    if (merged.count > 0 && column - merged.columns[merged.count - 1] <= tolerance) {
      merged.columns[merged.count - 1] = (merged.columns[merged.count - 1] + column) / 2;
    } else {
      merged.columns[merged.count++] = column;
    }
  }
  cuts = merged;
}

}  // namespace

CutColumns FindTouchingCut(ZoneState& zone, const CharCell& cell, int from, int to, CutSearch search) {
  if (!InRange(Width(cell), 10, 400) || !InRange(Height(cell), 10, 400)) return {};
  const std::optional<InkProfile> profile =
      MeasureInkProfile(zone, cell, CutAxis::kColumn, from, to, kMaxProfileLength);
  if (!profile) return {};
  const Outline outline = TraceOutline(zone.region, cell, *profile);

  CutColumns cuts{};
  const bool all = search.mode == CutMode::kAll;
  if (all || search.mode == CutMode::kValley) AddValleyCut(cuts, outline);
  // Letters joined at their feet are open above the joint, hence the crossed names.
  if (all || search.mode == CutMode::kLowerGap) AddGapCuts(cuts, outline, search, FindGapAboveJoint);
  if (all || search.mode == CutMode::kUpperGap) AddGapCuts(cuts, outline, search, FindGapBelowJoint);
  if (search.mode == CutMode::kEveryDip) AddEveryDipCut(cuts, outline);
  if (search.mode == CutMode::kLeastInk && HasThinColumn(outline)) {
    AddCut(cuts, outline, FindCentralThinRun(InkOf(outline)));
  }
  if (!all) return cuts;

  AddWaistCuts(cuts, outline);
  AddThinRunCuts(cuts, outline);
  // Tested before merging: AddCut has dropped the cuts beyond the mark, and merging could bring an
  // incomplete list back under the limit.
  if (cuts.count > kMaxTouchingCuts) return {};
  SortAndMergeCuts(cuts, (outline.height + 5) / 10);
  return cuts;
}

}  // namespace qavlexo
