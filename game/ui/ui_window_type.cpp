#include "game/ui/ui_window_type.h"

#include <string>

std::string_view EnumName(UIWindowType type) {
  switch (type) {
    case UIWindowType::Bottom:
      return "Bottom";
    case UIWindowType::Fixed:
      return "Fixed";
    case UIWindowType::Normal:
      return "Normal";
    case UIWindowType::Normal2:
      return "Normal2";
    case UIWindowType::Popup:
      return "Popup";
    case UIWindowType::SpecialEffect:
      return "SpecialEffect";
    case UIWindowType::Popup2:
      return "Popup2";
    case UIWindowType::Top:
      return "Top";
    case UIWindowType::Top2:
      return "Top2";
    case UIWindowType::Top3:
      return "Top3";
    case UIWindowType::Debug:
      return "Debug";
  }
  return {};
}

std::optional<UIWindowType> ParseWindowType(std::string_view text) {
  for (UIWindowType type : kAllWindowTypes)
    if (text == EnumName(type) || text == std::to_string(static_cast<int>(type))) return type;
  return std::nullopt;
}
