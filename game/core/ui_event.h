#pragma once
// Keys of the interface events on the EventCenter; the comment gives each key's argument.
// The spellings SelectRuturn and RrfreshLevelText are the keys' real names.
#include <cstdint>
#include <string_view>

#include "game/core/enum_names.h"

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

inline constexpr EnumNames<UIEvent, 22> kUIEventNames{{{
    {UIEvent::PlayerAddCoin, "PlayerAddCoin"},
    {UIEvent::LevelBegin, "LevelBegin"},
    {UIEvent::UpdateLevelSchedule, "UpdateLevelSchedule"},
    {UIEvent::AddLevelCoin, "AddLevelCoin"},
    {UIEvent::LoseHp, "LoseHp"},
    {UIEvent::UpdateHpSphere, "UpdateHpSphere"},
    {UIEvent::LevelPassed, "LevelPassed"},
    {UIEvent::BoxOpen, "BoxOpen"},
    {UIEvent::HideTopKeyImage, "HideTopKeyImage"},
    {UIEvent::TopKeyUpdate, "TopKeyUpdate"},
    {UIEvent::IntoSelectPanel, "IntoSelectPanel"},
    {UIEvent::SelectPanelRight, "SelectPanelRight"},
    {UIEvent::SelectPanelLeft, "SelectPanelLeft"},
    {UIEvent::SelectRuturn, "SelectRuturn"},
    {UIEvent::SelectSphere, "SelectSphere"},
    {UIEvent::JumpLevelNode, "JumpLevelNode"},
    {UIEvent::RrfreshLevelText, "RrfreshLevelText"},
    {UIEvent::SelectBallPanelUpdateCoin, "SelectBallPanelUpdateCoin"},
    {UIEvent::BallRestType, "BallRestType"},
    {UIEvent::TrialSphere, "TrialSphere"},
    {UIEvent::SelectBallUI, "SelectBallUI"},
    {UIEvent::UpdateJYBcnt, "UpdateJYBcnt"},
}}};

constexpr std::string_view EnumName(UIEvent event) { return kUIEventNames.NameOf(event); }
