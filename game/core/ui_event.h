#pragma once
// Keys of the interface events on the EventCenter; the comment gives each key's argument.
// The spellings SelectRuturn and RrfreshLevelText are the keys' real names.
#include <cstdint>
#include <string_view>

enum class UIEvent : std::int32_t {
  PlayerAddCoin = 0,               // int amount, UIName page to close once the count-up ends
  LevelBegin = 1,                  // none
  UpdateLevelSchedule = 2,         // float progress 0 to 1
  AddLevelCoin = 3,                // int coins
  LoseHp = 4,                      // none; nobody sends or listens
  UpdateHpSphere = 5,              // none
  LevelPassed = 6,                 // none
  BoxOpen = 7,                     // none
  HideTopKeyImage = 8,             // bool show
  TopKeyUpdate = 9,                // int key count
  IntoSelectPanel = 10,            // none
  SelectPanelRight = 11,           // int ball id
  SelectPanelLeft = 12,            // int ball id
  SelectRuturn = 13,               // none
  SelectSphere = 14,               // none; nobody sends or listens
  JumpLevelNode = 15,              // none
  RrfreshLevelText = 16,           // none
  SelectBallPanelUpdateCoin = 17,  // int amount, UIName page
  BallRestType = 18,               // RestLevelType revive kind
  TrialSphere = 19,                // int ball id
  SelectBallUI = 20,               // ShopBean shop row
  UpdateJYBcnt = 21,               // none
};

constexpr std::string_view EnumName(UIEvent event) {
  switch (event) {
    case UIEvent::PlayerAddCoin:
      return "PlayerAddCoin";
    case UIEvent::LevelBegin:
      return "LevelBegin";
    case UIEvent::UpdateLevelSchedule:
      return "UpdateLevelSchedule";
    case UIEvent::AddLevelCoin:
      return "AddLevelCoin";
    case UIEvent::LoseHp:
      return "LoseHp";
    case UIEvent::UpdateHpSphere:
      return "UpdateHpSphere";
    case UIEvent::LevelPassed:
      return "LevelPassed";
    case UIEvent::BoxOpen:
      return "BoxOpen";
    case UIEvent::HideTopKeyImage:
      return "HideTopKeyImage";
    case UIEvent::TopKeyUpdate:
      return "TopKeyUpdate";
    case UIEvent::IntoSelectPanel:
      return "IntoSelectPanel";
    case UIEvent::SelectPanelRight:
      return "SelectPanelRight";
    case UIEvent::SelectPanelLeft:
      return "SelectPanelLeft";
    case UIEvent::SelectRuturn:
      return "SelectRuturn";
    case UIEvent::SelectSphere:
      return "SelectSphere";
    case UIEvent::JumpLevelNode:
      return "JumpLevelNode";
    case UIEvent::RrfreshLevelText:
      return "RrfreshLevelText";
    case UIEvent::SelectBallPanelUpdateCoin:
      return "SelectBallPanelUpdateCoin";
    case UIEvent::BallRestType:
      return "BallRestType";
    case UIEvent::TrialSphere:
      return "TrialSphere";
    case UIEvent::SelectBallUI:
      return "SelectBallUI";
    case UIEvent::UpdateJYBcnt:
      return "UpdateJYBcnt";
  }
  return {};
}
