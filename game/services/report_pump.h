#pragma once
// Hands the event log's finished requests back every frame, on the main thread.
#include "engine/scene/component.h"

class ReportPump : public engine::Component {
 public:
  void Update() override;
  /// The requests still in flight get a last second to finish.
  void OnApplicationQuit() override;
  std::string_view typeName() const override { return "ReportPump"; }
};
