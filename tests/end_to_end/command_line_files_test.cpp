// What the command line reads and what it leaves on disk: pipes, the kinds of its inputs, pages that cannot be read,
// and an earlier output that a run which does not succeed must leave as it was.
#include <gmock/gmock.h>

#include <filesystem>

#include "end_to_end/command_line.h"

namespace qavlexo::test {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr const char* kEarlier = "an earlier document\n";

struct CommandLineFiles : CommandLine {
  CommandLineFiles() {
    SavePicture(ParagraphPage("Лодки вернулись домой поздно вечером", {.language = "ru"}), folder / "other.png");
  }

  // Nothing of the program's own is left beside its output.
  void ExpectNoDraftsLeft() {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path))
      EXPECT_THAT(entry.path().filename().string(), Not(HasSubstr(".qavlexo-ocr"))) << entry.path();
  }
};

TEST_F(CommandLineFiles, ARunThatDoesNotSucceedLeavesAnEarlierOutputAsItWas) {
  const std::string data = folder / "data";
  MakeDataFolderWithACutFont(data);
  std::filesystem::create_directory(folder / "kept");
  const struct {
    const char* arguments;
    const char* output;  // the file that holds the earlier document
    const char* said;
  } cases[] = {
      {"page.PNG missing.png out.txt", "out.txt", "missing.png cannot be read: it does not exist"},
      {"page.PNG cut.png out.txt", "out.txt", "cut.png cannot be read: it is empty"},
      {"--lang ru --data data page.PNG out.pdf", "out.pdf", "A file in the data folder is damaged"},
      {"--lang ru --data data page.PNG link.pdf", "kept/target.pdf", "A file in the data folder is damaged"},
  };
  WriteFile(folder / "cut.png", "");
  std::filesystem::create_symlink("kept/target.pdf", folder / "link.pdf");
  for (const auto& [arguments, output, said] : cases) {
    SCOPED_TRACE(arguments);
    WriteFile(folder / output, kEarlier);
    const CommandResult result = Run(arguments);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.output, HasSubstr(said));
    EXPECT_EQ(ReadFile(folder / output), kEarlier);
  }
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.pdf"));
  ExpectNoDraftsLeft();

  // A run that succeeds through the link puts its document in the file that the link leads to.
  std::filesystem::create_symlink("kept/target.txt", folder / "link.txt");
  ASSERT_EQ(Run("--lang ru page.PNG link.txt").exitCode, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.txt"));
  EXPECT_THAT(ReadFile(folder / "kept/target.txt"), HasSubstr("самого окна"));
  ExpectNoDraftsLeft();
}

// Interrupted or terminated while a word processor that hangs converts the document, the program stops at once and
// leaves the earlier document.
TEST_F(CommandLineFiles, AnInterruptLeavesAnEarlierOutputAsItWas) {
  WriteFile(folder / "soffice", "#!/bin/sh\necho $$ > \"${0%/*}/pid\"\nexec sleep 600\n");
  std::filesystem::permissions(folder / "soffice", std::filesystem::perms::owner_all);
  for (const auto& [signal, status] : {std::pair("INT", 130), std::pair("TERM", 143)}) {
    SCOPED_TRACE(signal);
    std::filesystem::remove(folder / "pid");
    WriteFile(folder / "out.doc", kEarlier);
    const CommandResult result = Shell("{ PATH=\"$PWD:$PATH\" " + Program() +
                                       " page.PNG out.doc 2>&1 & } && for wait in $(seq 600); do [ -s pid ] && break; "
                                       "sleep 0.05; done && kill -" +
                                       signal + " $! && wait $!; echo \"exit $?\"");
    EXPECT_THAT(result.output, HasSubstr("Cancelled before out.doc was finished, so the earlier out.doc is left as it "
                                         "was.\nexit " +
                                         std::to_string(status)));
    EXPECT_EQ(ReadFile(folder / "out.doc"), kEarlier);
  }
  ExpectNoDraftsLeft();
}

