/*
 * Checks the RTF writer's output as text, then has other programs read whole RTF and Word
 * documents. Most tests build one SamplePage, send it through RtfOf, which writes a document and
 * makes it readable, and match control words against fixed strings. Sample pages have 300 dots per
 * inch, so a pixel is 1440 / 300 = 4.8 twips, the unit of the positions and sizes expected here.
 * The last tests write several pages or replace the word processor, and look at what is left on
 * disk.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "base/strings.h"
#include "output/sample_page.h"
#include "platform/unicode.h"
#include "support/commands.h"
#include "support/folders.h"

namespace qavlexo::test {
namespace {

using enum LanguageId;
using testing::ContainsRegex;
using testing::HasSubstr;

// With characters in place of their escapes, and slashes in place of backslashes.
std::string Readable(const std::string& rtf) {
  std::string text;
  for (size_t at = 0; at < rtf.size(); ++at) {
    if (rtf.compare(at, 2, "\\u") == 0 && IsAsciiDigit(rtf[at + 2])) {
      EncodeUtf8Char(text, std::atoi(&rtf[at + 2]));
      at = rtf.find('u', at + 2);
    } else {
      text += rtf[at];
    }
  }
  // Expected strings and regular expressions can then do without doubled backslashes. This comes
  // after decoding, which looks for the backslash.
  std::ranges::replace(text, '\\', '/');
  return text;
}

std::string RtfOf(const SamplePage& page, LanguageId language = kEnglish, PageMode mode = 0) {
  const TempFolder folder;
  return Readable(WriteOnePageDocument(MakeTarget(folder / "a.rtf", QAVLEXO_FORMAT_RTF, language, mode), page));
}

// The rows of the tables: their vertical merges, then their one-letter texts.
std::string TableOutline(const std::string& rtf) {
  // Splitting at the slashes gives one control word per piece, along with any text behind it. The
  // page must have a table, since substr throws when "/trowd" is not found.
  std::istringstream controls(rtf.substr(rtf.find("/trowd")));
  std::string outline;
  for (std::string control; std::getline(controls, control, '/');) {
    // A piece such as "i0a" is the end of a run's formatting and its text, and gives "=a".
    if (control.starts_with("i0")) outline += '=' + control.substr(control.size() - 1);
    // Five characters keep "cell" whole and cut the position off "cellx" and its number.
    if (control.starts_with("cell")) outline += '/' + control.substr(0, 5);
    if (control.starts_with("clvm") || control.starts_with("row"))
      outline += '/' + control.substr(0, control.find('{'));
  }
  return outline;
}

TEST(Rtf, EachLineIsAFrameWithItsLanguage) {
  SamplePage page;
  AddGridBlock(page, 300, 600, "HI{}\n\\ HI").lines[0].chars[1].italic = true;
  EXPECT_THAT(RtfOf(page),
              testing::EndsWith("/paperw5760/paperh4320/margl1/margr1/margt1/margb1{/pard/sl-1/ls2/par/pard}"
                                "/pard/lang1033/f0/fs20/phmrg/pvmrg/posx1439/posy2879/absw1372/absh192"
                                "/f04 /fs26 /charscalex100/i0H/iI/i0{}/par"
                                "/pard/lang1033/f0/fs20/phmrg/pvmrg/posx1439/posy3167/absw1372/absh192"
                                "/f04 /fs26 /charscalex100/i0/ HI/par/pard/sl-1/par}"));
}

TEST(Rtf, CjkLinesAreCutAtLatinRunsAndLoseCloseSpaces) {
  const struct {
    LanguageId language;
    int gap;
    std::string runs;
  } cases[] = {
      {kChineseSimplified, 8,
       "/f00 /fs20 /charscalex100/i0中文/f16 /fs26 /charscalex100/i0HI/f00 /fs20 /charscalex100/i0字/par"},
      {kJapanese, 9,
       "/f02 /fs20 /charscalex100/i0中 文/f16 /fs26 /charscalex100/i0HI/f02 /fs20 /charscalex100/i0字/par"},
      {kKoreanMixed, 2,
       "/f03 /fs17 /charscalex100/i0 中 文/f16 /fs26 /charscalex100/i0HI/f03 /fs17 /charscalex100/i0字 /par"},
  };
  for (const auto& [language, gap, runs] : cases) {
    SamplePage page;
    // The inner space lies between characters that are 30 + 2 * gap pixels apart. The 46 pixels of
    // the Chinese case lose it and the 48 of the Japanese case keep it, while both drop the spaces
    // at the ends of the line. Korean keeps all of them, even with a gap of 2.
    AddGridBlock(page, 10, 10, " 中 文HI字 ", {.gap = gap});
    EXPECT_THAT(RtfOf(page, language), HasSubstr(runs));
  }
}

TEST(Rtf, VerticalBlocksRunFromTheirLastLine) {
  SamplePage page;
  // The second column starts at 600 - (30 + 20) = 550 pixels, or 2640 twips, and the frame is
  // placed by it, one twip less. Two characters and their gap are 82 pixels high, 393.6 twips, cut
  // to 393.
  AddGridBlock(page, 600, 300, "一二\n三四", {.vertical = true});
  EXPECT_THAT(RtfOf(page, kJapanese), ContainsRegex("/posx2639/posy1439/absw192/absh-393/frmtxtbrlv.*三四.*一二"));
}

TEST(Rtf, EachPageAddsItsPaletteToTheColourTable) {
  const TempFolder folder;
  const OutputTarget target = MakeTarget(folder / "a.rtf", QAVLEXO_FORMAT_RTF);
  for (const uint8_t number : {0, 1, 2}) {
    SamplePage page(400, 300, 3);
    page.document.palette[0] = {9, 9, 9};
    page.document.palette[5] = {number, 7, 8};
    AddGridBlock(page, 10, 10, "ab\nc").lines[0].chars[0].paletteIndex = 5;
    AddTable(page, {10, 300}, {150, 250}, {{0, 0, "t"}});
    ASSERT_EQ(WritePage(target, page, number == 0), WriterStatus::kOk);
  }
  ASSERT_EQ(FinishOutputDocument(target), WriterStatus::kOk);
  // A document can be finished once; a second call has nothing left to finish and must fail.
  EXPECT_EQ(FinishOutputDocument(target), WriterStatus::kFailed);

  const std::string rtf = Readable(ReadFile(target.path));
  std::istringstream table(rtf.substr(rtf.find("/colortbl"), rtf.find("}{/stylesheet") - rtf.find("/colortbl")));
  std::vector<std::string> entries;
  for (std::string entry; std::getline(table, entry, ';');) entries.push_back(entry);
  // The piece before the first semicolon is entry 0, and each of the three pages adds 256 colours.
  // Colour 5 of the third page is therefore 1 + 2 * 256 + 5 = 518, and its colour 0 is 513.
  ASSERT_EQ(entries.size(), 1 + 3 * 256u);
  EXPECT_EQ(entries[518], "/red2/green7/blue8");
  EXPECT_THAT(rtf, ContainsRegex("/cf518a/cf513b/par.*/i0c/par.*/cf0t"));
}

