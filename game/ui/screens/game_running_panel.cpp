/*
 * Keeps the HUD in step with the game through events: Awake subscribes, and each broadcast then
 * updates the slider, coins, lives or level text. Lives are held in the record, and the panel
 * remembers how many icons it has lit so that it redraws only the difference. A passed level runs
 * through PassedLevel, which updates the record first and then opens the next screens, at once or
 * after the gate's pause. Update only plays the two scale animations.
 */
#include "game/ui/screens/game_running_panel.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/actors/feedback_fx.h"
#include "game/actors/finish_gate_logic.h"
#include "game/core/event_center.h"
#include "game/core/ui_event.h"
#include "game/data/game_data.h"
#include "game/data/record_counts.h"
#include "game/flow/game_flow_mgr.h"
#include "game/services/ad_manager.h"
#include "game/services/analysis_manager.h"
#include "game/services/game_define.h"
#include "game/services/sound_manager.h"
#include "game/ui/screens/drag_lesson.h"
#include "game/ui/ui_manager.h"

namespace {
// Equals the size of hpArr, so lives clamped to it give icon indices 0 to 4.
constexpr int kMaxLives = 5;

std::string LevelText(int level) { return "Lv." + std::to_string(level); }
}  // namespace

const NodeBindings<GameRunningPanel>& GameRunningPanel::Bindings() {
  using P = GameRunningPanel;
  // Built on the first call and shared by all instances: it holds member pointers and paths, not
  // widgets.
  static const NodeBindings<P> table{
      NodeField<P>("jumpBtn", &P::jumpBtn, NodePath("jump")),
      NodeField<P>("gameSlider", &P::gameSlider, NodePath("Slider")),
      NodeField<P>("curLvText", &P::curLvText, NodePath("Slider/Text")),
      NodeField<P>("hpNode", &P::hpNode, NodePath("hp")),
      NodeField<P>("coinPanel", &P::coinPanel, NodePath("coin")),
      NodeField<P>("coinText", &P::coinText, NodePath("coin/coinText")),
  };
  return table;
}

void GameRunningPanel::Awake() {
  // Has to come first, as the lines below already use hpNode and jumpBtn.
  NodePath::LinkNode(*this);

  listeners_ += EventCenter::AddListener(UIEvent::UpdateLevelSchedule,
                                         CallBack<float>(this, &GameRunningPanel::UpdateSlider));
  listeners_ +=
      EventCenter::AddListener(UIEvent::AddLevelCoin, CallBack<int>(this, &GameRunningPanel::AddLevelCoin));
  listeners_ +=
      EventCenter::AddListener(UIEvent::UpdateHpSphere, CallBack<>(this, &GameRunningPanel::UpdateSphereHp));
  listeners_ +=
      EventCenter::AddListener(UIEvent::LevelPassed, CallBack<>(this, &GameRunningPanel::PassedLevel));
  listeners_ += EventCenter::AddListener(UIEvent::RrfreshLevelText,
                                         CallBack<>(this, &GameRunningPanel::OnRefreshLevelText));
  listeners_ += EventCenter::AddListener(UIEvent::BallRestType,
                                         CallBack<RestLevelType>(this, &GameRunningPanel::RestLevelFun));

  const auto& icons = hpNode->gameObject().children();
  // Stops at the shorter of the two lists; entries without an icon stay null, which is why later
  // uses test for it.
  for (std::size_t i = 0; i < hpArr.size() && i < icons.size(); ++i)
    hpArr[i] = icons[i]->GetComponent<engine::ui::Image>();
  jumpBtn->onClick.AddListener([this] { OnJump(); });
  // The asset starts with three icons lit, so the last one supplies the dark sprite and the first
  // the lit one. Both must be read before UpdateSphereHp begins swapping sprites.
  if (hpArr[4]) loseHpSprite = hpArr[4]->sprite();
  if (hpArr[0]) curSphereSprite = hpArr[0]->sprite();
  feedback::Install(scene());
  DragLesson::Install(scene());
}