TEST_F(CommandLineFiles, ReadsStandardInputAndWritesStandardOutput) {
  const CommandResult piped = Shell("cat page.PNG | " + Program() + " --lang ru - - 2>error.txt");
  EXPECT_EQ(piped.exitCode, 0);
  EXPECT_THAT(piped.output, HasSubstr("Книга лежала на столе"));
  EXPECT_EQ(ReadFile(folder / "error.txt"), "");
  const CommandResult named = Shell(Program() + " --lang ru /dev/stdin out.txt < other.png 2>&1");
  EXPECT_EQ(named.exitCode, 0) << named.output;
  EXPECT_THAT(ReadFile(folder / "out.txt"), HasSubstr("вернулись домой"));
  // Standard input among files, and a file whose name looks like an option after "--".
  std::filesystem::copy_file(folder / "page.PNG", folder / "-page.png");
  ASSERT_EQ(Shell(Program() + " --lang=ru -- other.png - -page.png out.txt < page.PNG").exitCode, 0);
  const std::string text = ReadFile(folder / "out.txt");
  EXPECT_THAT(text, testing::ContainsRegex("вернулись(.|\n)*самого окна(.|\n)*самого окна"));
  EXPECT_EQ(Run("--lang ru page.PNG -").exitCode, 0);
  EXPECT_THAT(Shell("true | " + Program() + " - out.txt 2>&1").output,
              HasSubstr("standard input cannot be read: it is empty"));
}

// The Word conversion prints the paths it uses; on standard output there is nothing but the text asked for.
TEST_F(CommandLineFiles, StandardOutputHoldsNothingButTheText) {
  if (QAVLEXOEengine_CheckWordIsInstalled() != QAVLEXO_OK) GTEST_SKIP() << "LibreOffice is not installed";
  const CommandResult result = Shell(Program() + " --lang ru page.PNG out.doc 2>/dev/null");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, "");
  EXPECT_THAT(OutputOf("catdoc " + Quote(folder / "out.doc")), HasSubstr("самого окна"));
}

// An image is known by its bytes: a PNG named .jpg, a JPEG named .png, and PNG, TIFF and JPEG pages in one document.
TEST_F(CommandLineFiles, TakesEachInputForWhatItIs) {
  ASSERT_EQ(Shell("cp page.PNG page.jpg && convert other.png other.tif && convert other.png jpeg.png").exitCode, 0);
  const CommandResult result = Run("--lang ru page.jpg jpeg.png out.txt");
  EXPECT_EQ(std::pair(result.exitCode, result.output), std::pair(0, std::string()));
  EXPECT_THAT(ReadFile(folder / "out.txt"), testing::ContainsRegex("самого окна(.|\n)*вернулись домой"));
  const CommandResult mixed = Run("--lang ru other.tif page.jpg jpeg.png out.pdf");
  EXPECT_EQ(std::pair(mixed.exitCode, mixed.output), std::pair(0, std::string()));
  EXPECT_EQ(OutputOf("qpdf --show-npages " + Quote(folder / "out.pdf")), "3\n");
  EXPECT_THAT(OutputOf("pdftotext " + Quote(folder / "out.pdf") + " -"),
              testing::ContainsRegex("вернулись домой(.|\n)*самого окна(.|\n)*вернулись домой"));
}

