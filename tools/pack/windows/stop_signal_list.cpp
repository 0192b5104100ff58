// Ctrl-C and a termination request; Windows has no hang-up signal.
#include <csignal>

#include "pack/stop_signals.h"

extern const int stopSignalList[] = {SIGINT, SIGTERM};
extern const std::size_t stopSignalCount = 2;
