#pragma once
// The revive kind the defeat screen sends with UIEvent::BallRestType.
#include <cstdint>
#include <string_view>

enum class RestLevelType : std::int32_t {
  NormalRest = 0,  // restart the level with one life
  MaxHpRest = 1,   // revive with all lives after a video
};

constexpr std::string_view EnumName(RestLevelType type) {
  switch (type) {
    case RestLevelType::NormalRest:
      return "NormalRest";
    case RestLevelType::MaxHpRest:
      return "MaxHpRest";
  }
  return {};
}
