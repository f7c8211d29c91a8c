#include "platform/programs.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <thread>

#include "support/commands.h"
#include "support/folders.h"

namespace qavlexo {
namespace {

using namespace std::chrono_literals;

TEST(Programs, ReportHowTheyEnded) {
  EXPECT_TRUE(RunProgram({*FindProgram("sh"), "-c", "test \"$0\" = 'a b;$x'", "a b;$x"}, 60s));
  EXPECT_FALSE(RunProgram({*FindProgram("false")}, 60s));
  EXPECT_FALSE(RunProgram({"/no/such/program"}, 60s));
  EXPECT_FALSE(RunProgram({*FindProgram("sleep"), "600"}, 50ms));
  EXPECT_FALSE(RunProgram({*FindProgram("sleep"), "600"}, 600s, [] { return true; }));
}

// The stop request comes while the program waits for a child of its own: both end, and at once.
TEST(Programs, EndWithTheirChildrenWhenAskedToStop) {
  const test::TempFolder folder;
  const std::string pid = folder / "pid";
  const auto start = std::chrono::steady_clock::now();
  // Asked to stop once the child has started, however long a loaded machine takes to start it.
  const auto childHasStarted = [&] {
    std::ifstream file(pid);
    std::string line;
    return std::getline(file, line) && !file.eof();
  };
  EXPECT_FALSE(RunProgram({*FindProgram("sh"), "-c", "sleep 600 & echo $! > " + test::Quote(pid) + "; wait"}, 600s,
                          childHasStarted));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
  // An ended child of the program waits, as a zombie, for whoever adopted it. A killed process takes a moment to end.
  const std::string stat = "/proc/" + std::to_string(std::stoi(test::ReadFile(pid))) + "/stat";
  const auto hasEnded = [&](std::string& facts) {
    std::ifstream state(stat);
    facts.clear();
    std::getline(state, facts);
    return facts.empty() || facts.substr(facts.rfind(')') + 2, 1) == "Z";
  };
  std::string facts;
  const auto killed = std::chrono::steady_clock::now();
  while (!hasEnded(facts) && std::chrono::steady_clock::now() - killed < 10s) std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(hasEnded(facts)) << facts;
}

TEST(Programs, AreAwaitedInAHostThatIgnoresItsChildren) {
  const test::TempFolder folder;
  const auto usual = std::signal(SIGCHLD, SIG_IGN);
  EXPECT_TRUE(RunProgram({*FindProgram("sh"), "-c", "sleep 0.1; echo done > " + test::Quote(folder / "a")}, 60s));
  std::signal(SIGCHLD, usual);
  EXPECT_EQ(test::ReadFile(folder / "a"), "done\n");
}

}  // namespace
}  // namespace qavlexo
