// The fall below the level: one life fewer, and with lives left back to the born point.
#include <algorithm>
#include <string>

#include "game/actors/ball_rotation_fix.h"
#include "game/actors/feedback_fx.h"
#include "game/core/event_center.h"
#include "game/core/ui_event.h"
#include "game/data/game_data.h"
#include "game/data/record_counts.h"
#include "game/flow/game_flow_mgr.h"
#include "game/services/analysis_manager.h"
#include "game/services/sound_manager.h"
#include "game/ui/ui_manager.h"

void BallRotationFix::CheckFall() {
  if (fallen_) return;
  GameFlowMgr& flow = GameFlowMgr::Instance();
  if (!(_rb->transform().position().y < flow.deadPoint.y)) return;
  fallen_ = true;
  feedback::FallFade(scene());
  LoseLife();
}

void BallRotationFix::LoseLife() {
  GameFlowMgr& flow = GameFlowMgr::Instance();
  GameDataStruct& data = GameData::Instance().data;
  flow.BeginGame(false);
  AnalysisManager::Instance().SendEvent("LevelLose", std::to_string(data.curLevel));
  data.hpSphere = record_counts::SaturatingAdd(data.hpSphere, -1);
  EventCenter::Broadcast(UIEvent::UpdateHpSphere);  // the HUD clamps the lives and, at 0, offers revives
  if (data.hpSphere >= 1) {
    flow.Ready();
    SoundManager::Instance().PlaySpawnPoint();
    UIManager::Instance().ClosePage(UIName::GameRunningPanel, false);
    UIManager::Instance().OpenPage(UIName::MainPanel);
  }
  flow.Lose();
}
