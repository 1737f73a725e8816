#pragma once
// A bot that plays the real game through the pointer, as a finger would: it taps to start, then
// drags to push the ball along the level toward the finish gate. It looks only at what a player
// sees on screen (the ball, its speed, the ground ahead and what moves on it, the gate) and never
// touches the ball. Its eye and its hand have the limits it is given: none for the precise pilot,
// a person's for the human one; the plan on top is the same.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/object.h"
#include "game/bot/hand.h"
#include "game/bot/pilot_device.h"
#include "game/bot/pilot_limits.h"
#include "game/bot/screen_pilot.h"
#include "game/bot/sight.h"
#include "game/core/game_play_state.h"

namespace engine {
class GameObject;
class Input;
}  // namespace engine
class LevelData;

class Autopilot {
 public:
  /// `seed` drives the hand's scatter.
  explicit Autopilot(const PilotLimits& limits = PilotLimits::Precise(), int seed = 0);

  /// Feeds this frame's pointer events; call at the start of the frame, before the game updates.
  void Feed(engine::Input& input, glm::vec2 screenSize);
  /// Plays the runs through `device` (kept by the caller) instead of the finger; null: the finger.
  /// The screens between runs are still tapped.
  void SetDevice(PilotDevice* device) { device_ = device; }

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

  /// What a piece of walkable ground does, as a player sees it.
  enum class PieceKind { Fixed, Mover, Tilting };
  using Span = FlatSpan;

  /// When to step onto a platform that ferries the ball across a gap: `gap` is how far its near
  /// edge stands from the ground's end, `closing` its speed toward the ball.
  static bool TimeToBoard(float gap, float closing);

 private:
  struct Piece {
    engine::Ref<engine::GameObject> object;
    PieceKind kind = PieceKind::Fixed;
    Span laid;  // where it lay when the level was first seen
    float top = 0.0f;
  };
  struct Obstacle {
    engine::Ref<engine::GameObject> part;   // a solid collider of a level object
    engine::Ref<engine::GameObject> mount;  // the level object it belongs to
    float reach;                            // how far the part extends about its centre, flat
  };

  void Press(engine::Input& input, glm::vec2 at);
  void Release(engine::Input& input);
  /// Reads the current level: its ground pieces in the order they are laid, the gate and past it.
  void Route(LevelData& level);
  /// What is on screen now: the ball, the ground pieces, the loose balls and the solid parts;
  /// speeds are seen from frame to frame.
  Sighting Look(engine::GameObject& ball, bool landed, float cameraYaw, double now) const;
  /// The piece the ball stands on or last stood on, -1 before the first.
  int PieceUnder(glm::vec3 ball, bool landed);
  /// The velocity the ball should have now.
  glm::vec2 WantedVelocity();
  glm::vec2 FollowRoute(glm::vec2 at, glm::vec2 velocity) const;
  /// Waits at the edge for a platform, boards it, rides it and steps off at the far side.
  bool Ferry(int on, glm::vec2 at, glm::vec2* wanted);
  /// Crosses a bridge that tips under the ball straight along its middle.
  bool Balance(int on, glm::vec2 at, glm::vec2* wanted) const;
  /// `wanted`, or a slower, backward or faster push when that one runs into a shot's way.
  glm::vec2 DodgeShots(glm::vec3 ball, glm::vec2 wanted) const;
  /// `target`, moved aside so the way there clears the solid level objects ahead.
  glm::vec2 AvoidObstacles(glm::vec2 at, glm::vec2 target) const;
  Span SpanNow(const Piece& piece) const;
  /// A log line on where the ball was lost, for tuning.
  void ReportFall() const;

  PilotLimits limits_;
  Sight sight_;
  Hand hand_;
  Sighting live_;  // the latest sight as it is, for the speeds of the next one
  Sighting seen_;  // what the plan acts on this frame
  ScreenPilot screens_;
  PilotDevice* device_ = nullptr;
  GamePlayState lastState_ = GamePlayState::Loading;
  bool held_ = false;
  glm::vec2 pointer_{0.0f};
  long long readyFrames_ = 0;  // frames held in Ready without the run starting
  engine::Ref<LevelData> routeLevel_;
  int routeLevelId_ = -1;
  std::vector<glm::vec2> route_;
  std::vector<Piece> pieces_;
  std::vector<Obstacle> obstacles_;
  int onPiece_ = -1;
  bool boarding_ = false, leaving_ = false;
  glm::vec3 lastLanded_{0.0f}, lastSeen_{0.0f};  // the ball in the level's space
};
