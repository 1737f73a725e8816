#pragma once
// Making scene objects from a prefab, the way engines do: the root is named "<name>(Clone)", the
// whole tree is built inactive with every field set, then activated as authored, so each
// component's Awake sees the complete tree.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/json_text.h"
#include "engine/assets/prefab.h"
#include "engine/scene/scene.h"

namespace engine {

/// A new instance of `prefab` under `parent` (null: a root of the scene). The root keeps its
/// authored local pose unless `position` or `rotation` are given, which are in world space.
/// Children authored inactive stay inactive; their components wake when they are activated.
/// Throws AssetError "<source>: <pointer>: <cause>" when a component refuses its fields; then
/// nothing is left in the scene.
GameObject& Instantiate(Scene& scene, const Prefab& prefab, GameObject* parent = nullptr,
                        std::optional<glm::vec3> position = std::nullopt,
                        std::optional<glm::quat> rotation = std::nullopt);

namespace detail {

struct PrefabBuildError {
  JsonPath path;
  std::string cause;
};

/// The tree with every component made and deserialised, its root inactive. Throws
/// PrefabBuildError, leaving nothing behind.
GameObject& BuildPrefab(Scene& scene, const Prefab& prefab, GameObject* parent);

}  // namespace detail
}  // namespace engine