TEST(Rtf, ImagesAreHalvedAndHaveTheTextErased) {
  SamplePage page(1000, 1300);
  AddPicture(page, {300, 600, 900, 1200});
  AddTypesetBlock(page, 50, 50, "nonsense");
  const struct {
    PageMode mode;
    std::string place, size;
    int width;
  } cases[] = {{0, "/shpleft1339/shptop2779/shpright4419/shpbottom5859", "/picwgoal2880/pichgoal2880", 300},
               {2, "/shpleft-141/shptop-101/shpright4799/shpbottom6239", "/picwgoal4800/pichgoal6240", 500}};
  for (const auto& [mode, place, size, width] : cases) {
    const std::string rtf = RtfOf(page, kEnglish, mode);
    EXPECT_THAT(rtf, HasSubstr(place));
    // This has to be an ASSERT, because the loop below starts reading from the place where `size`
    // was found.
    ASSERT_THAT(rtf, HasSubstr(size));
    std::string jpeg;
    // The picture follows its size as two hex digits per byte, up to the closing brace.
    for (size_t at = rtf.find(size) + size.size(); rtf[at] != '}'; at += 2)
      jpeg += std::stoi(rtf.substr(at, 2), nullptr, 16);
    const TempFolder folder;
    WriteFile(folder / "a.jpg", jpeg);
    const Picture picture = LoadPicture(folder / "a.jpg");
    ASSERT_EQ(picture.width, width);
    // In mode 0 the file holds just the picture's box, without the text, so there is nothing
    // erased to look for.
    if (mode == 0) continue;
    const auto isDark = [](uint8_t value) { return value < 128; };
    // The first 100 rows of the halved image are the top 200 rows of the page. The text was drawn
    // there, while the picture starts at row 600. A few dark values are allowed.
    EXPECT_LT(std::count_if(picture.pixels.begin(), picture.pixels.begin() + 100 * width, isDark), 40);
  }
}

