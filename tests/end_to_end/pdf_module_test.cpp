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

// A host of a library built with AddressSanitizer loads its runtime first, and the C++ library with it.
#ifdef __SANITIZE_ADDRESS__
constexpr char kHostEnvironment[] =
    "LD_PRELOAD=\"$(gcc -print-file-name=libasan.so) $(gcc -print-file-name=libstdc++.so)\" "
    "ASAN_OPTIONS=detect_leaks=0 ";
#else
constexpr char kHostEnvironment[] = "";
#endif

// A host that opens the library by a name of its own finds the module beside the library's file, wherever the name
// leads and whatever folder the host goes to after. A module that is missing or cut short is named, and the host lives.
TEST_F(PdfModule, IsTheOneBesideTheLibrarysFileWhateverTheHostCallsIt) {
  SavePicture(ParagraphPage(kSentence), folder / "page.jpg", "-density 300 -units PixelsPerInch");
  OutputOf("cd " + Quote(folder.path) + " && img2pdf page.jpg -o page.pdf");
  const std::filesystem::path build = BuildFolder(), here = std::filesystem::canonical(folder.path);
  const std::string library = ReadFile(build / "lib/libqavlexo.so"), module = ReadFile(build / "lib/libqavlexo_pdf.so");
  const auto plant = [](const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    WriteFile(path, bytes);
  };
  // As a full disk or an interrupted copy leaves it. Loaded, it kills the host with a bus error.
  const std::string cutModule = module.substr(0, module.size() / 2);
  // The input is then left out, and with no page read the call fails.
  const std::string leftOut =
      "\nLeft out: input 1: it is missing or damaged, or a variant of its format that is not read\nstatus 26";

  const std::filesystem::path fromBuild = build.lexically_relative(build.parent_path()) / "lib/libqavlexo.so";
  plant(here / "elsewhere" / fromBuild.parent_path() / "libqavlexo_pdf.so", cutModule);
  std::filesystem::create_directories(here / "linked");
  std::filesystem::create_symlink(build / "lib/libqavlexo.so", here / "linked/libqavlexo.so");
  plant(here / "linked/libqavlexo_pdf.so", cutModule);
  plant(here / "cut/libqavlexo.so", library);
  plant(here / "cut/libqavlexo_pdf.so", cutModule);
  plant(here / "alone/libqavlexo.so", library);

  const struct {
    std::string name;
    std::filesystem::path start, library, next;
    std::string expected;
  } hosts[] = {
      {"by a relative name, then elsewhere", build.parent_path(), fromBuild, here / "elsewhere", "harbour at noon"},
      {"through a link", here, here / "linked/libqavlexo.so", "", "harbour at noon"},
      {"beside a cut module", here, here / "cut/libqavlexo.so", "",
       "the module " + (here / "cut/libqavlexo_pdf.so").string() + " is damaged" + leftOut},
      {"without its module", here, here / "alone/libqavlexo.so", "",
       "the module " + (here / "alone/libqavlexo_pdf.so").string() + " is missing" + leftOut},
  };
  for (const auto& host : hosts) {
    SCOPED_TRACE(host.name);
    const std::string output = folder / "out.txt";
    std::filesystem::remove(output);
    const CommandResult run =
        RunCommand("cd " + Quote(host.start) + " && " + kHostEnvironment + "python3 " +
                   Quote(SourceFolder() + "/tests/end_to_end/library_host.py") + ' ' + Quote(host.library) + ' ' +
                   Quote(DataFolder()) + ' ' + Quote(folder / "page.pdf") + ' ' + Quote(output) + ' ' +
                   Quote(host.next) + " 2>&1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output + ReadFile(output), HasSubstr(host.expected));
  }
}

}  // namespace
}  // namespace qavlexo::test
