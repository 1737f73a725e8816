/*
 * Keeps the enable hooks paired with the component's state and delivers named messages to its
 * handlers. SetEnabled records the wish first and runs a hook only when the component is awake and
 * its object active.
 */
#include "engine/scene/component.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroying_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!awoken_ || destroying_ || !gameObject_->activeInHierarchy()) return;
  if (enabled && !enabledCalled_) {
    // Changed before the hook runs, so an OnEnable that disables its own component gets a matching
    // OnDisable.
    enabledCalled_ = true;
    gameObject_->scene().Listed(*this);
    OnEnable();
  } else if (!enabled && enabledCalled_) {
    enabledCalled_ = false;
    gameObject_->scene().Unlisted(*this);
    OnDisable();
  }
}

void Component::Deserialize(const nlohmann::json& fields) {
  // Null and {} are accepted, so a prefab may list a component without fields.
  if (fields.is_object() && !fields.empty())
    throw std::runtime_error("component " + std::string(typeName()) + " takes no fields");
}

void Component::HandleMessage(std::string name, MessageHandler handler) {
  messages_.emplace_back(std::move(name), std::move(handler));
}

bool Component::ReceiveMessage(std::string_view name, const MessageArgs& args) {
  bool answered = false;
  // Indexed, with the size read afresh, because a handler may grow the list; one added under the
  // same name also runs in this pass.
  for (size_t i = 0; i < messages_.size(); ++i) {
    if (messages_[i].first != name) continue;
    auto handler = messages_[i].second;  // the handler may register more handlers
    handler(args);
    answered = true;
  }
  return answered;
}

}  // namespace engine
