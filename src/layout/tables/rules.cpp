/*
 * Turns the cells of a table into its horizontal and vertical rules. BuildTableRules makes a
 * segment of two parallel sides of each cell, and JoinSegments merges those on nearly the same
 * line, in one pass per orientation. Vertical sides go through the same code with x and y swapped,
 * and AsRule swaps them back.
 */
#include "layout/box_relations.h"
#include "layout/tables/cells.h"
#include "layout/tables/projection.h"
#include "layout/work_list.h"

namespace qavlexo::table_search {
namespace {

// Of either orientation.
struct Segment {
  // The y of a horizontal segment or the x of a vertical one; start and end run along the other
  // axis.
  int16_t line;
  int16_t start;
  int16_t end;
  bool live;
};

using Segments = BoundedList<Segment>;

bool IsNear(int a, int b) { return DifferByAtMost(a, b, kLineTolerance); }
bool CutsSegment(int position, const Segment& segment) { return segment.start < position && position < segment.end; }

bool Covers(const Segment& outer, const Segment& inner) {
  return IsNear(outer.line, inner.line) && outer.start <= inner.start && inner.end <= outer.end;
}

bool TryJoin(Segment& segment, const Segment& other) {
  if (!IsNear(segment.line, other.line)) return false;
  if (IsNear(other.start, segment.end)) {
    segment.end = other.end;
  } else if (IsNear(other.end, segment.start)) {
    segment.start = other.start;
  } else {
    return Covers(segment, other);
  }
  return true;
}

void Stretch(Segment& rule, const Segment& segment, bool vertical) {
  if (!IsNear(rule.line, segment.line)) return;
  // A horizontal rule 10 to 50 grows to 80 for a segment 30 to 80. A vertical one must start after
  // the segment: 30 to 50 becomes 30 to 80 for 10 to 80.
  const bool startAllows = vertical ? segment.start < rule.start : rule.start < segment.start;
  if (IsNear(segment.end, rule.start)) {
    rule.start = segment.start;
  } else if (IsNear(segment.start, rule.end)) {
    rule.end = segment.end;
  } else if (CutsSegment(rule.start, segment) && rule.end > segment.end) {
    rule.start = segment.start;
  } else if (CutsSegment(rule.end, segment) && startAllows) {
    rule.end = segment.end;
  }
}

// Leaves the rules at the front of the list.
void JoinSegments(Segments& segments, bool vertical) {
  // Shares its slots with segments. Each step appends at most one rule, so no segment is
  // overwritten before it has been copied out.
  Segments rules{segments.slots};
  for (int i = 0; i < segments.count; ++i) {
    Segment segment = segments[i];
    if (!segment.live) continue;
    // A covered segment is not dropped: it still absorbs later ones, stretches the rules and is
    // appended, with live false.
    segment.live = std::ranges::none_of(rules, [&](const Segment& rule) { return Covers(rule, segment); });
    for (Segment& later : Items(segments).subspan(i + 1)) later.live = later.live && !TryJoin(segment, later);
    for (Segment& rule : rules) Stretch(rule, segment, vertical);
    Append(rules, segment);
  }
  segments = rules;
}

TableRule AsRule(const Segment& rule, bool vertical) {
  if (vertical) return {rule.line, rule.start, rule.line, rule.end, RuleOrientation::kVertical, rule.live};
  return {rule.start, rule.line, rule.end, rule.line, RuleOrientation::kHorizontal, rule.live};
}

}  // namespace

LayoutStatus BuildTableRules(std::span<const TableCell> cells, BoundedList<TableRule>& rules) {
  const ArenaMark mark;
  Segments segments;
  if (!TakeWorkList(segments, 2 * cells.size())) return LayoutStatus::kArenaExhausted;
  for (const bool vertical : {false, true}) {
    segments.count = 0;
    for (const InclusiveBox& cell : cells) {
      const InclusiveBox box = vertical ? Transposed(cell) : cell;
      for (const int16_t line : {box.top, box.bottom}) Append(segments, {line, box.left, box.right, true});
    }
    JoinSegments(segments, vertical);
    for (const Segment& segment : segments) Append(rules, AsRule(segment, vertical));
  }
  return LayoutStatus::kOk;
}

}  // namespace qavlexo::table_search
