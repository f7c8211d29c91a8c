#include "layout/lines/column_order.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <utility>

#include "base/memory.h"
#include "base/work_arena.h"
#include "layout/sorting.h"

namespace qavlexo {
namespace {

using Indices = std::span<int16_t>;

struct Axis {
  int16_t InclusiveBox::*start;
  int16_t InclusiveBox::*end;
};
constexpr Axis kAcross{&InclusiveBox::left, &InclusiveBox::right};
constexpr Axis kDown{&InclusiveBox::top, &InclusiveBox::bottom};

struct Areas {
  std::span<const InclusiveBox> boxes;
  RowShape rows;
  Indices scratch;  // room for all of them
};

void SortAlong(const Areas& areas, Axis axis, Indices range) {
  std::ranges::sort(range, [&](int16_t a, int16_t b) {
    return std::pair(areas.boxes[a].*axis.start, a) < std::pair(areas.boxes[b].*axis.start, b);
  });
}

// In a range sorted along the axis, the part that begins at `first` ends before the first area that no earlier area of
// the part reaches: blank space runs across the whole range there.
int EndOfPart(const Areas& areas, Axis axis, std::span<const int16_t> range, int first) {
  int reach = areas.boxes[range[first]].*axis.end;
  int next = first + 1;
  for (; next < int(range.size()); ++next) {
    const InclusiveBox& area = areas.boxes[range[next]];
    if (area.*axis.start > reach) break;
    reach = std::max(reach, int(area.*axis.end));
  }
  return next;
}

template <class Visit>
int ForEachPart(const Areas& areas, Axis axis, Indices range, Visit visit) {
  int count = 0;
  for (int first = 0; first < int(range.size()); ++count) {
    const int end = EndOfPart(areas, axis, range, first);
    visit(range.subspan(first, end - first));
    first = end;
  }
  return count;
}

int CountParts(const Areas& areas, Axis axis, Indices range) {
  return ForEachPart(areas, axis, range, [](Indices) {});
}

bool HasGapBetweenColumns(const Areas& areas, std::span<const int16_t> range) {
  const Indices copy = areas.scratch.first(range.size());
  std::ranges::copy(range, copy.begin());
  SortAlong(areas, kAcross, copy);
  return CountParts(areas, kAcross, copy) > 1;
}

bool IsShort(const Areas& areas, int16_t index) { return Height(areas.boxes[index]) <= areas.rows.fewLinesHigh; }

// Short areas side by side, as the cells of a table row, the fields of a form, or the parts of a letterhead, are read
// across before the text below them. Paragraphs of neighbouring columns may stand side by side too, but they are
// taller.
bool IsRowOfShortAreas(const Areas& areas, std::span<const int16_t> band) {
  return band.size() > 1 && std::ranges::all_of(band, [&](int16_t index) { return IsShort(areas, index); });
}

bool StartTogether(const Areas& areas, std::span<const int16_t> band) {
  const int top = areas.boxes[band[0]].top;
  return std::ranges::all_of(band, [&](int16_t index) { return areas.boxes[index].top - top < areas.rows.tolerance; });
}

// The range is sorted by top. Areas in rows, unlike columns, leave blank space across the page between the rows.
bool StandsInRows(const Areas& areas, Indices range) {
  bool allAreRows = true;
  const int bandCount = ForEachPart(areas, kDown, range, [&](Indices band) {
    allAreRows = allAreRows && (band.size() == 1 || (IsRowOfShortAreas(areas, band) && StartTogether(areas, band)));
  });
  return bandCount > 1 && allAreRows;
}

void ReadByTops(const Areas& areas, Indices range) {
  SelectionSort(range, [&](int16_t later, int16_t choice) {
    return IsReadBefore(areas.boxes[later], areas.boxes[choice], areas.rows.tolerance);
  });
}

// Bands that nothing crosses follow one another down the page. Consecutive bands that blank space runs down through
// form a section of columns; a band that reaches across it, as a heading or a caption does, and a row of short areas
// are sections of their own. The range is sorted by top.
template <class Visit>
int ForEachSection(const Areas& areas, Indices range, Visit visit) {
  const auto endOfBand = [&](int first) { return EndOfPart(areas, kDown, range, first); };
  int count = 0;
  for (int first = 0; first < int(range.size()); ++count) {
    int end = endOfBand(first);
    const bool isRow = IsRowOfShortAreas(areas, range.subspan(first, end - first));
    while (!isRow && end < int(range.size())) {
      const int next = endOfBand(end);
      if (IsRowOfShortAreas(areas, range.subspan(end, next - end)) ||
          !HasGapBetweenColumns(areas, range.subspan(first, next - first))) {
        break;
      }
      end = next;
    }
    visit(range.subspan(first, end - first));
    first = end;
  }
  return count;
}

InclusiveBox BoundsOf(const Areas& areas, std::span<const int16_t> part) {
  InclusiveBox bounds = areas.boxes[part.front()];
  for (const int16_t index : part) GrowToCover(bounds, areas.boxes[index]);
  return bounds;
}

// Of the areas of `column` left of `area`, the nearest one that starts level with it.
std::optional<int> LevelAreaBefore(const Areas& areas, std::span<const int16_t> column, int16_t area) {
  const InclusiveBox& box = areas.boxes[area];
  std::optional<int> nearest;
  for (int place = 0; place < int(column.size()); ++place) {
    const InclusiveBox& other = areas.boxes[column[place]];
    if (std::abs(other.top - box.top) >= areas.rows.tolerance || other.right >= box.left) continue;
    if (!nearest || other.right > areas.boxes[column[*nearest]].right) nearest = place;
  }
  return nearest;
}

// A narrow column of short areas, each starting level with an area of the wider column before it, holds the figures
// or the ends of those areas' rows, as a value stands at the end of its label across a blank gutter; it is no column
// that a reader takes after the other.
bool IsColumnOfRowEnds(const Areas& areas, std::span<const int16_t> before, std::span<const int16_t> column) {
  constexpr int kNarrowness = 4;
  if (kNarrowness * Width(BoundsOf(areas, column)) > Width(BoundsOf(areas, before))) return false;
  return std::ranges::all_of(
      column, [&](int16_t area) { return IsShort(areas, area) && LevelAreaBefore(areas, before, area).has_value(); });
}

// Each area of `ends`, the last part of the range, goes right after the area level with it, and after the ends that
// went there before it.
void TakeRowEndsToTheirRows(const Areas& areas, Indices range, int endsStart) {
  const Indices ends = areas.scratch.first(range.size() - endsStart);
  std::ranges::copy(range.subspan(endsStart), ends.begin());
  const auto isEnd = [&](int16_t area) { return std::ranges::find(ends, area) != ends.end(); };
  for (const int16_t area : ends) {
    const int at = int(std::ranges::find(range, area) - range.begin());
    int to = *LevelAreaBefore(areas, range.first(at), area) + 1;
    while (to < at && isEnd(range[to])) ++to;
    std::rotate(range.begin() + to, range.begin() + at, range.begin() + at + 1);
  }
}

void Order(const Areas& areas, Indices range) {
  if (range.size() <= 1) return;
  SortAlong(areas, kAcross, range);
  const bool hasColumns = CountParts(areas, kAcross, range) > 1;
  SortAlong(areas, kDown, range);
  const auto order = [&](Indices part) { Order(areas, part); };
  if (hasColumns && StandsInRows(areas, range)) {
    ForEachPart(areas, kDown, range, order);
  } else if (ForEachSection(areas, range, [](Indices) {}) > 1) {
    ForEachSection(areas, range, order);
  } else if (hasColumns) {
    SortAlong(areas, kAcross, range);
    int previous = 0;
    ForEachPart(areas, kAcross, range, [&](Indices part) {
      order(part);
      const int start = int(part.data() - range.data());
      const Indices both = range.subspan(previous, start + part.size() - previous);
      if (start > 0 && IsColumnOfRowEnds(areas, both.first(start - previous), part)) {
        TakeRowEndsToTheirRows(areas, both, start - previous);
      } else {
        previous = start;
      }
    });
  } else {
    ReadByTops(areas, range);
  }
}

}  // namespace

LayoutStatus OrderAreasForReading(std::span<const InclusiveBox> areas, RowShape rows, std::span<int16_t> order) {
  if (areas.empty()) return LayoutStatus::kOk;
  const ArenaMark mark;
  const Indices scratch = AllocWorkArray<int16_t>(areas.size());
  if (AnyMissing(scratch)) return LayoutStatus::kArenaExhausted;
  const Indices indices = order.first(areas.size());
  std::iota(indices.begin(), indices.end(), int16_t{0});
  Order({areas, rows, scratch}, indices);
  return LayoutStatus::kOk;
}

}  // namespace qavlexo
