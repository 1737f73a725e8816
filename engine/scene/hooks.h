#pragma once
// Which per-frame hooks a component type overrides, found at compile time, so the scene only
// visits components that have work to do each frame.
#include <type_traits>

#include "engine/scene/component.h"

namespace engine {

enum FrameHook : unsigned { kHookUpdate = 1u, kHookLateUpdate = 2u, kHookFixedUpdate = 4u };

template <class T>
constexpr unsigned FrameHooksOf() {
  unsigned hooks = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) hooks |= kHookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) hooks |= kHookFixedUpdate;
  return hooks;
}

}  // namespace engine
