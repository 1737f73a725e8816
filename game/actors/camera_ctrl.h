#pragma once
// The follow camera on the rig "CameraHolder": takes the starting tap, runs the drag control and
// follows the ball, frames the finish gate, shows the ball in the shop and swings back.
#include <cstddef>
#include <glm/glm.hpp>
#include <optional>

#include "engine/core/object.h"
#include "engine/fsm/state_machine.h"
#include "engine/fx/camera_shake.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "game/core/context_value.h"
#include "game/core/event_center.h"
#include "game/core/game_play_state.h"

namespace engine {
class Input;
}
class Ball;
class BallRotationFix;

class CameraCtrl : public engine::Component {
 public:
  CameraCtrl();
  std::string_view typeName() const override { return "CameraCtrl"; }
  /// Takes the main camera's offset and starts following the game state.
  void Awake() override;
  /// The current state's per-frame action.
  void Update() override;
  void OnDestroy() override;

  void OnChangeStateEvent(GamePlayState state);
  GamePlayState state() const { return _stateMaching.state(); }

  /// Places the rig behind the first ball.
  void InitCamera();
  /// Whether the pointer (on phones, any touch) is over an interface element.
  bool CheckIsUI() const;
  /// The rig turns into the ball's direction of travel; the camera backs off as it speeds up.
  void NormalizeCamPosition();

  /// How far the camera stands back at `speed`, as a multiple of camPos: 1 at rest, 2 from 5 up.
  static float OffsetFactor(float speed);
  /// Balls the preview studio can offer for a trial.
  static std::size_t TrialCandidateCount();
  static bool HasTrialCandidates();

  // The standing ball's parts: handles, as a ball swap destroys the old ball a moment before
  // the camera is told of the new one.
  engine::Ref<engine::Rigidbody> _ball;
  engine::Ref<Ball> _playerBall;
  engine::Ref<BallRotationFix> ballRotationFix;
  /// The main camera's local position when the rig was made: its offset at rest.
  glm::vec3 camPos{0.0f};
  engine::StateMachine<GamePlayState> _stateMaching{GamePlayState::Loading};
  /// Pointer position of the previous frame, or of the starting tap.
  glm::vec3 startMousePosition{0.0f};
  /// The starting tap opened the trial offer and no Ready has answered it yet.
  static inline ContextValue<bool> isTipTrail{false};
  float dis = 1.0f;
  /// The showcase view has been reached and holds still.
  bool isTargeted = false;

  /// Kicked by strikes on the ball; added on top of wherever the states put the camera.
  engine::fx::CameraShake shake;

  /// The main camera: the child named "Main Camera", else the first child with a camera.
  engine::GameObject* mainCamera() const { return mainCamera_.get(); }

 private:
  void OnEnterReady();
  void UpdateReady();
  void UpdatePlaying();
  void UpdateWin();
  void UpdateChooseBall();
  void UpdateResetCam();
  engine::Input* input() const;
  float deltaTime() const;
  /// The current level's start direction, when a level is there.
  std::optional<glm::vec3> BornFace() const;

  engine::Ref<engine::GameObject> mainCamera_;
  glm::vec3 shakeApplied_{0.0f};  // in the camera's parent space
  Subscriptions listeners_;       // ended in OnDestroy
};
