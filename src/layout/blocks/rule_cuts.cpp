/*
 * Cuts a text box at the middles of the rules that run across it and fits a new box to the
 * characters of each band between. The cuts are sorted first, because the bands are walked from
 * top to bottom. Parts are held back until their number is known, so the caller's list gets either
 * the full set or the uncut box.
 */
#include "layout/blocks/rule_cuts.h"

#include <algorithm>
#include <array>
#include <optional>

#include "layout/box_relations.h"

namespace qavlexo {
namespace {

// Rules across one box beyond this many are not cut at.
constexpr int kMaxCutsPerBox = 64;

bool RunsAcross(const InclusiveBox& rule, const InclusiveBox& box, int slack) {
  return rule.top > box.top && rule.bottom < box.bottom && rule.left <= box.left + slack &&
         rule.right >= box.right - slack;
}

// The characters of `box` whose middle rows lie from `top` to `bottom`, as one box.
std::optional<InclusiveBox> CharactersBetween(const InclusiveBox& box, std::span<const ComponentBox> characters,
                                              int top, int bottom) {
  std::optional<InclusiveBox> found;
  for (const ComponentBox& character : characters) {
    const int middle = (character.top + character.bottom) / 2;
    if (middle < top || middle > bottom || !Contains(box, character)) continue;
    if (found) {
      GrowToCover(*found, character);
    } else {
      found = character;
    }
  }
  return found;
}

}  // namespace

void AppendCutAtRules(const ComponentBox& box, std::span<const ComponentBox> characters,
                      std::span<const InclusiveBox> rules, int slack, BoundedList<InclusiveBox>& boxes) {
  std::array<int, kMaxCutsPerBox> cuts;
  int cutCount = 0;
  for (const InclusiveBox& rule : rules) {
    if (cutCount < kMaxCutsPerBox && RunsAcross(rule, box, slack)) cuts[cutCount++] = (rule.top + rule.bottom) / 2;
  }
  if (cutCount == 0) {
    Append(boxes, box);
    return;
  }
  std::sort(cuts.begin(), cuts.begin() + cutCount);

  std::array<InclusiveBox, kMaxCutsPerBox + 1> parts;
  int partCount = 0;
  int top = box.top;
  for (int cut = 0; cut <= cutCount; ++cut) {
    const int bottom = cut < cutCount ? cuts[cut] : box.bottom;
    if (const auto part = CharactersBetween(box, characters, top, bottom)) parts[partCount++] = *part;
    // A middle on the cut row belongs to the part above. A rule over rows 48 to 51 cuts rows 0 to
    // 100 into 0 to 49 and 50 to 100; a second rule with the same middle gives the empty band 50
    // to 49 and no part.
    top = bottom + 1;
  }
  // A single part would merely be the box shrunk to its characters, so the box stays as it came.
  if (partCount <= 1 || boxes.count + partCount > int(boxes.slots.size())) {
    Append(boxes, box);
    return;
  }
  for (int part = 0; part < partCount; ++part) Append(boxes, parts[part]);
}

}  // namespace qavlexo
