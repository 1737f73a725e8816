#pragma once
// Where failures nobody awaited end up: a task dropped un-awaited that failed, a routine that threw,
// a posted callback that threw. The app routes this to the game log; the default is stderr.
#include <functional>
#include <string>

namespace engine {

using TaskErrorSink = std::function<void(const std::string&)>;

/// Replaces the sink; an empty function restores the default (stderr).
void SetTaskErrorSink(TaskErrorSink sink);
/// Writes one line to the sink. Never throws: a failing sink cannot take the frame down.
void ReportTaskError(const std::string& message);

}  // namespace engine
