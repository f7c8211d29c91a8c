// Runs qavlexo-ocr in a folder of its own, as a user types it into a shell.
#pragma once

#include <string>

#include "end_to_end/host.h"
#include "support/commands.h"

namespace qavlexo::test {

struct CommandLine : testing::Test {
  CommandLine() {
    SavePicture(ParagraphPage("Книга лежала на столе у самого окна", {.language = "ru"}), folder / "page.PNG");
  }

  static std::string Program() { return Quote(BuildFolder() + "/bin/qavlexo-ocr"); }

  // Standard error follows standard output.
  CommandResult Run(const std::string& arguments) { return Shell(Program() + ' ' + arguments + " 2>&1"); }

  CommandResult Shell(const std::string& command) { return RunCommand("cd " + Quote(folder.path) + " && " + command); }

  TempFolder folder;
};

}  // namespace qavlexo::test
