#include <gtest/gtest.h>

#include <algorithm>

#include "../classifier/fixtures.h"
#include "training/examination.h"
#include "training/jobs.h"
#include "training/printing.h"
#include "training/trainers.h"

namespace qavlexo::training {
namespace {

// A recipe of the project, cut down to faces that the tests have anyway.
Recipe SmallRecipe(const std::string& name, float copies) {
  Recipe recipe = ReadRecipe(test::SourceFolder() + "/data/recipes/" + name + ".txt");
  recipe.faces = {{"LiberationSerif-Regular.ttf"}, {"LiberationSans-Regular.ttf"}, {"DejaVuSans.ttf"}};
  recipe.testFaces = {{"PTS55F.ttf"}};
  recipe.settings["copies"] = copies;
  recipe.settings["test-copies"] = 1;
  recipe.settings["epochs"] = 2;
  return recipe;
}

double ShareRight(const std::vector<Outcome>& outcomes) {
  const auto isTrue = [](const Outcome& outcome) { return outcome.kind == GlyphKind::kTrue; };
  const auto isRight = [&](const Outcome& outcome) { return isTrue(outcome) && outcome.read == outcome.expected; };
  return double(std::ranges::count_if(outcomes, isRight)) / double(std::ranges::count_if(outcomes, isTrue));
}

TEST(TrainingTest, FewFacesGiveFilesThatReadAnotherFace) {
  const Recipe letters = SmallRecipe("alphanumeric", 3), symbols = SmallRecipe("symbols", 60);
  const test::DataFiles files = {.language = LanguageId::kEnglish,
                                 .alnum = TrainAlnumClassifier(letters),
                                 .symbols = TrainSymbolClassifier(symbols)};
  const RecognitionModels models = test::Parse(files);
  ASSERT_NE(models.alnum.header, nullptr);
  EXPECT_GT(ShareRight(Examine(letters, Classifier::kAlnum, models)), 0.85);
  EXPECT_GT(ShareRight(Examine(symbols, Classifier::kSymbol, models)), 0.5);
}

TEST(TrainingTest, TheNumberOfThreadsChangesNothing) {
  const Recipe recipe = SmallRecipe("symbols", 80);
  g_threadCount = 1;
  const std::string alone = TrainSymbolClassifier(recipe);
  g_threadCount = 3;
  EXPECT_TRUE(TrainSymbolClassifier(recipe) == alone);
}

// The segmenter parts an ideograph where a blank column runs between its components, so a half that is
// cut near such a gap is cut in it, whatever its share.
TEST(TrainingTest, HalvesOfIdeographsEndInTheGapBetweenComponents) {
  SelectLanguage(LanguageId::kChineseSimplified);
  const Typeface typeface = OpenTypeface({"NotoSansCJK-Regular.ttc", 2});
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    std::vector<int> widths;
    for (const float lost : {0.42f, 0.5f}) {
      Random random = {seed};
      const std::optional<Bitmap> half =
          Print(typeface, {.text = u"利", .kind = GlyphKind::kHalf, .lostRight = lost}, random);
      ASSERT_TRUE(half) << seed;
      widths.push_back(half->width);
    }
    EXPECT_EQ(widths[0], widths[1]) << seed;
  }
  SelectLanguage(LanguageId::kNone);
}

// A column parts a kana where a blank row runs between its strokes, so the top and the bottom stroke of こ are cut
// in that gap, whatever the share, and hold one stroke each.
TEST(TrainingTest, TopsAndBottomsOfKanaEndInTheGapBetweenStrokes) {
  SelectLanguage(LanguageId::kJapanese);
  const Typeface typeface = OpenTypeface({"NotoSansCJK-Regular.ttc", 0});
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    Random random = {seed};
    const std::optional<Bitmap> whole = Print(typeface, {.text = u"こ"}, random);
    ASSERT_TRUE(whole) << seed;
    std::vector<int> heights;
    for (const bool isTop : {true, false}) {
      for (const float lost : {0.45f, 0.6f}) {
        random = {seed};
        const std::optional<Bitmap> piece =
            Print(typeface, {.text = u"こ", .lostTop = isTop ? 0 : lost, .lostBottom = isTop ? lost : 0}, random);
        ASSERT_TRUE(piece) << seed;
        heights.push_back(piece->height);
      }
    }
    EXPECT_EQ(heights[0], heights[1]) << seed;
    EXPECT_EQ(heights[2], heights[3]) << seed;
    EXPECT_LT(heights[0] + heights[2] + 2, whole->height) << seed;
  }
  SelectLanguage(LanguageId::kNone);
}

