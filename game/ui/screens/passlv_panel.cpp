/*
 * Shows the result of a passed level and pays its coins. OnShow fills the page from the record;
 * the next button pays levelCoin and the double button twice that after a video, both through
 * TakeCoins. TakeCoins broadcasts the amount, saves and hides the buttons, but does not close the
 * page itself; OnClose is what leads on to GiftPanel. Update redraws the time alone, when
 * LevelTimes changes version.
 */
#include "game/ui/screens/passlv_panel.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/core/object.h"
#include "engine/platform/log.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/event_center.h"
#include "game/core/ui_event.h"
#include "game/data/game_data.h"
#include "game/data/record_counts.h"
#include "game/replay/level_times.h"
#include "game/services/ad_manager.h"
#include "game/services/analysis_manager.h"
#include "game/ui/ui_manager.h"

const NodeBindings<PasslvPanel>& PasslvPanel::Bindings() {
  static const NodeBindings<PasslvPanel> table{
      NodeField<PasslvPanel>("shareBtn", &PasslvPanel::shareBtn, NodePath("share")),
      NodeField<PasslvPanel>("node", &PasslvPanel::node, NodePath("node")),
      NodeField<PasslvPanel>("levelCoinText", &PasslvPanel::levelCoinText,
                             NodePath("node/levelcoin/coinText")),
      NodeField<PasslvPanel>("doubleCoinBtn", &PasslvPanel::doubleCoinBtn, NodePath("node/double")),
      NodeField<PasslvPanel>("nextBtn", &PasslvPanel::nextBtn, NodePath("node/next")),
      NodeField<PasslvPanel>("timeText", &PasslvPanel::timeText, NodePath("node/time")),
      NodeField<PasslvPanel>("schedule", &PasslvPanel::schedule, NodePath("schedule")),
      NodeField<PasslvPanel>("lv", &PasslvPanel::lv, NodePath("schedule/Text")),
      NodeField<PasslvPanel>("title", &PasslvPanel::title, NodePath("schedule/title")),
  };
  return table;
}

void PasslvPanel::Awake() {
  NodePath::LinkNode(*this);
  FillScheduleDots();
  // levelCoin is read at the click and not in Awake, since the amount belongs to the level just
  // passed.
  nextBtn->onClick.AddListener([this] { TakeCoins(GameData::Instance().data.levelCoin); });
  doubleCoinBtn->onClick.AddListener([this] {
    engine::Ref<PasslvPanel> self(*this);
    // The video may end frames later; a watched video pays even if the screen were gone.
    ADManager::Instance().ShowVideoAd([self] {
      const int levelCoin = GameData::Instance().data.levelCoin;
      // Worked out when the video ends: a level worth 150 pays 300.
      const int amount = record_counts::SaturatingAdd(levelCoin, levelCoin);
      if (self)
        self->TakeCoins(amount);
      else {
        // The same grant and save as in TakeCoins, without the node, which is gone with the page.
        EventCenter::Broadcast(UIEvent::PlayerAddCoin, amount, UIName::PasslvPanel);
        GameData::Instance().Save();
      }
      AnalysisManager::Instance().SendEvent("DoubleLvAward", "");
    });
  });
  shareBtn->onClick.AddListener([] {
    ADManager::Instance().Share();
    AnalysisManager::Instance().SendEvent("ShareGame", "");
  });
}

void PasslvPanel::TakeCoins(int amount) {
  EventCenter::Broadcast(UIEvent::PlayerAddCoin, amount, UIName::PasslvPanel);
  // Granted coins are the player's from now on, whatever happens before the next level pass.
  GameData::Instance().Save();
  // Both reward buttons go with the node, so the coins are taken once per showing.
  node->gameObject().SetActive(false);
}

void PasslvPanel::OnShow() {
  // TakeCoins hides the node, so a later showing has to switch it on again.
  node->gameObject().SetActive(true);
  const GameDataStruct& record = GameData::Instance().data;
  engine::Log("当前关卡" + std::to_string(record.curLevel));
  SetSchedule(record.curLevel);
  // Has to follow SetSchedule, which can change the label's text and with it the width measured
  // here.
  CentreTitle();
  levelCoinText->SetText(std::to_string(record.levelCoin));
  ShowTime();
}

void PasslvPanel::Update() {
  if (shownTimes_ != LevelTimes::Instance().version) ShowTime();
}

void PasslvPanel::ShowTime() {
  const LevelTimes& times = LevelTimes::Instance();
  // Stored before the early return, or a page without a time text would call this again on every
  // frame.
  shownTimes_ = times.version;
  if (!timeText) return;
  auto seconds = [](float s) { return fmt::format("{:.2f}", s); };
  // The formats are what the catalogs translate; the times are filled in after.
  if (!times.last)
    timeText->SetText("");
  else if (times.last->newBest)
    timeText->SetFormat("用时 {0} 秒 · 新纪录！", {seconds(times.last->time)});
  else if (times.last->best)
    timeText->SetFormat("用时 {0} 秒 · 最佳 {1} 秒", {seconds(times.last->time), seconds(*times.last->best)});
  else
    timeText->SetFormat("用时 {0} 秒", {seconds(times.last->time)});
}

void PasslvPanel::CentreTitle() {
  constexpr float kGap = 30.0f;
  auto* lvBox = lv->gameObject().GetComponent<engine::ui::RectTransform>();
  auto* titleBox = title->gameObject().GetComponent<engine::ui::RectTransform>();
  if (!lvBox || !titleBox) return;
  // The level's box is right-aligned and the title's left-aligned; a text wider than its box is
  // shrunk into it, so it counts at the box's width.
  float lvBoxWidth = lvBox->rect().width(), titleBoxWidth = titleBox->rect().width();
  float lvWidth = std::min(lv->preferredWidth(), lvBoxWidth);
  float titleWidth = std::min(title->preferredWidth(), titleBoxWidth);
  // Half the pair's total width to the left of centre: 100 for the level, 170 for the title and
  // the gap of 30 make 300, so the pair starts at -150.
  float left = -(lvWidth + kGap + titleWidth) / 2;
  float y = lvBox->anchoredPosition().y;
  // The level's text ends at its box's right edge, so that edge goes to left + lvWidth: with a box
  // 200 wide, -150 + 100 - 100 puts the centre at -150 and the edge at -50. The title's box begins
  // 30 further on, at -20. Both sums take the pivot to be in the middle of the box.
  lvBox->SetAnchoredPosition({left + lvWidth - lvBoxWidth / 2, y});
  titleBox->SetAnchoredPosition({left + lvWidth + kGap + titleBoxWidth / 2, titleBox->anchoredPosition().y});
}

void PasslvPanel::OnClose() { UIManager::Instance().OpenPage(UIName::GiftPanel); }
