/*
 * Owns the object tree and runs the components' hooks phase by phase. A component that becomes
 * enabled joins the pending-start list and the lists of the frame hooks it overrides, all sorted
 * by serial; RunUpdate starts the pending ones and RunHook walks the others. Leaving a list only
 * nulls the entry, and CompactLists erases it once no pass is running, so a list can change under
 * a running pass. Destroy queues refs, and FlushDestroyed later does the actual teardown.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/core/context.h"

namespace engine {
namespace {

// The current runtime's active scene: a context gives back its own when it is current again.
struct ActiveScene {
  Scene* scene = nullptr;
};
Scene*& ActiveSlot() { return Context::Current().Own<ActiveScene>().scene; }

}  // namespace

Scene::Scene() = default;

Scene::~Scene() {
  // Tear down without running game hooks: the process is closing the scene, not the game.
  if (Context::Any() && ActiveSlot() == this) ActiveSlot() = nullptr;
  // The lists hold raw component pointers, so they are emptied before roots_ frees the components.
  for (HookList* l : {&pendingStart_, &updates_, &lateUpdates_, &fixedUpdates_}) l->entries.clear();
  roots_.clear();
}

Scene* Scene::Active() { return Context::Any() ? ActiveSlot() : nullptr; }
void Scene::SetActive(Scene* scene) { ActiveSlot() = scene; }

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  // The constructor is private and Scene is a friend, so make_unique could not reach it.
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
  // Path search: "a/b/c" looks for a root "a" and then "b/c" below it, while "/a" means the root
  // itself. Roots may share a name, so a miss or an inactive hit under one moves on to the next.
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
    // An inactive object hides its whole subtree, so testing activeSelf on the way down from the
    // roots is enough.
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
    // The size is read again at each step, so children that fn appends are visited too. fn must
    // not free the object it is given, as its children are read afterwards.
    for (size_t i = 0; i < o.children().size(); ++i) visit(*o.children()[i]);
  };
  for (size_t i = 0; i < roots_.size(); ++i) visit(*roots_[i]);
}

// --- Registration ------------------------------------------------------------------------

void Scene::Register(Component& c) { c.serial_ = nextSerial_++; }

void Scene::Unregister(Component& c) { Unlisted(c); }

void Scene::Listed(Component& c) {
  // A component enabled again after its Start has run does not go back to the pending list.
  if (!c.started_) Insert(pendingStart_, c);
  if (c.hooks_ & kHookUpdate) Insert(updates_, c);
  if (c.hooks_ & kHookLateUpdate) Insert(lateUpdates_, c);
  if (c.hooks_ & kHookFixedUpdate) Insert(fixedUpdates_, c);
}

void Scene::Unlisted(Component& c) {
  for (HookList* l : {&pendingStart_, &updates_, &lateUpdates_, &fixedUpdates_}) Remove(*l, c);
}

std::vector<Scene::HookEntry>::iterator Scene::BySerial(HookList& l, uint64_t serial) {
  // Relies on the entries being sorted by serial; nulled ones keep their serial, so the order
  // holds until they are compacted.
  return std::lower_bound(l.entries.begin(), l.entries.end(), serial,
                          [](const HookEntry& e, uint64_t s) { return e.serial < s; });
}

void Scene::Insert(HookList& l, Component& c) {
  auto it = BySerial(l, c.serial_);
  if (it != l.entries.end() && it->serial == c.serial_) {
    it->component = &c;  // left earlier in this frame and not compacted yet
    return;
  }
  size_t at = size_t(it - l.entries.begin());
  l.entries.insert(it, {c.serial_, &c});
  // Already passed in a running pass: keep the pass on the entry it was visiting.
  if (l.running && at <= l.cursor) ++l.cursor;
}

void Scene::Remove(HookList& l, Component& c) {
  auto it = BySerial(l, c.serial_);
  // Not listed here, or already nulled: Unlisted tries all four lists without knowing which ones
  // hold the component.
  if (it == l.entries.end() || it->serial != c.serial_ || it->component != &c) return;
  it->component = nullptr;
  listsDirty_ = true;
}

void Scene::CompactLists() {
  // Erasing during a pass would shift entries under its cursor. The pass that brings iterating_
  // back to 0 compacts instead.
  if (iterating_ != 0 || !listsDirty_) return;
  for (HookList* l : {&pendingStart_, &updates_, &lateUpdates_, &fixedUpdates_})
    std::erase_if(l->entries, [](const HookEntry& e) { return e.component == nullptr; });
  listsDirty_ = false;
}

// --- Frame phases ------------------------------------------------------------------------

void Scene::RunHook(HookList& list, void (Component::*hook)()) {
  // Components made during this pass wait for the next frame.
  const uint64_t limit = nextSerial_;
  ++iterating_;
  list.running = true;
  for (list.cursor = 0; list.cursor < list.entries.size(); ++list.cursor) {
    const HookEntry& e = list.entries[list.cursor];
    // With nextSerial_ at 8 when the pass begins, serials up to 7 run and a component made
    // meanwhile gets 8. The list is sorted, so the rest can be skipped at once.
    if (e.serial >= limit) break;
    Component* c = e.component;
    // The state is tested again because an earlier hook in this pass may have changed it. The
    // started_ test also holds back FixedUpdate until a RunUpdate has called Start.
    if (c && c->started_ && c->isActiveAndEnabled()) (c->*hook)();
  }
  list.running = false;
  --iterating_;
  CompactLists();
}

void Scene::RunFixedUpdate() { RunHook(fixedUpdates_, &Component::FixedUpdate); }

void Scene::RunUpdate() {
  // Start every component that became ready; those created by a Start wait for the next frame.
  const uint64_t limit = nextSerial_;
  ++iterating_;
  HookList& pending = pendingStart_;
  pending.running = true;
  for (pending.cursor = 0; pending.cursor < pending.entries.size(); ++pending.cursor) {
    HookEntry& e = pending.entries[pending.cursor];
    if (e.serial >= limit) break;
    Component* c = e.component;
    // The entry stays pending, so Start is tried again next frame.
    if (!c || !c->isActiveAndEnabled()) continue;
    // All bookkeeping comes before Start: Start may list other components and reallocate the
    // entries, leaving e dangling. With started_ already set, disabling and enabling the component
    // inside its own Start does not queue it twice.
    e.component = nullptr;
    listsDirty_ = true;
    c->started_ = true;
    c->Start();
  }
  pending.running = false;
  --iterating_;
  // This pass takes a new serial limit that includes components made by a Start just now; the
  // started_ test in RunHook is what keeps them out until next frame.
  RunHook(updates_, &Component::Update);
}

void Scene::RunLateUpdate() { RunHook(lateUpdates_, &Component::LateUpdate); }

// --- Destruction -------------------------------------------------------------------------

void Scene::Destroy(GameObject& object) {
  if (object.destroying_) return;
  // Marks the object so that a second call does not queue it again. DestroyNow ignores this flag,
  // so the queued object is still torn down.
  object.destroying_ = true;
  destroyQueue_.emplace_back(object);
}

void Scene::Destroy(Component& component) {
  if (component.destroying_) return;
  // destroying_ stays false here, because DestroyComponentNow returns early when it is set and the
  // flush would then skip the component.
  componentDestroyQueue_.emplace_back(component);
}

void Scene::DestroyImmediate(GameObject& object) { DestroyNow(object); }
void Scene::DestroyImmediate(Component& component) { DestroyComponentNow(component); }

void Scene::DontDestroyOnLoad(GameObject&) {}

void Scene::DestroyComponentNow(Component& c) {
  if (c.destroying_) return;
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    Unlisted(c);
    c.OnDisable();
  }
  c.destroying_ = true;
  // OnDestroy is paired with Awake: a component on an object that was never active gets neither.
  if (c.awoken_) c.OnDestroy();
  Unregister(c);
  c.KillToken();
  auto& list = c.gameObject_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
  // Frees the component, so c must not be used after this.
  if (it != list.end()) list.erase(it);
}

void Scene::DestroyNow(GameObject& object) {
  // Disable and destroy the whole subtree first, so hooks never see half-freed objects.
  std::vector<GameObject*> subtree;
  // Parents are collected before their children, and the hooks below run in that order.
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
        Unlisted(*c);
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
  // Counts the whole subtree: an object with two childless children takes off 3.
  objectCount_ -= subtree.size();
  std::unique_ptr<GameObject> owned;
  // The subtree passes to owned and is freed when it goes out of scope, after the hooks have run
  // and the lists have let go of its components.
  object.DetachFromParent(owned);
  CompactLists();
}

void Scene::FlushDestroyed() {
  // OnDestroy may destroy more; keep going until the queues are empty.
  while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
    // The queue is moved out before the walk, so a Destroy called from a hook fills the member for
    // the next round and not the vector being iterated.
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

// Takes a snapshot of refs, so a notification hook may change the tree while the callers loop.
// They test each ref before the call, but not whether the component is still active.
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
