// Feeds bytes to the prefab parser, then makes two instances of whatever parses (one nested in
// the other, placed in world space) and runs frames over them. Only AssetError may come out.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/asset_error.h"
#include "engine/assets/fields.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/json_text.h"
#include "engine/assets/prefab.h"
#include "engine/core/context.h"
#include "engine/math/euler.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/component_registry.h"

namespace {

using engine::FieldReader;

class Spinner : public engine::Component {
 public:
  enum class Mode { Once, Loop, PingPong };
  std::string_view typeName() const override { return "Spinner"; }
  void Deserialize(const nlohmann::json& fields) override {
    FieldReader f(fields);
    f.Read("speed", speed_);
    f.Read("axis", axis_);
    f.Read("start", start_);
    f.ReadChoice("mode", mode_, {{"Once", Mode::Once}, {"Loop", Mode::Loop}, {"PingPong", Mode::PingPong}});
    f.Finish();
  }
  void Update() override { transform().RotateLocal(axis_ * speed_ * scene().time().deltaTime); }

 private:
  float speed_ = 0;
  glm::vec3 axis_{0, 1, 0};
  glm::quat start_{1, 0, 0, 0};
  Mode mode_ = Mode::Loop;
};

class Label : public engine::Component {
 public:
  std::string_view typeName() const override { return "Label"; }
  void Deserialize(const nlohmann::json& fields) override {
    FieldReader f(fields);
    f.Read("text", text_);
    f.Read("color", color_);
    f.Read("sizes", sizes_);
    f.Read("anchors", anchors_);
    f.Finish();
  }
  void Awake() override {
    // Looks around the finished tree, as windows binding their widgets do.
    if (auto* parent = gameObject().parent()) parent->FindPath(text_);
    gameObject().FindDeep(text_);
  }

 private:
  std::string text_;
  glm::vec4 color_{1};
  std::vector<float> sizes_;
  std::vector<glm::vec2> anchors_;
};

class Counter : public engine::Component {
 public:
  std::string_view typeName() const override { return "Counter"; }
  void Deserialize(const nlohmann::json& fields) override {
    FieldReader f(fields);
    f.Read("count", count_);  // a declared count, never trusted as a size
    f.Read("steps", steps_);
    f.Read("on", on_);
    f.Finish();
  }
  void Start() override { SetEnabled(on_); }

 private:
  int count_ = 0;
  std::vector<std::vector<int>> steps_;
  bool on_ = true;
};

class Marker : public engine::Component {
 public:
  std::string_view typeName() const override { return "Marker"; }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The fuzzer is one runtime for the whole process: its context holds the registry.
  static engine::Context* context = new engine::Context();
  (void)context;
  auto& registry = engine::ComponentRegistry::Global();
  registry.Register<Spinner>("Spinner");
  registry.Register<Label>("Label");
  registry.Register<Counter>("Counter");
  registry.Register<Marker>("Marker");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // The locator also runs over texts that did not parse (the place of a refusal).
  engine::LocateJsonValue(text, {"children", "0", "components", "1", "size"});
  engine::LocateJsonValue(text, {"name"}, 2);
  try {
    auto prefab = engine::Prefab::Parse(text, "fuzz.prefab");
    engine::Scene scene;
    engine::FrameLoop loop(scene, {});
    engine::GameObject& first = engine::Instantiate(scene, *prefab);
    engine::Instantiate(scene, *prefab, &first, glm::vec3(1, 2, 3), engine::math::Euler(10, 20, 30));
    loop.Frame(1.0f / 60);
    first.SetActive(!first.activeSelf());
    loop.Frame(1.0f / 60);
    scene.Destroy(first);
    loop.Frame(1.0f / 60);
  } catch (const engine::AssetError&) {
  }
  return 0;
}
