/*
 * Parses prefab text into a tree of PrefabNode and checks it before anyone can use it. TreeParser
 * walks the JSON recursively with one shared path, reading each object through a FieldReader so
 * that unread fields are refused. Field errors start out relative to their node and are given the
 * node's path on the way out; Parse then adds line and column from the text. Unless the options
 * turn it off, Parse finally builds the tree in a scratch scene so that components test their own
 * fields.
 */
#include "engine/assets/prefab.h"

#include <fmt/format.h>

#include "engine/assets/asset_error.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/fields.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/json_text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/layers.h"

namespace engine {
namespace {

using json = nlohmann::json;

// The path here starts at the document root, unlike that of a FieldError. Being a separate type,
// it passes through the FieldError handlers of the outer nodes without gaining their prefixes.
struct ParseError {
  JsonPath path;
  std::string cause;
};

class TreeParser {
 public:
  explicit TreeParser(const ComponentRegistry& registry) : registry_(registry) {}

  // Counts nodes across the whole tree, not per level, and ends up as the prefab's nodeCount.
  size_t nodes = 0;

  // On entry, path must name this node; Components and Children lengthen it for a while and
  // restore it before they return.
  void Node(const json& j, JsonPath& path, PrefabNode& out) {
    if (++nodes > Prefab::kMaxNodes)
      throw ParseError{path, fmt::format("more than {} objects in one prefab", Prefab::kMaxNodes)};
    out.pointer = JsonPointerText(path);
    try {
      FieldReader f(j);
      out.name = f.Require<std::string>("name");
      f.Read("tag", out.tag);
      // Catches a tag written as ""; an absent one keeps its default.
      if (out.tag.empty()) throw FieldError({"tag"}, "empty tag");
      std::string layer;
      if (f.Read("layer", layer)) out.layer = Layer(layer);
      f.Read("active", out.active);
      if (const json* t = f.Raw("transform")) Transform(*t, out);
      if (const json* c = f.Raw("components")) Components(*c, path, out);
      if (const json* c = f.Raw("children")) Children(*c, path, out);
      // Must follow the reads above, since a field not yet asked for would count as unknown.
      f.Finish();
    } catch (const FieldError& e) {
      JsonPath at = path;
      // For the node /children/2, an error at {"transform", "position"} becomes
      // /children/2/transform/position.
      at.insert(at.end(), e.path().begin(), e.path().end());
      throw ParseError{std::move(at), e.what()};
    }
  }

 private:
  static int Layer(const std::string& name) {
    if (name.empty()) throw FieldError({"layer"}, "empty layer name");
    int layer = layers::NameToLayer(name);
    // A negative result means the name has no layer and none is left to give it.
    if (layer < 0)
      throw FieldError({"layer"}, fmt::format("no free layer for \"{}\": all 32 are taken", name));
    return layer;
  }

  static void Transform(const json& j, PrefabNode& out) {
    try {
      FieldReader t(j);
      t.Read("position", out.position);
      t.Read("rotation", out.eulerAngles);
      t.Read("scale", out.scale);
      t.Finish();
    } catch (const FieldError& e) {
      // The inner reader knows only the transform's own fields, so their parent is added here.
      throw e.Under("transform");
    }
  }

  void Components(const json& list, JsonPath& path, PrefabNode& out) {
    if (!list.is_array())
      throw FieldError({"components"}, std::string("expected an array, got ") + list.type_name());
    out.components.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      const json& entry = list[i];
      // Relative to the node, because the handler in Node puts the node's path in front.
      JsonPath at{"components", std::to_string(i)};
      if (!entry.is_object())
        throw FieldError(at, std::string("expected an object, got ") + entry.type_name());
      auto type = entry.find("type");
      at.push_back("type");
      if (type == entry.end()) throw FieldError(at, "missing field");
      if (!type->is_string())
        throw FieldError(at, std::string("expected a string, got ") + type->type_name());
      PrefabComponent c;
      c.type = type->get<std::string>();
      if (!registry_.Lookup(c.type))
        throw FieldError(at, fmt::format("unknown component type \"{}\"", c.type));
      c.fields = entry;
      // The component's Deserialize may refuse fields it does not read, and "type" would be one of
      // them.
      c.fields.erase("type");
      path.push_back("components");
      path.push_back(std::to_string(i));
      c.pointer = JsonPointerText(path);
      // Restored before the next entry is checked; otherwise an error there would carry the
      // components tokens twice.
      path.resize(path.size() - 2);
      out.components.push_back(std::move(c));
    }
  }

  void Children(const json& list, JsonPath& path, PrefabNode& out) {
    if (!list.is_array())
      throw FieldError({"children"}, std::string("expected an array, got ") + list.type_name());
    // Sized up front so that each child is filled in place and the references passed down the
    // recursion stay valid.
    out.children.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      path.push_back("children");
      path.push_back(std::to_string(i));
      Node(list[i], path, out.children[i]);  // its errors already carry the full path
      path.resize(path.size() - 2);
    }
  }

  const ComponentRegistry& registry_;
};

}  // namespace

std::shared_ptr<const Prefab> Prefab::Parse(std::string_view text, std::string source,
                                            const Options& options) {
  // Needs source before it is moved into the prefab below.
  json doc = ParseJson(text, source);
  std::shared_ptr<Prefab> prefab(new Prefab());
  prefab->source_ = std::move(source);
  // Only the address is kept, so a registry passed in must outlive the prefab.
  prefab->registry_ = options.registry ? options.registry : &ComponentRegistry::Global();
  TreeParser parser(*prefab->registry_);
  JsonPath path;
  try {
    parser.Node(doc, path, prefab->root_);
  } catch (const ParseError& e) {
    throw AssetError(DescribeJsonError(prefab->source_, text, e.path, e.cause));
  }
  prefab->nodeCount_ = parser.nodes;
  doc = json();  // the tree holds what it needs; free the document before the check builds

  if (options.checkFields) {
    Scene scratch;  // never active, never framed: its components are made and filled, never woken
    scratch.SetService<AssetStore>(options.store);
    try {
      // BuildPrefab leaves the root inactive, which Instantiate would not. The text is still at
      // hand here, so a bad component field can be reported with its line and column; the objects
      // go away with the scratch scene.
      detail::BuildPrefab(scratch, *prefab, nullptr);
    } catch (const detail::PrefabBuildError& e) {
      throw AssetError(DescribeJsonError(prefab->source_, text, e.path, e.cause));
    }
  }
  return prefab;
}

}  // namespace engine
