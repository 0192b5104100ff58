// The texts of the status row, colour-coded: "|00" black, "|04" red on the
// light grey of the status window. Each fills the 80 columns exactly; 179 is
// the single vertical line, 24 and 25 the arrows up and down.
#pragma once

// The viewer's own row. Columns 77 to 79 stay free for the percentage read.
inline constexpr char viewerStatusText[] =
    " |00Quit |04ESC|00"
    "\xB3"
    "|00Search |04F1|00"
    "\xB3"
    "Print |04F2|00"
    "\xB3"
    " Scroll |04[Mouse "
    "\x18"
    " "
    "\x19"
    " PgUp-PgDn Home-End]|00 "
    "\xB3"
    "% Read     ";

// Shown while a search steps through its pages; it covers the percentage.
inline constexpr char searchStatusText[] =
    " |04[ SEARCH MODE ]|00           "
    "\xB3"
    " Find Again |04Space bar|00 "
    "\xB3"
    "              End Search |04ESC ";
