// A page that cannot be read is left out of the document and named on standard error, with its cause; the other
// pages are written.
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "end_to_end/host.h"
#include "support/commands.h"

namespace qavlexo::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

const std::string kPageTexts[] = {"The ferry left the harbour before the storm came in from the sea.",
                                  "A page that nobody will ever read.",
                                  "Three fishermen waited on the quay until the evening bell."};

constexpr OutputOption kPdf = OptionFor(QAVLEXO_FORMAT_PDF);

constexpr char kUndecoded[] = "it does not decode, or draws no image of a kind that is read";

struct LeftOutPages : Host {
  void SavePage(int index, const std::string& name) {
    SavePicture(ParagraphPage(kPageTexts[index]), folder / name, "-density 300 -units PixelsPerInch");
  }

  std::string Shell(const std::string& command) { return OutputOf("cd " + Quote(folder.path) + " && " + command); }

  // The lines that the call printed to standard error of the pages it left out; the PDF input prints lines of its
  // own beside them.
  std::vector<std::string> LeftOutLines(const std::function<void()>& call) {
    testing::internal::CaptureStderr();
    call();
    std::istringstream printed(testing::internal::GetCapturedStderr());
    std::vector<std::string> lines;
    for (std::string line; std::getline(printed, line);) {
      if (line.starts_with("Left out: ")) lines.push_back(line);
    }
    return lines;
  }
};

// Read back by other programs: two pages, the first and the last of the three.
void ExpectOuterPagesOnly(const std::string& pdf) {
  EXPECT_EQ(OutputOf("qpdf --show-npages " + Quote(pdf)), "2\n");
  const std::string text = OutputOf("pdftotext " + Quote(pdf) + " -");
  EXPECT_THAT(text, testing::ContainsRegex("The ferry left the harbour(.|\n)*Three fishermen waited"));
  EXPECT_THAT(text, Not(HasSubstr("nobody")));
}

// The middle page of a PDF draws no image, and the middle page of a TIFF has samples of 16 bits.
TEST_F(LeftOutPages, AnUnreadableMiddlePageIsLeftOutOfItsInput) {
  for (int i : {0, 2}) SavePage(i, std::to_string(i) + ".jpg");
  SavePage(1, "1.png");
  Shell(
      "img2pdf 0.jpg -o 0.pdf && img2pdf 2.jpg -o 2.pdf && gs -q -sDEVICE=pdfwrite -o blank.pdf -c showpage && "
      "qpdf --empty --pages 0.pdf blank.pdf 2.pdf -- pages.pdf");
  Shell(
      "convert 0.jpg 0.tif && convert 2.jpg 2.tif && convert 1.png -depth 16 1.tif && tiffcp 0.tif 1.tif 2.tif "
      "pages.tif");
  const std::pair<std::string, ImageDescription> inputs[] = {{"pages.pdf", {.imageType = QAVLEXO_IMAGE_PDF}},
                                                             {"pages.tif", kTiff}};
  for (const auto& [input, image] : inputs) {
    SCOPED_TRACE(input);
    const std::string output = folder / (input + ".pdf");
    EngineResult status = QAVLEXO_OK;
    EXPECT_THAT(LeftOutLines([&] { status = Process(folder / input, image, output, kPdf); }),
                ElementsAre("Left out: input 1, page 2: " + std::string(kUndecoded)));
    EXPECT_EQ(status, QAVLEXO_PAGES_LEFT_OUT);
    ExpectOuterPagesOnly(output);
  }
}

// An image cut short fails at its page, a missing one at its opening; when no page can be read there is no
// document.
TEST_F(LeftOutPages, AnUnreadableInputAmongSeveralIsLeftOutWhole) {
  SavePage(0, "0.png");
  SavePage(2, "2.png");
  Shell("head -c 100 0.png > cut.png");
  const std::string paths[] = {folder / "0.png", folder / "cut.png", folder / "missing.png", folder / "2.png"};
  const char* inputs[] = {paths[0].c_str(), paths[1].c_str(), paths[2].c_str(), paths[3].c_str()};
  const std::string output = folder / "out.pdf";
  OutputOption option = kPdf;
  EngineResult status = QAVLEXO_OK;
  const auto processFiles = [&](int first, int count) {
    return [&, first, count] {
      status = QAVLEXOEngine_ProcessFilesA(engine, inputs + first, count, &kPng, output.c_str(), &option);
    };
  };
  EXPECT_THAT(LeftOutLines(processFiles(0, 4)),
              ElementsAre("Left out: input 2, page 1: " + std::string(kUndecoded),
                          "Left out: input 3: it is missing or damaged, or a variant of its format that is not read"));
  EXPECT_EQ(status, QAVLEXO_PAGES_LEFT_OUT);
  ExpectOuterPagesOnly(output);

  std::remove(output.c_str());
  EXPECT_EQ(LeftOutLines(processFiles(1, 2)).size(), 2u);
  EXPECT_EQ(status, QAVLEXO_UNREADABLE_INPUT);
  EXPECT_FALSE(std::filesystem::exists(output));

  EXPECT_THAT(LeftOutLines(processFiles(0, 1)), testing::IsEmpty());
  EXPECT_EQ(status, QAVLEXO_OK);
}

}  // namespace
}  // namespace qavlexo::test