TEST(Rtf, RowsKeepAllTheirCellsWhenSidesDoNotQuiteMeet) {
  for (const int slack : {0, 3}) {
    SamplePage page;
    const std::span<PageTableCell> cells =
        AddTable(page, {100, 300, 500, 700}, {100, 200, 300, 400},
                 {{0, 0, "a", 2}, {0, 1, "b"}, {0, 2, "c", 3}, {1, 1, "d"}, {2, 0, "e", 1, 2}})
            .cells;
    // With a slack of 3, b starts 3 pixels right of a's edge, d starts 3 below b, and a reaches 3
    // into the last row. The outline must stay the same as with sides that meet. There e spans two
    // columns and so has one cellx, while a and c are continued by empty cells with clvmrg.
    cells[1].left += slack;
    cells[3].top += slack;
    cells[0].bottom += slack;
    EXPECT_EQ(TableOutline(RtfOf(page)),
              "/clvmgf/cellx/cellx/clvmgf/cellx=a/cell=b/cell=c/cell/row"
              "/clvmrg/cellx/cellx/clvmrg/cellx/cell=d/cell/cell/row"
              "/cellx/clvmrg/cellx=e/cell/cell/row");
  }
}

TEST(Rtf, CellTextKeepsItsPlaceInTheCell) {
  const struct {
    int left, right;
    std::string start;
  } cases[] = {{10, 160, "/ql/li48/f04 /fs[0-9]+ /charscalex100/i0a"},
               {40, 190, "/qr/ri48/f04 /fs[0-9]+ /charscalex100/i0  a"},
               {30, 170, "/qc/f04 /fs[0-9]+ /charscalex100/i0a"},
               {30, 200, "/qc"}};
  for (const auto& [left, right, start] : cases) {
    SamplePage page;
    const std::span<PageTextLine> lines = AddTable(page, {0, 200}, {0, 200}, {{0, 0, "a\nb"}}).lines;
    // The line and its only character get the same box. In a cell from 0 to 200, a line from 10 to
    // 160 has margins of 10 and 40 and is set left with an indent of 10 * 4.8 = 48 twips. From 40
    // to 190 it is the mirror image, and equal margins of 30 centre it.
    BoxOf(lines[0]) = BoxOf(lines[0].chars[0]) = MakePageRect(left, 10, right, 40);
    BoxOf(lines[1]) = BoxOf(lines[1].chars[0]) = MakePageRect(left, 100, right, 150);
    const std::string rtf = RtfOf(page);
    EXPECT_THAT(rtf, ContainsRegex("/intbl" + start));
    // The 60 pixels between the two lines show as three empty lines, and the 50 below the second
    // as one.
    EXPECT_THAT(rtf, ContainsRegex("a/line/f04[^i]*i0/line/line/line *b/line/cell"));
  }
}

// The page number at the end of each word ties it to its page, so a lost, repeated or misplaced
// page is noticed. Only the first page starts the document.
void WriteThreePages(const OutputTarget& target) {
  for (const char digit : {'1', '2', '3'}) {
    const std::string number(1, digit);
    SamplePage page(1600, 1200, 3);
    AddTypesetBlock(page, 100, 700, "Heading" + number + "\nЖёлудь" + number);
    AddTable(page, {100, 600, 1100}, {100, 250, 400},
             {{0, 0, "Tall" + number, 2}, {0, 1, "Upper" + number}, {1, 1, "Lower" + number}});
    AddPicture(page, {1100, 700, 1500, 1100});
    ASSERT_EQ(WritePage(target, page, digit == '1'), WriterStatus::kOk);
  }
  ASSERT_EQ(FinishOutputDocument(target), WriterStatus::kOk);
}

