// The PDF parser is loaded with the first PDF that a process reads, from beside the library, and not before.
#include <gmock/gmock.h>

#include <filesystem>

#include "end_to_end/host.h"
#include "support/commands.h"
#include "support/picture.h"

namespace qavlexo::test {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr ImageDescription kPdf{.imageType = QAVLEXO_IMAGE_PDF};
constexpr OutputOption kText{QAVLEXO_FORMAT_TEXT_UTF8, 0, 0, QAVLEXO_PAGE_IMAGE_AND_TEXT, 75, 0};
constexpr char kSentence[] = "The ferry left the harbour at noon with the mail and three passengers.";

std::string MappedFiles() { return ReadFile("/proc/self/maps"); }

// The folder of the mapped file whose name starts with `name`; empty when none is mapped.
std::string FolderOfMapped(const std::string& maps, const std::string& name) {
  std::istringstream lines(maps);
  for (std::string line; std::getline(lines, line);) {
    const size_t slash = line.find('/');
    if (slash == std::string::npos) continue;
    const std::filesystem::path path = line.substr(slash);
    if (path.filename().string().starts_with(name)) return path.parent_path().string();
  }
  return {};
}

struct PdfModule : Host {
  std::string TextOf(const std::string& input, const ImageDescription& image) {
    const std::string output = folder / "out.txt";
    std::remove(output.c_str());
    const EngineResult status = Process(input, image, output, kText);
    return status == QAVLEXO_OK ? ReadFile(output) : "status " + std::to_string(status);
  }
};

TEST_F(PdfModule, IsLoadedFromBesideTheLibraryByTheFirstPdfOnly) {
  if (!FolderOfMapped(MappedFiles(), "libqavlexo_pdf").empty()) GTEST_SKIP() << "a PDF was read before in this process";
  const Picture page = ParagraphPage(kSentence);
  SavePicture(page, folder / "page.png", "-density 300 -units PixelsPerInch");
  SavePicture(page, folder / "page.jpg", "-density 300 -units PixelsPerInch");
  OutputOf("cd " + Quote(folder.path) + " && img2pdf page.jpg -o page.pdf");

  EXPECT_THAT(TextOf(folder / "page.png", kPng), HasSubstr("harbour at noon"));
  const std::string beforePdf = MappedFiles();
  EXPECT_THAT(beforePdf, Not(HasSubstr("libqpdf")));
  EXPECT_THAT(beforePdf, Not(HasSubstr("libqavlexo_pdf")));

  EXPECT_THAT(TextOf(folder / "page.pdf", kPdf), HasSubstr("harbour at noon"));
  const std::string afterPdf = MappedFiles();
  EXPECT_THAT(afterPdf, HasSubstr("libqpdf"));
  const std::string library = FolderOfMapped(afterPdf, "libqavlexo.so");
  ASSERT_FALSE(library.empty());
  EXPECT_EQ(FolderOfMapped(afterPdf, "libqavlexo_pdf.so"), library);
}

}  // namespace
}  // namespace qavlexo::test
