#pragma once
// Keys of the game events on the EventCenter; the comment gives each key's argument.
#include <cstdint>
#include <string_view>

enum class GameEvents : std::int32_t {
  ChangeState = 0,    // GamePlayState: the new state
  BeginGame = 1,      // none: a run starts
  AchieveSphere = 2,  // int: id of a newly owned ball
  AmendSphere = 3,    // none: a trial run ended
};

constexpr std::string_view EnumName(GameEvents event) {
  switch (event) {
    case GameEvents::ChangeState:
      return "ChangeState";
    case GameEvents::BeginGame:
      return "BeginGame";
    case GameEvents::AchieveSphere:
      return "AchieveSphere";
    case GameEvents::AmendSphere:
      return "AmendSphere";
  }
  return {};
}
