#pragma once
// The closing signals (SIGINT, SIGTERM, SIGHUP) end a run the way closing the window does: the
// frame loop stops after its frame and the quit notification saves the record. A second signal
// of the same kind ends the process at once.
#include <string>

/// Installs the handlers; call before the window opens, so SDL leaves them in place.
void InstallQuitSignals();
/// The closing signal received, or 0.
int QuitSignal();
/// "SIGTERM" and the like.
std::string SignalName(int signal);
