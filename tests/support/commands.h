// The independent programs that write our readers' input and read our writers' output.
#pragma once

#include <string>

namespace qavlexo::test {

struct CommandResult {
  int exitCode;
  std::string output;
};

// Runs a shell command and collects its standard output.
CommandResult RunCommand(const std::string& command);

// The standard output of a command that must succeed.
std::string OutputOf(const std::string& command);

// One word for the shell.
std::string Quote(const std::string& word);

}  // namespace qavlexo::test
