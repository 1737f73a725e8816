#include "game/ui/ui_name.h"

std::string_view EnumName(UIName name) {
  switch (name) {
    case UIName::MainPanel:
      return "MainPanel";
    case UIName::SelectBallPanel:
      return "SelectBallPanel";
    case UIName::SelectSkyBoxPanel:
      return "SelectSkyBoxPanel";
    case UIName::PasslvPanel:
      return "PasslvPanel";
    case UIName::SetPanel:
      return "SetPanel";
    case UIName::GameRunningPanel:
      return "GameRunningPanel";
    case UIName::GiftPanel:
      return "GiftPanel";
    case UIName::BoxPanel:
      return "BoxPanel";
    case UIName::VideoCoin:
      return "VideoCoin";
    case UIName::TopUI:
      return "TopUI";
    case UIName::ScrollText:
      return "ScrollText";
    case UIName::DeFeatPanel:
      return "DeFeatPanel";
    case UIName::TrialPanel:
      return "TrialPanel";
    case UIName::Loading:
      return "Loading";
    case UIName::PausePanel:
      return "PausePanel";
  }
  return "?";
}

std::optional<UIName> ParseUIName(std::string_view name) {
  for (int i = static_cast<int>(UIName::MainPanel); i <= static_cast<int>(UIName::PausePanel); ++i)
    if (EnumName(static_cast<UIName>(i)) == name) return static_cast<UIName>(i);
  return std::nullopt;
}
