#pragma once
// Binds a component's fields to nodes of its own subtree: by relative path, else by name, else by
// the field's own name. Each class declares its bindings in a table, in field order:
//
//   static const NodeBindings<CoinView>& Bindings() {
//     static const NodeBindings<CoinView> table{
//         NodeField<CoinView>("coinText", &CoinView::coinText, NodePath("coin/coinText")),
//         NodeField<CoinView>("icon", &CoinView::icon),   // found by the name "icon"
//     };
//     return table;
//   }
//   ... NodePath::LinkNode(*this);
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/game_object.h"

struct NodePath {
  std::optional<std::string> path;
  std::optional<std::string> name;

  NodePath() = default;
  explicit NodePath(std::optional<std::string> path, std::optional<std::string> name = std::nullopt)
      : path(std::move(path)), name(std::move(name)) {}

  /// Binds the fields of `component` below its own object.
  template <class T>
  static void LinkNode(T& component) {
    LinkNode(component, component.gameObject());
  }
  /// Binds the fields of `obj` below `trans`. A missing target throws; later fields stay unbound.
  template <class T>
  static void LinkNode(T& obj, engine::GameObject& trans);

  /// Depth-first, pre-order search by name, `parent` itself first.
  static engine::GameObject* FindChild(engine::GameObject& parent, std::string_view name) {
    return parent.FindDeep(name);
  }
};

template <class T>
struct NodeBinding {
  std::string field;
  NodePath mark;
  std::function<void(T&, engine::GameObject&)> bind;
};

template <class T>
using NodeBindings = std::vector<NodeBinding<T>>;

/// A binding of a scene-object field (GameObject*), a Transform* field or a component field.
template <class T, class Owner, class M>
NodeBinding<T> NodeField(std::string field, M* Owner::*member, NodePath mark = {}) {
  static_assert(std::is_base_of_v<Owner, T>);
  return {std::move(field), std::move(mark), [member](T& obj, engine::GameObject& target) {
            if constexpr (std::is_same_v<M, engine::GameObject>) {
              obj.*member = &target;
            } else if constexpr (std::is_same_v<M, engine::Transform>) {
              obj.*member = &target.transform();
            } else {
              static_assert(std::is_base_of_v<engine::Component, M>,
                            "bind objects, transforms or components");
              obj.*member = target.GetComponent<M>();
            }
          }};
}

class NodePathError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
void NodePath::LinkNode(T& obj, engine::GameObject& trans) {
  for (const NodeBinding<T>& b : T::Bindings()) {
    engine::GameObject* target = nullptr;
    std::string sought;
    if (b.mark.path) {
      sought = *b.mark.path;
      target = trans.FindPath(sought);
    } else {
      sought = b.mark.name ? *b.mark.name : b.field;
      target = FindChild(trans, sought);
    }
    if (!target)
      throw NodePathError("NodePath: no node \"" + sought + "\" for field " + b.field + " below " +
                          trans.HierarchyPath());
    b.bind(obj, *target);
  }
}
