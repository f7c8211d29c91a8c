// What every format promises when a page cannot be written.
#include <gmock/gmock.h>

#include <filesystem>

#include "output/sample_page.h"
#include "support/commands.h"
#include "support/folders.h"
#include "support/full_disk.h"

namespace qavlexo::test {
namespace {

using testing::HasSubstr;
using testing::Not;

struct FormatCase {
  std::string extension;
  OutputFormat format;
  std::string reader;  // prints the text of the file "$f"
};

// The test library finds this through the type of its argument. The extension becomes part of each
// test's name, where only letters, digits and underscores may stand.
void PrintTo(const FormatCase& format, std::ostream* stream) { *stream << format.extension; }

// For PDF the check by qpdf comes first, so a file that fails it prints no text and the search for
// "Original" fails.
const FormatCase kFormats[] = {
    {"txt", QAVLEXO_FORMAT_TEXT_UTF8, R"(cat "$f")"},
    {"csv", QAVLEXO_FORMAT_CSV, R"(cat "$f")"},
    {"html", QAVLEXO_FORMAT_HTML, R"(cat "$f")"},
    {"rtf", QAVLEXO_FORMAT_RTF, R"(catdoc -dutf-8 "$f")"},
    {"pdf", QAVLEXO_FORMAT_PDF, R"(qpdf --check "$f" > /dev/null && pdftotext "$f" -)"},
    {"xps", QAVLEXO_FORMAT_XPS, R"(mutool draw -q -F txt "$f" 2> /dev/null)"},
};

// Members are made in the order of their declaration: the folder before the target that lies in
// it, then the sample page, which the constructor fills.
struct EveryFormat : testing::TestWithParam<FormatCase> {
  EveryFormat() {
    AddTypesetBlock(first, 50, 50, "Original");
    AddPicture(first, {50, 200, 300, 400});
  }

  std::string Text() const { return OutputOf("f=" + Quote(target.path) + "; " + GetParam().reader); }

  // Closes the document itself, so it must follow the last WritePage. A temporary file left behind
  // would show in the comparison of names.
  void ExpectOnlyFirstPage(const std::set<std::string>& filesBefore) {
    EXPECT_EQ(FinishOutputDocument(target), WriterStatus::kOk);
    EXPECT_THAT(Text(), testing::AllOf(HasSubstr("Original"), Not(HasSubstr("Refused"))));
    EXPECT_EQ(FilesIn(folder.path), filesBefore);
  }

  // The same document as a first one would be: nothing of a failed one is left in the writer.
  void ExpectSoundNextDocument(size_t usualBytes) {
    // The size is compared with that of an earlier run, so the options that shape the output must
    // be the same in both.
    EXPECT_EQ(WriteOnePageDocument(target, first).size(), usualBytes);
    EXPECT_THAT(Text(), HasSubstr("Original"));
  }