void GameRunningPanel::Update() {
  float dt = scene().time().deltaTime;
  // Started here rather than where the life was lost: a fall hides the HUD in the same call, and
  // the pop belongs to the moment the player sees the icons again.
  if (pendingPop_ >= 0) PopLostLife();
  if (coinBump_.active()) {
    coinBump_.Update(dt);
    coinPanel->transform().SetLocalScale(glm::vec3(coinBump_.scale()));
  }
  if (lifePop_.active() && poppedIcon_ >= 0) {
    lifePop_.Update(dt);
    if (engine::ui::Image* icon = hpArr[static_cast<std::size_t>(poppedIcon_)])
      icon->transform().SetLocalScale(glm::vec3(lifePop_.scale()));
  }
}

void GameRunningPanel::PopLostLife() {
  if (pendingPop_ < 0 || pendingPop_ >= static_cast<int>(hpArr.size())) return;
  // A pop cut short by the next one would leave its icon at an in-between scale, so that icon goes
  // back to full size first.
  if (poppedIcon_ >= 0 && hpArr[static_cast<std::size_t>(poppedIcon_)])
    hpArr[static_cast<std::size_t>(poppedIcon_)]->transform().SetLocalScale(glm::vec3(1.0f));
  poppedIcon_ = pendingPop_;
  pendingPop_ = -1;
  lifePop_.Trigger(0.6f, 0.45f);
}

// Opened at boot only so that the listeners above are live; the run shows it.
void GameRunningPanel::Start() { UIManager::Instance().ClosePage(UIName::GameRunningPanel); }

// Ends the subscriptions, which hold this panel's pointer, before the panel is gone.
void GameRunningPanel::OnDestroy() { listeners_.Clear(); }

void GameRunningPanel::OnShow() {
  GameDataStruct& record = GameData::Instance().data;
  // Clears only the record's figure from the last pass; levelCoinCnt is left alone, so coins
  // gathered before a fall still count.
  record.levelCoin = 0;
  gameSlider->SetValue(0.0f);
  curLvText->SetText(LevelText(record.curLevel));
  jumpBtn->SetInteractable(true);
  UpdateSphereHp();
}

void GameRunningPanel::OnClose() {
  UIManager& ui = UIManager::Instance();
  ui.ClosePage(UIName::SetPanel);
  ui.ClosePage(UIName::DeFeatPanel);
  // The counter stays hidden in the next run until AddLevelCoin brings it back with the first
  // coin.
  coinPanel->gameObject().SetActive(false);
}

void GameRunningPanel::SetIcon(int index, const std::shared_ptr<const engine::ui::Sprite>& sprite) {
  // An asset with fewer than five icons leaves the missing lives undrawn.
  if (engine::ui::Image* icon = hpArr[static_cast<std::size_t>(index)]) icon->SetSprite(sprite);
}

void GameRunningPanel::UpdateSphereHp() {
  // A reference, so the clamped number is written back to the record as well.
  int& lives = GameData::Instance().data.hpSphere;
  lives = std::clamp(lives, 0, kMaxLives);
  // Only icons whose state changes are touched. Going from 3 to 5 lights icons 3 and 4; going from
  // 3 to 2 darkens icon 2 and queues its pop. With equal counts neither loop runs.
  if (hpSphereCnt < lives) {
    for (int i = hpSphereCnt; i < lives; ++i) SetIcon(i, curSphereSprite);
  } else {
    for (int i = hpSphereCnt - 1; i >= lives; --i) SetIcon(i, loseHpSprite);
    if (lives < hpSphereCnt) pendingPop_ = lives;  // the icon that just went dark
  }
  hpSphereCnt = lives;
  if (lives <= 0) UIManager::Instance().OpenPage(UIName::DeFeatPanel);
}

void GameRunningPanel::AddLevelCoin(int n) {
  if (!coinPanel->gameObject().activeSelf()) coinPanel->gameObject().SetActive(true);
  levelCoinCnt = record_counts::SaturatingAdd(levelCoinCnt, n);
  coinText->SetText(std::to_string(levelCoinCnt));
  coinBump_.Trigger(0.18f, 0.2f);
}

