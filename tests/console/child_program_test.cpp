#include "console/posix/child_program.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using namespace std::chrono_literals;

// A child that floods its output is stopped at the limit and its words are
// not taken for a report, even when it ends well; up to the limit every byte
// is kept.
TEST(ChildProgram, OutputPastTheLimitIsNoReport) {
  const struct {
    const char* what;
    std::size_t bytes;
    bool kept;
  } cases[] = {
      {"exactly the limit", childOutputLimit, true},
      {"one byte more", childOutputLimit + 1, false},
      {"many times more", 64 * childOutputLimit, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string script = "head -c " + std::to_string(c.bytes) + " /dev/zero; exit 0";
    const ProgramRun run = runChildProgram({"sh", "-c", script}, currentEnvironment(), -1, 20s);
    EXPECT_EQ(run.exited, c.kept);
    EXPECT_EQ(run.output.size(), c.kept ? c.bytes : 0u);
    if (c.kept) {
      EXPECT_EQ(run.status, 0);
    }
  }
}

}  // namespace
