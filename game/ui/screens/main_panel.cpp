/*
 * Runs the main menu: it shows the record's current level on the dots, opens other pages from its
 * buttons, and swaps itself for the run page when LevelBegin is broadcast. Awake links the nodes
 * first, because the dots and the button listeners use them. Update then watches the page's shape
 * and moves the blocks only when it crosses between tall and wide.
 */
#include "game/ui/screens/main_panel.h"

#include <string>
#include <utility>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/event_center.h"
#include "game/core/ui_event.h"
#include "game/data/game_data.h"
#include "game/services/ad_manager.h"
#include "game/services/analysis_manager.h"
#include "game/ui/ui_manager.h"

namespace {
constexpr int kFollowReward = 1000;
// Wider than this (canvas units across per unit of height), the blocks stand side by side.
constexpr float kWideAspect = 1.5f;

// Null when the path or its RectTransform is missing; the callers then leave that block where it
// is.
engine::ui::RectTransform* RectAt(engine::GameObject& page, const char* path) {
  engine::GameObject* o = page.FindPath(path);
  return o ? o->GetComponent<engine::ui::RectTransform>() : nullptr;
}
}  // namespace

const NodeBindings<MainPanel>& MainPanel::Bindings() {
  static const NodeBindings<MainPanel> table{
      NodeField<MainPanel>("setBtn", &MainPanel::setBtn, NodePath("set")),
      NodeField<MainPanel>("selectBallBtn", &MainPanel::selectBallBtn, NodePath("mainOther/selectBall")),
      NodeField<MainPanel>("attention", &MainPanel::attention, NodePath("mainOther/attention")),
      NodeField<MainPanel>("schedule", &MainPanel::schedule, NodePath("schedule")),
      NodeField<MainPanel>("lv", &MainPanel::lv, NodePath("schedule/Text")),
  };
  return table;
}

void MainPanel::Awake() {
  NodePath::LinkNode(*this);
  FillScheduleDots();
  AddButtonEvent();
  // Offsets from the same anchors as the prefab's, in canvas units.
  const std::pair<const char*, glm::vec2> wide[] = {
      {"titlePlate", {-460, -150}},        {"schedule", {460, -150}},         {"mainOther", {0, 390}},
      {"mainOther/selectBall", {-600, 0}}, {"mainOther/attention", {600, 0}}, {"hint", {0, 150}},
  };
  // The table above needs one entry per element of blocks_, as both are walked with the same
  // index. The tall position is read here, before Arrange can move anything.
  for (std::size_t i = 0; i < blocks_.size(); ++i) {
    Block& block = blocks_[i];
    block.rect = RectAt(gameObject(), wide[i].first);
    if (block.rect) block.tall = block.rect->anchoredPosition();
    block.wide = wide[i].second;
  }
  listeners_ += EventCenter::AddListener(UIEvent::LevelBegin, CallBack<>(this, &MainPanel::BeginGame));
}

void MainPanel::OnDestroy() { listeners_.Clear(); }

void MainPanel::AddButtonEvent() {
  setBtn->onClick.AddListener([] { UIManager::Instance().OpenPage(UIName::SetPanel); });
  selectBallBtn->onClick.AddListener([] {
    UIManager::Instance().OpenPage(UIName::SelectBallPanel);
    UIManager::Instance().ClosePage(UIName::MainPanel);
  });
  // Once the follow is on record the button starts hidden, so the reward is not offered again.
  if (GameData::Instance().data.IsFollowDouYin > 0) attention->gameObject().SetActive(false);
  attention->onClick.AddListener([this] {
    // The callback may run after the page is gone. The coins and the record flag do not need the
    // page, so only the button is guarded by the Ref.
    engine::Ref<MainPanel> self(*this);
    ADManager::Instance().FollowDouYinUser([self] {
      EventCenter::Broadcast(UIEvent::PlayerAddCoin, kFollowReward, UIName::SetPanel);
      if (self) self->attention->gameObject().SetActive(false);
      GameData::Instance().data.IsFollowDouYin = 1;
    });
  });
}

void MainPanel::OnShow() {
  SetSchedule(GameData::Instance().data.curLevel);
  UIManager::Instance().OpenPage(UIName::TopUI);
}

void MainPanel::Update() {
  auto* page = gameObject().GetComponent<engine::ui::RectTransform>();
  if (!page) return;
  engine::ui::Rect r = page->rect();
  // A page of 1920 by 1080 gives 1.78 and is wide; 1080 by 1920 gives 0.56 and is tall. A height
  // of 0 counts as tall, which avoids dividing by it.
  bool wide = r.height() > 0 && r.width() / r.height() >= kWideAspect;
  if (wide != wide_) Arrange(wide);
}

void MainPanel::Arrange(bool wide) {
  wide_ = wide;
  for (const Block& block : blocks_)
    if (block.rect) block.rect->SetAnchoredPosition(wide ? block.wide : block.tall);
}

// SetPanel can have been opened from here and OnShow opens TopUI, so both go with the menu.
void MainPanel::OnClose() {
  UIManager::Instance().ClosePage(UIName::SetPanel);
  UIManager::Instance().ClosePage(UIName::TopUI);
}

void MainPanel::BeginGame() {
  UIManager::Instance().ClosePage(UIName::MainPanel);
  UIManager::Instance().OpenPage(UIName::GameRunningPanel);
  AnalysisManager::Instance().SendEvent("LevelInto", std::to_string(GameData::Instance().data.curLevel));
}
