// A page that cannot be read is left out of the document, and the host is told which it was and why.
#include <gmock/gmock.h>

#include <array>
#include <filesystem>

#include "end_to_end/host.h"
#include "support/commands.h"

namespace qavlexo::test {
namespace {

using testing::HasSubstr;
using testing::Not;

const std::string kPageTexts[] = {"The ferry left the harbour before the storm came in from the sea.",
                                  "A page that nobody will ever read.",
                                  "Three fishermen waited on the quay until the evening bell."};

constexpr OutputOption kText{QAVLEXO_FORMAT_TEXT_UTF8, 0, 0, QAVLEXO_PAGE_IMAGE_AND_TEXT, 75, 0};

struct LeftOutPages : Host {
  // Input, page and cause of each.
  std::vector<std::array<int, 3>> Noted() {
    int32_t count = 0;
    std::vector<LeftOutPage> pages(8);
    EXPECT_EQ(QAVLEXOEngine_GetLeftOutPages(engine, pages.data(), pages.size(), &count), QAVLEXO_OK);
    pages.resize(std::min<size_t>(count, pages.size()));
    std::vector<std::array<int, 3>> noted;
    for (const LeftOutPage& page : pages) noted.push_back({page.input, page.page, page.cause});
    return noted;
  }

  void SavePage(int index, const std::string& name) {
    SavePicture(ParagraphPage(kPageTexts[index]), folder / name, "-density 300 -units PixelsPerInch");
  }

  std::string Shell(const std::string& command) { return OutputOf("cd " + Quote(folder.path) + " && " + command); }
};

void ExpectOuterPagesOnly(const std::string& text) {
  EXPECT_THAT(text, HasSubstr("The ferry left the harbour"));
  EXPECT_THAT(text, HasSubstr("Three fishermen waited"));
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
    const std::string output = folder / (input + ".txt");
    EXPECT_EQ(Process(folder / input, image, output, kText), QAVLEXO_PAGES_LEFT_OUT);
    ExpectOuterPagesOnly(ReadFile(output));
    EXPECT_THAT(Noted(), testing::ElementsAre(std::array{0, 1, int(QAVLEXO_UNREADABLE_INPUT)}));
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
  const std::string output = folder / "out.txt";
  EXPECT_EQ(QAVLEXOEngine_ProcessFilesA(engine, inputs, 4, &kPng, output.c_str(), const_cast<OutputOption*>(&kText)),
            QAVLEXO_PAGES_LEFT_OUT);
  ExpectOuterPagesOnly(ReadFile(output));
  EXPECT_THAT(Noted(), testing::ElementsAre(std::array{1, 0, int(QAVLEXO_UNREADABLE_INPUT)},
                                            std::array{2, -1, int(QAVLEXO_UNREADABLE_INPUT)}));

  std::remove(output.c_str());
  EXPECT_EQ(
      QAVLEXOEngine_ProcessFilesA(engine, inputs + 1, 2, &kPng, output.c_str(), const_cast<OutputOption*>(&kText)),
      QAVLEXO_UNREADABLE_INPUT);
  EXPECT_FALSE(std::filesystem::exists(output));
  EXPECT_EQ(Noted().size(), 2u);

  // The next call starts a list of its own.
  EXPECT_EQ(Process(paths[0], kPng, output, kText), QAVLEXO_OK);
  EXPECT_TRUE(Noted().empty());
  int32_t count = -1;
  EXPECT_EQ(QAVLEXOEngine_GetLeftOutPages(engine, nullptr, 0, &count), QAVLEXO_OK);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(QAVLEXOEngine_GetLeftOutPages(engine, nullptr, 1, &count), QAVLEXO_BAD_ARGUMENT);
}

}  // namespace
}  // namespace qavlexo::test
