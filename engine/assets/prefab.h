#pragma once
// A prefab: an immutable tree of object descriptions parsed from one JSON file. Instances are
// made from it with Instantiate (instantiate.h); the prefab itself is shared and never changes.
//
// File format (docs/assets.md has the whole of it):
//   { "name": "Coin", "tag": "Untagged", "layer": "Default", "active": true,
//     "transform": { "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1] },
//     "components": [ { "type": "Spinner", "speed": 90 } ],
//     "children": [ { "name": "Model" } ] }
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetStore;
class ComponentRegistry;

struct PrefabComponent {
  /// Registered type name.
  std::string type;
  /// Everything of the entry but "type", handed to the component's Deserialize.
  nlohmann::json fields;
  /// JSON pointer of the entry in its file, for errors ("/children/2/components/0").
  std::string pointer;
};

struct PrefabNode {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  glm::vec3 position{0.0f};
  /// Euler angles in degrees, applied z, then x, then y.
  glm::vec3 eulerAngles{0.0f};
  glm::vec3 scale{1.0f};
  std::vector<PrefabComponent> components;
  std::vector<PrefabNode> children;
  std::string pointer;
};

class Prefab {
 public:
  struct Options {
    /// Where component type names are looked up; null: ComponentRegistry::Global().
    const ComponentRegistry* registry = nullptr;
    /// Builds the tree once in a private scene at load, so bad component fields fail the load
    /// with a line and column rather than a later Instantiate.
    bool checkFields = true;
    /// Offered as a scene service to Deserialize during that check (components may load assets).
    AssetStore* store = nullptr;
  };

  /// Parses a prefab file. `source` names it in errors (the asset key). Throws AssetError
  /// "<source>:<line>:<column>: <pointer>: <cause>".
  static std::shared_ptr<const Prefab> Parse(std::string_view text, std::string source,
                                             const Options& options);
  static std::shared_ptr<const Prefab> Parse(std::string_view text, std::string source) {
    return Parse(text, std::move(source), Options{});
  }

  const PrefabNode& root() const { return root_; }
  const std::string& name() const { return root_.name; }
  const std::string& source() const { return source_; }
  const ComponentRegistry& registry() const { return *registry_; }
  size_t nodeCount() const { return nodeCount_; }
  /// Most scene objects one prefab may make (shipped ones make at most a few hundred).
  static constexpr size_t kMaxNodes = 20'000;

 private:
  Prefab() = default;

  PrefabNode root_;
  std::string source_;
  const ComponentRegistry* registry_ = nullptr;
  size_t nodeCount_ = 0;
};

}  // namespace engine
