#pragma once
// The revive kind the defeat screen sends with UIEvent::BallRestType.
#include <cstdint>
#include <string_view>

#include "game/core/enum_names.h"

enum class RestLevelType : std::int32_t {
  NormalRest = 0,  // restart the level with one life
  MaxHpRest = 1,   // revive with all lives after a video
};

inline constexpr EnumNames<RestLevelType, 2> kRestLevelTypeNames{{{
    {RestLevelType::NormalRest, "NormalRest"},
    {RestLevelType::MaxHpRest, "MaxHpRest"},
}}};

constexpr std::string_view EnumName(RestLevelType type) { return kRestLevelTypeNames.NameOf(type); }