void ExpectWordsOfPage(const std::string& text, int number) {
  for (const char* word : {"Heading", "Жёлудь", "Tall", "Upper", "Lower"}) {
    EXPECT_THAT(text, HasSubstr(word + std::to_string(number)));
  }
}

TEST(Rtf, OtherProgramsFindEachPagesTextInRtfAndWordFiles) {
  const TempFolder folder, temporary, rendered;
  // A blank, '#', "%41" and '$' change the path if it reaches a shell or a URL without being
  // quoted or encoded; "%41" would turn into 'A'.
  const std::string oddFolder = temporary / "a b#%41é$x";
  OutputOf("mkdir " + Quote(oddFolder));
  // A name that starts with a dash could be taken for an option by a program that gets it bare.
  OutputTarget word = MakeTarget(folder / "-word.doc", QAVLEXO_FORMAT_WORD, kRussian);
  word.tempStem = oddFolder + "/y.yyy";
  WriteThreePages(word);
  WriteThreePages(MakeTarget(folder / "text.rtf", QAVLEXO_FORMAT_RTF, kRussian));
  WriteThreePages(MakeTarget(folder / "image.rtf", QAVLEXO_FORMAT_RTF, kRussian, QAVLEXO_PAGE_IMAGE_AND_TEXT));
  EXPECT_THAT(FilesIn(folder.path), testing::ElementsAre("-word.doc", "image.rtf", "text.rtf"));
  // The temporary files were sent to this folder, and none may remain.
  EXPECT_EQ(OutputOf("ls -A " + Quote(oddFolder)), "");
  EXPECT_THAT(ReadFile(word.path), testing::StartsWith("\xD0\xCF\x11\xE0"));

  OutputOf("soffice -env:UserInstallation=file://" + rendered / "settings" + " --headless --convert-to pdf --outdir " +
           Quote(rendered.path) + ' ' + Quote(folder.path) + "/* 2>&1");
  for (const std::string& name : FilesIn(folder.path)) {
    SCOPED_TRACE(name);
    const std::string wholeText = OutputOf("catdoc -dutf-8 " + Quote(folder / name));
    std::istringstream pages(
        OutputOf("pdftotext " + Quote(rendered / (name.substr(0, name.size() - 3) + "pdf")) + " -"));
    int number = 0;
    // pdftotext ends each page with a form feed, so each piece is one page and the final count is
    // the number of pages.
    for (std::string pageText; std::getline(pages, pageText, '\f');) {
      ExpectWordsOfPage(pageText, ++number);
      ExpectWordsOfPage(wholeText, number);
    }
    EXPECT_EQ(number, 3);
  }
}

TEST(Word, AWordProcessorThatIsMissingOrWritesNothingLeavesTheOldFile) {
  const TempFolder folder, programs;
  const OutputTarget target = MakeTarget(folder / "a.doc", QAVLEXO_FORMAT_WORD);
  WriteFile(target.path, "older");
  // Kept as a string, since the pointer from getenv may not outlive the setenv below.
  const std::string searchPath = std::getenv("PATH");
  for (const bool installed : {false, true}) {
    // The link has to be made while the normal PATH is still in place. /bin/true reports success
    // and writes no file, so an exit code alone cannot pass for a finished document.
    if (installed) OutputOf("ln -s /bin/true " + Quote(programs / "soffice"));
    setenv("PATH", programs.path.c_str(), 1);
    EXPECT_EQ(IsWordAvailable(), installed);
    EXPECT_EQ(WritePage(target, SamplePage()), WriterStatus::kOk);
    EXPECT_EQ(FinishOutputDocument(target), WriterStatus::kFailed);
    // Put back before ls is run, which needs the normal PATH.
    setenv("PATH", searchPath.c_str(), 1);
    EXPECT_EQ(OutputOf("ls -A " + Quote(folder.path)), "a.doc\n");
    EXPECT_EQ(ReadFile(target.path), "older");
  }
}

}  // namespace
}  // namespace qavlexo::test
