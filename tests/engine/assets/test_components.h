#pragma once
// Components for the prefab tests: they write what happens to them into one shared log.
#include <string>
#include <vector>

#include "engine/assets/fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"

namespace engine::testing {

inline std::vector<std::string>& EventLog() {
  static std::vector<std::string> log;
  return log;
}

/// "fields:<id>" when its fields are set, "awake:<id>" when it wakes.
class Recorder : public Component {
 public:
  std::string id;
  float speed = 1.0f;
  std::string_view typeName() const override { return "Recorder"; }
  void Deserialize(const nlohmann::json& fields) override {
    FieldReader f(fields);
    f.Read("id", id);
    f.Read("speed", speed);
    f.Finish();
    EventLog().push_back("fields:" + id);
  }
  void Awake() override { EventLog().push_back("awake:" + id); }
};

/// Takes no fields.
class Marker : public Component {
 public:
  std::string_view typeName() const override { return "Marker"; }
};

inline void RegisterTestComponents() {
  ComponentRegistry::Global().Register<Recorder>("Recorder");
  ComponentRegistry::Global().Register<Marker>("Marker");
}

}  // namespace engine::testing