// The middle page of a PDF draws no image, and a PNG among the inputs is cut short: the document holds the others.
TEST_F(CommandLineFiles, NamesAPageThatCannotBeReadAndGoesOn) {
  ASSERT_EQ(Shell("convert page.PNG 0.jpg && convert other.png 2.jpg && img2pdf 0.jpg -o 0.pdf && img2pdf 2.jpg -o "
                  "2.pdf && gs -q -sDEVICE=pdfwrite -o blank.pdf -c showpage && qpdf --empty --pages 0.pdf blank.pdf "
                  "2.pdf -- pages.pdf && head -c 3000 page.PNG > cut.png")
                .exitCode,
            0);
  const CommandResult pdf = Run("--lang ru pages.pdf out.txt");
  EXPECT_EQ(pdf.exitCode, 4);
  EXPECT_THAT(pdf.output, HasSubstr("Page 2 of pages.pdf was left out: "));
  EXPECT_THAT(pdf.output, HasSubstr("out.txt was written without the page that could not be read"));
  EXPECT_THAT(ReadFile(folder / "out.txt"), testing::ContainsRegex("самого окна(.|\n)*вернулись домой"));

  const CommandResult files = Run("--lang ru page.PNG cut.png other.png out.txt");
  EXPECT_EQ(files.exitCode, 4);
  EXPECT_THAT(files.output, HasSubstr("cut.png was left out: it cannot be read: it is cut short."));
  // The engine's own lines for the pages are told in the program's words, not passed on.
  for (const CommandResult* run : {&pdf, &files}) EXPECT_THAT(run->output, Not(HasSubstr("Left out:")));
  EXPECT_THAT(ReadFile(folder / "out.txt"), testing::ContainsRegex("самого окна(.|\n)*вернулись домой"));
}

// The engine keeps the pages before the one that would pass the limit, and so does the program.
TEST_F(CommandLineFiles, KeepsThePagesWithinASizeLimit) {
  const std::string page = Quote(SourceFolder() + "/examples/page.png");
  const CommandResult result = Run("--limit 1 --quality 95 --no-layers " + page + ' ' + page + ' ' + page + " out.pdf");
  EXPECT_EQ(result.exitCode, 4);
  EXPECT_THAT(result.output, HasSubstr("out.pdf was written without the pages that would have taken it past its size"));
  EXPECT_EQ(OutputOf("qpdf --show-npages " + Quote(folder / "out.pdf")), "1\n");
  EXPECT_THAT(OutputOf("pdftotext " + Quote(folder / "out.pdf") + " -"), HasSubstr("Harbour Ferries"));
}

TEST_F(CommandLineFiles, TakesLanguageTagsInAnyCase) {
  for (const char* option : {"--lang RU", "--lang=ru", "--lang Ru"}) {
    const CommandResult result = Run(std::string(option) + " page.PNG -");
    EXPECT_EQ(result.exitCode, 0) << option;
    EXPECT_THAT(result.output, HasSubstr("самого окна")) << option;
  }
  EXPECT_EQ(Run("--lang pt-BR page.PNG out.txt").exitCode, 0);
  EXPECT_EQ(Run("--lang zh-Hans page.PNG out.txt").exitCode, 0);
  const std::string languages = Run("--list-languages").output;
  EXPECT_EQ(std::ranges::count(languages, '\n'), 29);
  EXPECT_THAT(languages, testing::ContainsRegex("\npt-br +Portuguese, Brazilian\n"));
  EXPECT_THAT(Run("--lang klingon page.PNG out.txt").output, HasSubstr("--list-languages lists them"));
  const CommandResult help = Run("-h");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.output, Run("--help").output);
  EXPECT_THAT(help.output, HasSubstr("Exit status"));
}

// On a terminal, standard error shows the page being read; standard output is no terminal here, and gets the text.
TEST_F(CommandLineFiles, ShowsThePageOnATerminalUnlessQuiet) {
  // Pages of A4, each of which takes long enough to be seen.
  const std::string page = Quote(SourceFolder() + "/examples/page.png");
  const std::string pages = ' ' + page + ' ' + page + ' ' + page;
  const std::string run = Program() + pages + " out.txt";
  const CommandResult shown = Shell("script -qec " + Quote(run) + " /dev/null");
  if (shown.exitCode != 0) GTEST_SKIP() << "no terminal can be had: " << shown.output;
  EXPECT_THAT(shown.output, testing::ContainsRegex("qavlexo-ocr: page [1-3] of 3"));
  EXPECT_THAT(Shell("script -qec " + Quote(run + " --quiet") + " /dev/null").output, Not(HasSubstr("of 3")));
  EXPECT_EQ(Run(pages + " out.txt").output, "");
}

}  // namespace
}  // namespace qavlexo::test
