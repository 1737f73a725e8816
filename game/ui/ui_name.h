#pragma once
// Page keys of the window manager.
#include <optional>
#include <string_view>

enum class UIName : int {
  MainPanel = 0,
  SelectBallPanel = 1,
  SelectSkyBoxPanel = 2,
  PasslvPanel = 3,
  SetPanel = 4,
  GameRunningPanel = 5,
  GiftPanel = 6,
  BoxPanel = 7,
  VideoCoin = 8,
  TopUI = 9,
  ScrollText = 10,
  DeFeatPanel = 11,
  TrialPanel = 12,
  Loading = 13,
  PausePanel = 14,  // the desktop's pause overlay and quit question
};

std::string_view EnumName(UIName name);
/// The key spelled `name` ("PasslvPanel"), or nullopt.
std::optional<UIName> ParseUIName(std::string_view name);
