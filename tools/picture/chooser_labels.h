// The start screen's labels: the chooser paints its selection bar over
// columns 28 to 49 of rows 18 and 19 and takes the two choices to stand
// there, so a start picture with anything else there shows no choice or a
// wrong one.
#pragma once

#include <vector>

#include "picture/picture.h"
#include "toolbox/diagnostics.h"

// A warning for each of the two rows whose bar columns do not read their
// label, blanks around it aside. Unless `keep`, the label is written into
// those columns, centred as the chooser's own picture has it, in the
// chooser's colours: the first as the bar first shows it (white on blue),
// the second as the chooser leaves it until the bar moves (light red on
// black).
std::vector<Diagnostic> mendChooserLabels(Picture& picture, bool keep);
