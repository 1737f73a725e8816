/*
 * Gives coins or one JYB for a watched video. UIState::IsJYB chooses which: the opener sets it
 * before the page opens, OnShow and OnVideoGranted read it, and OnClose clears it and restores the
 * coin look. Coins are only announced here and are added by the page that hears the event.
 */
#include "game/ui/screens/video_coin.h"

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/event_center.h"
#include "game/core/ui_event.h"
#include "game/data/game_data.h"
#include "game/data/record_counts.h"
#include "game/services/ad_manager.h"
#include "game/services/analysis_manager.h"
#include "game/services/game_define.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_state.h"

const NodeBindings<VideoCoin>& VideoCoin::Bindings() {
  static const NodeBindings<VideoCoin> table{
      NodeField<VideoCoin>("closeBtn", &VideoCoin::closeBtn, NodePath("bg/close")),
      NodeField<VideoCoin>("addCoinBtn", &VideoCoin::addCoinBtn, NodePath("bg/Button")),
      NodeField<VideoCoin>("coinText", &VideoCoin::coinText, NodePath("bg/Text")),
      NodeField<VideoCoin>("coinImage", &VideoCoin::coinImage, NodePath("bg/coin")),
      NodeField<VideoCoin>("JYBImage", &VideoCoin::JYBImage, NodePath("bg/JYB")),
  };
  return table;
}

void VideoCoin::Awake() {
  NodePath::LinkNode(*this);
  closeBtn->onClick.AddListener([] { UIManager::Instance().ClosePage(UIName::VideoCoin); });
  engine::Ref<VideoCoin> self(*this);
  addCoinBtn->onClick.AddListener([self] {
    // The page may be destroyed before the video ends, so the callback tests its Ref.
    ADManager::Instance().ShowVideoAd([self] {
      if (self) self->OnVideoGranted();
    });
  });
}

void VideoCoin::OnShow() {
  // The coin look needs no work here, since OnClose puts it back after a JYB showing.
  if (!UIState::IsJYB) return;
  JYBImage->gameObject().SetActive(true);
  coinImage->gameObject().SetActive(false);
  coinText->SetText("+1");
}

void VideoCoin::OnClose() {
  if (!UIState::IsJYB) return;
  UIState::IsJYB = false;
  JYBImage->gameObject().SetActive(false);
  coinImage->gameObject().SetActive(true);
  coinText->SetText(std::to_string(kCoins));
}

void VideoCoin::OnVideoGranted() {
  AnalysisManager::Instance().SendEvent(GameDefine::AddCoin, "");
  // One branch runs, so the coins are added once: by the shop while it is open, by the top bar
  // otherwise.
  if (UIState::IsJYB) {
    GameDataStruct& data = GameData::Instance().data;
    data.JYB = record_counts::SaturatingAdd(data.JYB, 1);
    EventCenter::Broadcast(UIEvent::UpdateJYBcnt);
  } else if (UIState::IsSelectBallPanel) {
    EventCenter::Broadcast(UIEvent::SelectBallPanelUpdateCoin, kCoins, UIName::SetPanel);
  } else {
    EventCenter::Broadcast(UIEvent::PlayerAddCoin, kCoins, UIName::SetPanel);
  }
  // Closed last, since OnClose clears the flag tested above.
  UIManager::Instance().ClosePage(UIName::VideoCoin);
}
