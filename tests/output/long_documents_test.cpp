// Documents of many pages, as a host makes that appends the pages of many inputs to one file.
#include <gmock/gmock.h>

#include <fstream>

#include "output/sample_page.h"
#include "support/commands.h"
#include "support/folders.h"

namespace qavlexo::test {
namespace {

struct InputOutput {
  uint64_t read = 0;
  uint64_t written = 0;
};

// What the process has read and written through the system so far, the processes that it waited for included.
std::optional<InputOutput> CountInputOutput() {
  std::ifstream counts("/proc/self/io");
  InputOutput total;
  bool found = false;
  for (std::string name; counts >> name;) {
    uint64_t value = 0;
    counts >> value;
    if (name == "rchar:") total.read = value;
    if (name == "wchar:") found = true, total.written = value;
  }
  return found ? std::optional(total) : std::nullopt;
}

// Each page's objects, or its parts, are written once: before, the whole file was written again after each page,
// 3.6 GB for a PDF of 400 pages and 17.9 MB.
TEST(LongDocuments, PdfAndXpsWriteEachPageOnce) {
  if (!CountInputOutput()) GTEST_SKIP() << "the system does not count what a process reads and writes";
  constexpr int kPages = 150;
  SamplePage page(400, 300);
  FillWithNoise(page);
  AddGridBlock(page, 20, 20, "Last");
  const uint64_t fontBytes = ReadFile(DataFolder() + "/PTS55F.ttf").size();
  const TempFolder folder;
  const struct {
    std::string extension;
    OutputFormat format;
    std::string pageCount, lastText;
  } formats[] = {
      {"pdf", QAVLEXO_FORMAT_PDF, R"(qpdf --check "$f" > /dev/null && qpdf --show-npages "$f")",
       R"(pdftotext -f 150 -l 150 "$f" -)"},
      {"xps", QAVLEXO_FORMAT_XPS, R"(unzip -t "$f" > /dev/null && unzip -l "$f" | grep -c '[0-9]\.fpage$')",
       R"(mutool draw -q -F txt "$f" 150)"},
  };
  for (const auto& [extension, format, pageCount, lastText] : formats) {
    const OutputTarget target =
        MakeTarget(folder / ("long." + extension), format, LanguageId::kEnglish, QAVLEXO_PAGE_IMAGE_AND_TEXT);
    const InputOutput before = *CountInputOutput();
    for (int number = 1; number <= kPages; ++number) {
      ASSERT_EQ(WritePage(target, page, number == 1), WriterStatus::kOk) << extension << ' ' << number;
    }
    const InputOutput after = *CountInputOutput();
    ASSERT_EQ(FinishOutputDocument(target), WriterStatus::kOk);

    const uint64_t fileBytes = ReadFile(target.path).size();
    EXPECT_LT(after.written - before.written, 3 * fileBytes) << extension;
    EXPECT_LT(after.read - before.read, 3 * fileBytes + kPages * fontBytes) << extension;
    const std::string shell = "f=" + Quote(target.path) + "; ";
    EXPECT_EQ(OutputOf(shell + pageCount), std::to_string(kPages) + '\n') << extension;
    EXPECT_THAT(OutputOf(shell + lastText), testing::HasSubstr("Last")) << extension;
  }
}

}  // namespace
}  // namespace qavlexo::test
