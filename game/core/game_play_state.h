#pragma once
// The game's state, carried by GameEvents::ChangeState to the ball and the camera.
#include <cstdint>
#include <string_view>

#include "game/core/enum_names.h"

enum class GamePlayState : std::int32_t {
  Loading = 0,  // declared first; never sent
  Ready = 1,    // ball on the born point, waiting for the tap that starts the run
  Playing = 2,
  Win = 3,         // the finish gate was passed
  GameOver = 4,    // declared; never sent
  ChooseBall = 5,  // the shop is open and the camera shows the showcase
  ResetCam = 6,    // the camera travels back to the ball
};

inline constexpr EnumNames<GamePlayState, 7> kGamePlayStateNames{{{
    {GamePlayState::Loading, "Loading"},
    {GamePlayState::Ready, "Ready"},
    {GamePlayState::Playing, "Playing"},
    {GamePlayState::Win, "Win"},
    {GamePlayState::GameOver, "GameOver"},
    {GamePlayState::ChooseBall, "ChooseBall"},
    {GamePlayState::ResetCam, "ResetCam"},
}}};

constexpr std::string_view EnumName(GamePlayState state) { return kGamePlayStateNames.NameOf(state); }
