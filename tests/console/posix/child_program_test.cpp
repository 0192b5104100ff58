#include "console/posix/child_program.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// A child whose first words are its report goes on to the end, however much
// it writes after them: the head is kept, the rest read and dropped, and its
// exit status counts.
TEST(ChildProgram, OutputPastTheHeadIsDroppedWhereTheHeadIsTheReport) {
  constexpr OutputKept head = {4096, OutputPastLimit::dropped};
  const struct {
    const char* what;
    std::size_t bytes;
  } cases[] = {
      {"less than the head", 100},
      {"exactly the head", 4096},
      {"one byte more", 4097},
      {"more than a report may hold", 3 * childOutputLimit},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string script =
        "printf 'request id is q-1\\n'; head -c " + std::to_string(c.bytes) + " /dev/zero; exit 3";
    const ProgramRun run =
        runChildProgram({"sh", "-c", script}, currentEnvironment(), -1, 20s, head);
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.output.size(), std::min<std::size_t>(c.bytes + 18, 4096));
    EXPECT_TRUE(run.output.starts_with("request id is q-1\n"));
  }
}

}  // namespace
