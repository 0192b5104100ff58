// The window kit's two ends, which no run from outside can bring about,
// against the built-in manual's table of messages; the reader's other
// messages are held against it through the real reader (tests/terminal).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/program.h"
#include "support/manual_messages.h"
#include "support/scripted_run.h"
#include "textwin/heap.h"
#include "textwin/textwin.h"

namespace {

TEST(ManualMessages, TableHoldsTheKitsEnds) {
  const std::vector<std::string> table =
      manualMessages(std::string(DOXVIEW_SOURCE_DIR) + "/data/manual.txt");
  std::vector<std::string> written;
  {
    ScriptedConsole device;
    freshProgram(device);
    TextWindow panels[7];
    EXPECT_EQ(runScripted(device,
                          [&] {
                            for (TextWindow& panel : panels) {
                              createWindow(&panel, 2, 2, 10, 1, 0, 7, 0, 0);
                              openPanel(&panel, 1);
                            }
                          }),
              255);
    written.push_back(device.output);
  }
  {
    ScriptedConsole device;
    freshProgram(device);
    failNextAllocation();
    EXPECT_EQ(runScripted(device, [] { runProgram(); }), 255);
    written.push_back(device.output);
  }
  for (const std::string& line : written)
    EXPECT_TRUE(std::any_of(table.begin(), table.end(),
                            [&](const std::string& m) { return fillsMessage(m, line); }))
        << "the manual's table lacks: " << line;
}

}  // namespace
