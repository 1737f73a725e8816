#include "engine/scene/scene.h"

#include <algorithm>

namespace engine {
namespace {

Scene* gActiveScene = nullptr;

// Lists are visited by index, and entries destroyed meanwhile turn null, so hooks may add or
// destroy components freely.
void Compact(std::vector<Component*>& list) { std::erase(list, nullptr); }

}  // namespace

Scene::Scene() = default;

Scene::~Scene() {
  // Tear down without running game hooks: the process is closing the scene, not the game.
  if (gActiveScene == this) gActiveScene = nullptr;
  pendingStart_.clear();
  updates_.clear();
  lateUpdates_.clear();
  fixedUpdates_.clear();
  roots_.clear();
}

Scene* Scene::Active() { return gActiveScene; }
void Scene::SetActive(Scene* scene) { gActiveScene = scene; }

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
  GameObject& ref = *object;
  ++objectCount_;
  if (parent) {
    ref.parent_ = parent;
    parent->children_.push_back(std::move(object));
  } else {
    roots_.push_back(std::move(object));
  }
  return ref;
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    std::string_view path = nameOrPath;
    if (path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (auto& r : roots_) {
      if (r->name() != rootName) continue;
      GameObject* hit = slash == std::string_view::npos ? r.get() : r->FindPath(path.substr(slash + 1));
      if (hit && hit->activeInHierarchy()) return hit;
    }
    return nullptr;
  }
  GameObject* found = nullptr;
  std::function<bool(GameObject&)> visit = [&](GameObject& o) {
    if (!o.activeSelf()) return false;
    if (o.name() == nameOrPath) {
      found = &o;
      return true;
    }
    for (auto& c : o.children())
      if (visit(*c)) return true;
    return false;
  };
  for (auto& r : roots_)
    if (visit(*r)) break;
  return found;
}

void Scene::ForEachObject(const std::function<void(GameObject&)>& fn) const {
  std::function<void(GameObject&)> visit = [&](GameObject& o) {
    fn(o);
    for (size_t i = 0; i < o.children().size(); ++i) visit(*o.children()[i]);
  };
  for (size_t i = 0; i < roots_.size(); ++i) visit(*roots_[i]);
}

// --- Registration ------------------------------------------------------------------------

void Scene::Register(Component& c) {
  pendingStart_.push_back(&c);
  if (c.hooks_ & kHookUpdate) updates_.push_back(&c);
  if (c.hooks_ & kHookLateUpdate) lateUpdates_.push_back(&c);
  if (c.hooks_ & kHookFixedUpdate) fixedUpdates_.push_back(&c);
}

void Scene::Unregister(Component& c) {
  for (auto* list : {&pendingStart_, &updates_, &lateUpdates_, &fixedUpdates_})
    for (auto& p : *list)
      if (p == &c) p = nullptr;
  listsDirty_ = true;
}

// --- Frame phases ------------------------------------------------------------------------

void Scene::RunHook(std::vector<Component*>& list, void (Component::*hook)()) {
  ++iterating_;
  size_t count = list.size();  // components added during this pass wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (c && c->started_ && c->isActiveAndEnabled()) (c->*hook)();
  }
  --iterating_;
  if (iterating_ == 0 && listsDirty_) {
    for (auto* l : {&pendingStart_, &updates_, &lateUpdates_, &fixedUpdates_}) Compact(*l);
    listsDirty_ = false;
  }
}

void Scene::RunFixedUpdate() { RunHook(fixedUpdates_, &Component::FixedUpdate); }

void Scene::RunUpdate() {
  // Start every component that became ready; those created by a Start wait for the next frame.
  ++iterating_;
  size_t count = pendingStart_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = pendingStart_[i];
    if (!c || !c->isActiveAndEnabled()) continue;
    pendingStart_[i] = nullptr;
    c->started_ = true;
    c->Start();
  }
  --iterating_;
  listsDirty_ = true;
  RunHook(updates_, &Component::Update);
}

void Scene::RunLateUpdate() { RunHook(lateUpdates_, &Component::LateUpdate); }

// --- Destruction -------------------------------------------------------------------------

void Scene::Destroy(GameObject& object) {
  if (object.destroying_) return;
  object.destroying_ = true;
  destroyQueue_.emplace_back(object);
}

void Scene::Destroy(Component& component) {
  if (component.destroying_) return;
  componentDestroyQueue_.emplace_back(component);
}

void Scene::DestroyImmediate(GameObject& object) { DestroyNow(object); }
void Scene::DestroyImmediate(Component& component) { DestroyComponentNow(component); }

void Scene::DontDestroyOnLoad(GameObject&) {}

void Scene::DestroyComponentNow(Component& c) {
  if (c.destroying_) return;
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.OnDisable();
  }
  c.destroying_ = true;
  if (c.awoken_) c.OnDestroy();
  Unregister(c);
  c.KillToken();
  auto& list = c.gameObject_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

void Scene::DestroyNow(GameObject& object) {
  // Disable and destroy the whole subtree first, so hooks never see half-freed objects.
  std::vector<GameObject*> subtree;
  std::function<void(GameObject&)> collect = [&](GameObject& o) {
    subtree.push_back(&o);
    for (auto& c : o.children_) collect(*c);
  };
  collect(object);
  for (GameObject* o : subtree) o->destroying_ = true;
  for (GameObject* o : subtree)
    for (auto& c : o->components_)
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
  for (GameObject* o : subtree)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->destroying_) continue;
      c->destroying_ = true;
      if (c->awoken_) c->OnDestroy();
    }
  for (GameObject* o : subtree) {
    for (auto& c : o->components_) {
      Unregister(*c);
      c->KillToken();
    }
    o->KillToken();
  }
  objectCount_ -= subtree.size();
  std::unique_ptr<GameObject> owned;
  object.DetachFromParent(owned);
  if (iterating_ == 0 && listsDirty_) {
    for (auto* l : {&pendingStart_, &updates_, &lateUpdates_, &fixedUpdates_}) Compact(*l);
    listsDirty_ = false;
  }
}

void Scene::FlushDestroyed() {
  // OnDestroy may destroy more; keep going until the queues are empty.
  while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& ref : components)
      if (Component* c = ref.get()) DestroyComponentNow(*c);
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : objects)
      if (GameObject* o = ref.get()) DestroyNow(*o);
  }
}

// --- App notifications -------------------------------------------------------------------

namespace {

std::vector<Ref<Component>> ActiveComponents(const Scene& scene) {
  std::vector<Ref<Component>> out;
  scene.ForEachObject([&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components())
      if (c->isActiveAndEnabled()) out.emplace_back(*c);
  });
  return out;
}

}  // namespace

void Scene::NotifyApplicationPause(bool paused) {
  for (auto& c : ActiveComponents(*this))
    if (c) c->OnApplicationPause(paused);
}

void Scene::NotifyApplicationFocus(bool focused) {
  for (auto& c : ActiveComponents(*this))
    if (c) c->OnApplicationFocus(focused);
}

void Scene::NotifyApplicationQuit() {
  for (auto& c : ActiveComponents(*this))
    if (c) c->OnApplicationQuit();
}

}  // namespace engine
