/*
 * Runs the built program through a shell in a temporary folder and checks its exit status, what it
 * prints and the files it leaves. The fixture supplies the folder with a Russian page.PNG and
 * joins standard error to standard output, so an empty result means silence on both and a count of
 * newlines covers both. Tests that need other inputs make them in the same folder first, with
 * shell tools or the drawing helpers, and then name them by relative path. Several tests run the
 * program twice on one output, because what the first run left behind is part of what they check.
 */
#include <gmock/gmock.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "end_to_end/command_line.h"
#include "support/symbols.h"

namespace qavlexo::test {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST_F(CommandLine, TakesTheFormatFromTheNameAndSaysNothingOnSuccess) {
  const CommandResult result = Run("--lang ru page.PNG page.PNG --encoding codepage out.txt");
  EXPECT_EQ(std::pair(result.exitCode, result.output), std::pair(0, std::string()));
  // Decoding as CP1251 proves the encoding: with Russian as the language, "codepage" has to mean
  // the Cyrillic one.
  EXPECT_THAT(OutputOf("iconv -f CP1251 -t UTF-8 " + Quote(folder / "out.txt")), HasSubstr("самого окна"));
  // With a zone the text goes to out_zone0.txt, not out.txt, and with no --encoding given it is
  // read back as UTF-16.
  ASSERT_EQ(Run("--zone 80,80,1400,180,ru page.PNG out.txt").exitCode, 0);
  EXPECT_THAT(OutputOf("iconv -f UTF-16 -t UTF-8 " + Quote(folder / "out_zone0.txt")), HasSubstr("Книга лежала"));
}

TEST_F(CommandLine, AFailureIsOneLineThatNamesItsCause) {
  // Each cause is a piece of the message, often just the argument at fault. In the first row the
  // missing file stands between two good ones, so the message has to pick out the right input. The
  // row with a zone reaching 9000 expects the image to be named, not the option.
  const std::pair<const char*, const char*> cases[] = {
      {"page.PNG missing.png page.PNG out.txt", "missing.png"},
      {"page.PNG nowhere/out.pdf", "nowhere/out.pdf"},
      {"page.PNG out.odt", "out.odt"},
      {"page.PNG other.tif out.txt", "other.tif"},
      {"--lang xx page.PNG out.txt", "xx"},
      {"--quality 101 page.PNG out.pdf", "101"},
      {"--data nowhere page.PNG out.txt", "nowhere"},
      {"--zone 0,0,9000,50 page.PNG out.txt", "page.PNG"},
      {"--barcodes page.PNG out.pdf",
       "Barcodes are written as plain text, so \"out.pdf\" should "
       "end in .txt."},
      {"--encoding utf16le page.PNG out.pdf",
       "--encoding is for a text output (.txt or \"-\"), not "
       "\"out.pdf\"."},
      {"--zone 0,0,50,50 page.PNG -", "Each zone is written to a file of its own"},
      {"- - out.txt", "Standard input (\"-\") can be read only once."},
      {"--lang ru --lang=en page.PNG out.txt", "The option \"--lang\" is given more than once."},
      {"--quiet=yes page.PNG out.txt", "The option \"--quiet\" takes no value."},
      {"-x page.PNG out.txt", "There is no option \"-x\"."},
      {"page.PNG /proc/out.txt",
       "/proc/out.txt cannot be written: its folder is on a file "
       "system of the system's own"}};
  for (const auto& [arguments, cause] : cases) {
    const CommandResult result = Run(arguments);
    EXPECT_NE(result.exitCode, 0) << arguments;
    EXPECT_THAT(result.output, HasSubstr(cause));
    // Exactly one newline rules out a help text or a second message after the first.
    EXPECT_EQ(std::ranges::count(result.output, '\n'), 1) << result.output;
  }
}

// The engine answers with a status; the program finds out why from the file system and the files' headers.
TEST_F(CommandLine, SaysWhyAnInputCannotBeRead) {
  // setUp is a shell command that makes the input, or "true" where nothing is needed. For v5.bmp,
  // octal 174 is 124, the size of a V5 header, written over byte 14, where a BMP file states its
  // header's size. For many.tif, 128 duplicates and the first image make 129 pages, one past the
  // limit. The reason for letter.png quotes its first eight bytes, "Dear rea".
  const struct {
    const char* setUp;
    const char* input;
    const char* reason;
  } cases[] = {
      {"true", "missing.png", "it does not exist"},
      {"mkdir folder.png", "folder.png", "it is a folder"},
      {": > empty.png", "empty.png", "it is empty"},
      {"convert page.PNG picture.gif", "picture.gif", "it is a GIF image, a kind that is not read"},
      {"printf 'Dear reader' > letter.png", "letter.png",
       "it is no image of a kind that is read (it begins with \"Dear rea\")"},
      {"convert page.PNG BMP3:v5.bmp && printf '\174' | dd of=v5.bmp bs=1 seek=14 conv=notrunc 2>/dev/null", "v5.bmp",
       "a BMP image with a V5 header is not supported"},
      {"convert page.PNG -define tiff:tile-geometry=64x64 tiled.tif", "tiled.tif",
       "a TIFF image with tiles is not supported"},
      {"convert -size 40x40 xc:white -duplicate 128 many.tif", "many.tif", "a TIFF image with more than 128 pages"},
      {"head -c 3000 page.PNG > cut.png", "cut.png", "it is cut short"},
      {"gs -q -sDEVICE=pdfwrite -o blank.pdf -c showpage", "blank.pdf", "no page of it can be read; page 1: "},
  };
  for (const auto& [setUp, input, reason] : cases) {
    ASSERT_EQ(RunCommand("cd " + Quote(folder.path) + " && " + setUp).exitCode, 0) << setUp;
    const CommandResult result = Run(std::string(input) + " out.txt");
    EXPECT_NE(result.exitCode, 0) << input;
    // The reason must follow the file's name and the fixed words directly. For blank.pdf it stops
    // after "page 1: ", which leaves the page's own cause open.
    EXPECT_THAT(result.output, HasSubstr(std::string(input) + " cannot be read: " + reason));
    EXPECT_THAT(result.output, Not(HasSubstr("xxx")));
    EXPECT_EQ(std::ranges::count(result.output, '\n'), 1) << result.output;
  }
}

TEST_F(CommandLine, SaysWhyTheOutputCannotBeWritten) {
  // The folder's name ends in .txt, so the format is accepted and the refusal comes from its being
  // a folder.
  ASSERT_EQ(RunCommand("mkdir " + Quote(folder / "folder.txt")).exitCode, 0);
  EXPECT_THAT(Run("page.PNG nowhere/out.txt").output, HasSubstr("its folder does not exist"));
  EXPECT_THAT(Run("page.PNG folder.txt").output, HasSubstr("folder.txt cannot be written: it is a folder"));
  // A disk of 16 KB, in a mount namespace of its own, where the system allows one.
  ASSERT_EQ(RunCommand("mkdir " + Quote(folder / "small")).exitCode, 0);
  // The mount and the command share one shell inside the new namespace, so the small disk is
  // visible to that command and vanishes with the shell. Quote wraps the whole script as a single
  // argument of sh -c, so quotes already inside the command survive.
  const auto inNamespace = [&](const std::string& command) {
    return RunCommand("cd " + Quote(folder.path) + " && unshare -m sh -c " +
                      Quote("mount -t tmpfs -o size=16k tmpfs small && " + command) + " 2>&1");
  };
  // A trial with "true" tells a system that refuses the mount from a program that fails on the
  // full disk. The checks above have already run by the time the test is skipped.
  if (inNamespace("true").exitCode != 0) GTEST_SKIP() << "this system lends no mount namespace";
  const CommandResult result = inNamespace(Quote(BuildFolder() + "/bin/qavlexo-ocr") + " page.PNG small/out.pdf");
  EXPECT_NE(result.exitCode, 0);
  EXPECT_THAT(result.output, HasSubstr("small/out.pdf cannot be written: there is no space left on its disk"));
}

// A document written again takes its own picture folder again; one that others may write to is refused, by its cause.
TEST_F(CommandLine, WritesAnHtmlDocumentAgainButNotIntoAFolderThatOthersMayWriteTo) {
  Picture picture = BlankPicture(1500, 1100);
  DrawText(picture, 100, 100, "The page holds a picture.");
  // The grey box gives the page something that the HTML output has to store as an image in out_.
  FillBox(picture, {200, 1300, 400, 1000}, 90);
  SavePicture(picture, folder / "picture.png", "-density 300 -units PixelsPerInch");
  for (int run = 0; run < 2; ++run) {
    const CommandResult result = Run("picture.png out.html");
    EXPECT_EQ(std::pair(result.exitCode, result.output), std::pair(0, std::string())) << run;
    // What the user keeps beside the pictures stays with them, and an earlier run's pictures do not.
    if (run == 0) {
      // Renaming img0.jpg makes the second run prove two things: it writes a new img0.jpg, and it
      // removes img7.jpg, which it did not write under that name. The notes and the subfolder have
      // to survive the same cleaning.
      std::filesystem::rename(folder / "out_/img0.jpg", folder / "out_/img7.jpg");
      WriteFile(folder / "out_/notes.txt", "mine");
      std::filesystem::create_directory(folder / "out_/drafts");
    }
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / "out_/img0.jpg"));
  EXPECT_FALSE(std::filesystem::exists(folder / "out_/img7.jpg"));
  EXPECT_EQ(ReadFile(folder / "out_/notes.txt"), "mine");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "out_/drafts"));
  // The add option keeps the permissions the folder already has, so write access for others is the
  // one thing that changes before the refused run.
  std::filesystem::permissions(folder / "out_", std::filesystem::perms::others_write,
                               std::filesystem::perm_options::add);
  const CommandResult refused = Run("picture.png out.html");
  EXPECT_NE(refused.exitCode, 0);
  EXPECT_THAT(refused.output, HasSubstr("the picture folder out_ may be written by other users"));
  EXPECT_EQ(std::ranges::count(refused.output, '\n'), 1) << refused.output;
}

