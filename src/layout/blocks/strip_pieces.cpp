#include "layout/blocks/strip_pieces.h"

#include <algorithm>
#include <array>
#include <utility>

#include "layout/box_relations.h"
#include "layout/merging.h"
#include "layout/profiles.h"
#include "layout/work_list.h"

namespace qavlexo {
namespace {

void TransposeAll(std::span<BoxRect> boxes) {
  for (BoxRect& box : boxes) box = Transposed(box);
}

// `profile` has an entry for every column of the horizontal strip. False when the list had no room for every piece.
bool AppendPiecesOfStrip(std::span<const uint16_t> profile, const BoxRect& strip, int leastLength,
                         StripPieces& pieces) {
  const int thickness = Height(strip);
  const ProfileRange nonZero = NonZeroRange(profile);
  bool allTaken = true;
  ForEachProfileRun(
      profile, nonZero, [=](int count) { return count >= thickness; },
      [&](ProfileRange run) {
        if (Length(run) < leastLength) return;
        allTaken &= Append(pieces, MakeBoxRect(strip.left + run.first, strip.left + BoxEndOfRun(run, nonZero),
                                               strip.top, strip.bottom));
      });
  return allTaken;
}

// Each merge of a full list costs the square of its length. Text stacks into few pieces, so one merge leaves room for
// many more strips than filled the list; a map that fills it again and again is noise, and its search ends there.
constexpr int kMostMergesOfAFullList = 4;

// The last strip is thinner when the map's side is no multiple of the thickness.
int StripEnd(int start, int thickness, int side, StripEnds ends) {
  if (start + thickness <= side) return start + thickness;
  return ends == StripEnds::kWholeAndLast ? side : start;
}

bool AreStacked(const BoxRect& a, const BoxRect& b, int tolerance) {
  return FacingDistanceY(a, b) <= tolerance && DifferByAtMost(a.left, b.left, tolerance) &&
         DifferByAtMost(a.right, b.right, tolerance);
}

// Over the rows of both.
BoxRect SharedColumns(const BoxRect& a, const BoxRect& b) {
  return MakeBoxRect(std::max(a.left, b.left), std::min(a.right, b.right), std::min(a.top, b.top),
                     std::max(a.bottom, b.bottom));
}

void UniteSideBySide(StripPieces& pieces, int distance, int tolerance) {
  UniteWhere(pieces, [=](const BoxRect& a, const BoxRect& b) {
    return FacingDistanceX(a, b) <= distance && DifferByAtMost(a.top, b.top, tolerance) &&
           DifferByAtMost(a.bottom, b.bottom, tolerance);
  });
}

// What the union of the two boxes takes in besides them: its pixels and the zero pixels among them.
struct TakenIn {
  int64_t pixels = 0;
  int64_t zeros = 0;
};

TakenIn CountTakenIn(ConstImageView map, const BoxRect& a, const BoxRect& b) {
  const BoxRect both = Intersection(Union(a, b), Bounds(map));
  TakenIn taken;
  const auto take = [&](std::span<const uint8_t> row, int first, int end) {
    if (end <= first) return;
    taken.pixels += end - first;
    taken.zeros += std::count(row.begin() + first, row.begin() + end, 0);
  };
  for (int y = both.top; y < both.bottom; ++y) {
    std::array<std::pair<int, int>, 2> covered;
    size_t coveredCount = 0;
    for (const BoxRect* box : {&a, &b}) {
      if (y >= box->top && y < box->bottom) covered[coveredCount++] = {box->left, box->right};
    }
    std::sort(covered.begin(), covered.begin() + coveredCount);
    const std::span<const uint8_t> row = Row(map, y);
    int from = both.left;
    for (const auto& [left, right] : std::span(covered).first(coveredCount)) {
      take(row, from, std::min<int>(left, both.right));
      from = std::max(from, right);
    }
    take(row, from, both.right);
  }
  return taken;
}

// The gaps between words line up down a page of close heavy typing, and each strip of columns that falls in one finds
// blank space from the foot of one line to the head of the next, no taller than a line. Side by side, two such bands
// take in the word between them, however short: little ink by count, but ink over most of what they take in once the
// gaps between its letters are smeared. Blank space beside a band, with descenders and accents crossing the gap, is
// ink over less than half of it.
bool StaysBlank(const TakenIn& taken, int mostZeroTakenIn) {
  return taken.zeros <= mostZeroTakenIn && 2 * taken.zeros <= taken.pixels;
}

// Absorbed groups keep their slots: every fusion can add two groups, and only the list's end bounds that.
struct StripGroup : BoxRect {
  bool absorbed;
};

// False once the list is full.
bool AppendOverhangs(BoundedList<StripGroup>& groups, const BoxRect& group, const BoxRect& shared, int tolerance) {
  for (const BoxRect& overhang : {MakeBoxRect(group.left, shared.left, group.top, group.bottom),
                                  MakeBoxRect(shared.right, group.right, group.top, group.bottom)}) {
    if (Width(overhang) <= tolerance) continue;
    Append(groups, {overhang, false});
    if (IsFull(groups)) return false;
  }
  return true;
}

void FuseNeighbours(BoundedList<StripGroup>& groups, StripGroup& group, int tolerance) {
  for (int j = 0; j < groups.count; ++j) {
    StripGroup& other = groups[j];
    if (other.absorbed || &other == &group) continue;
    if (!ColumnsCross(group, other) || FacingDistanceY(group, other) > tolerance) continue;
    const BoxRect shared = SharedColumns(group, other);
    if (!AppendOverhangs(groups, group, shared, tolerance) || !AppendOverhangs(groups, other, shared, tolerance))
      return;
    if (Width(shared) > tolerance) BoxOf(group) = shared;
    other.absorbed = true;
    j = -1;
  }
}

}  // namespace

void FindStripPiecesH(ConstImageView map, int thickness, StripEnds ends, StripPieces& pieces) {
  ProfileBuffer profile;
  for (int top = 0, bottom; (bottom = StripEnd(top, thickness, map.height, ends)) > top && !IsFull(pieces);
       top = bottom) {
    const BoxRect strip = MakeBoxRect(0, map.width, top, bottom);
    CountNonZeroPerColumn(map, strip, profile);
    AppendPiecesOfStrip(std::span(profile).first(map.width), strip, thickness, pieces);
  }
}

void FindStripPiecesMergingH(ConstImageView map, int thickness, int unit, StripPieces& pieces) {
  ProfileBuffer profile;
  int merges = 0;
  // A list that the strip above filled to the last slot ends nothing: this strip's pieces find it full and merge it.
  for (int top = 0, bottom; (bottom = StripEnd(top, thickness, map.height, StripEnds::kWholeOnly)) > top;
       top = bottom) {
    const BoxRect strip = MakeBoxRect(0, map.width, top, bottom);
    CountNonZeroPerColumn(map, strip, profile);
    const auto counts = std::span(profile).first(map.width);
    const int countBefore = pieces.count;
    if (AppendPiecesOfStrip(counts, strip, thickness, pieces)) continue;
    if (merges++ == kMostMergesOfAFullList) return;
    pieces.count = countBefore;
    MergeStripPiecesH(pieces, unit);
    if (!AppendPiecesOfStrip(counts, strip, thickness, pieces)) return;
  }
}

void FindStripPiecesAtEnds(ConstImageView map, int thickness, const InclusiveBox& box, StripPieces& pieces) {
  // Blank space may have been cleared from the box's outer rows, so its text's rows are what the strips cut through.
  const BoxRect boxRect = MakeBoxRect(box.left, box.right + 1, box.top, std::min<int>(box.bottom, map.height));
  ProfileBuffer profile;
  CountNonZeroPerRow(map, boxRect, profile);
  const ProfileRange rows = NonZeroRange(std::span(profile).first(std::max(Height(boxRect), 0)));
  if (Length(rows) <= 0) return;
  const int top = boxRect.top + rows.first, bottom = boxRect.top + rows.end;
  const int footTop = std::max(bottom / thickness * thickness, top);
  // Text within one whole strip is searched once, as its foot.
  const int headBottom = std::min((top + thickness - 1) / thickness * thickness, footTop);
  for (const auto& [first, end] : {std::pair{top, headBottom}, std::pair{footTop, bottom}}) {
    if (first >= end || IsFull(pieces)) continue;
    const BoxRect strip = MakeBoxRect(boxRect.left, boxRect.right, first, end);
    CountNonZeroPerColumn(map, strip, profile);
    AppendPiecesOfStrip(std::span(profile).first(Width(strip)), strip, thickness, pieces);
  }
}

void FindStripPiecesV(ConstImageView map, int thickness, StripEnds ends, StripPieces& pieces) {
  const int firstNew = pieces.count;
  ProfileBuffer profile;
  for (int left = 0, right; (right = StripEnd(left, thickness, map.width, ends)) > left && !IsFull(pieces);
       left = right) {
    const BoxRect strip = MakeBoxRect(left, right, 0, map.height);
    CountNonZeroPerRow(map, strip, profile);
    AppendPiecesOfStrip(std::span(profile).first(map.height), Transposed(strip), thickness, pieces);
  }
  TransposeAll(Items(pieces).subspan(firstNew));
}

void MergeStripPiecesH(StripPieces& pieces, int unit) {
  MergeUntilStable(pieces, [=](BoxRect& piece, const BoxRect& other) {
    if (!AreStacked(piece, other, unit / 2)) return false;
    piece = SharedColumns(piece, other);
    return true;
  });
}

void MergeStripPiecesV(StripPieces& pieces, int unit) { UniteSideBySide(pieces, unit / 5, unit / 5); }

void MergeRowAlignedBlocks(StripPieces& groups, int distance, ConstImageView map, int mostZeroTakenIn) {
  UniteWhere(groups, [=](const BoxRect& a, const BoxRect& b) {
    return FacingDistanceX(a, b) <= distance && DifferByAtMost(a.top, b.top, distance / 4) &&
           DifferByAtMost(a.bottom, b.bottom, distance / 4) && StaysBlank(CountTakenIn(map, a, b), mostZeroTakenIn);
  });
}

LayoutStatus GroupStripPiecesH(StripPieces& pieces, int unit) {
  const ArenaMark mark;
  BoundedList<StripGroup> groups;
  if (!TakeWorkList(groups, pieces.slots.size())) return LayoutStatus::kArenaExhausted;
  for (const BoxRect& piece : pieces) Append(groups, {piece, false});

  for (int i = 0; i < groups.count; ++i) {
    if (!groups[i].absorbed) FuseNeighbours(groups, groups[i], unit / 2);
    if (IsFull(groups)) break;
  }

  pieces.count = 0;
  for (const StripGroup& group : groups) {
    if (!group.absorbed) Append(pieces, group);
  }
  return LayoutStatus::kOk;
}

LayoutStatus GroupStripPiecesV(StripPieces& pieces, int unit) {
  TransposeAll(Items(pieces));
  const LayoutStatus status = GroupStripPiecesH(pieces, unit);
  TransposeAll(Items(pieces));
  return status;
}

}  // namespace qavlexo
