// The start screen's labels: the chooser paints its selection bar over
// columns 28 to 49 of rows 18 and 19 and takes the two choices to stand
// there, so a start picture with anything else there shows a wrong choice.
#pragma once

#include <vector>

#include "picture/picture.h"
#include "toolbox/diagnostics.h"

// A warning for each of the two rows whose bar columns do not read their
// label, blanks around it aside.
std::vector<Diagnostic> chooserLabelWarnings(const Picture& picture);