TEST_F(CommandLine, SaysSoWhenAFontOfTheDataFolderIsDamaged) {
  const std::string data = folder / "data";
  MakeDataFolderWithACutFont(data);
  // The relative "--data data" works because Run changes into the test's folder first.
  const CommandResult result = Run("--lang ru --data data page.PNG out.pdf");
  EXPECT_NE(result.exitCode, 0);
  EXPECT_THAT(result.output, HasSubstr("A file in the data folder is damaged, a font or a language's data"));
  EXPECT_EQ(std::ranges::count(result.output, '\n'), 1) << result.output;
}

// The engine reads a JPEG image as far as its data goes, so the top of a page cut short is still read.
TEST_F(CommandLine, SaysSoWhenAJpegImageIsCutShort) {
  ASSERT_EQ(
      RunCommand("cd " + Quote(folder.path) + " && convert page.PNG whole.jpg && head -c 9000 whole.jpg > cut.jpg")
          .exitCode,
      0);
  const CommandResult result = Run("--lang ru cut.jpg out.txt");
  // A cut JPEG is a warning, not a failure: the status stays 0 although a line is printed.
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_THAT(result.output, HasSubstr("cut.jpg is cut short: its page was read as far as its data goes"));
  EXPECT_EQ(std::ranges::count(result.output, '\n'), 1) << result.output;
  // The uncut file gives no output, so the warning comes from the cut and not from JPEG input as
  // such.
  EXPECT_EQ(Run("--lang ru whole.jpg out.txt").output, "");
}