  const TempFolder folder;
  OutputTarget target = MakeTarget(folder / ("a." + GetParam().extension), GetParam().format);
  SamplePage first{600, 500, 3};
};

// 16,000 characters in lines of the greatest length, each of another colour and slant than the last.
void FillWithText(SamplePage& page) {
  std::string lines;
  // A line break precedes every 256th character but the first, which gives 62 full lines and one
  // of 128. Each third character is a quotation mark, which CSV has to double.
  for (int i = 0; i < 16'000; ++i) lines += (i > 0 && i % 256 == 0 ? "\n" : "") + std::string(i % 3 ? "Ж" : "\"");
  AddGridBlock(page, 4, 4, lines, {.width = 14, .height = 12, .gap = 0, .lineGap = 4});
  for (int i = 0; PageTextChar & character : page.document.text.chars) {
    character.italic = ++i % 2;
    character.paletteIndex = i % 128;
    // The colour depends only on i % 128, so characters that share a palette entry agree on it: 1
    // and 129 both give {200, 1, 0}.
    character.colour = page.document.palette[i % 128] = {uint8_t(i % 2 * 200), uint8_t(i % 128), 0};
  }
}

TEST_P(EveryFormat, APageOverTheLimitIsLeftOut) {
  const size_t usualBytes = WriteOnePageDocument(target, first).size();
  const std::set<std::string> files = FilesIn(folder.path);
  target.option.sizeLimit = 1;
  target.option.jpegQuality = 100;
  // Too large by its pictures, or in the text formats by one line that is longer than a real page could make.
  SamplePage huge(2400, 2400, 3);
  AddPicture(huge, {0, 0, 100, 100});
  AddPicture(huge, {0, 200, 2400, 2400});
  FillWithNoise(huge);
  AddGridBlock(huge, 200, 50, "Refused");
  std::vector<PageTextChar> endless(1 << 20, huge.text.chars[0]);
  if (GetParam().extension == "txt" || GetParam().extension == "csv")
    AddGridBlock(huge, 0, 0, "x").lines[0].chars = endless;

  ASSERT_EQ(WritePage(target, first), WriterStatus::kOk);
  EXPECT_EQ(WritePage(target, huge, false), WriterStatus::kSizeLimit);
  ExpectOnlyFirstPage(files);
  // usualBytes was measured before the quality was raised, so the sizes agree only once it is
  // lowered again.
  target.option.jpegQuality = 75;
  ExpectSoundNextDocument(usualBytes);

  target.option.sizeLimit = 4096;  // 0 in 32 bits
  ExpectSoundNextDocument(usualBytes);
}

TEST_P(EveryFormat, AFullDiskLeavesTheEarlierPages) {
  const size_t usualBytes = WriteOnePageDocument(target, first).size();
  const std::set<std::string> files = FilesIn(folder.path);
  SamplePage second(600, 500);
  AddGridBlock(second, 50, 50, "Refused");
  AddPicture(second, {50, 200, 66, 216});

  ASSERT_EQ(WritePage(target, first), WriterStatus::kOk);
  {
    // Room for the first document and 9 bytes more, so the second page does not fit. The block
    // ends before the document is finished, when writing works again.
    const FullDisk disk(usualBytes + 9);
    EXPECT_EQ(WritePage(target, second, false), WriterStatus::kFailed);
  }
  ExpectOnlyFirstPage(files);

  // A document that is never finished does not spoil the next either.
  ASSERT_EQ(WritePage(target, second), WriterStatus::kOk);
  ExpectSoundNextDocument(usualBytes);
}

TEST_P(EveryFormat, AFirstPageThatFailsLeavesWhatWasThere) {
  WriteFile(target.path, "older");
  {
    const FullDisk disk(5);
    EXPECT_EQ(WritePage(target, first), WriterStatus::kFailed);
  }
  std::ignore = FinishOutputDocument(target);
  EXPECT_EQ(ReadFile(target.path), "older");
  // The -A also lists names that begin with a dot, so a hidden temporary file would be noticed.
  EXPECT_EQ(OutputOf("ls -A " + Quote(folder.path)), "a." + GetParam().extension + '\n');

  target.path = folder / ("missing/a." + GetParam().extension);
  EXPECT_EQ(WritePage(target, first), WriterStatus::kFailed);
  for (const char* name : {"a.txt5", "a.doc", "a.pdf/b"}) {
    target.path = folder / name;
    EXPECT_EQ(WritePage(target, first), WriterStatus::kWrongExtension) << name;
  }
}

TEST_P(EveryFormat, TheFullestPageIsWrittenWhole) {
  // The 256 characters of 14 pixels and 63 lines of 16 fit: 4 + 3584 = 3588 of 4000 across and 4 +
  // 1008 = 1012 of 1100 down.
  SamplePage page(4000, 1100, 3);
  FillWithText(page);
  WriteOnePageDocument(target, page);
  const std::string text = Text();
  int letters = 0;
  for (size_t at = 0; (at = text.find("Ж", at)) != text.npos; ++at) ++letters;
  EXPECT_EQ(letters, 16'000 * 2 / 3);
}

TEST_P(EveryFormat, AReplacedFileKeepsItsLinkAndItsPermissions) {
  namespace fs = std::filesystem;
  // 255 bytes is the longest file name that common Linux file systems take, so a temporary name
  // cannot be formed by adding to this one.
  const std::string real = folder / std::string(255, 'n');
  WriteFile(real, "older");
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink(real, target.path);
  ASSERT_EQ(WritePage(target, first), WriterStatus::kOk);
  ASSERT_EQ(WritePage(target, first, false), WriterStatus::kOk);
  ASSERT_EQ(FinishOutputDocument(target), WriterStatus::kOk);
  // A rename onto target.path would put a plain file in place of the link, so the writer has to
  // replace the file that the link leads to.
  EXPECT_TRUE(fs::is_symlink(target.path));
  EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_THAT(Text(), HasSubstr("Original"));
}

INSTANTIATE_TEST_SUITE_P(Output, EveryFormat, testing::ValuesIn(kFormats), testing::PrintToStringParamName());

}  // namespace
}  // namespace qavlexo::test
