#pragma once
#include <string>

/// One event to report: its name and its parameter (may be empty).
struct LogEvent {
  std::string eventName;
  std::string params1;
  LogEvent(std::string eventName, std::string params1)
      : eventName(std::move(eventName)), params1(std::move(params1)) {}
};
