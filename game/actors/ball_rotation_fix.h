#pragma once
// The component on the ball's visual model: its rolled look per game state, the fall check and the
// loss of a life, the hold after a win.
#include "engine/core/object.h"
#include "engine/fsm/state_machine.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "game/core/event_center.h"
#include "game/core/game_play_state.h"

class BallRotationFix : public engine::Component {
 public:
  BallRotationFix();
  std::string_view typeName() const override { return "BallRotationFix"; }
  /// Takes the ball's body and starts following the game state.
  void Start() override;
  /// The current state's per-frame action.
  void Update() override;
  /// Stops following the game state.
  void OnDestroy() override;

  void OnChangeGameState(GamePlayState state);
  GamePlayState state() const { return _stateMachine.state(); }

  /// Ball ids whose model carries a sub-model that needs its own orientation.
  static constexpr int kGrenadesBall = 1022;
  static constexpr int kOrangeBall = 1017;

  engine::Ref<engine::Rigidbody> _rb;
  engine::Ref<engine::GameObject> grenades;
  engine::Ref<engine::GameObject> orange;
  engine::StateMachine<GamePlayState> _stateMachine{GamePlayState::Loading};
  /// Accumulated rolling angle, degrees in [0, 360).
  float c = 0.0f;

 private:
  void OnEnterPlaying();
  void OnEnterChooseBall();
  void UpdatePlaying();
  void UpdateWin();
  /// The model faces along the body's velocity and turns with the distance rolled.
  void RollingLook();
  /// The ball below the fall line costs a life; see ball_fall.cpp.
  void CheckFall();
  void LoseLife();

  Subscriptions listeners_;  // ended in OnDestroy
  // Set when a fall has been carried out; the next Ready arms the check again, so a ball lying
  // below the line with no life left is not charged again every frame.
  bool fallen_ = false;
};
