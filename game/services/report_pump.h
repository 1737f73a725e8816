#pragma once
// Hands the event log's finished requests back every frame, on the main thread.
#include "engine/scene/component.h"

class ReportPump : public engine::Component {
 public:
  void Update() override;
  std::string_view typeName() const override { return "ReportPump"; }
};
