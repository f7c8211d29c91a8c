/*
 * Tests the PDF output, and in one case XPS, largely through outside readers: qpdf judges the
 * structure, pdftotext gives back the words, and RenderPage shows what a viewer would see. A page
 * has 300 pixels to the inch unless a test sets its resolution, and PDF counts 72 points, so a
 * pixel is 0.24 point. Some tests go below the file and call the run cutter or the font loader
 * directly.
 */
#include <gmock/gmock.h>

#include "output/pdf/fonts.h"
#include "output/pdf/text_runs.h"
#include "output/rendering.h"
#include "output/sample_page.h"
#include "platform/unicode.h"
#include "support/commands.h"
#include "support/folders.h"

namespace qavlexo::test {
namespace {

using testing::ElementsAre;
using testing::Gt;
using testing::HasSubstr;
using testing::Lt;
using testing::Not;

OutputTarget PdfTarget(const TempFolder& folder, PageMode mode, LanguageId language = LanguageId::kEnglish) {
  return MakeTarget(folder / "out.pdf", QAVLEXO_FORMAT_PDF, language, mode);
}

// With whatever the reader has to complain about, and without white space.
std::string TextOfPage(const std::string& path, int page) {
  const std::string number = std::to_string(page);
  std::string text = OutputOf("pdftotext -raw -f " + number + " -l " + number + ' ' + Quote(path) + " - 2>&1");
  // Erasing single bytes does no harm to UTF-8, where all bytes of a longer character are above
  // 127.
  std::erase_if(text, [](char byte) { return byte == ' ' || byte == '\n' || byte == '\f'; });
  return text;
}

bool IsSoundPdf(const std::string& path) { return RunCommand("qpdf --check " + Quote(path)).exitCode == 0; }

TEST(Pdf, IsCompleteAfterEveryPageAndEachPageHasItsOwnGlyphs) {
  const struct {
    LanguageId language;
    std::string text;
    bool vertical = false;
  } pages[] = {{LanguageId::kEnglish, "(a\\b)"},
               {LanguageId::kPolish, "żółćŁ"},
               {LanguageId::kTurkish, "İğışç"},
               {LanguageId::kRussian, "Привет"},
               {LanguageId::kKazakh, "Қәңүұ"},
               {LanguageId::kChineseSimplified, "简体汉字"},
               {LanguageId::kChineseTraditional, "繁體許功"},
               {LanguageId::kJapanese, "日本語の表"},
               {LanguageId::kJapanese, "縦書きです", true},
               {LanguageId::kKoreanHangul, "한글똠"},
               {LanguageId::kUzbekLatin, "oʻz’№€"},
               {LanguageId::kEnglish, "WMXZ"}};
  const TempFolder folder;
  OutputTarget target = PdfTarget(folder, QAVLEXO_PAGE_TEXT_AND_PICTURES);
  int count = 0;
  for (const auto& [language, text, vertical] : pages) {
    SamplePage page(600, 400);
    AddGridBlock(page, 100, 100, text, {.vertical = vertical});
    target.language = language;
    ASSERT_EQ(WritePage(target, page, ++count == 1), WriterStatus::kOk);
    // This comes before FinishOutputDocument, so the file must be sound while pages are still to
    // come. The ninth page is the vertical one.
    if (count == 1 || count == 9 || count == 10) {
      EXPECT_TRUE(IsSoundPdf(target.path)) << count;
    }
  }
  ASSERT_EQ(FinishOutputDocument(target), WriterStatus::kOk);
  for (int page = 1; page <= count; ++page) EXPECT_EQ(TextOfPage(target.path, page), pages[page - 1].text);

  // The last page has the language of the first but other letters, so glyphs taken over from page
  // 1 would show here even if the text still read back correctly.
  const PageRect ink = InkBoundsIn(RenderPage(target.path, count), MakePageRect(0, 0, 600, 400));
  EXPECT_NEAR(ink.left, 100, 5);
  EXPECT_NEAR(ink.bottom, 140, 8);
  EXPECT_NEAR(Height(ink), 40, 6);
  EXPECT_GT(Width(ink), 120);
}

TEST(Pdf, SearchableWordsLieUnderTheirImage) {
  SamplePage page(2480, 3508);
  const PageTextLine line = AddTypesetBlock(page, 300, 400, "Searchable words lie underneath").lines[0];
  AddTable(page, {300, 900, 1500}, {800, 900}, {{0, 0, "Cell"}, {0, 1, ""}});
  const TempFolder folder;
  const OutputTarget target = PdfTarget(folder, QAVLEXO_PAGE_IMAGE_AND_TEXT);
  const std::string file = WriteOnePageDocument(target, page);
  // 2480 * 0.24 = 595.2 and 3508 * 0.24 = 841.92, each rounded to a whole point.
  EXPECT_THAT(file, HasSubstr("/MediaBox [ 0 0 595 842 ]"));
  // These operators end a line and stroke it. The page image stands for the table's rules, so none
  // may be drawn as well.
  EXPECT_THAT(file, Not(HasSubstr(" l\nS\n")));

  const std::string boxes = OutputOf("pdftotext -bbox " + Quote(target.path) + " -");
  EXPECT_THAT(boxes, HasSubstr(">Cell<"));
  const std::string text = "Searchable words lie underneath";
  for (int index = 0; const std::string word : {"Searchable", "words", "lie", "underneath"}) {
    const auto side = [&](const std::string& name) {
      return std::stod(TextsBetween(boxes, name + "=\"", '"').at(index));
    };
    // The text is ASCII, so the byte offset from find is also the index of the character in the
    // line. The reader lists the words in the same order, which lets index pair them up.
    const std::span<PageTextChar> chars = line.chars.subspan(text.find(word), word.size());
    EXPECT_NEAR(side("xMin"), chars.front().left * 0.24, 1.5) << word;
    EXPECT_NEAR(side("xMax"), chars.back().right * 0.24, 3) << word;
    EXPECT_LT(side("yMin"), CentreY(line) * 0.24) << word;
    EXPECT_GT(side("yMax"), CentreY(line) * 0.24) << word;
    ++index;
  }
}

TEST(Pdf, SetOutPageShowsInkColoursRulesAndPicturesWithoutTheirOldText) {
  SamplePage page(1200, 900, 3);
  for (PageTextChar& character : AddGridBlock(page, 100, 50, "HHHHHH").lines[0].chars.last(3))
    character.colour = {200, 0, 0};
  AddTable(page, {100, 500}, {200, 300}, {{0, 0, "Cell"}}).rules[1].drawn = false;
  AddPicture(page, MakePageRect(600, 400, 1100, 800));
  // This picture and the next are too small or too thin to be shown: otherwise the ink bounds
  // below would start at 100 and not at 600.
  AddPicture(page, MakePageRect(100, 600, 125, 620));
  AddPicture(page, MakePageRect(100, 880, 900, 881));
  // Ink at the far end of a line whose new text is short.
  AddGridBlock(page, 650, 500, "i", {.width = 400});
  FillBox(page.picture, MakeBoxRect(900, 1050, 500, 540), kInk);
  const TempFolder folder;
  const OutputTarget target = PdfTarget(folder, QAVLEXO_PAGE_TEXT_AND_PICTURES);
  WriteOnePageDocument(target, page);

  const Picture shown = RenderPage(target.path);
  EXPECT_THAT(DarkestIn(shown, MakePageRect(90, 40, 190, 100)), ElementsAre(0, 0, 0));
  EXPECT_THAT(DarkestIn(shown, MakePageRect(250, 40, 400, 100)), ElementsAre(Gt(190), Lt(10), Lt(10)));
  EXPECT_FALSE(IsEmpty(InkBoundsIn(shown, MakePageRect(300, 190, 400, 210))));
  EXPECT_TRUE(IsEmpty(InkBoundsIn(shown, MakePageRect(300, 290, 400, 310))));
  const PageRect frame = InkBoundsIn(shown, MakePageRect(0, 350, 1200, 900));
  EXPECT_NEAR(frame.left, 600, 4);
  EXPECT_NEAR(frame.bottom, 800, 4);
  // The old ink lies inside the picture, 250 pixels to the right of where the new text starts, so
  // it is gone only if it was wiped out of the picture itself.
  EXPECT_TRUE(IsEmpty(InkBoundsIn(shown, MakePageRect(880, 480, 1070, 560))));
}

// With byWord a run ends after the first space that follows a word, and a further space begins the
// next run. Chinese and Japanese text is cut by the gap instead: 11 pixels part two characters,
// while 10, tried in Chinese, do not. Korean stays whole even at 30.
TEST(Pdf, CutsLinesIntoRuns) {
  const struct {
    std::string line;
    int gap;
    LanguageId language;
    bool byWord;
    std::vector<std::string> runs;
  } cases[] = {
      {"ab cd", 2, LanguageId::kEnglish, true, {"ab ", "cd"}},
      {"ab cd", 2, LanguageId::kEnglish, false, {"ab cd"}},
      {"a  b ", 2, LanguageId::kEnglish, true, {"a ", " b "}},
      {"汉字", 11, LanguageId::kChineseSimplified, true, {"汉", "字"}},
      {"汉字", 10, LanguageId::kChineseSimplified, true, {"汉字"}},
      {"汉字", 11, LanguageId::kChineseSimplified, false, {"汉字"}},
      {"縦書", 11, LanguageId::kJapanese, true, {"縦", "書"}},
      {"縦書", 2, LanguageId::kJapanese, true, {"縦書"}},
      {"한글", 30, LanguageId::kKoreanHangul, true, {"한글"}},
  };
  for (const auto& [text, gap, language, byWord, expected] : cases) {
    const PdfRunRules rules{language, 300, /*vertical=*/language == LanguageId::kJapanese, byWord};
    SamplePage page(40, 40);
    const PageTextLine& line = AddGridBlock(page, 100, 100, text, {.gap = gap, .vertical = rules.vertical}).lines[0];
    std::vector<std::string> runs;
    for (const PdfRun& run : CutIntoPdfRuns(line, rules)) {
      runs.emplace_back();
      for (const PageTextChar& character : run.chars) EncodeUtf8Char(runs.back(), character.code);
    }
    EXPECT_EQ(runs, expected);
  }
}

TEST(Pdf, NearlyEqualSizesOfABlockAreShownAsOne) {
  SamplePage page;
  const PageTextBlock& block = AddGridBlock(page, 100, 100, "(\n(\n(");
  // In proportion to the first line's 12, the others would be 12 * 48 / 44 = 13.1 and 12 * 55 / 44
  // = 15. The one that is a point off joins the first, the other keeps its size.
  for (int line = 0; const int height : {44, 48, 55}) {
    block.lines[line].bottom = block.lines[line].top + height;
    ++line;
  }
  const TempFolder folder;
  const std::string file = WriteOnePageDocument(PdfTarget(folder, QAVLEXO_PAGE_TEXT_AND_PICTURES), page);
  EXPECT_THAT(TextsBetween(file, "BT\n/F1 ", ' '), ElementsAre("12", "12", "15"));
}

TEST(PdfAndXps, APageWithoutItsFontOrRoomForItsImagesFails) {
  SamplePage page(1200, 900, 3);
  AddPicture(page, MakePageRect(0, 0, 1200, 900));
  // Noise hardly compresses, least of all at quality 100, so an image of 1200 * 900 * 3 =
  // 3,240,000 bytes does not fit in the 1 MiB of work memory. The noise goes in last and covers
  // the picture too.
  FillWithNoise(page);
  std::vector<std::byte> scantWork(1 << 20);
  const TempFolder folder;
  for (OutputTarget target : {PdfTarget(folder, 0), MakeTarget(folder / "out.xps", QAVLEXO_FORMAT_XPS)}) {
    target.option.jpegQuality = 100;
    for (const int choice : {0, 1, 2}) {
      // Choice 0 leaves both options off, 1 turns on pageMode alone and 2 adds layered.
      target.option.pageMode = choice > 0;
      target.option.layered = choice > 1;
      EXPECT_EQ(WriteDocumentPage(target, {page.document, ImageOf(page.picture), 300, true, scantWork}),
                WriterStatus::kFailed);
    }
    // From here on the cause of failure is the missing font, as this folder holds none.
    target.dataFolder = folder / "";
    EXPECT_EQ(WritePage(target, page), WriterStatus::kFailed);
  }
  EXPECT_THAT(FilesIn(folder.path), testing::IsEmpty());
}

// The library forgets the parts of a font program that it cannot read whole, whether or not it then writes the page.
// A build with LeakSanitizer shows them.
TEST(Pdf, APageFreesAllThatTheLibraryAllocatedForIt) {
  const TempFolder data;
  const std::string font = ReadFile(DataFolder() + "/PTS55F.ttf");
  // Half of the file is still enough for LoadPdfFonts to succeed, though the rest of the font
  // program is missing.
  WriteFile(data / "PTS55F.ttf", font.substr(0, font.size() / 2));
  SamplePage sample(100, 100);
  const std::optional<PdfPage> page = StartPdfPage(ImageOf(sample.picture), 300, kPdfFixedObjects + 1);
  ASSERT_TRUE(page && LoadPdfFonts(*page, data / ""));
  const HPDF_Font text = SelectPdfFont(*page, LanguageId::kEnglish, false);
  ASSERT_TRUE(text);
  HPDF_Page_BeginText(page->handle);
  HPDF_Page_SetFontAndSize(page->handle, text, 12);
  HPDF_Page_ShowText(page->handle, "Font");
  HPDF_Page_EndText(page->handle);
  // Either outcome is allowed, so the result is dropped; the test is about what stays allocated
  // afterwards.
  std::ignore = SerialisePdfPage(*page);
}

TEST(Pdf, TakesTheSmallestPage) {
  SamplePage page(32, 32);
  // 32 pixels at 6000 to the inch are 32 * 72 / 6000 = 0.384 point, yet the page is expected to
  // measure 3 points each way.
  page.resolution = 6000;
  AddGridBlock(page, 0, 0, "a", {.width = 32, .height = 32});
  const TempFolder folder;
  OutputTarget target = PdfTarget(folder, QAVLEXO_PAGE_IMAGE_AND_TEXT);
  target.option.layered = 1;
  EXPECT_THAT(WriteOnePageDocument(target, page), HasSubstr("/MediaBox [ 0 0 3 3 ]"));
  EXPECT_TRUE(IsSoundPdf(target.path));
}

}  // namespace
}  // namespace qavlexo::test
