// Documents of many pages, as a host makes that appends the pages of many inputs to one file.
#include <gmock/gmock.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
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

// A job that a crash ends on entering any of its writes leaves a document of all the pages written before, to the
// readers of each format. The test runs itself again under strace, which kills it there; the second run only writes.
constexpr char kKilledWriter[] = "QAVLEXO_TEST_KILLED_WRITER";  // the output path, when this run only writes
constexpr int kKilledJobPages = 30;

struct CrashFormat {
  std::string extension;
  OutputFormat format;
  std::string check;  // prints the page count of a readable document $f that has the word on each page
};

const CrashFormat kCrashFormats[] = {
    {"pdf", QAVLEXO_FORMAT_PDF,
     R"sh(qpdf --check "$f" > /dev/null && [ "$(qpdf --show-npages "$f")" = "$(pdftotext "$f" - | grep -c Kept)" ] &&
        qpdf --show-npages "$f")sh"},
    {"xps", QAVLEXO_FORMAT_XPS,
     R"sh(unzip -tq "$f" > /dev/null && unzip -p "$f" Documents/1/FixedDocument.fdoc > "$f.fdoc" &&
        n=$(xmllint --xpath 'count(//*[local-name()="PageContent"])' "$f.fdoc") &&
        for i in $(seq 1 $n); do unzip -p "$f" Documents/1/pages/$i.fpage | xmllint --noout - || exit 1; done &&
        [ "$(mutool draw -q -F txt "$f" | grep -c Kept)" = $n ] && echo $n)sh"},
};

// Marks each page written with a file of its own, as the run may make no write of its own that strace would count.
void WriteKilledJob(const std::string& path) {
  SamplePage page(240, 160);
  AddGridBlock(page, 20, 20, "Kept");
  const OutputFormat format = path.ends_with(".pdf") ? QAVLEXO_FORMAT_PDF : QAVLEXO_FORMAT_XPS;
  const OutputTarget target = MakeTarget(path, format, LanguageId::kEnglish, QAVLEXO_PAGE_IMAGE_AND_TEXT);
  for (int number = 1; number <= kKilledJobPages; ++number) {
    if (WritePage(target, page, number == 1) != WriterStatus::kOk) std::_Exit(1);
    close(open((path + ".done" + std::to_string(number)).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600));
  }
  std::_Exit(FinishOutputDocument(target) == WriterStatus::kOk ? 0 : 1);
}

int PagesMarkedDone(const std::string& path) {
  int done = 0;
  while (std::filesystem::exists(path + ".done" + std::to_string(done + 1))) ++done;
  return done;
}

TEST(LongDocuments, AJobKilledAtAnyWriteKeepsThePagesWrittenBefore) {
  if (const char* path = std::getenv(kKilledWriter)) WriteKilledJob(path);
  if (RunCommand("strace -f -qq -o /dev/null true 2> /dev/null").exitCode != 0) GTEST_SKIP() << "strace cannot run";
  const std::string self = std::filesystem::read_symlink("/proc/self/exe");
  const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter = std::string(test.test_suite_name()) + '.' + test.name();
  // strace counts the calls of each function of the system's apart.
  constexpr std::string_view kWrites[] = {"write", "pwrite64", "writev", "ftruncate", "rename", "unlink"};
  for (const CrashFormat& format : kCrashFormats) {
    for (const std::string_view call : kWrites) {
      bool finished = false;
      for (int count = 1; !finished; ++count) {
        const TempFolder folder;
        const std::string path = folder / ("job." + format.extension);
        const CommandResult run = RunCommand(
            "(" + (kKilledWriter + ("=" + Quote(path))) + " strace -f -qq -o /dev/null -e trace=" + std::string(call) +
            " -e inject=" + std::string(call) + ":signal=KILL:when=" + std::to_string(count) + ' ' + Quote(self) +
            " --gtest_filter=" + filter + ") > /dev/null 2>&1");
        finished = run.exitCode == 0;
        const int done = PagesMarkedDone(path);
        SCOPED_TRACE(format.extension + " killed at " + std::string(call) + ' ' + std::to_string(count) +
                     " after page " + std::to_string(done));
        ASSERT_TRUE(finished || run.exitCode == 128 + SIGKILL) << run.exitCode;
        if (finished) {
          ASSERT_EQ(done, kKilledJobPages);
        }
        if (done == 0) continue;
        const CommandResult check = RunCommand("f=" + Quote(path) + "; " + format.check);
        ASSERT_EQ(check.exitCode, 0) << check.output;
        const int pages = std::stoi(check.output);
        EXPECT_GE(pages, done);
        EXPECT_LE(pages, done + 1);
      }
    }
  }
}

}  // namespace
}  // namespace qavlexo::test
