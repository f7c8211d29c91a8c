// PDF files of scanned pages, as the writers that make them write them, and as a PDF tool rewrites those.
#include <gmock/gmock.h>

#include "end_to_end/host.h"
#include "support/commands.h"

namespace qavlexo::test {
namespace {

using testing::HasSubstr;

const std::string kPageTexts[] = {
    "The harbour master counted the barrels on the quay and wrote the number in his ledger.",
    "Nobody had thought that the letter would arrive after the ship had left the harbour.",
    "In the morning the whole village went down to the water to watch the boats come home."};

constexpr ImageDescription kPdf{.imageType = QAVLEXO_IMAGE_PDF};
constexpr OutputOption kText{QAVLEXO_FORMAT_TEXT_UTF8, 0, 0, QAVLEXO_PAGE_IMAGE_AND_TEXT, 75, 0};
constexpr OutputOption kFlatPdf{QAVLEXO_FORMAT_PDF, 0, 0, QAVLEXO_PAGE_IMAGE_AND_TEXT, 75, 0};
constexpr OutputOption kLayeredPdf{QAVLEXO_FORMAT_PDF, 0, 1, QAVLEXO_PAGE_IMAGE_AND_TEXT, 75, 0};

// How each writer makes "scan.pdf" of the JPEG pages 0.jpg, 1.jpg and 2.jpg, or of "pages.tif", the same pages in one
// uncompressed TIFF.
struct Writer {
  const char* name;
  const char* command;
};

void PrintTo(const Writer& writer, std::ostream* out) { *out << writer.name; }

const Writer kWriters[] = {
    {"Img2pdf", "img2pdf 0.jpg 1.jpg 2.jpg -o scan.pdf"},
    // Debian's policy refuses ImageMagick's coder named PDF, not the PDF/A one, which is the same writer.
    {"ImageMagick", "convert 0.jpg 1.jpg 2.jpg -compress jpeg pdfa:scan.pdf"},
    // From a TIFF of JPEG strips it writes wrong lengths and cross-references, which are refused as damage.
    {"Tiff2pdf", "tiff2pdf -j -q 90 -o scan.pdf pages.tif"},
    {"Ghostscript",
     "img2pdf 0.jpg 1.jpg 2.jpg -o in.pdf && gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite "
     "-sOutputFile=scan.pdf in.pdf"},
    // A document of one picture a page. Its importer takes a picture's width only with its height, and else shows the
    // picture at full size, of which the page frame shows part.
    {"LibreOffice",
     "for i in 0 1 2; do printf '<p%s><img src=\"%s.jpg\" width=\"600\" height=\"%s\"></p>' \"${i#0}\" $i "
     "$(identify -format '%[fx:round(600*h/w)]' $i.jpg); done | sed 's/<p[12]>/<p style=\"page-break-before: "
     "always\">/g' > scan.html && soffice -env:UserInstallation=file://$PWD/settings --headless --convert-to "
     "pdf:writer_pdf_Export scan.html >/dev/null"},
};

// The same objects in another layout of the file.
const char* const kRewrites[] = {"", "--qdf", "--object-streams=generate", "--linearize"};

struct PdfInput : Host {
  void WritePages() {
    std::vector<Picture> pages;
    for (int i = 0; i < 3; ++i) {
      pages.push_back(ParagraphPage(kPageTexts[i]));
      SavePicture(pages.back(), folder / (std::to_string(i) + ".jpg"), "-density 300 -units PixelsPerInch");
    }
    SavePages(pages, folder / "lzw.tif");
    OutputOf("cd " + Quote(folder.path) + " && tiffcp -c none lzw.tif pages.tif");
  }

  std::string TextOf(const std::string& pdf) {
    const std::string output = folder / "out.txt";
    std::remove(output.c_str());
    const EngineResult status = Process(pdf, kPdf, output, kText);
    return status == QAVLEXO_OK ? ReadFile(output) : "status " + std::to_string(status);
  }

