// The terminal's model, which does no I/O, reaching into the device and the
// system.
#include <unistd.h>

#include <string>

#include "console/terminal/input_reader.h"
#include "console/terminal/model/frame_writer.h"
