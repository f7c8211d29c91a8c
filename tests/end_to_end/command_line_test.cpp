#include <gmock/gmock.h>

#include "end_to_end/host.h"
#include "support/commands.h"

namespace qavlexo::test {
namespace {

using testing::HasSubstr;

struct CommandLine : testing::Test {
  CommandLine() {
    SavePicture(ParagraphPage("Книга лежала на столе у самого окна", {.language = "ru"}), folder / "page.PNG");
  }

  CommandResult Run(const std::string& arguments) {
    return RunCommand("cd " + Quote(folder.path) + " && " + Quote(BuildFolder() + "/bin/qavlexo-ocr") + ' ' +
                      arguments + " 2>&1");
  }

  TempFolder folder;
};

TEST_F(CommandLine, TakesTypesFromTheNamesAndSaysNothingOnSuccess) {
  const CommandResult result = Run("--lang ru page.PNG page.PNG --encoding codepage out.txt");
  EXPECT_EQ(std::pair(result.exitCode, result.output), std::pair(0, std::string()));
  EXPECT_THAT(OutputOf("iconv -f CP1251 -t UTF-8 " + Quote(folder / "out.txt")), HasSubstr("самого окна"));
  ASSERT_EQ(Run("--zone 80,80,1400,180,ru page.PNG out.txt").exitCode, 0);
  EXPECT_THAT(OutputOf("iconv -f UTF-16 -t UTF-8 " + Quote(folder / "out_zone0.txt")), HasSubstr("Книга лежала"));
}

TEST_F(CommandLine, AFailureIsOneLineThatNamesItsCause) {
  const std::pair<const char*, const char*> cases[] = {{"page.PNG missing.png page.PNG out.txt", "missing.png"},
                                                       {"page.PNG nowhere/out.pdf", "nowhere/out.pdf"},
                                                       {"page.PNG out.odt", "out.odt"},
                                                       {"page.PNG other.tif out.txt", "other.tif"},
                                                       {"--lang xx page.PNG out.txt", "xx"},
                                                       {"--quality 101 page.PNG out.pdf", "101"},
                                                       {"--data nowhere page.PNG out.txt", "nowhere"},
                                                       {"--zone 0,0,9000,50 page.PNG out.txt", "page.PNG"}};
  for (const auto& [arguments, cause] : cases) {
    const CommandResult result = Run(arguments);
    EXPECT_NE(result.exitCode, 0) << arguments;
    EXPECT_THAT(result.output, HasSubstr(cause));
    EXPECT_EQ(std::ranges::count(result.output, '\n'), 1) << result.output;
  }
}

}  // namespace
}  // namespace qavlexo::test
