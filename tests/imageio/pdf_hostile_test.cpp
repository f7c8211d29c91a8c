// The PDFs made to attack the parser, which the fuzzers start from too, at full size.
#include <sys/resource.h>

#include <chrono>
#include <filesystem>

#include "imageio/loading.h"

namespace qavlexo::test {
namespace {

// "Millions of objects": the many-object files declare two million entries.
constexpr int kManyObjects = 2'000'000;
constexpr double kMostSeconds = 1;
// The address sanitizer gives each small block a guard zone, and the parser's objects are small blocks: the same
// objects take about twice as much there.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kMostGrowthKilobytes = 2 * (96 << 10);
#else
constexpr long kMostGrowthKilobytes = 96 << 10;
#endif

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Probes the file from disk and loads its first page, as the engine does; whether that page was read.
bool ReadsFirstPage(const std::string& path) {
  PageInfoTable table;
  if (Failed(ProbeImagePages(QAVLEXO_IMAGE_PDF, path, table)) || table.pageCount == 0) return false;
  const PageInfo info = table.pages[0];
  if (Channels(info) == 0) return false;
  PageBuffers buffers(
      {QAVLEXO_IMAGE_PDF, QAVLEXO_RAW_INTERLEAVED, info.width, info.height, 8, Channels(info), kDefaultResolution});
  return LoadPageImage(path, table, 0, buffers.page, buffers.block) == Status::kOk;
}

TEST(PdfHostile, EachFileEndsWithinASecondInBoundedMemoryAndOnlyTheSoundOneIsRead) {
  TempFolder folder;
  WriteFile(folder / "page.jpg", MakeFile("cjpeg colour.ppm >a.jpg", "a.jpg"));
  OutputOf(SourceFolder() + "/tests/fuzz/make_seeds hostile_pdfs " + folder.path + ' ' + std::to_string(kManyObjects) +
           ' ' + folder / "page.jpg");
  // Its objects stream of two million entries is listed nowhere, so nothing reads it.
  const std::string sound = "pdf-object-stream.pdf";
  const long before = PeakKilobytes();
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
    const std::string name = entry.path().filename();
    if (entry.path().extension() != ".pdf") continue;
    ++files;
    const auto start = std::chrono::steady_clock::now();
    const bool read = ReadsFirstPage(entry.path());
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    EXPECT_LT(seconds.count(), kMostSeconds) << name;
    EXPECT_EQ(read, name == sound) << name;
  }
  EXPECT_GE(files, 20);
  EXPECT_LT(PeakKilobytes() - before, kMostGrowthKilobytes);
}

// Each bomb and each node that lists millions of entries is refused at a limit, which the probe names as its cause,
// before the parser decodes or holds it whole.
TEST(PdfHostile, BombsAndHugeNodesAreRefusedAtTheirLimit) {
  TempFolder folder;
  WriteFile(folder / "page.jpg", MakeFile("cjpeg colour.ppm >a.jpg", "a.jpg"));
  OutputOf(SourceFolder() + "/tests/fuzz/make_seeds hostile_pdfs " + folder.path + ' ' + std::to_string(kManyObjects) +
           ' ' + folder / "page.jpg");
  for (const char* name :
       {"pdf-bomb-object-stream.pdf", "pdf-bomb-xref-stream.pdf", "pdf-bomb-lengths.pdf", "pdf-fake-offset-kids.pdf",
        "pdf-many-contents.pdf", "pdf-many-pictures.pdf", "pdf-content-bomb.pdf", "pdf-long-trailer.pdf",
        "pdf-long-nodes.pdf", "pdf-stacked-filters.pdf"}) {
    PageInfoTable table;
    EXPECT_TRUE(Failed(ProbeImagePages(QAVLEXO_IMAGE_PDF, folder / name, table))) << name;
    EXPECT_EQ(table.pdfRefusal, PdfRefusal::kBeyondLimits) << name;
  }
}

}  // namespace
}  // namespace qavlexo::test
