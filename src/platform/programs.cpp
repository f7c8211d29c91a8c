/*
 * Finds programs on the search path and runs them cut off from the host's files and signal
 * settings, under a time limit. RunProgram merges the environment, Start spawns the child in a
 * process group of its own, and Await polls it until it ends, the time is up or the caller asks to
 * stop. In the last two cases the whole group is killed, which works only because Start gave it
 * the child's process ID.
 */
#include "platform/programs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "platform/files.h"

namespace qavlexo {
namespace {

// The child carries these actions out in the order they are added: its three standard streams go
// to /dev/null, then all higher descriptors are closed, including those the host opened without
// close-on-exec.
bool DetachFromHostFiles(posix_spawn_file_actions_t& actions) {
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", O_RDWR, 0) != 0) return false;
  }
  return posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1) == 0;
}

// A process group of its own lets the program be ended together with its children.
bool DetachFromHostSignals(posix_spawnattr_t& attributes) {
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  // Ignored and blocked signals would otherwise pass through exec to the program. The group is
  // left at its default of 0, which makes a new group numbered like the child.
  return posix_spawnattr_setsigdefault(&attributes, &all) == 0 && posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
         posix_spawnattr_setflags(&attributes,
                                  POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK) == 0;
}

// The pointers lead into the strings, which must stay alive and unchanged while they are used. The
// closing null marks the end for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& string : strings) pointers.push_back(string.data());
  pointers.push_back(nullptr);
  return pointers;
}

std::string_view VariableName(std::string_view variable) { return variable.substr(0, variable.find('=')); }

// The host's variables, less those that `changes` set.
std::vector<std::string> ChangedEnvironment(std::vector<std::string> changes) {
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string_view name = VariableName(*variable);
    // With a change LANG=C, the host's LANG=de_DE is left out. Variables already copied are
    // compared too, so of a name that the host holds twice the first stays.
    if (std::ranges::none_of(changes, [&](const std::string& change) { return VariableName(change) == name; })) {
      changes.emplace_back(*variable);
    }
  }
  return changes;
}

std::optional<pid_t> Start(std::vector<std::string>& arguments, std::vector<std::string>& environment) {
  const std::vector<char*> pointers = Pointers(arguments);
  const std::vector<char*> variables = Pointers(environment);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  pid_t child = 0;
  // The first argument is taken as the program's path and not searched for, so there must be at
  // least one. FindProgram gives such a path.
  const bool started = DetachFromHostFiles(actions) && DetachFromHostSignals(attributes) &&
                       posix_spawn(&child, pointers[0], &actions, &attributes, pointers.data(), variables.data()) == 0;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return started ? std::optional(child) : std::nullopt;
}

bool Await(pid_t child, std::chrono::milliseconds timeLimit, const StopRequest& stop) {
  using Clock = std::chrono::steady_clock;
  // The steady clock keeps the limit right when the system time is set. A limit of zero kills the
  // child without polling it.
  for (const auto deadline = Clock::now() + timeLimit; Clock::now() < deadline && !(stop && stop());) {
    int status = 0;
    const pid_t ended = waitpid(child, &status, WNOHANG);
    // An end by a signal counts as failure, like an exit code other than 0.
    if (ended == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // A host that reaps every child, or ignores SIGCHLD, has taken the exit code.
    if (ended < 0 && errno == ECHILD) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The negative number addresses the whole group, so children of the program end too. The wait
  // after it collects the child, which would otherwise remain as a zombie.
  kill(-child, SIGKILL);
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) continue;
  return false;
}

}  // namespace

std::optional<std::string> FindProgram(std::string_view name) {
  const char* searchPath = std::getenv("PATH");
  std::istringstream folders(searchPath ? searchPath : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::string path = folder + '/' + std::string(name);
    // Relative and empty entries are skipped, so the current folder is not searched by way of
    // them. The length is asked for because X_OK alone would also accept a folder.
    if (folder.starts_with('/') && FileLength(path) && access(path.c_str(), X_OK) == 0) return path;
  }
  return std::nullopt;
}

bool RunProgram(std::vector<std::string> arguments, std::chrono::milliseconds timeLimit, const StopRequest& stop,
                std::vector<std::string> environment) {
  // Asked before the start as well, so that a request already made costs no process.
  if (stop && stop()) return false;
  std::vector<std::string> variables = ChangedEnvironment(std::move(environment));
  const std::optional<pid_t> child = Start(arguments, variables);
  return child && Await(*child, timeLimit, stop);
}

}  // namespace qavlexo
