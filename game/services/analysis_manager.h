#pragma once
// The facade the game calls to report play events.
#include <string>

#include "game/core/singleton.h"

class AnalysisManager : public Singleton<AnalysisManager> {
 public:
  /// Sets the reporter's identity fields from the settings; says once when reporting is off.
  void Init();
  void SendEvent(const std::string& name, const std::string& param);

 private:
  friend class Singleton<AnalysisManager>;
  AnalysisManager() = default;
};
