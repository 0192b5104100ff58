// Ctrl-C, a kill, and the terminal gone.
#include <csignal>

#include "pack/stop_signals.h"

extern const int stopSignalList[] = {SIGINT, SIGTERM, SIGHUP};
extern const std::size_t stopSignalCount = 3;
