/*
 * Stores only the local pose and derives world values on demand by walking up the parents; nothing
 * is cached, so a world query costs more the deeper the object sits. World setters convert into
 * the parent's space and end in the local setters, which bump the version. The hierarchy itself
 * belongs to the owning objects.
 */
#include "engine/scene/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/euler.h"
#include "engine/scene/game_object.h"

namespace engine {

glm::vec3 Transform::localEulerAngles() const { return math::EulerAngles(localRotation_); }

void Transform::SetLocalPosition(glm::vec3 p) {
  localPosition_ = p;
  Touch();
}
void Transform::SetLocalRotation(glm::quat q) {
  // Normalized on every store because repeated products, as in RotateLocal, drift away from unit
  // length.
  localRotation_ = glm::normalize(q);
  Touch();
}
void Transform::SetLocalScale(glm::vec3 s) {
  localScale_ = s;
  Touch();
}
void Transform::SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(math::Euler(degrees)); }

glm::mat4 Transform::localMatrix() const {
  // Translate * rotate * scale, so a point is scaled first and moved last: with position (5, 0,
  // 0), scale 2 and no rotation, (1, 0, 0) becomes (7, 0, 0).
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorldMatrix() const {
  const Transform* p = parent();
  return p ? p->localToWorldMatrix() * localMatrix() : localMatrix();
}

// Needs a nonzero scale on every axis up the chain, or there is no inverse; SetPosition relies on
// this for the parent.
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

glm::vec3 Transform::eulerAngles() const { return math::EulerAngles(rotation()); }

glm::vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  // A per-axis product that ignores rotation: under a parent scaled (2, 1, 1), an unscaled child
  // turned 90 degrees about z reports (2, 1, 1), though its own y axis is the one stretched.
  return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(glm::vec3 p) {
  const Transform* par = parent();
  SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(glm::quat q) {
  const Transform* par = parent();
  // World rotation is parent * local, so the parent's inverse goes on the left to leave the local
  // part.
  SetLocalRotation(par ? glm::inverse(par->rotation()) * q : q);
}

void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(math::Euler(degrees)); }

void Transform::SetPositionAndRotation(glm::vec3 p, glm::quat q) {
  SetPosition(p);
  SetRotation(q);
}

glm::vec3 Transform::forward() const { return rotation() * math::kForward; }
glm::vec3 Transform::right() const { return rotation() * math::kRight; }
glm::vec3 Transform::up() const { return rotation() * math::kUp; }

glm::vec3 Transform::TransformPoint(glm::vec3 p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
// Applies rotation alone: unlike TransformPoint, it ignores position and scale.
glm::vec3 Transform::TransformDirection(glm::vec3 d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformPoint(glm::vec3 p) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformDirection(glm::vec3 d) const { return glm::inverse(rotation()) * d; }

// Multiplying on the left turns about world axes; RotateLocal multiplies on the right for the
// object's own.
void Transform::RotateWorld(glm::vec3 degrees) { SetRotation(math::Euler(degrees) * rotation()); }
void Transform::RotateLocal(glm::vec3 degrees) { SetLocalRotation(localRotation_ * math::Euler(degrees)); }

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  owner_->SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return owner_->childCount(); }

Transform* Transform::GetChild(int index) const {
  GameObject* c = owner_->child(index);
  return c ? &c->transform() : nullptr;
}

int Transform::siblingIndex() const { return owner_->siblingIndex(); }
void Transform::SetSiblingIndex(int index) { owner_->SetSiblingIndex(index); }

Transform* Transform::Find(std::string_view path) const {
  GameObject* o = owner_->FindPath(path);
  return o ? &o->transform() : nullptr;
}

}  // namespace engine
