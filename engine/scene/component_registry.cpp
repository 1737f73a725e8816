/*
 * Keeps component factories in a list searched by name, one registry per context. Create finds the
 * entry, runs its factory and attaches the result with the hook mask stored at registration, since
 * the concrete type is no longer known there.
 */
#include "engine/scene/component_registry.h"

#include <algorithm>

#include "engine/core/context.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Global() { return Context::Current().Own<ComponentRegistry>(); }

void ComponentRegistry::Add(Entry entry) {
  // A known name is replaced in place and keeps its position in Names().
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](auto& e) { return e.name == entry.name; });
  if (it != entries_.end())
    *it = std::move(entry);
  else
    entries_.push_back(std::move(entry));
}

const ComponentRegistry::Entry* ComponentRegistry::Lookup(std::string_view name) const {
  // The result points into entries_, so a later Add may invalidate it.
  for (auto& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

Component* ComponentRegistry::Create(std::string_view name, GameObject& object) const {
  const Entry* e = Lookup(name);
  if (!e) return nullptr;
  return &object.Attach(e->make(), e->hooks);
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> out;
  for (auto& e : entries_) out.push_back(e.name);
  return out;
}

}  // namespace engine
