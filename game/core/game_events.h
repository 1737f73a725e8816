#pragma once
// Keys of the game events on the EventCenter; the comment gives each key's argument.
#include <cstdint>
#include <string_view>

#include "game/core/enum_names.h"

enum class GameEvents : std::int32_t {
  ChangeState = 0,    // GamePlayState: the new state
  BeginGame = 1,      // none: a run starts
  AchieveSphere = 2,  // int: id of a newly owned ball
  AmendSphere = 3,    // none: a trial run ended
};

inline constexpr EnumNames<GameEvents, 4> kGameEventsNames{{{
    {GameEvents::ChangeState, "ChangeState"},
    {GameEvents::BeginGame, "BeginGame"},
    {GameEvents::AchieveSphere, "AchieveSphere"},
    {GameEvents::AmendSphere, "AmendSphere"},
}}};

constexpr std::string_view EnumName(GameEvents event) { return kGameEventsNames.NameOf(event); }
