// The print spooler's state of the default destination, read as the status
// byte of a printer port.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The spooler's report on itself and its destinations; its text is read
// in the C locale.
extern const std::vector<std::string> spoolerStatusQuery;

// The status byte for the report of `spoolerStatusQuery`. The default
// destination is the one the spooler's own programs print to, after the
// user's LPDEST or PRINTER. No scheduler answering, no default destination
// or one the spooler does not know: time-out. A destination that does not
// accept jobs: I/O error. Out of media: out of paper. Otherwise ready:
// selected unless paused, not busy unless printing.
std::uint8_t spoolerStatusByte(std::string_view report);
