#include "app/signals.h"

#include <signal.h>

#include <atomic>
#include <cstring>

namespace {

std::atomic<int> gSignal{0};
// A lock could be held by the very code the handler interrupts.
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");

void OnQuitSignal(int signal) {
  int none = 0;
  gSignal.compare_exchange_strong(none, signal);
}

}  // namespace

void InstallQuitSignals() {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  // Interrupted calls restart; the loop notices the signal after the frame. The handler stays
  // for the repeats: the first signal is the one that counts.
  action.sa_flags = SA_RESTART;
  sigset_t closing;
  sigemptyset(&closing);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    ::sigaction(signal, &action, nullptr);
    sigaddset(&closing, signal);
  }
  ::signal(SIGPIPE, SIG_IGN);
  ::sigprocmask(SIG_UNBLOCK, &closing, nullptr);
}

int QuitSignal() { return gSignal.load(); }

std::string SignalName(int signal) {
  switch (signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
  }
  return "signal " + std::to_string(signal);
}
