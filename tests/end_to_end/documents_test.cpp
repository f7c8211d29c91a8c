/*
 * Sends drawn pages through the engine and reads the written files back with outside programs such
 * as catdoc, qpdf and pdftotext. The Host fixture gives each test its own engine and folder. One
 * table pairs a format with a file name and the shell command that turns that file into text; it
 * drives the parameterised test and also the rotation in the long run of calls. Other tests take
 * the stored pictures out, or render the PDF, and check sizes and single pixels.
 */
#include <gmock/gmock.h>

#include "end_to_end/host.h"
#include "end_to_end/readers.h"
#include "support/commands.h"
#include "support/office_page.h"
#include "support/symbols.h"

namespace qavlexo::test {
namespace {

using testing::HasSubstr;

// The commands find their file through the shell variable f, which the parameterised test sets
// just before them.
constexpr Format kFormats[] = {
    {"Rtf", QAVLEXO_FORMAT_RTF, "out.rtf", "catdoc -w -dutf-8 $f"},
    {"Pdf", QAVLEXO_FORMAT_PDF, "out.pdf", "qpdf --check $f >/dev/null && pdftotext $f -"},
    {"Csv", QAVLEXO_FORMAT_CSV, "out.csv", kCsvReader},
    {"CodePage", QAVLEXO_FORMAT_TEXT_CODE_PAGE, "out.txt", "iconv -f CP1252 -t UTF-8 $f"},
    {"Utf8", QAVLEXO_FORMAT_TEXT_UTF8, "out.TXT", kTextReader},
    {"Utf16BigEndian", QAVLEXO_FORMAT_TEXT_UTF16BE, "out.txt", "iconv -f UTF-16BE -t UTF-8 $f"},
    {"Utf16LittleEndian", QAVLEXO_FORMAT_TEXT_UTF16LE, "out.txt", "iconv -f UTF-16LE -t UTF-8 $f"},
    {"Word", QAVLEXO_FORMAT_WORD, "out.doc", "catdoc -w -dutf-8 $f"},
    {"Html", QAVLEXO_FORMAT_HTML, "out.htm", kHtmlReader},
    {"Xps", QAVLEXO_FORMAT_XPS, "out.xps", "mutool draw -q -F txt $f 2>/dev/null"},
};

// Host is already a testing::Test, so only the parameter interface is added;
// testing::TestWithParam would bring in a second Test base.
struct EveryFormat : Host, testing::WithParamInterface<Format> {};

TEST_P(EveryFormat, HoldsTheProseAndTheTableOfAPageWithAPicture) {
  const std::string output = folder / GetParam().file;
  ASSERT_EQ(Process(MakeOfficePage().picture, output, OptionFor(GetParam().format, QAVLEXO_PAGE_TEXT_AND_PICTURES)),
            QAVLEXO_OK);
  std::string text = OutputOf("f=" + Quote(output) + "; " + GetParam().reader);
  // Formats differ in spacing and line breaks, so only visible ASCII is kept and the expected
  // words are written without spaces: "six weeks later" is looked for as "sixweekslater".
  std::erase_if(text, [](unsigned char byte) { return byte <= ' ' || byte > '~'; });
  for (const char* words :
       {"HarbourFerries:AnnualReport", "sixweekslaterthanplanned", "fortheirpatience.", "Estuary", "317,402"}) {
    EXPECT_THAT(text, HasSubstr(words));
  }
}

INSTANTIATE_TEST_SUITE_P(Documents, EveryFormat, testing::ValuesIn(kFormats),
                         [](const auto& test) { return test.param.name; });

using Documents = Host;

// Its light sky has no edges to be found by, yet it is part of the photograph.
TEST_F(Documents, APictureIsStoredWholeWithItsLightSky) {
  const struct {
    OutputFormat format;
    const char* file;
    const char* picture;  // how to take the picture out of the file
  } documents[] = {
      {QAVLEXO_FORMAT_HTML, "out.html", "cp out_/img0.jpg picture.jpg"},
      {QAVLEXO_FORMAT_PDF, "out.pdf", "pdfimages -j out.pdf picture && mv picture-000.jpg picture.jpg"},
      {QAVLEXO_FORMAT_RTF, "out.rtf",
       R"x(python3 -c 'import re; rtf = "".join(open("out.rtf").read().split()); )x"
       R"x(open("picture.jpg", "wb").write(bytes.fromhex(re.search(r"jpegblip(\\[a-z]+-?\d*)*([0-9a-f]+)", rtf)[2]))')x"},
  };
  const Picture page = MakeOfficePage().picture;
  for (const auto& [format, file, picture] : documents) {
    SCOPED_TRACE(file);
    ASSERT_EQ(Process(page, folder / file, OptionFor(format, QAVLEXO_PAGE_TEXT_AND_PICTURES)), QAVLEXO_OK);
    // The old picture.jpg goes first, so that a command that fails cannot leave the picture of the
    // previous format to be checked again.
    OutputOf("cd " + Quote(folder.path) + " && rm -f picture.jpg && " + picture);
    const Picture stored = LoadPicture(folder / "picture.jpg");
    // Halved, as pictures are stored.
    EXPECT_EQ(stored.width, 990);
    EXPECT_EQ(stored.height, 500);
    // Column 495 is the middle of the 990 and row 2 lies just under the top edge, in the sky;
    // white paper there would be near 255.
    EXPECT_LT(At(View(stored), 495, 2), 200);
  }
}

// The two formats get work areas of different sizes.
TEST_F(Documents, ATurnedColourPageGivesItsTextAndNotTheFallback) {
  ASSERT_EQ(QAVLEXOEngine_SetImageProcessOption(engine, {.detectOrientation = 1}), QAVLEXO_OK);
  const Picture upright = MakeOfficePage().picture;
  // The page with no turn is the control: with detection on, an upright page must still read as it
  // stands.
  for (const int turns : {0, 1}) {
    const Picture page = Turned(upright, turns);
    EXPECT_THAT(Read(page), HasSubstr("The northern route opened in March")) << turns;
    ASSERT_EQ(Process(page, folder / "out.pdf", OptionFor(QAVLEXO_FORMAT_PDF)), QAVLEXO_OK);
    EXPECT_THAT(OutputOf("pdftotext " + Quote(folder / "out.pdf") + " -"), HasSubstr("northern")) << turns;
  }
}

TEST_F(Documents, APageWithoutTextIsOnePicture) {
  Picture page = BlankPicture(600, 400);
  FillBox(page, {100, 500, 100, 300}, 90);
  ASSERT_EQ(Process(page, folder / "out.pdf", OptionFor(QAVLEXO_FORMAT_PDF, QAVLEXO_PAGE_TEXT_AND_PICTURES)),
            QAVLEXO_OK);
  // The page goes in at 300 dpi and is rendered at 300 dpi, so pixels match one to one: (300, 200)
  // is the centre of the grey box and (50, 350) is bare paper to its lower left.
  OutputOf("pdftoppm -r 300 -gray -singlefile " + Quote(folder / "out.pdf") + ' ' + Quote(folder / "out"));
  Picture rendered = LoadPicture(folder / "out.pgm");
  EXPECT_NEAR(At(View(rendered), 300, 200), 90, 8);
  EXPECT_NEAR(At(View(rendered), 50, 350), 255, 8);
}

// Left askew, a paragraph is one line of the layout that recognition cannot read; below a heading that it reads, the
// paragraph must still come out, as a picture.
TEST_F(Documents, ABlockOfLinesThatReadsAsNothingIsAPicture) {
  ASSERT_EQ(QAVLEXOEngine_SetImageProcessOption(engine, {.deskew = 0}), QAVLEXO_OK);
  Picture page = BlankPicture(2480, 1200);
  DrawText(page, 200, 40, "<b>Notes of the Valley Mill</b>", {.font = "Liberation Serif 14"});
  std::string paragraph;
  for (int line = 0; line < 10; ++line)
    paragraph += "the river turned the wheel all year except in the coldest weeks\n";
  // At 2.5 degrees a line drifts about 44 pixels for every 1000 of its length, so neighbouring
  // lines share rows.
  DrawText(page, 200, 200, paragraph, {.font = "Liberation Serif 12", .lineSpacing = 1.0, .tiltDegrees = 2.5});
  ASSERT_EQ(Process(page, folder / "out.html", OptionFor(QAVLEXO_FORMAT_HTML, QAVLEXO_PAGE_TEXT_AND_PICTURES)),
            QAVLEXO_OK);
  const std::string html = ReadFile(folder / "out.html");
  EXPECT_THAT(html, HasSubstr("Valley"));
  // An assertion that stops the test, since the next line takes the first name of the list.
  ASSERT_THAT(FileNames(folder / "out_"), testing::SizeIs(1));
  const Picture stored = LoadPicture(folder / "out_" + "/" + FileNames(folder / "out_")[0]);
  // Halved, as pictures are stored: the paragraph, and not the whole page.
  EXPECT_GT(stored.height, 200);
  // The whole page of 1200 rows would be stored as 600, so this bound rules it out.
  EXPECT_LT(stored.height, 500);
}

// Under the sanitizers this also finds memory that a call leaks.
TEST_F(Documents, ManyCallsLeaveNothingOpenAndChangeNoResult) {
  const Picture page = ParagraphPage("Forty small boxes were left\non the quay before the rain.", {.width = 700});
  const std::string first = Read(page);
  // Counted after a first read, so that files the engine may keep open from then on belong to the
  // baseline. The listing's own descriptor is in both counts.
  const size_t openFiles = FileNames("/proc/self/fd").size();
  for (int call = 0; call < 60; ++call) {
    // Ten formats go round six times in 60 calls. The mode changes after every ten, so a format
    // meets both modes: call 3 writes CodePage in mode 0, call 13 in mode 1.
    const Format& format = kFormats[call % std::size(kFormats)];
    if (format.format == QAVLEXO_FORMAT_WORD) continue;
    ASSERT_EQ(QAVLEXOEngine_SetEngineLanguageA(engine, 1 + call % 29), QAVLEXO_OK);
    EXPECT_EQ(Process(page, folder / format.file, OptionFor(format.format, call / 10 % 2)), QAVLEXO_OK) << call;
  }
  EXPECT_EQ(FileNames("/proc/self/fd").size(), openFiles);
  EXPECT_THAT(first, HasSubstr("Forty small boxes"));
  // Read sets English again, so this also shows that the languages loaded in between leave no
  // trace in the result.
  EXPECT_EQ(Read(page), first);
}

}  // namespace
}  // namespace qavlexo::test
