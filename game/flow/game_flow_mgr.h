#pragma once
// Boots the game and owns the game-state changes; holds the shared run data other parts read.
#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/task.h"
#include "game/core/event_center.h"
#include "game/core/singleton.h"

class CameraCtrl;
class FinishGateLogic;

class GameFlowMgr : public Singleton<GameFlowMgr> {
 public:
  static constexpr const char* kSkyboxKey = "Assets/MyGame/Prefabs/Game/Skybox_City_White.mat";
  engine::Ref<CameraCtrl> _cameraCtrl;
  /// The gate the ball has just passed; set right before Win.
  engine::Ref<FinishGateLogic> _finishNode;
  engine::Ref<engine::GameObject> _playerBall;
  bool isShowTrial = true;
  /// The fall line: the ball has fallen when its height is below this point's.
  glm::vec3 deadPoint{0.0f};
  int nowId = -1;

  /// The record's current level.
  int _currentLevel() const;

  engine::Task<void> Init();
  void InitAdManager();
  engine::Task<void> InitLoad();
  engine::Task<engine::GameObject*> BornPlayer();
  void Ready();
  void SetPlayerToRightPosition();
  void BeginGame(bool isLaunch);
  void RestartLevel();
  void Win();
  void Lose();
  void OnJumpLevelNode();

  // Ball choice: the shop's showcase and the trial swap the ball standing on the start platform.
  void OnChooseBallEvent();
  engine::Task<void> OnSelectBallLeft(int id);
  engine::Task<void> OnSelectBallRight(int id);
  engine::Task<void> OnQuitChooseBallEvent();
  engine::Task<void> TrialSphere(int id);
  engine::Task<void> AmendSphere();
  /// A new ball of `id` half a unit above the current level's born point, given to the camera.
  engine::Task<engine::GameObject*> ChangePlayer(int id);

 private:
  friend class Singleton<GameFlowMgr>;
  GameFlowMgr() = default;
  /// The bus handlers of the boot's last step; they end with the manager.
  void SubscribeHandlers();
  /// Replaces the standing ball with one of `id`. Of overlapping swaps only the last requested
  /// makes a ball; the others end without one.
  engine::Task<void> SwapTo(int id);
  /// Counts swap requests, so a swap whose load finishes late knows a newer one was asked for.
  int swapTicket_ = 0;
  Subscriptions listeners_;
};
