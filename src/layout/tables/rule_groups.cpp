// Tables that have horizontal rules only: rules of one length with columns of short texts between them.
#include <array>

#include "layout/box_relations.h"
#include "layout/regions/regions.h"
#include "layout/tables/blank_gaps.h"
#include "layout/tables/projection.h"
#include "layout/tables/search.h"

namespace qavlexo::table_search {
namespace {

constexpr int kMaxRules = 256;
constexpr int kTallestGroup = 625;
constexpr int kTallestRow = 6;  // in text heights
constexpr int kLeastGroupSide = 26;
constexpr int kLeastColumns = 3;

// Its box is its middle row.
struct HorizontalRule : InclusiveBox {
  bool joined;  // into an earlier one
  bool grouped;
  bool erased;  // as an underline
};

struct RuleGroup : InclusiveBox {
  int ruleCount;
  int erasedCount;
};

using Rules = BoundedList<HorizontalRule>;

bool IsNear(int a, int b) { return DifferByAtMost(a, b, kLineTolerance); }

HorizontalRule MiddleRowOf(const InclusiveBox& box, bool erased) {
  return {MakeInclusiveBox(box.left, box.right, CentreY(box), CentreY(box)), false, false, erased};
}

// The rule under a table's head lies close under its text, and binarisation took it for an underline. It counts among
// the rules of a group that has others, and the rules stay in their order down the page.
void CollectRules(const TableSearch& search, Rules& rules) {
  for (const RegionRecord& region : search.page.components) {
    if (region.kind != RegionKind::kHorizontalRule || IsInsideTable(search, region)) continue;
    if (IsFull(rules)) return;
    Append(rules, MiddleRowOf(region, false));
  }
  for (const InclusiveBox& underline : search.page.erasedUnderlines) {
    if (IsFull(rules) || IsInsideTable(search, underline)) continue;
    Append(rules, MiddleRowOf(underline, true));
  }
  std::ranges::stable_sort(Items(rules), {}, &HorizontalRule::top);
}

void JoinBrokenRules(std::span<HorizontalRule> rules) {
  for (size_t i = 0; i < rules.size(); ++i) {
    HorizontalRule& rule = rules[i];
    if (rule.joined) continue;
    for (HorizontalRule& later : rules.subspan(i + 1)) {
      if (!IsNear(rule.top, later.top)) continue;
      if (IsNear(rule.right, later.left)) {
        rule.right = later.right;
        later.joined = true;
      } else if (IsNear(rule.left, later.right)) {
        rule.left = later.left;
        later.joined = true;
      }
    }
  }
}

// A table with a rule under every row goes on for as long as its rows do.
RuleGroup GroupWithFirst(std::span<HorizontalRule> rules, int textHeight) {
  const InclusiveBox first = rules.front();
  RuleGroup group{first, 0, 0};
  for (HorizontalRule& rule : rules) {
    const bool isInReach =
        DifferByAtMost(first.top, rule.top, kTallestGroup) || rule.top - group.bottom <= kTallestRow * textHeight;
    if (isInReach && IsNear(first.left, rule.left) && IsNear(first.right, rule.right)) {
      GrowToCover(group, rule);
      ++group.ruleCount;
      group.erasedCount += rule.erased;
      rule.grouped = true;
    }
  }
  return group;
}

bool IsLargeEnough(const RuleGroup& group, int textHeight) {
  const int side = std::min(Width(group), Height(group));
  return group.ruleCount - group.erasedCount > 1 && side >= kLeastGroupSide && side > 2 * textHeight;
}

bool HoldsColumnsOfShortTexts(const RuleGroup& group, const BoxPieces& pieces) {
  return pieces.columnGaps >= 2 && pieces.columns >= kLeastColumns && pieces.count > group.ruleCount &&
         5 * pieces.tallest / 2 < Height(group) && 5 * pieces.widest / 2 < Width(group);
}

bool IsWholeRowOfTable(const BlankBandCounts& probe, int columns) {
  return probe.blankRows == 2 && probe.textRows == 1 && DifferByAtMost(probe.textColumns, columns, 1);
}

// Moves a top that cuts through a line of text up to the blank row above it, by at most the box's own height.
InclusiveBox WithWholeFirstLine(ConstImageView image, InclusiveBox box) {
  const auto hasInk = [&](int y) { return std::ranges::count(Row(image, y).subspan(box.left, Width(box)), kInk) > 0; };
  const int highest = std::max(box.top - Height(box), 0);
  while (box.top > highest && hasInk(box.top)) --box.top;
  return box;
}

// The head may stand above the first rule, and a last row below the last.
InclusiveBox WithOuterRows(const TableSearch& search, const InclusiveBox& group, int columns) {
  const ConstImageView image = search.page.image;
  const int textHeight = search.stats.textHeight;
  const int reach = std::max(14 * textHeight / 10 + search.stats.lineGap - 2, 0);
  InclusiveBox table = group;

  const InclusiveBox above =
      WithWholeFirstLine(image, MakeInclusiveBox(group.left, group.right, group.top - reach, group.top));
  if (above.top < 0) {
    table.top = 1;
  } else if (IsWholeRowOfTable(MeasureBlankBands(image, above, textHeight), columns)) {
    table.top = above.top;
  }

  const InclusiveBox below = MakeInclusiveBox(group.left, group.right, group.bottom, group.bottom + reach);
  if (below.bottom >= image.height) {
    table.bottom = int16_t(image.height - 2);
  } else if (IsWholeRowOfTable(MeasureBlankBands(image, below, textHeight), columns)) {
    table.bottom = below.bottom;
  }
  return CrossesTable(search, table) ? group : table;
}

LayoutStatus TryGroup(TableSearch& search, const RuleGroup& group) {
  const int textHeight = search.stats.textHeight;
  if (!IsLargeEnough(group, textHeight)) return LayoutStatus::kOk;
  const BoxPieces pieces = SplitBoxByBlankBands(search.page.image, group, textHeight);
  if (!HoldsColumnsOfShortTexts(group, pieces)) return LayoutStatus::kOk;
  BuildCellGridFromGaps(search.page.image, WithOuterRows(search, group, pieces.columns), textHeight, search.cells);
  return OfferTable(search, TableOrigin::kRuleGroup);
}

}  // namespace

LayoutStatus DetectRuleGroupTables(TableSearch& search) {
  std::array<HorizontalRule, kMaxRules> slots;
  Rules rules{slots};
  CollectRules(search, rules);
  JoinBrokenRules(Items(rules));
  for (int i = 0; i < rules.count && HasRoomForTable(search); ++i) {
    if (rules[i].joined || rules[i].grouped) continue;
    const RuleGroup group = GroupWithFirst(Items(rules).subspan(i), search.stats.textHeight);
    if (const auto status = TryGroup(search, group); Failed(status)) return status;
  }
  return LayoutStatus::kOk;
}

}  // namespace qavlexo::table_search
