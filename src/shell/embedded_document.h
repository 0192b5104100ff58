// The document built into the reader: its area, which doxview-pack may
// rewrite in the finished file, and the reading of its header at start-up.
#pragma once

#include "common/document.h"
#include "common/embedded_area.h"

// Built from the publisher's text; the area holds the image, or its zlib
// stream when it is larger than 65,536 bytes (common/embedded_area.h).
extern const DocumentArea documentArea;

// The image itself, inflated first where the area holds it as a stream
// (makeDocumentReady).
EmbeddedBytes documentImage();

// Reads the header; an image held as a stream is inflated as far as its
// header only, which is all the state needs.
void readDocumentHeader();
// Inflates an image held as a stream into memory that stays for the run,
// once, before any of its lines is read. The screen drawn so far goes out
// first, so the start screen stands while it is done. Nothing to do for an
// image held as it is.
void makeDocumentReady();
