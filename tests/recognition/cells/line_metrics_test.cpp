/*
 * Builds lines of cells by hand and checks the sizes that ComputeLineMetrics derives from them.
 * Each test describes its line as runs of equal cells; Measure selects the language, lays the runs
 * out from left to right in a fresh zone and measures them all at once.
 */
#include "recognition/cells/line_metrics.h"

#include <gmock/gmock.h>

#include "recognition/cell_fixture.h"

namespace qavlexo::test {
namespace {

using testing::_;
using testing::FieldsAre;

struct Glyphs {
  int count;
  int width;
  int height;
  std::u16string_view codes = u"";
  int gapBefore = 2;
};

// Every cell ends at row 100, so the runs share one baseline. The gap goes before each cell, the
// first one included, where it only shifts the line.
LineMetrics Measure(const std::vector<Glyphs>& runs, int expectedSize, LanguageId language = LanguageId::kEnglish) {
  CellZone made;
  SelectLanguage(language);
  made.zone.alphabeticZone = !IsCjk(language);
  int x = 0;
  int count = 0;
  for (const Glyphs& run : runs) {
    for (int i = 0; i < run.count; ++i) {
      x += run.gapBefore + run.width;
      made.zone.cells[count++] = MakeCell(MakeBoxRect(x - run.width, x, 100 - run.height, 100), run.codes, 60);
    }
  }
  return ComputeLineMetrics(made.zone, 0, count, expectedSize);
}

TEST(LineMetrics, OfNoCellAndOfOne) {
  EXPECT_THAT(Measure({}, 20), FieldsAre(0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0));
  EXPECT_THAT(Measure({{1, 20, 30}}, 20), FieldsAre(30, 30, 30, 0, 15, 10, 8, 6, 0, 4, 34));
}

TEST(LineMetrics, FindsLetterHeightsByEveryMeans) {
  struct Case {
    const char* means;
    std::vector<Glyphs> runs;
    int capHeight, xHeight;
    LanguageId language = LanguageId::kEnglish;
  };
  const Case cases[] = {
      {"readings", {{1, 20, 36, u"A"}, {1, 20, 33, u"g"}, {3, 20, 23, u"e"}, {1, 9, 50, u"/"}}, 34, 23},
      {"two clusters", {{15, 20, 22}, {5, 20, 33}, {3, 4, 4}}, 33, 22},
      {"two tall Cyrillic cells", {{20, 20, 22}, {2, 20, 40}}, 40, 22, LanguageId::kRussian},
      {"a short run", {{1, 20, 36}, {1, 20, 24}, {1, 5, 5}}, 36, 24},
      {"the expected size", {{3, 20, 32}, {4, 20, 22}}, 32, 22},
      {"capitals only", {{8, 20, 32, u"A"}}, 32, 0},
  };
  for (const Case& line : cases) {
    // An xHeight of 0 means that none was found, as in a line of capitals.
    const LineMetrics metrics = Measure(line.runs, 26, line.language);
    EXPECT_EQ(metrics.capHeight, line.capHeight) << line.means;
    EXPECT_EQ(metrics.xHeight, line.xHeight) << line.means;
  }
}

TEST(LineMetrics, LeavesOutFlatNarrowAndSmallestIdeographs) {
  // Of the widths, 45 fits the mean of four 44s and the 48 of the flat 一 (224 / 5 = 44.8), while
  // its height of 4 leaves the 48 alone.
  const std::vector<Glyphs> runs = {{4, 44, 48, u"国"}, {1, 48, 4, u"一"}, {1, 20, 30, u"日"}, {2, 10, 10, u"。"}};
  EXPECT_THAT(Measure(runs, 40, LanguageId::kJapanese), FieldsAre(48, 45, 0, 0, 24, 16, 12, 10, _, 4, 56));
}

TEST(LineMetrics, MeanGapIgnoresWordSpacesAndTouchingCells) {
  std::vector<Glyphs> runs = {{3, 20, 30}, {6, 20, 30, u"", 6}};
  for (const int gap : {40, 20, 50, 30}) runs.push_back({1, 20, 30, u"", gap});
  // Six gaps of 6 and the one of 20 give 56 / 7 = 8; those of 2 and of 30 and more stay out.
  EXPECT_EQ(Measure(runs, 26).meanGap, 8);
}

}  // namespace
}  // namespace qavlexo::test
