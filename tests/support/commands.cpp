/*
 * Runs shell commands through a pipe and gathers what they print. OutputOf builds on RunCommand
 * and turns an exit code other than zero into an exception. Arguments with spaces or special
 * characters should pass through Quote first.
 */
#include "support/commands.h"

#include <sys/wait.h>

#include <cstdio>
#include <stdexcept>

namespace qavlexo::test {

CommandResult RunCommand(const std::string& command) {
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::string output;
  char buffer[16384];
  while (const size_t count = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, count);
  const int ending = pclose(pipe);
  // A command ended by a signal has no exit code and gives -1, so OutputOf throws for it too.
  return {WIFEXITED(ending) ? WEXITSTATUS(ending) : -1, output};
}

std::string OutputOf(const std::string& command) {
  const CommandResult result = RunCommand(command);
  if (result.exitCode != 0) throw std::runtime_error("exit code " + std::to_string(result.exitCode) + ": " + command);
  return result.output;
}

std::string Quote(const std::string& word) {
  std::string quoted = "'";
  // Nothing can be escaped within single quotes, so a quote closes the word, adds an escaped one
  // and opens it again: it's becomes 'it'\''s'.
  for (const char character : word) quoted += character == '\'' ? std::string("'\\''") : std::string(1, character);
  return quoted + "'";
}

}  // namespace qavlexo::test
