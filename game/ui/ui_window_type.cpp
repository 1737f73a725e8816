/*
 * Maps window layers to names through one table, and finds a layer from its name or its number.
 */
#include "game/ui/ui_window_type.h"

#include <string>

#include "game/core/enum_names.h"

namespace {

constexpr EnumNames<UIWindowType, 11> kWindowTypeNames{{{
    {UIWindowType::Bottom, "Bottom"},
    {UIWindowType::Fixed, "Fixed"},
    {UIWindowType::Normal, "Normal"},
    {UIWindowType::Normal2, "Normal2"},
    {UIWindowType::Popup, "Popup"},
    {UIWindowType::SpecialEffect, "SpecialEffect"},
    {UIWindowType::Popup2, "Popup2"},
    {UIWindowType::Top, "Top"},
    {UIWindowType::Top2, "Top2"},
    {UIWindowType::Top3, "Top3"},
    {UIWindowType::Debug, "Debug"},
}}};

}  // namespace

std::string_view EnumName(UIWindowType type) { return kWindowTypeNames.NameOf(type); }

// The match is exact: "Popup" and "300" both give Popup, while "popup" and "0300" give nullopt. A
// layer must be listed in kAllWindowTypes to be found.
std::optional<UIWindowType> ParseWindowType(std::string_view text) {
  for (UIWindowType type : kAllWindowTypes)
    if (text == EnumName(type) || text == std::to_string(static_cast<int>(type))) return type;
  return std::nullopt;
}
