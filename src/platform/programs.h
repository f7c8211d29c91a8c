// Running another program, without a shell.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qavlexo {

// Searches the absolute folders of the PATH variable.
std::optional<std::string> FindProgram(std::string_view name);

// Answers true when a program that runs should be ended now. It is asked every few milliseconds.
using StopRequest = std::function<bool()>;

// Runs the program whose path is the first argument, cut off from the host's files and terminal, and waits for it.
// It has the host's environment, but for the variables of `environment` ("NAME=value"). False when it cannot be
// started, reports a failure, or has to be ended (with its children) for taking too long or because `stop` asked for
// it. A program that `stop` asks to end before it starts is not started.
[[nodiscard]] bool RunProgram(std::vector<std::string> arguments, std::chrono::milliseconds timeLimit,
                              const StopRequest& stop = {}, std::vector<std::string> environment = {});

}  // namespace qavlexo
