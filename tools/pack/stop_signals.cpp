/*
 * Each listed signal gets a handler that does no more than record its number for arrived() to
 * poll; the destructor raises the last one noted.
 */
#include "pack/stop_signals.h"

#include <csignal>
#include <span>

namespace {

volatile std::sig_atomic_t arrivedSignal = 0;

extern "C" void noteSignal(int signal) { arrivedSignal = signal; }

std::span<const int> stopSignals() { return {stopSignalList, stopSignalCount}; }

}  // namespace

StopSignals::StopSignals() {
  arrivedSignal = 0;
  for (const int signal : stopSignals()) std::signal(signal, noteSignal);
}

StopSignals::~StopSignals() {
  // The default action must be back before the raise, which would otherwise just be noted again.
  for (const int signal : stopSignals()) std::signal(signal, SIG_DFL);
  if (arrivedSignal != 0) std::raise(arrivedSignal);
}

bool StopSignals::arrived() const { return arrivedSignal != 0; }
