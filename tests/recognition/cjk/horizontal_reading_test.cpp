// Typeset lines through line finding and CJK segmentation, before any correction.
#include <algorithm>
#include <random>

#include "recognition/cell_fixture.h"
#include "recognition/cjk/cjk.h"

namespace qavlexo::test {
namespace {

using HorizontalCjkReading = LineTest;

constexpr const char* kFaces[] = {"Noto Sans CJK", "Noto Serif CJK"};

std::string FontFor(const char* face, LanguageId language) {
  const char* region = language == LanguageId::kChineseSimplified    ? " SC"
                       : language == LanguageId::kChineseTraditional ? " TC"
                       : IsKorean(language)                          ? " KR"
                                                                     : " JP";
  return face + std::string(region) + " 11";
}

int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

void ExpectReading(LanguageId language, const std::string& markup, const std::string& expected) {
  for (const char* face : kFaces) {
    const ReadPicture read = ReadAsLine(TypesetLines(markup, FontFor(face, language)), language);
    EXPECT_EQ(FoldShapes(read.text), FoldShapes(expected)) << face;
  }
}

// In a light face the strokes of 川, 门 and 州 are more than sixteen times as tall as they are wide.
TEST_F(HorizontalCjkReading, ThinStrokesStayWithTheirCharacters) {
  const std::tuple<LanguageId, const char*, const char*> cases[] = {
      {LanguageId::kChineseSimplified, "Noto Sans CJK SC Thin 20", "四川的小门旁边间川州"},
      {LanguageId::kChineseTraditional, "Noto Sans CJK TC Thin 20", "四川的小門旁邊間川州"},
      {LanguageId::kJapanese, "Noto Sans CJK JP Thin 14", "小川の間に州がある"},
  };
  for (const auto& [language, face, text] : cases) {
    const std::string read = ReadAsLine(TypesetLines(text, face), language).text;
    EXPECT_EQ(CountOf(read, "川"), CountOf(text, "川")) << face << ": " << read;
  }
}

TEST_F(HorizontalCjkReading, DigitsAndLettersStayLatin) {
  ExpectReading(LanguageId::kChineseSimplified, "会议定于2024年3月28日在 Harbour 酒店举行",
                "会议定于2024年3月28日在Harbour酒店举行");
  ExpectReading(LanguageId::kKoreanHangul, "제25조 가운데 RNA 검사는 이미 2048년에 끝난다",
                "제25조가운데RNA검사는이미2048년에끝난다");
}

// The one of Noto Sans CJK has a foot, as 工 has; a real 工 stays. Text correction tells a one from an l by its
// neighbours.
TEST_F(HorizontalCjkReading, AOneWithAFootStaysLatin) {
  const std::pair<LanguageId, std::string> cases[] = {
      {LanguageId::kKoreanMixed, "제14조 및 제1조는 11월 1일부터 工場"},
      {LanguageId::kChineseSimplified, "第14条工厂于11月1日开工"},
  };
  for (const auto& [language, text] : cases) {
    for (const char* face : kFaces) {
      std::string read = ReadAsLine(TypesetLines(text, FontFor(face, language)), language).text;
      std::ranges::replace(read, 'l', '1');
      EXPECT_EQ(FoldShapes(read), FoldShapes(text)) << face;
    }
  }
}

// A heading of a few cells has every cell read as a character, and the Hangul classifier has no digits to offer.
TEST_F(HorizontalCjkReading, AOneInAShortHangulLineStaysLatin) {
  for (const char* font : {"UnBatang 9", "UnBatang 11", "Noto Serif CJK KR 10"}) {
    for (const auto& [markup, text] : {std::pair{"제1장", "제1장"}, {"제 1 항", "제1항"}}) {
      std::string read = ReadAsLine(TypesetLines(markup, font), LanguageId::kKoreanHangul).text;
      std::ranges::replace(read, 'l', '1');
      EXPECT_EQ(FoldShapes(read), FoldShapes(text)) << font << ": " << markup;
    }
  }
}

// In a serif face the consonant of 가 and 아 stands apart from its vowel and reads as a 7 or a 0 well enough to be
// taken for a digit, and where syllables are set as close as their pieces two of them make a run of four pieces.
TEST_F(HorizontalCjkReading, ASyllableWhoseVowelStandsApartStaysWhole) {
  const std::pair<const char*, const char*> cases[] = {{"UnBatang 11", "우리가 가게에 다가가 나아가자"},
                                                       {"UnBatang 12", "우리가 가게에 다가가 나아가자"},
                                                       {"UnBatang 12", "가격과 가치가 같지 않아 가게를 닫는다"}};
  for (const auto& [font, text] : cases) {
    Picture picture = BlankPicture(1600, 120);
    DrawText(picture, 30, 30, text, {.font = font, .dpi = 200});
    std::string expected = text;
    std::erase(expected, ' ');
    EXPECT_EQ(ReadAsLine(picture, LanguageId::kKoreanHangul).text, expected) << font << ": " << text;
  }
}

// 세 is wider than the line's pitch, and what stands before its last stroke reads as 서.
TEST_F(HorizontalCjkReading, AWideSyllableKeepsItsLastStroke) {
  const std::string text = "세계 여러 나라에서 배와 게를 매일 팔았다";
  for (const LanguageId language : {LanguageId::kKoreanHangul, LanguageId::kKoreanMixed}) {
    for (const char* font : {"UnDotum 13", "UnDotum 14"}) {
      Picture picture = BlankPicture(2000, 160);
      DrawText(picture, 30, 30, text, {.font = font, .dpi = 250});
      std::string expected = text;
      std::erase(expected, ' ');
      EXPECT_EQ(ReadAsLine(picture, language).text, expected) << font;
    }
  }
}

TEST_F(HorizontalCjkReading, TouchingCharactersAreCutApart) {
  const std::pair<LanguageId, std::string> cases[] = {{LanguageId::kChineseSimplified, "国家教育重要基本事业"},
                                                      {LanguageId::kKoreanHangul, "모든국민은법률로보호를"}};
  for (const auto& [language, text] : cases) {
    Picture picture = BlankPicture(700, 150);
    const TypesetLine line = DrawText(picture, 40, 40, text, {.font = FontFor(kFaces[0], language)})[0];
    const int y = CentreY(line);
    FillBox(picture, MakeBoxRect(line.chars[4].right - 5, line.chars[5].left + 5, y, y + 2), kInk);
    EXPECT_EQ(ReadAsLine(picture, language).text, text);
  }
}

// Lines whose groups are full or nearly so, of blots from specks to several characters wide.
void FillWithNoise(CellZone& fixture, std::mt19937& random, int lineCount) {
  const auto upTo = [&](int most) { return 1 + int(random() % most); };
  for (int number = 0; number < lineCount; ++number) {
    std::vector<std::vector<CharCell>> groups(upTo(5));
    int x = 2;
    for (std::vector<CharCell>& group : groups) {
      for (int count = random() % 2 ? kMaxCellsPerGroup - random() % 2 : upTo(6); count > 0; --count) {
        const int width = upTo(random() % 8 == 0 ? 110 : 30);
        const int top = 80 * number + upTo(upTo(30));
        const BoxRect box = MakeBoxRect(x, x + width, top, top + upTo(45) + (random() % 2 ? 0 : 4));
        for (int y = box.top; y < box.bottom; y += upTo(9)) {
          FillBox(fixture.picture, MakeBoxRect(x + upTo(width) / 2, box.right, y, y + 1), kInk);
        }
        FillBox(fixture.picture, MakeBoxRect(x, x + upTo(std::min(width, 4)), box.top, box.bottom), kInk);
        group.push_back(MakeCell(box));
        x += width + upTo(upTo(12)) - 1;
      }
    }
    fixture.AddLine(groups);
  }
}

TEST_F(HorizontalCjkReading, NoiseLeavesTheCellsInOrder) {
  std::mt19937 random(1);
  for (int round = 0; round < 12; ++round) {
    const LanguageId language = LanguageId(int(LanguageId::kChineseTraditional) + round % 4);
    CellZone fixture(BlankPicture(10'000, 260), language);
    fixture.zone.alphabeticZone = false;
    FillWithNoise(fixture, random, 3);
    // Every other zone has no room for another cell.
    if (round % 8 >= 4) fixture.zone.cells = fixture.zone.cells.first(fixture.zone.cellCount);
    SegmentCjkZone(*fixture.context);
    ASSERT_TRUE(RunsAreContiguous(fixture.zone)) << round;
  }
}

}  // namespace
}  // namespace qavlexo::test
