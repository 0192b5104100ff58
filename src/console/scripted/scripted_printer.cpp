/*
 * Gathers written bytes into one pending job, which endJob either records or counts as refused.
 */
#include "console/scripted/scripted_printer.h"

std::uint8_t ScriptedPrinter::readStatus() {
  ++statusReads;
  return status;
}

std::uint8_t ScriptedPrinter::initialise() {
  ++initialisations;
  return statusAfterInit;
}

void ScriptedPrinter::write(std::string_view bytes) {
  inJob_ = true;
  pending += bytes;
}

bool ScriptedPrinter::endJob() {
  // With nothing written, this succeeds even while takesJobs is false.
  if (!inJob_) return true;
  inJob_ = false;
  if (takesJobs)
    jobs.push_back(pending);
  else
    ++refusedJobs;
  pending.clear();
  return takesJobs;
}
