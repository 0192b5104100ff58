/*
 * Puts together printer reports from text pieces and checks the one status byte that
 * spoolerStatusByte makes of each. A report runs from the scheduler's line over the default
 * destination to the printer paragraphs and the line on accepting requests, and a case changes or
 * leaves out one of these. The byte describes the default destination alone, so other printers
 * serve as decoys.
 */
#include "console/posix/spooler_status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/printer.h"

namespace {

// Pieces of the spooler's report, as its status programs write them.
const std::string running = "scheduler is running\n";
const std::string defaultIsOffice = "system default destination: office\n";

// The alerts go in word for word, so a case can list several, parted by spaces or commas.
std::string printerLine(const std::string& name, const std::string& state,
                        const std::string& alerts = "none") {
  return "printer " + name + " " + state + " since Tue Dec 22 01:12:26 2026\n" +
         "\tForm mounted:\n\tDescription: " + name + "\n\tAlerts: " + alerts +
         "\n\tLocation: \n\tUsers allowed:\n\t\t(all)\n";
}
std::string accepting(const std::string& name) {
  return name + " accepting requests since Tue Dec 22 01:12:26 2026\n";
}
// This line holds the words "accepting requests" too; only the "not" before them tells it from the
// other.
std::string rejecting(const std::string& name) {
  return name + " not accepting requests since Tue Dec 22 01:12:26 2026 -\n\tRejecting Jobs\n";
}

const std::string idle = "is idle.  enabled";
const std::string printing = "now printing office-7.  enabled";
const std::string paused = "disabled";

// The whole byte is compared, so a stray extra bit fails a case as surely as a missing one.
struct ReportCase {
  const char* name;
  std::string report;
  std::uint8_t status;
};

TEST(SpoolerStatus, ReadsTheDefaultDestinationAsAPortStatus) {
  // Printing takes printerNotBusy away from these two bits and a pause takes printerSelected;
  // rejected jobs or missing paper add a bit and leave both set. Without a usable default,
  // printerTimeOut stands alone.
  const std::uint8_t ready = printerSelected | printerNotBusy;
  // Names must match whole: "officejet" does not stand in for "office", yet "office/duplex" finds
  // the paragraph of "office", its instance cut off.
  const std::vector<ReportCase> cases = {
      {"idle", running + defaultIsOffice + printerLine("office", idle) + accepting("office"),
       ready},
      {"printing",
       running + defaultIsOffice + printerLine("office", printing) + accepting("office"),
       printerSelected},
      {"paused", running + defaultIsOffice + printerLine("office", paused) + accepting("office"),
       printerNotBusy},
      {"rejecting", running + defaultIsOffice + printerLine("office", idle) + rejecting("office"),
       ready | printerIoError},
      {"out of paper",
       running + defaultIsOffice + printerLine("office", idle, "media-empty-error") +
           accepting("office"),
       ready | printerOutOfPaper},
      {"out of paper among other alerts",
       running + defaultIsOffice + printerLine("office", idle, "toner-low-warning media-empty") +
           accepting("office"),
       ready | printerOutOfPaper},
      {"other alerts only",
       running + defaultIsOffice + printerLine("office", idle, "toner-low-warning, cover-open") +
           accepting("office"),
       ready},
      {"paper out on another destination",
       running + defaultIsOffice + printerLine("office", idle) +
           printerLine("basement", idle, "media-empty-error") + accepting("office"),
       ready},
      {"default with an instance",
       running + "system default destination: office/duplex\n" + printerLine("office", idle) +
           accepting("office"),
       ready},
      {"scheduler not running", "scheduler is not running\n", printerTimeOut},
      {"nothing at all", "", printerTimeOut},
      {"no default destination",
       running + "no system default destination\n" + printerLine("office", idle) +
           accepting("office"),
       printerTimeOut},
      {"LPDEST names no destination",
       running +
           "lpstat: error - LPDEST environment variable names non-existent destination \"x\".\n" +
           printerLine("office", idle) + accepting("office"),
       printerTimeOut},
      {"default not listed",
       running + defaultIsOffice + printerLine("officejet", idle) + accepting("officejet"),
       printerTimeOut},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Widened to int so that a failure shows the bytes as plain numbers.
    EXPECT_EQ(int{spoolerStatusByte(c.report)}, int{c.status});
  }
}

}  // namespace
