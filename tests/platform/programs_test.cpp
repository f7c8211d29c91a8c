#include "platform/programs.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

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
  // An ended child of the program waits, as a zombie, for whoever adopted it.
  std::ifstream state("/proc/" + std::to_string(std::stoi(test::ReadFile(pid))) + "/stat");
  std::string facts;
  std::getline(state, facts);
  EXPECT_TRUE(facts.empty() || facts.substr(facts.rfind(')') + 2, 1) == "Z") << facts;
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
