/*
 * Links scene objects into a tree and keeps component hooks in step with whether an object and all
 * its ancestors are active. SetActive and SetParent compare that state before and after their
 * change and call PropagateActivation only if it flipped, while Attach runs the same hooks for one
 * new component. Ownership sits in the parent's child list or the scene's root list, with parent_
 * as the plain link back, so both must change together.
 */
#include "engine/scene/game_object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool was = activeInHierarchy();
  activeSelf_ = active;
  bool now = activeInHierarchy();
  // Under an inactive parent both values are false, so only the flag changes and the hooks wait
  // until the parent is activated.
  if (was != now) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool becameActive) {
  Ref<GameObject> self(this);
  for (size_t i = 0; i < components_.size() && self; ++i) {
    Component* c = components_[i].get();
    if (c->destroying_) continue;
    if (becameActive) {
      if (!c->awoken_) {
        // Each flag is set before its hook runs, so a hook that toggles activation again does not
        // run it twice.
        c->awoken_ = true;
        c->Awake();
      }
      if (c->enabled_ && !c->enabledCalled_ && !c->destroying_) {
        c->enabledCalled_ = true;
        scene_->Listed(*c);
        c->OnEnable();
      }
    } else if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      scene_->Unlisted(*c);
      c->OnDisable();
    }
  }
  for (size_t i = 0; i < children_.size() && self; ++i)
    if (children_[i]->activeSelf_) children_[i]->PropagateActivation(becameActive);
}

std::vector<std::unique_ptr<GameObject>>& GameObject::siblings() {
  return parent_ ? parent_->children_ : scene_->roots_;
}

// Hands ownership to `out` before erasing the slot, since erasing a filled slot would delete this
// object. parent_ is left as it was for the caller to set.
void GameObject::DetachFromParent(std::unique_ptr<GameObject>& out) {
  auto& list = siblings();
  auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
  if (it == list.end()) throw std::logic_error("object missing from its parent: " + name_);
  out = std::move(*it);
  list.erase(it);
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // IsChildOf counts an object as its own child, so this also rejects parenting an object to
  // itself.
  if (parent && parent->IsChildOf(*this))
    throw std::logic_error("cannot parent " + name_ + " under its own descendant");
  glm::vec3 pos = transform_.position();
  glm::quat rot = transform_.rotation();
  glm::vec3 scale = transform_.lossyScale();
  bool was = activeInHierarchy();

  std::unique_ptr<GameObject> self;
  // siblings() follows parent_, so the object must leave the old list before parent_ changes and
  // join the new one after.
  DetachFromParent(self);
  parent_ = parent;
  siblings().push_back(std::move(self));

  if (worldPositionStays) {
    transform_.SetPosition(pos);
    transform_.SetRotation(rot);
    glm::vec3 ps = parent ? parent->transform_.lossyScale() : glm::vec3(1.0f);
    // World scale 3 under a parent scaled 2 gives local 1.5; an axis where the parent's scale is
    // zero takes the world value undivided.
    transform_.SetLocalScale({ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                              ps.z != 0 ? scale.z / ps.z : scale.z});
  }
  bool now = activeInHierarchy();
  if (was != now) PropagateActivation(now);
}

GameObject* GameObject::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index].get();
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

GameObject* GameObject::FindDeep(std::string_view name) {
  if (name_ == name) return this;
  for (auto& c : children_)
    if (GameObject* hit = c->FindDeep(name)) return hit;
  return nullptr;
}

GameObject* GameObject::FindPath(std::string_view path) const {
  const GameObject* at = this;
  size_t start = 0;
  while (at && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view step = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
    // Empty steps are skipped, so "a//b" equals "a/b" and an empty path gives this object.
    if (!step.empty()) at = at->FindChild(step);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return const_cast<GameObject*>(at);
}

int GameObject::siblingIndex() const {
  auto& list = const_cast<GameObject*>(this)->siblings();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = siblings();
  int from = siblingIndex();
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == index) return;
  auto self = std::move(list[from]);
  list.erase(list.begin() + from);
  // The index counts places after the removal: moving A to 2 in A B C D gives B C A D.
  list.insert(list.begin() + index, std::move(self));
}

std::string GameObject::HierarchyPath() const {
  return parent_ ? parent_->HierarchyPath() + "/" + name_ : name_;
}

Component& GameObject::Attach(std::unique_ptr<Component> component, unsigned hooks) {
  Component& c = *component;
  c.gameObject_ = this;
  c.hooks_ = hooks;
  components_.push_back(std::move(component));
  scene_->Register(c);
  if (activeInHierarchy()) {
    // Awake may destroy the component, so `alive` is tested before its fields are read again.
    Ref<Component> alive(c);
    c.awoken_ = true;
    c.Awake();
    if (alive && c.enabled_ && !c.destroying_ && !c.enabledCalled_) {
      c.enabledCalled_ = true;
      scene_->Listed(c);
      c.OnEnable();
    }
  }
  return c;
}

bool GameObject::SendMessage(std::string_view name, const MessageArgs& args) {
  if (!activeInHierarchy()) return false;
  bool answered = false;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->destroying_ && c->ReceiveMessage(name, args)) answered = true;
  }
  return answered;
}

// An inactive object passes nothing to its own components, but its active ancestors still receive
// the message.
bool GameObject::SendMessageUpwards(std::string_view name, const MessageArgs& args) {
  bool answered = false;
  for (GameObject* o = this; o; o = o->parent_)
    if (o->SendMessage(name, args)) answered = true;
  return answered;
}

bool GameObject::BroadcastMessage(std::string_view name, const MessageArgs& args) {
  if (!activeInHierarchy()) return false;
  bool answered = SendMessage(name, args);
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->BroadcastMessage(name, args)) answered = true;
  return answered;
}

}  // namespace engine
