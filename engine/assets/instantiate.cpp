/*
 * Turns a parsed prefab into scene objects in two passes: Fill creates the objects and components
 * depth first and lists each component with its description, then each listed component reads its
 * fields. The root is held inactive during both passes; Instantiate applies any pose override and
 * activates it last. A failure while building destroys the partial tree and travels up as a
 * PrefabBuildError with a path, which Instantiate rewrites as an AssetError naming the prefab's
 * source.
 */
#include "engine/assets/instantiate.h"

#include <fmt/format.h>

#include "engine/assets/asset_error.h"
#include "engine/assets/fields.h"
#include "engine/scene/component_registry.h"

namespace engine {
namespace {

using detail::PrefabBuildError;

// The description points into the prefab's own tree, so the prefab must stay alive while the list
// is used.
struct Made {
  Component* component;
  const PrefabComponent* description;
};

// Turns "/children/2" into {"children", "2"}. The empty pointer of the root gives an empty path,
// since start is already past its end.
JsonPath SplitPointer(const std::string& pointer) {
  JsonPath path;  // node and component pointers hold no escaped characters
  size_t start = 1;
  while (start <= pointer.size()) {
    size_t slash = pointer.find('/', start);
    if (slash == std::string::npos) slash = pointer.size();
    path.push_back(pointer.substr(start, slash - start));
    start = slash + 1;
  }
  return path;
}

void Fill(Scene& scene, GameObject& object, const PrefabNode& node, const ComponentRegistry& registry,
          std::vector<Made>& made) {
  object.SetTag(node.tag);
  object.SetLayer(node.layer);
  Transform& t = object.transform();
  t.SetLocalPosition(node.position);
  t.SetLocalEulerAngles(node.eulerAngles);
  t.SetLocalScale(node.scale);
  for (auto& desc : node.components) {
    Component* c = registry.Create(desc.type, object);
    if (!c)
      throw PrefabBuildError{SplitPointer(desc.pointer),
                             fmt::format("unknown component type \"{}\"", desc.type)};
    made.push_back({c, &desc});
  }
  for (auto& childNode : node.children) {
    GameObject& child = scene.CreateObject(childNode.name, &object);
    child.SetActive(childNode.active);  // no hooks yet: the root is inactive
    Fill(scene, child, childNode, registry, made);
  }
}

// FieldError and the JSON exceptions derive from std::exception, so the general handler must stay
// last, or the field's path and the trimmed cause would be lost.
void Deserialize(const Made& m) {
  const PrefabComponent& desc = *m.description;
  try {
    m.component->Deserialize(desc.fields);
  } catch (const FieldError& e) {
    JsonPath path = SplitPointer(desc.pointer);
    // The error's path is relative to the component: "/components/0" and {"speed"} become
    // {"components", "0", "speed"}.
    path.insert(path.end(), e.path().begin(), e.path().end());
    throw PrefabBuildError{std::move(path), e.what()};
  } catch (const nlohmann::json::exception& e) {
    throw PrefabBuildError{SplitPointer(desc.pointer), JsonExceptionCause(e)};
  } catch (const std::exception& e) {
    throw PrefabBuildError{SplitPointer(desc.pointer), e.what()};
  }
}

}  // namespace

namespace detail {

GameObject& BuildPrefab(Scene& scene, const Prefab& prefab, GameObject* parent) {
  const PrefabNode& node = prefab.root();
  GameObject& root = scene.CreateObject(node.name + "(Clone)", parent);
  root.SetActive(false);
  try {
    std::vector<Made> made;
    Fill(scene, root, node, prefab.registry(), made);
    // Every component exists before any reads its fields, so a Deserialize may look at siblings.
    for (auto& m : made) Deserialize(m);
  } catch (...) {
    // Also reached when Fill stops halfway, so a half-built tree does not stay in the caller's
    // scene.
    scene.DestroyImmediate(root);
    throw;
  }
  return root;
}

}  // namespace detail

GameObject& Instantiate(Scene& scene, const Prefab& prefab, GameObject* parent,
                        std::optional<glm::vec3> position, std::optional<glm::quat> rotation) {
  GameObject* root = nullptr;
  try {
    root = &detail::BuildPrefab(scene, prefab, parent);
  } catch (const PrefabBuildError& e) {
    throw AssetError(fmt::format("{}: {}: {}", prefab.source(), JsonPointerText(e.path), e.cause));
  }
  // Set while the root is still inactive, so hooks that run on activation see the final pose.
  if (position) root->transform().SetPosition(*position);
  if (rotation) root->transform().SetRotation(*rotation);
  root->SetActive(prefab.root().active);
  return *root;
}

}  // namespace engine
