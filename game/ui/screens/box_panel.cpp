/*
 * Runs the treasure box page: it owns the boxes, mirrors the player's key count in icons and moves
 * on to the PasslvPanel page. Each opened box broadcasts BoxOpen, which leads to KeyCntUpdate;
 * that redraws the icons and either offers the buttons for a player without keys or, after the
 * last box, starts a delayed close. The showing number ties that delay to the showing that started
 * it.
 */
#include "game/ui/screens/box_panel.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/platform/log.h"
#include "engine/tasks/scheduler.h"
#include "engine/ui/button.h"
#include "game/core/event_center.h"
#include "game/core/ui_event.h"
#include "game/data/game_data.h"
#include "game/services/ad_manager.h"
#include "game/services/analysis_manager.h"
#include "game/services/game_define.h"
#include "game/ui/ui_manager.h"

namespace {

GameDataStruct& Record() { return GameData::Instance().data; }

}  // namespace

const NodeBindings<BoxPanel>& BoxPanel::Bindings() {
  static const NodeBindings<BoxPanel> table{
      NodeField<BoxPanel>("keylist", &BoxPanel::keylist, NodePath("keyList")),
      NodeField<BoxPanel>("boxNode", &BoxPanel::boxNode, NodePath("boxList")),
      NodeField<BoxPanel>("node", &BoxPanel::node, NodePath("node")),
      NodeField<BoxPanel>("nextBtn", &BoxPanel::nextBtn, NodePath("node/next")),
      NodeField<BoxPanel>("addKeyBtn", &BoxPanel::addKeyBtn, NodePath("node/double")),
  };
  return table;
}

void BoxPanel::Awake() {
  // Has to come first, as the lines below use the bound nodes.
  NodePath::LinkNode(*this);
  nextBtn->onClick.AddListener([] {
    UIManager::Instance().ClosePage(UIName::BoxPanel);
    UIManager::Instance().OpenPage(UIName::PasslvPanel);
  });
  // The video may finish after the page is gone; the reference is tested before the reward is
  // applied.
  engine::Ref<BoxPanel> self(*this);
  addKeyBtn->onClick.AddListener([self] {
    ADManager::Instance().ShowVideoAd([self] {
      if (self) self->OnAddKeysGranted();
    });
  });
  const auto& boxes = boxNode->children();
  // Extra children are ignored, but too few would make the loop below read past the end.
  if (boxes.size() < boxs.size())
    throw std::invalid_argument("BoxPanel: boxList holds " + std::to_string(boxes.size()) + " boxes, not " +
                                std::to_string(boxs.size()));
  for (std::size_t i = 0; i < boxs.size(); ++i) boxs[i] = std::make_unique<Box>(*boxes[i]);
  listeners_ += EventCenter::AddListener(UIEvent::BoxOpen, CallBack<>(this, &BoxPanel::KeyCntUpdate));
}

void BoxPanel::OnDestroy() { listeners_.Clear(); }

void BoxPanel::OnShow() {
  ++showing_;
  EventCenter::Broadcast(UIEvent::HideTopKeyImage, false);
  for (auto& box : boxs) box->Rest();
  // Reset before KeyCntUpdate, which would otherwise see the previous showing's count and start
  // closing at once.
  Box::thCnt = 1;
  KeyCntUpdate();
}

void BoxPanel::OnClose() { EventCenter::Broadcast(UIEvent::HideTopKeyImage, true); }

void BoxPanel::KeyCntUpdate() {
  // Changes while the page is hidden are skipped; OnShow catches up.
  if (!gameObject().activeSelf()) return;
  GameDataStruct& data = Record();
  engine::Log("钥匙" + std::to_string(data.key));
  const auto& icons = keylist->children();
  auto setIcons = [&icons](int from, int to, bool shown) {  // [from, to)
    for (int i = std::max(from, 0); i < to && i < static_cast<int>(icons.size()); ++i)
      icons[static_cast<std::size_t>(i)]->SetActive(shown);
  };
  if (data.key > 3) {
    data.key = 3;
  } else if (data.key > keyCount) {
    // Going from 2 keys to 3 switches on icons 1 and 2; starting one early only repeats an icon
    // already lit.
    setIcons(keyCount == 0 ? 0 : keyCount - 1, data.key, true);
  } else {
    // Going from 3 keys to 2 switches off icon 2; an unchanged count gives an empty range.
    setIcons(data.key, keyCount, false);
  }
  keyCount = data.key;
  EventCenter::Broadcast(UIEvent::TopKeyUpdate, static_cast<int>(keyCount));
  if (Box::thCnt > kBoxes) {
    // One delayed close per showing, even if this runs again after the last box, as when a video
    // reward arrives.
    if (closingIn_ != showing_) {
      closingIn_ = showing_;
      CloseLater(showing_).BindTo(*this);
    }
    return;
  }
  ShowNodeForKeys();
}

void BoxPanel::ShowNodeForKeys() { node->SetActive(Record().key <= 0); }

void BoxPanel::OnAddKeysGranted() {
  AnalysisManager::Instance().SendEvent(GameDefine::Add3Key, "");
  // Sets the count to three rather than adding to it.
  Record().key = 3;
  KeyCntUpdate();
  // Repeated because KeyCntUpdate can return before it gets to this.
  ShowNodeForKeys();
}

engine::Task<void> BoxPanel::CloseLater(int showing) {
  co_await engine::Delay(1.5);
  // The page has been shown anew during the wait, so this close belongs to an earlier showing.
  if (showing != showing_) co_return;
  UIManager::Instance().ClosePage(UIName::BoxPanel);
  UIManager::Instance().OpenPage(UIName::PasslvPanel);
}