// Interrupted while a word processor that hangs converts its document, the program ends it and stops at once.
TEST_F(CommandLine, AnInterruptEndsTheWordConversion) {
  WriteFile(folder / "soffice", "#!/bin/sh\necho $$ > \"${0%/*}/pid\"\nexec sleep 600\n");
  std::filesystem::permissions(folder / "soffice", std::filesystem::perms::owner_all);
  const auto start = std::chrono::steady_clock::now();
  const CommandResult result = RunCommand(
      "cd " + Quote(folder.path) + " && { PATH=\"$PWD:$PATH\" " + Quote(BuildFolder() + "/bin/qavlexo-ocr") +
      " page.PNG out.doc 2>&1 & } && for wait in $(seq 600); do [ -s pid ] && break; sleep 0.05; done && kill -INT $! "
      "&& wait $!; echo \"exit $?\"");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_THAT(result.output, HasSubstr("Cancelled before out.doc was finished"));
  EXPECT_THAT(result.output, Not(HasSubstr("exit 0"))) << result.output;
  EXPECT_FALSE(std::filesystem::exists(folder / "out.doc"));
  // Signal 0 delivers nothing and only asks whether the process exists; a result other than 0
  // means that the converter is gone as well.
  EXPECT_NE(kill(std::stoi(ReadFile(folder / "pid")), 0), 0);
}

