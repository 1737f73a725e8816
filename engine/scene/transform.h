#pragma once
// The placement of a scene object: local pose relative to its parent, world pose derived.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  GameObject& gameObject() const { return *owner_; }

  // Local pose.
  glm::vec3 localPosition() const { return localPosition_; }
  glm::quat localRotation() const { return localRotation_; }
  glm::vec3 localScale() const { return localScale_; }
  glm::vec3 localEulerAngles() const;
  void SetLocalPosition(glm::vec3 p);
  void SetLocalRotation(glm::quat q);
  void SetLocalScale(glm::vec3 s);
  void SetLocalEulerAngles(glm::vec3 degrees);

  // World pose.
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 eulerAngles() const;
  glm::vec3 lossyScale() const;
  void SetPosition(glm::vec3 p);
  void SetRotation(glm::quat q);
  void SetEulerAngles(glm::vec3 degrees);
  void SetPositionAndRotation(glm::vec3 p, glm::quat q);

  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(glm::vec3 p) const;
  glm::vec3 TransformDirection(glm::vec3 d) const;
  glm::vec3 InverseTransformPoint(glm::vec3 p) const;
  glm::vec3 InverseTransformDirection(glm::vec3 d) const;

  void Translate(glm::vec3 worldDelta) { SetPosition(position() + worldDelta); }
  /// Turns by Euler angles in world space.
  void RotateWorld(glm::vec3 degrees);
  /// Turns by Euler angles about the object's own axes.
  void RotateLocal(glm::vec3 degrees);

  // Hierarchy, forwarded to the owning object.
  Transform* parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  /// A "/"-separated path of direct-child names, from this transform; null when any step misses.
  Transform* Find(std::string_view path) const;

  /// Bumped on every change of this transform's own local pose (not of its parents').
  uint64_t version() const { return version_; }

 private:
  void Touch() { ++version_; }

  GameObject* owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  uint64_t version_ = 0;
};

}  // namespace engine
