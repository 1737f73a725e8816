#pragma once
// Components made by their registered type name, so prefabs can carry any of them, the game's
// own included.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/hooks.h"

namespace engine {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  struct Entry {
    std::string name;
    Factory make;
    unsigned hooks = 0;
  };

  static ComponentRegistry& Global();

  template <class T>
  void Register(std::string name) {
    Add(Entry{std::move(name), [] { return std::unique_ptr<Component>(new T()); }, FrameHooksOf<T>()});
  }
  void Add(Entry entry);
  const Entry* Lookup(std::string_view name) const;
  /// Adds a new component of the named type to `object`; null when the name is unknown.
  Component* Create(std::string_view name, GameObject& object) const;
  std::vector<std::string> Names() const;

 private:
  std::vector<Entry> entries_;
};

}  // namespace engine