// Two programs that write one document at the same time leave one of their documents whole, never a mixture.
TEST_F(CommandLine, TwoWritersOfOneDocumentLeaveOneWholeDocument) {
  SavePicture(ParagraphPage("Лодки вернулись домой поздно вечером", {.language = "ru"}), folder / "other.PNG");
  std::string ours, theirs;
  // Twenty pages on each side lengthen both runs, which gives them time to overlap.
  for (int page = 0; page < 20; ++page) ours += " page.PNG", theirs += " other.PNG";
  for (const std::string output : {"out.txt", "out.pdf"}) {
    SCOPED_TRACE(output);
    // Reads the file afresh at each call. A PDF is compared by its extracted text, not by its
    // bytes.
    const auto text = [&] {
      return output.ends_with("txt") ? ReadFile(folder / output)
                                     : OutputOf("pdftotext " + Quote(folder / output) + " -");
    };
    // Each set of pages is first written alone, which gives the two texts that count as whole
    // documents.
    ASSERT_EQ(Run("--lang ru" + ours + ' ' + output).exitCode, 0);
    const std::string oursAlone = text();
    ASSERT_EQ(Run("--lang ru" + theirs + ' ' + output).exitCode, 0);
    const std::string theirsAlone = text();
    const std::string program = Quote(BuildFolder() + "/bin/qavlexo-ocr") + " --lang ru ";
    const CommandResult both =
        Run("; " + program + ours + ' ' + output + " & " + program + theirs + ' ' + output + "; wait");
    // Either writer may finish last, so both texts pass, but a blend of the two equals neither.
    EXPECT_THAT(text(), testing::AnyOf(oursAlone, theirsAlone)) << both.output;
    std::istringstream lines(both.output);
    for (std::string line; std::getline(lines, line);) EXPECT_THAT(line, HasSubstr(output + " cannot be written"));
  }
}

TEST_F(CommandLine, PrintsItsVersion) {
  const CommandResult result = Run("--version");
  EXPECT_EQ(result.exitCode, 0);
  // MatchesRegex has to match the entire output, so an extra line or a missing newline fails.
  EXPECT_THAT(result.output, testing::MatchesRegex("qavlexo-ocr [0-9]+\\.[0-9]+\\.[0-9]+\n"));
}

TEST_F(CommandLine, ABarcodeRunWithoutBarcodesLeavesNoOlderResult) {
  SavePicture(DrawModules(ZintModules("-b CODE128", "first run"), 4, 160), folder / "code.png");
  ASSERT_EQ(Run("--barcodes code.png out.txt").exitCode, 0);
  // The comparison is exact: the file holds the barcode's text without a newline after it.
  ASSERT_EQ(ReadFile(folder / "out.txt"), "first run");
  const CommandResult result = Run("--barcodes page.PNG out.txt");
  // Finding no barcode has a status of its own, 3. The old file has to go, or "first run" would
  // pass for the result of page.PNG.
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_THAT(result.output, HasSubstr("No barcode was found in page.PNG, so the earlier out.txt was removed."));
  EXPECT_FALSE(std::filesystem::exists(folder / "out.txt"));

  // Through a link, the file that the link leads to holds the result.
  ASSERT_EQ(Run("--barcodes code.png result.txt").exitCode, 0);
  std::filesystem::create_symlink("result.txt", folder / "link.txt");
  // Behind a link the target is emptied instead of removed, and the message says so. The last case
  // has no earlier file, so its message speaks only of not writing.
  EXPECT_THAT(Run("--barcodes page.PNG link.txt").output, HasSubstr("so the file that link.txt leads to was emptied."));
  EXPECT_EQ(ReadFile(folder / "result.txt"), "");
  EXPECT_THAT(Run("--barcodes page.PNG new.txt").output, HasSubstr("so new.txt was not written."));
}

}  // namespace
}  // namespace qavlexo::test