  // Every page is read, in its order, and no other: the document written holds as many pages as the source.
  void ExpectEveryPage(const std::string& pdf, const std::string& what) {
    const std::string document = folder / "out.pdf";
    std::remove(document.c_str());
    ASSERT_EQ(Process(pdf, kPdf, document, kFlatPdf), QAVLEXO_OK) << what;
    EXPECT_EQ(OutputOf("qpdf --show-npages " + Quote(document)), "3\n") << what;
    const std::string text = TextOf(pdf);
    size_t at = 0;
    for (const std::string& page : kPageTexts) {
      const std::string start = page.substr(0, 30);
      at = text.find(start, at);
      EXPECT_NE(at, std::string::npos) << what << " lacks \"" << start << "\" in its place:\n" << text;
      if (at == std::string::npos) return;
    }
  }
};

struct EveryWriter : PdfInput, testing::WithParamInterface<Writer> {};

TEST_P(EveryWriter, ReadsEachPageInOrderAsWrittenAndAsRewritten) {
  WritePages();
  OutputOf("cd " + Quote(folder.path) + " && " + GetParam().command);
  for (const char* rewrite : kRewrites) {
    const std::string pdf = *rewrite ? folder / "rewritten.pdf" : folder / "scan.pdf";
    if (*rewrite) OutputOf("qpdf " + std::string(rewrite) + ' ' + Quote(folder / "scan.pdf") + ' ' + Quote(pdf));
    ExpectEveryPage(pdf, GetParam().name + std::string(" ") + rewrite);
  }
}

INSTANTIATE_TEST_SUITE_P(PdfInput, EveryWriter, testing::ValuesIn(kWriters),
                         [](const auto& test) { return std::string(test.param.name); });

// Our own searchable PDF holds the page as one JPEG with the text under it; the layered one holds a mask over colour
// layers, whose background has the text painted out, and is no scan to read.
TEST_F(PdfInput, ReadsOurSinglePictureOutputAndRefusesTheLayeredOne) {
  WritePages();
  const std::string tiff = folder / "pages.tif";
  ASSERT_EQ(Process(tiff, kTiff, folder / "flat.pdf", kFlatPdf), QAVLEXO_OK);
  ASSERT_EQ(Process(tiff, kTiff, folder / "layered.pdf", kLayeredPdf), QAVLEXO_OK);
  for (const char* rewrite : kRewrites) {
    const std::string pdf = folder / "rewritten.pdf";
    OutputOf("qpdf " + std::string(rewrite) + ' ' + Quote(folder / "flat.pdf") + ' ' + Quote(pdf));
    ExpectEveryPage(pdf, std::string("ours ") + rewrite);
  }
  EXPECT_EQ(TextOf(folder / "layered.pdf"), "status " + std::to_string(QAVLEXO_UNREADABLE_INPUT));
}

// A page that cannot be read, here one of a PNG image, is left out and named on standard error; the others are read,
// also those of the inputs after it, and the call ends with QAVLEXO_PAGES_LEFT_OUT.
TEST_F(PdfInput, ReadsTheOtherPagesWhenOneCannotBeRead) {
  WritePages();
  for (const int bad : {0, 1}) {
    const std::string names[] = {"0.jpg", "1.jpg", "2.jpg"};
    std::string list;
    for (int i = 0; i < 3; ++i) list += (i == bad ? "bad.png" : names[i]) + std::string(" ");
    OutputOf("cd " + Quote(folder.path) + " && convert " + names[bad] + " bad.png && img2pdf " + list + "-o mixed.pdf");
    const std::string output = folder / "out.txt";
    std::remove(output.c_str());
    testing::internal::CaptureStderr();
    EXPECT_EQ(Process(folder / "mixed.pdf", kPdf, output, kText), QAVLEXO_PAGES_LEFT_OUT) << bad;
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_THAT(printed, HasSubstr("PDF page " + std::to_string(bad + 1) + " of 3: its image is Flate"));
    EXPECT_THAT(printed, HasSubstr("Left out: input 1, page " + std::to_string(bad + 1) + ": "));
    const std::string text = ReadFile(output);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(text.find(kPageTexts[i].substr(0, 30)) != std::string::npos, i != bad) << bad << ":\n" << text;
    }
  }
  OutputOf("cd " + Quote(folder.path) + " && img2pdf 0.jpg -o first.pdf");
  const std::string inputs[] = {folder / "mixed.pdf", folder / "first.pdf"};
  const char* const paths[] = {inputs[0].c_str(), inputs[1].c_str()};
  OutputOption option = kText;
  const std::string output = folder / "both.txt";
  testing::internal::CaptureStderr();
  EXPECT_EQ(QAVLEXOEngine_ProcessFilesA(engine, paths, 2, &kPdf, output.c_str(), &option), QAVLEXO_PAGES_LEFT_OUT);
  (void)testing::internal::GetCapturedStderr();
  const std::string text = ReadFile(output);
  // The first page of both files, and the last of the first.
  const std::string first = kPageTexts[0].substr(0, 30);
  EXPECT_NE(text.find(first), text.rfind(first)) << text;
  EXPECT_THAT(text, HasSubstr(kPageTexts[2].substr(0, 30)));
  EXPECT_THAT(text, testing::Not(HasSubstr(kPageTexts[1].substr(0, 30))));
}

// A scan stored on its side and turned upright by the page reads upright; a scan with a black box drawn over its first
// line, as a redaction is, is not read as if the box were not there.
TEST_F(PdfInput, ReadsAPageAsItIsShown) {
  WritePages();
  OutputOf("cd " + Quote(folder.path) +
           " && convert 0.jpg -rotate 90 side.jpg && img2pdf side.jpg 1.jpg -o sideways.pdf && "
           "qpdf sideways.pdf --rotate=+270:1 -- turned.pdf && img2pdf 0.jpg 1.jpg -o scan.pdf && "
           "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite -dDEVICEWIDTHPOINTS=$(pdfinfo scan.pdf | "
           "awk '/Page size/ {print $3 \" -dDEVICEHEIGHTPOINTS=\" $5}') -sOutputFile=box.pdf "
           "-c '/H currentpagedevice /PageSize get 1 get def 0 setgray 0 H 45 sub 2000 45 rectfill showpage' && "
           "qpdf scan.pdf --overlay box.pdf --to=1 -- redacted.pdf");
  const std::string turned = TextOf(folder / "turned.pdf");
  EXPECT_THAT(turned, HasSubstr(kPageTexts[0].substr(0, 30)));
  EXPECT_THAT(turned, HasSubstr(kPageTexts[1].substr(0, 30)));
  const std::string output = folder / "out.txt";
  testing::internal::CaptureStderr();
  EXPECT_EQ(Process(folder / "redacted.pdf", kPdf, output, kText), QAVLEXO_PAGES_LEFT_OUT);
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("PDF page 1 of 2: it paints over its image"));
  const std::string redacted = ReadFile(output);
  EXPECT_THAT(redacted, testing::Not(HasSubstr(kPageTexts[0].substr(0, 30))));
  EXPECT_THAT(redacted, HasSubstr(kPageTexts[1].substr(0, 30)));
}

TEST_F(PdfInput, RefusesAPageOfText) {
  OutputOf("cd " + Quote(folder.path) + " && printf '%s\\n' '" + kPageTexts[0] +
           "' > page.txt && soffice -env:UserInstallation=file://$PWD/settings --headless --convert-to pdf page.txt "
           ">/dev/null");
  ASSERT_THAT(OutputOf("pdftotext " + Quote(folder / "page.pdf") + " -"), HasSubstr("harbour master"));
  EXPECT_EQ(TextOf(folder / "page.pdf"), "status " + std::to_string(QAVLEXO_UNREADABLE_INPUT));
}

}  // namespace
}  // namespace qavlexo::test
