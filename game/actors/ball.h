#pragma once
// The component on the ball's root: counts open contacts (the landing flag) and plays the impact
// and rolling sounds.
#include <glm/glm.hpp>

#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

class Ball : public engine::Component {
 public:
  std::string_view typeName() const override { return "Ball"; }
  /// Takes the body of the same object.
  void Awake() override;
  /// Counts the contact and sounds the impact.
  void OnCollisionEnter(const engine::Collision& collision) override;
  /// Keeps the rolling sound going at the ball's speed.
  void OnCollisionStay(const engine::Collision& collision) override;
  /// Uncounts the contact and stops the rolling sound.
  void OnCollisionExit(const engine::Collision& collision) override;

  engine::Rigidbody* rb = nullptr;
  /// Contacts open now, whatever was hit.
  int touchCount = 0;
  bool isLand() const { return touchCount > 0; }

  /// Speeds above which an impact or a roll makes a sound.
  static constexpr float kStrikeSpeed = 0.8f;
  static constexpr float kRollSpeed = 0.2f;
  /// The speed at which the rolling sound reaches full volume.
  static constexpr float kFullRollSpeed = 30.0f;

  /// The velocity's part along the contact normal, as a speed.
  static float ImpactSpeed(glm::vec3 velocity, glm::vec3 normal);
  /// The rolling sound's volume at `speed`, rising smoothly from 0 to 1 at kFullRollSpeed.
  static float RollVolume(float speed);

 private:
  enum class Surface { Terrain, Pipe, Other };
  static Surface SurfaceOf(const engine::GameObject* hit);
  glm::vec3 velocity() const { return rb ? rb->velocity() : glm::vec3(0.0f); }
};
