#pragma once
// The base of everything attached to a scene object. Each hook says when the engine calls it.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/message.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider;
struct Collision;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Scene& scene() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, on an object active in the hierarchy, and not being destroyed.
  bool isActiveAndEnabled() const;

  /// Name of the registered type, for prefabs and messages in logs.
  virtual std::string_view typeName() const { return "Component"; }

  // --- Hooks -------------------------------------------------------------------------------
  /// Right after the component is added or its object instantiated (once the object is active).
  virtual void Awake() {}
  /// When the component becomes enabled and active in the hierarchy.
  virtual void OnEnable() {}
  /// When it stops being enabled and active (also just before destruction).
  virtual void OnDisable() {}
  /// Before its first update, on the first frame it is active and enabled.
  virtual void Start() {}
  /// Every frame.
  virtual void Update() {}
  /// Every frame, after tasks and tweens have run.
  virtual void LateUpdate() {}
  /// Every fixed physics step, before the world steps.
  virtual void FixedUpdate() {}
  /// When the object or this component is destroyed.
  virtual void OnDestroy() {}

  /// A collision contact between this object's body or collider and another begins.
  virtual void OnCollisionEnter(const Collision&) {}
  /// Every physics step while the contact lasts.
  virtual void OnCollisionStay(const Collision&) {}
  /// The contact ends.
  virtual void OnCollisionExit(const Collision&) {}
  /// Another collider enters a trigger of this object (or this object enters a trigger).
  virtual void OnTriggerEnter(Collider&) {}
  /// It leaves again.
  virtual void OnTriggerExit(Collider&) {}

  /// The app goes to the background (true) or comes back (false).
  virtual void OnApplicationPause(bool) {}
  /// The app gains (true) or loses (false) focus.
  virtual void OnApplicationFocus(bool) {}
  /// The app is about to quit.
  virtual void OnApplicationQuit() {}

  /// Prefab fields of this component; unknown fields are an error named by the caller.
  virtual void Deserialize(const nlohmann::json& fields);

  // --- Messages ----------------------------------------------------------------------------
  /// Answers the message `name` sent along the hierarchy.
  void HandleMessage(std::string name, MessageHandler handler);
  /// True when this component answers `name`; calls the handler.
  bool ReceiveMessage(std::string_view name, const MessageArgs& args);

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroying_ = false;
  unsigned hooks_ = 0;   // which of the per-frame hooks the concrete type overrides
  uint64_t serial_ = 0;  // creation order in its scene
  std::vector<std::pair<std::string, MessageHandler>> messages_;
};

}  // namespace engine
