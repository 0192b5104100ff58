// The document built into the reader: its area, which doxview-pack may
// rewrite in the finished file, and the reading of its header at start-up.
#pragma once

#include "common/document.h"
#include "common/embedded_area.h"

// Built from the publisher's text; the image lies at the start of the
// area's content.
extern const DocumentArea documentArea;
EmbeddedBytes documentImage();

void readDocumentHeader();  // the built-in image
