#pragma once
// The closing signals (SIGINT, SIGTERM, SIGHUP) end a run the way closing the window does: the
// frame loop stops after its frame and the quit notification saves the record. A repeat of a
// closing signal changes nothing, so an impatient second Ctrl+C cannot cut the quit save short.
// SIGPIPE is ignored: a write to a closed pipe (a headless run piped into `head`) fails with
// EPIPE and the run goes on to its quit save.
#include <string>

/// Installs the handlers; call first thing in main, before the window opens, so that an early
/// signal is not left to its default action and SDL leaves the handlers in place. Unblocks the
/// closing signals a launcher may have left blocked.
void InstallQuitSignals();
/// The closing signal received, or 0.
int QuitSignal();
/// "SIGTERM" and the like.
std::string SignalName(int signal);