// A worn letter whose joint has failed must still be taught whole: the segmenter sees its stem and its arch or bowl
// as two pieces, and keeps them together only when their union reads as the letter.
TEST(TrainingTest, SeveredJointsPartStemFromArchOrBowl) {
  SelectLanguage(LanguageId::kEnglish);
  const Typeface typeface = OpenTypeface({"LiberationSerif-Regular.ttf"});
  const auto countPieces = [](const Bitmap& glyph) {
    std::vector<bool> seen(glyph.pixels.size());
    int pieces = 0;
    for (int start = 0; start < int(seen.size()); ++start) {
      if (seen[start] || glyph.pixels[start] != kInk) continue;
      ++pieces;
      std::vector<int> stack = {start};
      seen[start] = true;
      while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        const int x = at % glyph.width, y = at / glyph.width;
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          const int nx = x + dx, ny = y + dy, next = ny * glyph.width + nx;
          if (nx < 0 || ny < 0 || nx >= glyph.width || ny >= glyph.height || seen[next]) continue;
          if (glyph.pixels[next] == kInk) stack.push_back(next), seen[next] = true;
        }
      }
    }
    return pieces;
  };
  for (const auto& [letter, joint] : {std::pair{u'h', Joint::kAfterFirstStem},
                                      {u'n', Joint::kAfterFirstStem},
                                      {u'p', Joint::kAfterFirstStem},
                                      {u'd', Joint::kBeforeLastStem}}) {
    for (uint64_t seed = 1; seed <= 4; ++seed) {
      Random random = {seed};
      const std::optional<Bitmap> whole = Print(typeface, {.text = {letter}}, random);
      random = {seed};
      const std::optional<Bitmap> severed = Print(typeface, {.text = {letter}, .severed = joint}, random);
      ASSERT_TRUE(whole && severed) << char(letter) << seed;
      EXPECT_EQ(countPieces(*whole), 1) << char(letter) << seed;
      EXPECT_GE(countPieces(*severed), 2) << char(letter) << seed;
      EXPECT_NEAR(severed->height, whole->height, 1) << char(letter) << seed;
    }
  }
  SelectLanguage(LanguageId::kNone);
}

// A typewriter's heavy strike spreads its ink into the counters, and a slug that meets the paper askew prints one side
// of the letter darker than the other; the glyph is printed as before otherwise.
TEST(TrainingTest, StruckLettersFillTheirCountersAndInkOneSideMore) {
  SelectLanguage(LanguageId::kEnglish);
  const Typeface typeface = OpenTypeface({"LiberationMono-Regular.ttf"});
  const auto inkIn = [](const Bitmap& glyph, int left, int right, int top, int bottom) {
    int ink = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) ink += glyph.pixels[y * glyph.width + x] == kInk;
    }
    return ink;
  };
  // The paper that ink encloses, which no path through paper joins to the edge: the counter of an o.
  const auto counter = [](const Bitmap& glyph) {
    const int w = glyph.width, h = glyph.height;
    std::vector<bool> open(glyph.pixels.size());
    std::vector<int> stack;
    for (int at = 0; at < w * h; ++at) {
      const int x = at % w, y = at / w;
      if ((x == 0 || y == 0 || x == w - 1 || y == h - 1) && glyph.pixels[at] != kInk) stack.push_back(at);
    }
    while (!stack.empty()) {
      const int at = stack.back();
      stack.pop_back();
      if (open[at]) continue;
      open[at] = true;
      const int x = at % w, y = at / w;
      for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int nx = x + dx, ny = y + dy;
        if (nx >= 0 && ny >= 0 && nx < w && ny < h && glyph.pixels[ny * w + nx] != kInk) stack.push_back(ny * w + nx);
      }
    }
    int enclosed = 0;
    for (int at = 0; at < w * h; ++at) enclosed += glyph.pixels[at] != kInk && !open[at];
    return enclosed;
  };
  // How much more ink one half holds than the opposite one, across or down, as a share of both.
  const auto lopsidedness = [&](const Bitmap& glyph) {
    const int w = glyph.width, h = glyph.height;
    const double left = inkIn(glyph, 0, w / 2, 0, h), right = inkIn(glyph, w - w / 2, w, 0, h);
    const double top = inkIn(glyph, 0, w, 0, h / 2), bottom = inkIn(glyph, 0, w, h - h / 2, h);
    return std::max(std::abs(left - right) / (left + right), std::abs(top - bottom) / (top + bottom));
  };
  double evenSides = 0, askewSides = 0;
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    Random random = {seed};
    const std::optional<Bitmap> plain = Print(typeface, {.text = u"o", .severity = 0.5f}, random);
    random = {seed};
    const std::optional<Bitmap> heavy = Print(typeface, {.text = u"o", .severity = 0.5f, .strikeSpread = 0.1f}, random);
    ASSERT_TRUE(plain && heavy) << seed;
    EXPECT_LT(counter(*heavy), counter(*plain) * 3 / 4) << seed;
    EXPECT_GT(counter(*heavy), 0) << seed;

    random = {seed};
    const std::optional<Bitmap> even = Print(typeface, {.text = u"H", .severity = 0.5f}, random);
    random = {seed};
    const std::optional<Bitmap> askew = Print(typeface, {.text = u"H", .severity = 0.5f, .strikeTilt = 0.9f}, random);
    ASSERT_TRUE(even && askew) << seed;
    evenSides += lopsidedness(*even);
    askewSides += lopsidedness(*askew);
  }
  // The direction is the slug's own, and at times the threshold keeps both sides; on the whole, one side thins.
  EXPECT_GT(askewSides, 2 * evenSides);
  SelectLanguage(LanguageId::kNone);
}

TEST(TrainingTest, RecipesMatchTheCommittedFiles) {
  for (const CjkFileShape& shape : kCjkFileShapes) {
    const test::DataFiles files = test::ReadDataFiles(shape.language);
    EXPECT_TRUE(
        std::ranges::equal(SmallRecipe(shape.suffix, 1).classes, test::Parse(files).cjk.codes, {}, &GlyphClass::code))
        << shape.suffix;
  }
  const test::DataFiles files = test::ReadDataFiles(LanguageId::kEnglish);
  const auto records = test::Parse(files).alnum.classes;
  const Recipe recipe = SmallRecipe("alphanumeric", 1);
  for (size_t i = 0; i < recipe.classes.size(); ++i) {
    EXPECT_EQ(records[i].code, StoredAlnumCode(recipe.classes[i].code));
    EXPECT_EQ(records[i].languages, recipe.classes[i].languages);
  }
}

}  // namespace
}  // namespace qavlexo::training