void GameRunningPanel::UpdateSlider(float vlaue) { gameSlider->SetValue(vlaue); }

void GameRunningPanel::OnRefreshLevelText() {
  curLvText->SetText(LevelText(GameData::Instance().data.curLevel));
}

void GameRunningPanel::OnJump() {
  // The callback captures nothing, so it does not depend on this panel, and it reads the level
  // when it runs rather than at the tap.
  ADManager::Instance().ShowVideoAd([] {
    AnalysisManager::Instance().SendEvent(GameDefine::LevelJump,
                                          std::to_string(GameData::Instance().data.curLevel));
    EventCenter::Broadcast(UIEvent::JumpLevelNode);
  });
}

void GameRunningPanel::PassedLevel() {
  GameData& game = GameData::Instance();
  // Sent before NextLevel so that the report names the level just passed.
  AnalysisManager::Instance().SendEvent(GameDefine::LevelSucceed, std::to_string(game.data.curLevel));
  game.NextLevel();
  // The record on disk gets the new level; the level's coins stay in memory until the next save.
  try {
    // A failed write is only logged: the pass goes on with the new level held in memory.
    game.Save();
  } catch (const std::exception& e) {
    engine::Log(std::string("保存异常") + e.what());
  }
  // Hands the run's coins to the record, where they stay until the next OnShow clears them, and
  // starts the counter afresh for the next level.
  game.data.levelCoin = levelCoinCnt;
  levelCoinCnt = 0;

  // A win through a gate lets its confetti play first; the screens and their order are the same.
  FinishGateLogic* gate = GameFlowMgr::Instance()._finishNode.get();
  // Without a gate the pause is 0 and the screens open within this call.
  float pause = gate ? gate->TakePassPause() : 0.0f;
  if (pause > 0.0f) {
    // The record already holds the next level: a skip now would land in the one after it.
    jumpBtn->SetInteractable(false);
    // Returns at once; the HUD stays open during the wait and is closed by OpenPassScreens.
    engine::StartRoutine(*this, OpenPassScreensAfter(pause));
  } else
    OpenPassScreens();
}

engine::Routine GameRunningPanel::OpenPassScreensAfter(float seconds) {
  co_yield engine::Delay(seconds);
  OpenPassScreens();
}

void GameRunningPanel::OpenPassScreens() {
  GameData& game = GameData::Instance();
  UIManager& ui = UIManager::Instance();
  ui.ClosePage(UIName::GameRunningPanel);
  // curLevel is already the next level, so one is taken off to get the passed one. After level 4
  // it is 5, and 4 % 4 is 0: the boxes open. After level 5 it is 6, and 5 % 4 is 1: the ordinary
  // pass page opens.
  if ((game.data.curLevel - 1) % 4 == 0)
    ui.OpenPage(UIName::BoxPanel);
  else
    ui.OpenPage(UIName::PasslvPanel);
  ui.OpenPage(UIName::TopUI);
  GameFlowMgr::Instance().isShowTrial = true;
}

// Both revives set the lives before calling UpdateSphereHp, which would offer the revives again if
// it still found 0. Only NormalRest calls RestartLevel, and it does so ahead of Ready and
// BeginGame. Neither touches levelCoinCnt.
void GameRunningPanel::RestLevelFun(RestLevelType type) {
  GameFlowMgr& flow = GameFlowMgr::Instance();
  switch (type) {
    case RestLevelType::MaxHpRest:
      GameData::Instance().data.hpSphere = kMaxLives;
      UpdateSphereHp();
      flow.Ready();
      flow.BeginGame(false);
      SoundManager::Instance().PlaySpawnPoint();
      break;
    case RestLevelType::NormalRest:
      GameData::Instance().data.hpSphere = 1;
      UpdateSphereHp();
      flow.RestartLevel();
      flow.Ready();
      flow.BeginGame(false);
      break;
  }
  UIManager::Instance().ClosePage(UIName::DeFeatPanel);
}
