/*
 * Checks the conversion between UTF-8 and UTF-16, malformed input included, and the choice of a
 * stem for temporary files. The latter depends on TEMP, which is process-wide, so these tests set
 * it themselves and unset it at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>

#include "platform/temporary_files.h"
#include "platform/unicode.h"
#include "support/folders.h"

namespace qavlexo {
namespace {

TEST(Unicode, ConvertsEveryLengthOfSequenceBothWays) {
  EXPECT_EQ(ToUtf8(u"aé中\U0001D11E"), "aé中\U0001D11E");
  EXPECT_EQ(ToUtf16("aé中\U0001D11E"), u"aé中\U0001D11E");
  // A lone surrogate is not replaced but encoded as three bytes of its own.
  EXPECT_EQ(ToUtf8(std::u16string{0xD834, u'a'}),
            "\xED\xA0\xB4"
            "a");
  // A stray continuation byte and a sequence cut short each become one U+FFFD, and the letter
  // between survives. The literal is split because \x80a would be read as one hex escape.
  EXPECT_EQ(ToUtf16("\x80"
                    "a\xE4\xB8"),
            u"\uFFFDa\uFFFD");
}

TEST(TemporaryFiles, GoToTempOnlyWhenItCanBeWritten) {
  const test::TempFolder folder;
  unsetenv("TEMP");
  EXPECT_EQ(ChooseTempStem("out.pdf"), "out.pdf");
  setenv("TEMP", (folder / "missing").c_str(), 1);
  EXPECT_EQ(ChooseTempStem("out.pdf"), "out.pdf");
  setenv("TEMP", folder.path.c_str(), 1);
  EXPECT_EQ(ChooseTempStem("out.pdf"), folder / "y.yyy");
  // Probing the folder must leave no file behind.
  EXPECT_TRUE(std::filesystem::is_empty(folder.path));
  unsetenv("TEMP");
}

// The probe must neither truncate a file that has the stem's name nor write through a link.
TEST(TemporaryFiles, TheProbeLeavesWhatIsThereAlone) {
  const test::TempFolder folder, elsewhere;
  test::WriteFile(folder / "y.yyy", "kept");
  test::WriteFile(elsewhere / "target", "kept too");
  for (const char* name : {".probe", "y.probe"}) std::filesystem::create_symlink(elsewhere / "target", folder / name);
  setenv("TEMP", folder.path.c_str(), 1);
  EXPECT_EQ(ChooseTempStem("out.pdf"), folder / "y.yyy");
  EXPECT_TRUE(ProbeWritablePath(folder / "y.yyy"));
  unsetenv("TEMP");
  EXPECT_EQ(test::ReadFile(folder / "y.yyy"), "kept");
  EXPECT_EQ(test::ReadFile(elsewhere / "target"), "kept too");
  // The kept file and the two links: the probe has neither added nor removed an entry.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 3);
}

}  // namespace
}  // namespace qavlexo
