#include "engine/tasks/error_sink.h"

#include <cstdio>

namespace engine {
namespace {

TaskErrorSink& Sink() {
  static TaskErrorSink sink;
  return sink;
}

}  // namespace

void SetTaskErrorSink(TaskErrorSink sink) { Sink() = std::move(sink); }

void ReportTaskError(const std::string& message) {
  try {
    if (Sink()) {
      Sink()(message);
      return;
    }
  } catch (...) {
    // Fall through to stderr so the error is not lost with the sink.
  }
  std::fprintf(stderr, "%s\n", message.c_str());
}

}  // namespace engine
