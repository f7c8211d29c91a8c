#include "platform/programs.h"

#include <gtest/gtest.h>

#include <csignal>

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

TEST(Programs, AreAwaitedInAHostThatIgnoresItsChildren) {
  const test::TempFolder folder;
  const auto usual = std::signal(SIGCHLD, SIG_IGN);
  EXPECT_TRUE(RunProgram({*FindProgram("sh"), "-c", "sleep 0.1; echo done > " + test::Quote(folder / "a")}, 60s));
  std::signal(SIGCHLD, usual);
  EXPECT_EQ(test::ReadFile(folder / "a"), "done\n");
}

}  // namespace
}  // namespace qavlexo
