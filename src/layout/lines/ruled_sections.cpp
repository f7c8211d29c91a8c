/*
 * Picks out the horizontal rules that part areas standing side by side, then finds for each area
 * the nearest of them above and below. FindDividingRules fills the list that FindRuledSections
 * takes as its dividers. The sections hold positions in that list, so its order must stay as it is
 * while they are in use. Both steps ask through ReachesAcross whether a rule spans an area, give
 * or take the slack.
 */
#include "layout/lines/ruled_sections.h"

#include <algorithm>
#include <climits>

#include "layout/box_relations.h"

namespace qavlexo {
namespace {

bool ReachesAcross(const InclusiveBox& rule, const InclusiveBox& area, int slack) {
  return rule.left <= area.left + slack && rule.right >= area.right - slack;
}

// Of the areas that the rule reaches across, one starts right of where another ends.
bool RunsAcrossGap(const InclusiveBox& rule, std::span<const InclusiveBox> areas, int slack) {
  // These starting values make the test fail when the rule reaches across no area. Areas at
  // columns 10 to 40 and 60 to 90 give 60 > 40, a gap; at 10 to 60 and 40 to 90 they give 40 > 60,
  // none.
  int firstEnd = INT_MAX;
  int lastStart = INT_MIN;
  for (const InclusiveBox& area : areas) {
    if (!ReachesAcross(rule, area, slack)) continue;
    firstEnd = std::min<int>(firstEnd, area.right);
    lastStart = std::max<int>(lastStart, area.left);
  }
  return lastStart > firstEnd;
}

}  // namespace

void FindDividingRules(std::span<const InclusiveBox> areas, std::span<const InclusiveBox> rules, int slack,
                       BoundedList<InclusiveBox>& dividers) {
  for (const InclusiveBox& rule : rules) {
    const auto crossesRule = [&](const InclusiveBox& area) { return BoxesCross(area, rule); };
    if (std::ranges::any_of(areas, crossesRule) || !RunsAcrossGap(rule, areas, slack)) continue;
    // A rule drawn twice, or broken into pieces, divides once.
    const auto drawsRule = [&](const InclusiveBox& divider) {
      // With a slack of 20, a GapY of up to 5 still counts as the same rule.
      return ColumnsMeet(divider, rule) && 4 * GapY(divider, rule) <= slack;
    };
    if (const auto same = std::ranges::find_if(Items(dividers), drawsRule); same != Items(dividers).end()) {
      // Later rules are compared with the grown box.
      GrowToCover(*same, rule);
    } else {
      Append(dividers, rule);
    }
  }
}

void FindRuledSections(std::span<const InclusiveBox> areas, std::span<const InclusiveBox> dividers, SectionShape shape,
                       std::span<RuledSection> sections) {
  for (size_t index = 0; index < areas.size(); ++index) {
    const InclusiveBox& area = areas[index];
    RuledSection section;
    for (int rule = 0; rule < int(dividers.size()); ++rule) {
      const InclusiveBox& divider = dividers[rule];
      if (!ReachesAcross(divider, area, shape.slack)) continue;
      // An area's box may take in a row of the rule that its ink touches.
      const int middle = (divider.top + divider.bottom) / 2;
      // A rule in rows 98 to 100 has its middle at 99, so it still lies above an area whose top is
      // 100. Among several, the one with the lowest bottom edge wins.
      if (middle < area.top && (section.above < 0 || divider.bottom > dividers[section.above].bottom)) {
        section.above = int16_t(rule);
      }
      if (middle > area.bottom && (section.below < 0 || divider.top < dividers[section.below].top)) {
        section.below = int16_t(rule);
      }
    }
    // The height is tested only once both nearest rules are known. An area with a rule on one side
    // alone keeps it.
    if (section.above >= 0 && section.below >= 0 &&
        dividers[section.below].top - dividers[section.above].bottom > shape.maxHeight) {
      section = {};
    }
    // `sections` needs a slot for each area.
    sections[index] = section;
  }
}

}  // namespace qavlexo
