#include "pack/stop_signals.h"

#include <csignal>

namespace {

constexpr int stopSignals[] = {
    SIGINT, SIGTERM,
#ifdef SIGHUP  // no such signal on Windows
    SIGHUP,
#endif
};

volatile std::sig_atomic_t arrivedSignal = 0;

extern "C" void noteSignal(int signal) { arrivedSignal = signal; }

}  // namespace

StopSignals::StopSignals() {
  arrivedSignal = 0;
  for (const int signal : stopSignals) std::signal(signal, noteSignal);
}

StopSignals::~StopSignals() {
  for (const int signal : stopSignals) std::signal(signal, SIG_DFL);
  if (arrivedSignal != 0) std::raise(arrivedSignal);
}

bool StopSignals::arrived() const { return arrivedSignal != 0; }
