// The document built into the reader: its area, which doxview-pack may
// rewrite in the finished file, and the reading of its header at start-up.
#pragma once

#include "common/document.h"
#include "common/embedded_area.h"

// Built from the publisher's text; the area holds the image, or its zlib
// stream when it is larger than 65,536 bytes (common/embedded_area.h).
extern const DocumentArea documentArea;
// The image itself, inflated when the area holds it as a stream: the first
// call inflates it into memory that stays for the run.
EmbeddedBytes documentImage();

void readDocumentHeader();  // the built-in image
