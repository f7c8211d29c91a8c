/*
 * Runs the whole layout analysis on drawn pages and compares the regions it returns with the lines
 * that were typeset. A test draws text, tables or noise into a Picture, passes it to AnalysePage
 * or AnalyseZones, and checks the status before it trusts the regions. The drawing calls return
 * the boxes of the lines they set, which serve as the expected result, in reading order. Only the
 * progress test keeps state outside its body, in two globals that its callback uses.
 */
#include <gmock/gmock.h>

#include <random>

#include "analysed_page.h"
#include "support/typeset_table.h"

namespace qavlexo::test {
namespace {

using enum LayoutRegionKind;

const char* const kCjkFace = "Noto Serif CJK JP";

std::vector<TypesetLine> DrawColumn(Picture& page, int x, int y, int width, int words) {
  return DrawText(page, x, y, SampleText(words), {.font = "Liberation Serif 11", .width = width, .justify = true});
}

void Add(std::vector<TypesetLine>& lines, const std::vector<TypesetLine>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

// Both shades are included: 20 and 120 give 101 values, 20 to 120. The generator starts from the
// same seed on every call, so a page is the same in each run. The lightest shade must not be below
// the darkest.
void DrawNoise(Picture& page, BoxRect box, int darkest, int lightest) {
  std::minstd_rand random(1);
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) At(View(page), x, y) = darkest + random() % (lightest - darkest + 1);
  }
}

TEST(PageLayoutAnalysis, FindsTheLinesOfOneColumnInOrder) {
  const struct {
    LanguageId language;
    std::string font;
    int words;
    double lineSpacing;
  } pages[] = {
      {LanguageId::kEnglish, "Liberation Serif 10", 700, 1.2},
      {LanguageId::kEnglish, "Liberation Sans 14", 140, 4},
      {LanguageId::kRussian, "DejaVu Serif 12", 300, 1.25},
      {LanguageId::kChineseSimplified, kCjkFace + std::string(" 12"), 420, 1.25},
  };
  for (const auto& [language, font, words, lineSpacing] : pages) {
    SCOPED_TRACE(font);
    Picture page = BlankPicture(kA4Width, kA4Height);
    const auto lines = DrawText(page, 250, 250, SampleText(words, language),
                                {.font = font, .width = 1980, .lineSpacing = lineSpacing});
    const AnalysedPage found = AnalysePage(page, {.language = language});
    ASSERT_EQ(found.status, LayoutStatus::kOk);
    ExpectLines(found.regions, lines);
    for (const LayoutRegion& region : found.regions) {
      EXPECT_EQ(region.kind, kHorizontalText);
      EXPECT_EQ(region.polarity, ZonePolarity::kDarkOnLight);
      // The text height may not exceed the height of the region it was measured in, and the lower
      // bound catches one taken from specks or left at zero.
      EXPECT_THAT(region.textHeight, testing::AllOf(testing::Gt(15), testing::Le(Height(region))));
    }
  }
}

// Cuts the picture down to the ink of the lines and that much paper around it, as a scanner's crop does.
Picture CropAround(const Picture& page, std::vector<TypesetLine>& lines, int margin) {
  // The extremes start at the opposite ends of the page so that the first line replaces them.
  // There has to be at least one line, and the margin must fit between the text and the edges of
  // the page, because pixels are copied from there unchecked.
  int left = page.width, right = 0, top = page.height, bottom = 0;
  for (const TypesetLine& line : lines) {
    left = std::min<int>(left, line.left), right = std::max<int>(right, line.right);
    top = std::min<int>(top, line.top), bottom = std::max<int>(bottom, line.bottom);
  }
  const int x0 = left - margin, y0 = top - margin;
  // Clearing the two low bits rounds each side down to a multiple of 4, so 1003 columns become
  // 1000. Up to three columns and rows are lost at the right and the bottom, which the margin has
  // to cover.
  Picture crop = BlankPicture((right - left + 2 * margin) & ~3, (bottom - top + 2 * margin) & ~3);
  for (int y = 0; y < crop.height; ++y) {
    for (int x = 0; x < crop.width; ++x) At(View(crop), x, y) = At(View(page), x0 + x, y0 + y);
  }
  // The lines move with the ink, so that the caller can compare them with regions found on the
  // crop. Only box and text are carried over; boxes of single characters would still be in the
  // coordinates of the full page.
  for (TypesetLine& line : lines)
    line = {{int16_t(line.left - x0), int16_t(line.right - x0), int16_t(line.top - y0), int16_t(line.bottom - y0)},
            line.text,
            {}};
  return crop;
}

// On a page of a line or two, a tall letter is as tall as an eighth of the page and a stem as a tenth: neither may
// make its word a picture or cut it apart at a rule.
TEST(PageLayoutAnalysis, ReadsTheLinesOfASmallCrop) {
  const struct {
    const char* text;
    int dpi, margin;
  } crops[] = {
      {"Lorem ipsum dolor sit amet\nconsectetur adipiscing elit", 300, 60}, {"Lorem ipsum dolor sit amet", 300, 60},
      {"Lorem ipsum dolor sit amet\nconsectetur adipiscing elit", 300, 12}, {"Lorem ipsum dolor sit amet", 300, 12},
      {"Lorem ipsum dolor sit amet\nconsectetur adipiscing elit", 150, 20}, {"Lorem ipsum dolor sit amet", 400, 40},
  };
  for (const auto& [text, dpi, margin] : crops) {
    SCOPED_TRACE(testing::Message() << text << " at " << dpi << " dpi with " << margin << " pixels around");
    Picture page = BlankPicture(1400, 600);
    auto lines = DrawText(page, 100, 100, text, {.font = "Go 12", .dpi = dpi});
    // CropAround shifts `lines` as well as cutting the picture, so it has to run before they are
    // compared.
    const AnalysedPage found = AnalysePage(CropAround(page, lines, margin));
    ASSERT_EQ(found.status, LayoutStatus::kOk);
    ExpectLines(found.regions, lines);
    for (const LayoutRegion& region : found.regions) EXPECT_EQ(region.kind, kHorizontalText);
  }
}

TEST(PageLayoutAnalysis, KeepsShortLinesAndLinesWithWideGapsWholeAndInPlace) {
  for (const auto& [language, font, heading] : {std::tuple(LanguageId::kGerman, "Liberation Serif", "1. Teil"),
                                                {LanguageId::kChineseSimplified, kCjkFace, "第一章"}}) {
    SCOPED_TRACE(font);
    std::string text;
    // Headings of one short line alternate with paragraphs that grow from 14 to 54 words. One more
    // heading is added when the text is drawn, so that the page also ends in a short line.
    for (int i = 0; i < 9; ++i) text += heading + ("\n" + SampleText(14 + 5 * i, language)) + "\n";
    Picture page = BlankPicture(kA4Width, kA4Height);
    const auto lines = DrawText(page, 250, 200, text + heading, {.font = font + std::string(" 10"), .width = 1980});
    ExpectLines(AnalysePage(page, {.language = language}).regions, lines);
  }
}

// Lines far apart make the strips that look for blank space thick: they may cut a line short, and the rows below the
// last whole strip hold text too, as the last line does when it stands close to the foot of the page. The thin strips
// that cut the text into blocks are thicker for Japanese, and the last line of the page stood below the last of them.
TEST(PageLayoutAnalysis, KeepsTheTextOfWidelySpreadLinesFromTheHeadToTheFootOfThePage) {
  const struct {
    int firstTop, spacing;
    LanguageId language;
    const char* font;
  } pages[] = {
      {250, 276, LanguageId::kEnglish, "Liberation Sans 12"},
      {1198, 200, LanguageId::kEnglish, "Liberation Sans 12"},
      {250, 276, LanguageId::kJapanese, "Noto Sans CJK JP 11"},
      // The first line stands above the first whole strip, or blank space is cleared from that strip's top rows.
      {208, 276, LanguageId::kEnglish, "Liberation Sans 12"},
      {228, 200, LanguageId::kEnglish, "Liberation Sans 12"},
      {200, 276, LanguageId::kJapanese, "Noto Sans CJK JP 11"},
  };
  for (const auto& [firstTop, spacing, language, font] : pages) {
    SCOPED_TRACE(testing::Message() << font << ", lines " << spacing << " pixels apart from y " << firstTop);
    Picture page = BlankPicture(kA4Width, kA4Height);
    std::vector<TypesetLine> lines;
    for (int i = 0; i < 12; ++i) {
      // The remainder is taken before the sum. As 7 and 12 share no factor, i * 7 % 12 takes each
      // value from 0 to 11 once, and the twelve lines have 4 to 15 words in mixed order: 4, 11, 6,
      // 13 and so on.
      Add(lines, DrawText(page, 250, firstTop + i * spacing, SampleText(4 + i * 7 % 12, language),
                          {.font = font, .language = language == LanguageId::kJapanese ? "ja" : "en"}));
    }
    const AnalysedPage found = AnalysePage(page, {.language = language});
    ASSERT_EQ(found.status, LayoutStatus::kOk);
    ExpectLines(found.regions, lines);
    // Looks for every character as well, since a box can be close to that of its line and still
    // cut off a letter at its end.
    for (const TypesetLine& line : lines) {
      for (const TypesetChar& glyph : line.chars) {
        if (IsEmpty(glyph)) continue;
        // The boxes of Japanese characters are wider than their ink, so only their middles are looked for.
        const int middleX = (glyph.left + glyph.right) / 2, middleY = (glyph.top + glyph.bottom) / 2;
        const BoxRect ink = language == LanguageId::kJapanese ? MakeBoxRect(middleX, middleX + 1, middleY, middleY + 1)
                                                              : static_cast<const BoxRect&>(glyph);
        EXPECT_TRUE(std::ranges::any_of(
            found.regions,
            [&](const LayoutRegion& region) { return region.kind == kHorizontalText && Contains(region, ink); }))
            << "character " << int(glyph.code) << " of the line at y " << line.top;
      }
    }
  }
}

TEST(PageLayoutAnalysis, LevelsATiltedPageBeforeCuttingIt) {
  Picture page = BlankPicture(1400, 1500);
  const auto lines = DrawText(page, 150, 100, SampleText(150), {.width = 1100, .tiltDegrees = 2});
  const AnalysedPage found = AnalysePage(page);
  ASSERT_EQ(found.regions.size(), lines.size());
  for (const LayoutRegion& region : found.regions) EXPECT_LT(Height(region), 65);
}

TEST(PageLayoutAnalysis, ReadsColumnsOneAfterAnotherAndKeepsAPhotographApart) {
  for (const int columns : {2, 3}) {
    SCOPED_TRACE(columns);
    Picture page = BlankPicture(kA4Width, kA4Height);
    auto lines = DrawText(page, 240, 200, "Every journey begins with a question", {.font = "Liberation Sans Bold 24"});
    // Two columns have a pitch of 1050 and are 950 wide; three have a pitch of 700 and are 600
    // wide. The gap is 100 pixels either way.
    const int pitch = 2100 / columns;
    for (int i = 0; i < columns; ++i)
      Add(lines, DrawColumn(page, 240 + i * pitch, 450, pitch - 100, 400 / columns + i));
    // Lies below the text and spans the gap between columns, for two columns the one from 1190 to
    // 1290, so it belongs to no single column.
    const BoxRect photograph = MakeBoxRect(600, 1800, 2500, 3200);
    DrawNoise(page, photograph, 20, 120);

    const AnalysedPage found = AnalysePage(page);
    ASSERT_EQ(found.status, LayoutStatus::kOk);
    ExpectLines(RegionsOfKind(found, kHorizontalText), lines);
    const auto pictures = RegionsOfKind(found, kNonText);
    ASSERT_EQ(pictures.size(), 1u);
    // The picture may miss a rim of 10 pixels on each side and may be a tenth larger than the
    // photograph, 924,000 pixels against 840,000. The first bound catches a picture found in part,
    // the second one that swallows text.
    EXPECT_TRUE(Contains(pictures[0], MakeBoxRect(610, 1790, 2510, 3190)));
    EXPECT_LT(Area(pictures[0]), Area(photograph) * 11 / 10);
  }
}

// Regions that are all columns of text, each to the left of the one before.
void ExpectColumnsFromTheRight(const AnalysedPage& found, int pageWidth) {
  // The first column is only held against the right edge of the page. After that std::exchange
  // hands over the left edge of the column before while storing the new one, so neighbours may
  // neither overlap nor share a pixel column.
  int previousLeft = pageWidth;
  for (const LayoutRegion& column : found.regions) {
    EXPECT_EQ(column.kind, kVerticalText);
    EXPECT_LT(column.right, std::exchange(previousLeft, column.left));
  }
}

TEST(PageLayoutAnalysis, ReadsJapaneseColumnsFromTheRight) {
  for (const auto& [width, height] : {std::pair(kA4Width, kA4Height), {2548, 3300}}) {
    Picture page = BlankPicture(width, height);
    DrawText(page, 2200, 300, SampleText(300, LanguageId::kJapanese),
             {.font = kCjkFace + std::string(" 12"), .width = 2600, .vertical = true, .language = "ja"});
    const AnalysedPage found = AnalysePage(page, {.language = LanguageId::kJapanese});
    ASSERT_EQ(found.status, LayoutStatus::kOk);
    ASSERT_GE(found.regions.size(), 15u);
    ExpectColumnsFromTheRight(found, width);
    for (const LayoutRegion& column : found.regions) {
      // The upper bound catches two columns run together, the lower one a column split along its
      // length.
      EXPECT_THAT(Width(column), testing::AllOf(testing::Gt(40), testing::Lt(64)));
    }
  }
}

// Twice over, eight columns of an A4 page: はい stands alone in its column, and は, followed by a bracket, stands apart
// in its column beside a character of the next.
AnalysedPage AnalyseJapaneseStory(const std::string& font, double lineSpacing, int right) {
  constexpr std::string_view kStory =
      "ある日の午後、私は図書館の二階で一冊の本を見つけた。表紙には「小さな川の物語」と書かれていて、ページをめくると、"
      "ちょっと不思議な言葉が並んでいた。\nはい。\n"
      "三月二十八日、彼女はコーヒーカップを置いて「もう一度、いっしょに行きましょう」と言った。\n";
  Picture page = BlankPicture(kA4Width, kA4Height);
  // The story is set twice, so each of its difficult places occurs both early and late in the
  // reading order.
  DrawText(page, right, 200, std::string(kStory) + std::string(kStory),
           {.font = font, .width = 2900, .lineSpacing = lineSpacing, .vertical = true, .language = "ja"});
  return AnalysePage(page, {.language = LanguageId::kJapanese});
}

// Characters of neighbouring columns stand level.
TEST(PageLayoutAnalysis, GivesEachCharacterOfARowAcrossColumnsBackToItsColumn) {
  const AnalysedPage found = AnalyseJapaneseStory(kCjkFace + std::string(" 11"), 1.6, 2160);
  ASSERT_EQ(found.status, LayoutStatus::kOk);
  ASSERT_EQ(found.regions.size(), 8u);
  ExpectColumnsFromTheRight(found, kA4Width);
}

// Columns set far apart leave fewer gaps than so wide a block would have, and little ink on average across it.
TEST(PageLayoutAnalysis, KeepsJapaneseColumnsSetFarApartWholeAndApart) {
  for (const auto& [face, spacing] :
       {std::pair("Noto Sans CJK JP 11", 1.8), {"Noto Serif CJK JP 11", 2.1}, {"Noto Serif CJK JP 11", 3.0}}) {
    SCOPED_TRACE(face + (" at " + std::to_string(spacing)));
    const AnalysedPage found = AnalyseJapaneseStory(face, spacing, 2150);
    ASSERT_EQ(found.status, LayoutStatus::kOk);
    EXPECT_EQ(found.regions.size(), 8u);
    ExpectColumnsFromTheRight(found, kA4Width);
    // The count alone would not show a column that had spread into the wide space beside it.
    for (const LayoutRegion& column : found.regions) EXPECT_LT(Width(column), 80);
  }
}

// Short numbers set far apart in rows leave as little ink between their gaps as columns set far apart, but the rows
// stand further apart than the characters down a column.
TEST(PageLayoutAnalysis, ReadsJapaneseRowsOfShortNumbersSetFarApartAsRows) {
  for (const auto& [gap, rowCount, rowHeight] : {std::tuple(3, 10, 92), {6, 5, 74}}) {
    SCOPED_TRACE(testing::Message() << "gaps of " << gap << " text heights, " << rowCount << " rows");
    TableTexts texts(rowCount, {""});
    for (int row = 0; row < rowCount; ++row) {
      // The remainder by 90 plus 10 keeps each number at two digits: row 1, column 2 gives 83 and
      // so 93. Every row also starts with the empty cell that `texts` was filled with.
      for (int column = 0; column < 7; ++column)
        texts[row].push_back(std::to_string(10 + (row * 37 + column * 23) % 90));
    }
    Picture page = BlankPicture(kA4Width, kA4Height);
    DrawTable(page, 200, 300, texts,
              {.columnWidths = {50 + 46 * gap},
               .rowHeight = rowHeight,
               .rules = TableRules::kNone,
               .text = {.font = "Noto Sans CJK JP 11", .language = "ja"}});
    const AnalysedPage found = AnalysePage(page, {.language = LanguageId::kJapanese});
    ASSERT_EQ(found.status, LayoutStatus::kOk);
    EXPECT_EQ(found.regions.size(), size_t(rowCount));
    int previousTop = 0;
    for (const LayoutRegion& row : found.regions) {
      EXPECT_EQ(row.kind, kHorizontalText);
      // Each row has to start below the bottom of the one before, which checks order and
      // separation at once.
      EXPECT_GT(row.top, std::exchange(previousTop, row.bottom));
    }
  }
}

TEST(PageLayoutAnalysis, ABlankPageIsOnePicture) {
  const AnalysedPage found = AnalysePage(BlankPicture(400, 300));
  ASSERT_EQ(found.status, LayoutStatus::kOk);
  ASSERT_EQ(found.regions.size(), 1u);
  EXPECT_EQ(BoxOf(found.regions[0]), MakeInclusiveBox(0, 399, 0, 299));
  EXPECT_EQ(found.regions[0].kind, kNonText);
}

std::vector<Picture> PagesWithoutText() {
  // The first three pages are extreme in shape or shade: a small one all ink, a wide strip of
  // blank paper and a tall strip of even grey.
  std::vector<Picture> pages{BlankPicture(36, 36, kInk), BlankPicture(7196, 36), BlankPicture(36, 7196, 128)};
  // Adds pages 3 to 6 as blank sheets, which the steps below fill by index.
  pages.resize(7, BlankPicture(1000, 1200));
  DrawNoise(pages[3], Bounds(View(pages[3])), 0, 255);
  for (int y = 20; y < 1180; y += 9) {
    // Blocks of 3 to 6 pixels a side on a pitch of 9, so the gaps are also 3 to 6 pixels: regular
    // like print, but without lines of letters.
    for (int x = 20; x < 980; x += 9) FillBox(pages[4], MakeBoxRect(x, x + 3 + x % 4, y, y + 3 + y % 4), kInk);
  }
  // Upright bars 2 to 6 pixels wide and 400 high, 14 apart.
  for (int x = 100; x < 900; x += 14) FillBox(pages[5], MakeBoxRect(x, x + 2 + x % 5, 300, 700), kInk);
  for (int i = 0; i < 900; ++i) {
    // The boxes are 32 x 38 on a pitch of 30 x 36, so neighbours overlap by the 2 pixels of their
    // outline and the 900 of them form one connected grid.
    const int x = 40 + i % 30 * 30, y = 40 + i / 30 * 36;
    OutlineBox(pages[6], MakeBoxRect(x, x + 32, y, y + 38), kInk, 2);
  }
  return pages;
}

TEST(PageLayoutAnalysis, PagesWithoutTextGiveRegionsInsideThePage) {
  int number = 0;
  for (const Picture& page : PagesWithoutText()) {
    for (const LanguageId language : {LanguageId::kEnglish, LanguageId::kJapanese}) {
      SCOPED_TRACE(testing::Message() << "page " << number << ", language " << int(language));
      // Specks are removed on the odd pages only, so the list runs through both settings.
      const AnalysedPage found =
          AnalysePage(page, {language, {.deskew = 1, .removeSpecks = uint8_t(number % 2), .removeLongLines = 1}});
      ASSERT_EQ(found.status, LayoutStatus::kOk);
      // A page without text must still give one region, and a page on which a table is found at
      // least one for each of its cells.
      EXPECT_GE(found.regions.size(), std::max<size_t>(found.cells.size(), 1));
      for (const LayoutRegion& region : found.regions) EXPECT_TRUE(Contains(Bounds(View(page)), region));
    }
    ++number;
  }
}

TEST(PageLayoutAnalysis, ATooSmallArenaIsNeverTakenForAnEmptyPage) {
  Picture page = BlankPicture(600, 500);
  const auto lines = DrawColumn(page, 40, 40, 520, 25);
  int successes = 0;
  // Tries 34 sizes from 100,000 to 3,400,000 bytes. Each run must either report that the arena is
  // exhausted or find all the lines; success with lines missing is the failure looked for.
  for (size_t bytes = 100'000; bytes < 3'500'000; bytes += 100'000) {
    const AnalysedPage found = AnalysePage(page, {.arenaBytes = bytes});
    if (found.status == LayoutStatus::kArenaExhausted) continue;
    ASSERT_EQ(found.status, LayoutStatus::kOk);
    ExpectLines(found.regions, lines);
    ++successes;
  }
  // Without this the test would pass even if every size were too small.
  EXPECT_GT(successes, 0);
}

// The callback receives nothing but the percentage, so what it notes and the point at which it
// cancels are kept in globals. Both are set anew before each round.
std::vector<int> g_reported;
int g_cancelAt;

void NoteProgress(int percent) {
  g_reported.push_back(percent);
  if (percent == g_cancelAt) g_cancelRequested = 1;
}

TEST(PageLayoutAnalysis, ReportsEightTimesAndCanBeCancelledAtEach) {
  // The eight reports spread over the range from 10 to 50 given in the settings. The second stands
  // at a fifth of it, 10 + 40 / 5 = 18, and the last at its end.
  const std::vector<int> points{10, 18, 26, 30, 38, 46, 48, 50};
  for (size_t i = 0; i < points.size(); ++i) {
    g_reported.clear();
    g_cancelAt = points[i];
    EXPECT_EQ(AnalysePage(BlankPicture(40, 40), {.progress = {10, 50, NoteProgress}}).status, LayoutStatus::kCancelled);
    // Cancelling at a point must let that report through and stop the later ones: at index 2 the
    // list is 10, 18, 26.
    EXPECT_EQ(g_reported, std::vector(points.begin(), points.begin() + i + 1));
  }
  EXPECT_EQ(AnalysePage(BlankPicture(40, 40), {.progress = {-1, 50}}).status, LayoutStatus::kBadValue);
}

TEST(ZoneLayoutAnalysis, FindsTheLinesOfEachZoneInItsPolarity) {
  Picture page = BlankPicture(kA4Width, kA4Height);
  auto lines = DrawColumn(page, 300, 300, 1500, 60);
  const size_t darkLines = lines.size();
  FillBox(page, MakeBoxRect(200, 2000, 1400, 1900), 30);
  Add(lines, DrawText(page, 300, 1500, "<span color='white'>" + SampleText(50) + "</span>", {.width = 1500}));
  // The first zone is a sliver 3 pixels wide at the left edge of the text and the third lies on
  // blank paper. Neither gives a line; the other two hold the dark and the white text.
  const std::vector zones{MakeBoxRect(300, 303, 300, 600), MakeBoxRect(250, 1900, 250, 700),
                          MakeBoxRect(100, 900, 2500, 2800), MakeBoxRect(250, 1900, 1450, 1850)};

  const AnalysedPage found = AnalyseZones(page, zones);
  ASSERT_EQ(found.status, LayoutStatus::kOk);
  ExpectLines(found.regions, lines);
  for (size_t i = 0; i < found.regions.size(); ++i) {
    const LayoutRegion& line = found.regions[i];
    // The block index is the place of the zone in the list passed in, so the zones without lines
    // leave gaps in the numbers: 1 and 3, not 0 and 1.
    EXPECT_EQ(line.blockIndex, i < darkLines ? 1 : 3);
    EXPECT_EQ(line.polarity, i < darkLines ? ZonePolarity::kDarkOnLight : ZonePolarity::kLightOnDark);
    // Line groups run on from one zone to the next and do not start again at 0.
    EXPECT_EQ(line.lineGroup, int(i));
  }
}

TEST(ZoneLayoutAnalysis, ClipsAZoneToThePageAndMapsAShrunkOneBack) {
  Picture page = BlankPicture(kA4Width, kA4Height);
  const auto lines = DrawColumn(page, 300, 2500, 1800, 120);
  const AnalysedPage found = AnalyseZones(page, {MakeBoxRect(2500, 3400, 100, 900), MakeBoxRect(101, 3400, 901, 3600)});
  ASSERT_EQ(found.status, LayoutStatus::kOk);
  // The expected lines are in page coordinates and lie in the second zone, so an offset or scale
  // left over from cutting out and shrinking that zone would show here.
  ExpectLines(found.regions, lines);
}

}  // namespace
}  // namespace qavlexo::test
