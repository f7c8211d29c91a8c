/*
 * Checks how found lines are cleaned, joined and put in reading order. Arrange turns plain boxes
 * into groups and lines, builds the hierarchy from them and gathers the boxes of the resulting
 * lines, so both content and order are compared.
 */
#include "recognition/lines/hierarchy.h"

#include <gmock/gmock.h>

#include "recognition/line_fixture.h"

namespace qavlexo::test {
namespace {

using Hierarchy = LineTest;
using Boxes = std::vector<BoxRect>;

// Each line is given as the boxes of its groups. Returns the lines' boxes in reading order; none on failure.
Boxes Arrange(const std::vector<Boxes>& lines) {
  const auto found = std::make_unique<LineFinderState>();
  for (const Boxes& groups : lines) {
    TextLine& line = found->lines[found->lineCount++];
    // Groups point at the caller's boxes, and the line is fitted only once it has all its groups.
    for (const BoxRect& box : groups)
      line.groups[line.groupCount++] = &(found->groups[found->groupCount++] = {box, &box, 1});
    FitLineToGroups(line);
  }
  ZoneState zone{};
  Boxes arranged;
  if (BuildZoneHierarchy(zone, *found)) ForEachLine(zone, [&](const TextLine& line) { arranged.push_back(line); });
  return arranged;
}

TEST_F(Hierarchy, CleansJoinsAndOrdersLines) {
  const struct {
    const char* what;
    std::vector<Boxes> lines;
    Boxes expected;
  } cases[] = {
      {"smallest line", {{{0, 20, 0, 18}}}, {{0, 20, 0, 18}}},
      {"only lines too small", {{{0, 100, 0, 17}}, {{0, 19, 30, 60}}}, {}},
      {"lone digit", {{{0, 11, 0, 30}}}, {{0, 11, 0, 30}}},
      {"leading speck", {{{0, 3, 10, 13}, {20, 200, 0, 30}}}, {{20, 200, 0, 30}}},
      {"leading dash", {{{0, 30, 13, 17}, {50, 200, 0, 30}}}, {{0, 200, 0, 30}}},
      {"number before its text", {{{0, 40, 0, 30}}, {{80, 300, 0, 30}}}, {{0, 300, 0, 30}}},
      {"two halves of a line", {{{0, 200, 0, 30}}, {{210, 400, 0, 30}}}, {{0, 400, 0, 30}}},
      {"lines far apart", {{{0, 200, 0, 30}}, {{0, 200, 100, 130}}}, {{0, 200, 0, 30}, {0, 200, 100, 130}}},
      {"low lines in two blocks", {{{0, 200, 0, 20}}, {{0, 200, 38, 58}}}, {{0, 200, 0, 20}, {0, 200, 38, 58}}},
      {"short word after a wide gap",
       {{{0, 200, 0, 30}}, {{240, 280, 0, 30}}, {{0, 200, 40, 70}}},
       {{0, 200, 0, 30}, {240, 280, 0, 30}, {0, 200, 40, 70}}},
      {"lower line found first", {{{0, 200, 100, 130}}, {{0, 200, 0, 30}}}, {{0, 200, 0, 30}, {0, 200, 100, 130}}},
      {"line across two columns",
       {{{0, 300, 0, 30}}, {{400, 700, 0, 30}}, {{0, 290, 40, 70}, {402, 700, 40, 70}}},
       {{0, 300, 0, 30}, {0, 290, 40, 70}, {400, 700, 0, 30}, {402, 700, 40, 70}}},
  };
  for (const auto& [what, lines, expected] : cases) EXPECT_EQ(Arrange(lines), expected) << what;
}

TEST_F(Hierarchy, MoreColumnsThanBlocksFail) {
  std::vector<Boxes> lines;
  // Each line is big enough to stay and 200 from the next, so the empty result means failure.
  for (int i = 0; i < 63; ++i) lines.push_back({MakeBoxRect(400 * i, 400 * i + 200, 0, 45)});
  EXPECT_EQ(Arrange(lines), Boxes{});
}

}  // namespace
}  // namespace qavlexo::test
