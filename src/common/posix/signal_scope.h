// A signal's handling changed for the length of a scope, then put back as
// it was.
#pragma once

#include <signal.h>

class SignalScope {
 public:
  SignalScope(int signal, void (*handler)(int)) : signal_(signal) {
    struct sigaction changed {};
    changed.sa_handler = handler;
    sigemptyset(&changed.sa_mask);
    sigaction(signal_, &changed, &previous_);
  }
  ~SignalScope() { sigaction(signal_, &previous_, nullptr); }
  SignalScope(const SignalScope&) = delete;
  SignalScope& operator=(const SignalScope&) = delete;

 private:
  int signal_;
  struct sigaction previous_ {};
};
