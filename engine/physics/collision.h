#pragma once
// What a component learns about a contact with another object.
#include <array>
#include <glm/glm.hpp>
#include <span>

namespace engine {

class Collider;
class Rigidbody;
class GameObject;

struct ContactPoint {
  glm::vec3 point{0.0f};
  /// Unit normal pointing from the other collider towards this one.
  glm::vec3 normal{0.0f};
  /// Distance between the surfaces; negative while they overlap.
  float separation = 0.0f;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

/// One contact pair seen from one side. Valid during the callback only; copy what you keep.
struct Collision {
  static constexpr int kMaxContacts = 8;

  /// The other collider.
  Collider* collider = nullptr;
  /// The other collider's body; null when it is static.
  Rigidbody* rigidbody = nullptr;
  /// The object of the other body, or of the other collider when it has no body.
  GameObject* gameObject = nullptr;
  /// This side's collider.
  Collider* thisCollider = nullptr;
  /// The other body's velocity minus this one's, as they went into the step.
  glm::vec3 relativeVelocity{0.0f};
  /// Total impulse the step applied to this side (zero on exit).
  glm::vec3 impulse{0.0f};
  int contactCount = 0;
  std::array<ContactPoint, kMaxContacts> contacts{};

  const ContactPoint& GetContact(int index) const { return contacts[index]; }
  std::span<const ContactPoint> Contacts() const { return {contacts.data(), size_t(contactCount)}; }
};

}  // namespace engine
