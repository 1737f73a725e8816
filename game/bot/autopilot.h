#pragma once
// A bot that plays the real game through the pointer, as a finger would: it taps to start, then
// drags to push the ball along the level toward the finish gate. It looks only at what a player
// sees on screen (the ball, its speed, the ground ahead, the gate) and never touches the ball.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/object.h"
#include "game/core/game_play_state.h"

namespace engine {
class GameObject;
class Input;
}  // namespace engine
class LevelData;

class Autopilot {
 public:
  /// Feeds this frame's pointer events; call at the start of the frame, before the game updates.
  void Feed(engine::Input& input, glm::vec2 screenSize);

  // Tuning, in world units and seconds.
  static constexpr float kCruiseSpeed = 6.0f;
  static constexpr float kLookAhead = 3.0f;
  /// Force per unit of velocity error: a push of about 1.2 × force / mass per second reaches the ball.
  static constexpr float kForceGain = 12.0f;
  static constexpr float kMaxForceLanded = 75.0f;
  static constexpr float kMaxForceAirborne = 25.0f;
  /// Obstacles this far ahead are steered round, the ball passing this far outside their reach.
  static constexpr float kObstacleRange = 7.0f;
  static constexpr float kPartRadius = 0.6f;         // a solid part's reach about its centre
  static constexpr float kObstacleClearance = 1.0f;  // the ball's radius and a margin

  /// The drag, in pixels, that pushes with `force` (world, horizontal) under a rig turned `yaw`
  /// degrees; a landed ball takes three times the push per pixel.
  static glm::vec2 DragFor(glm::vec3 force, float yawDegrees, bool landed);
  /// The point `ahead` units further along `path` (x, z) than the point of it nearest to `at`.
  static glm::vec2 PursuitPoint(const std::vector<glm::vec2>& path, glm::vec2 at, float ahead);

 private:
  void Press(engine::Input& input, glm::vec2 at);
  void Release(engine::Input& input);
  /// The ground pieces of the current level in the order they are laid, then the gate and past it.
  const std::vector<glm::vec2>& Route(LevelData& level);
  glm::vec2 SteerForce(glm::vec3 ballPosition, glm::vec3 velocity) const;
  /// `target`, moved aside so the way there clears the solid level objects ahead.
  glm::vec2 AvoidObstacles(glm::vec2 at, glm::vec2 target) const;

  struct Obstacle {
    engine::Ref<engine::GameObject> part;   // a solid collider of a level object
    engine::Ref<engine::GameObject> mount;  // the level object it belongs to
    float reach;                            // how far the part extends about its centre, flat
  };

  GamePlayState lastState_ = GamePlayState::Loading;
  bool held_ = false;
  glm::vec2 pointer_{0.0f};
  long long readyFrames_ = 0;  // frames held in Ready without the run starting
  engine::Ref<LevelData> routeLevel_;
  int routeLevelId_ = -1;
  std::vector<glm::vec2> route_;
  std::vector<Obstacle> obstacles_;
};
