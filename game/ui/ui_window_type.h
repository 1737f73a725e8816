#pragma once
// Window layers; the value is the stacking order (higher values draw above lower ones).
#include <array>
#include <optional>
#include <string_view>

enum class UIWindowType : int {
  Bottom = 2,
  Fixed = 10,
  Normal = 100,
  Normal2 = 200,
  Popup = 300,
  SpecialEffect = 400,
  Popup2 = 500,
  Top = 800,
  Top2 = 1000,
  Top3 = 2000,
  Debug = 5000,
};

inline constexpr std::array<UIWindowType, 11> kAllWindowTypes{
    UIWindowType::Bottom, UIWindowType::Fixed,         UIWindowType::Normal, UIWindowType::Normal2,
    UIWindowType::Popup,  UIWindowType::SpecialEffect, UIWindowType::Popup2, UIWindowType::Top,
    UIWindowType::Top2,   UIWindowType::Top3,          UIWindowType::Debug};

enum class UIRenderType : int { overlay = 0, camera = 1 };

std::string_view EnumName(UIWindowType type);
/// The layer of a name ("Normal") or of its number ("100"); nullopt for neither.
std::optional<UIWindowType> ParseWindowType(std::string_view text);
