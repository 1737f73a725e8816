#pragma once
// The game's state, carried by GameEvents::ChangeState to the ball and the camera.
#include <cstdint>
#include <string_view>

enum class GamePlayState : std::int32_t {
  Loading = 0,  // declared first; never sent
  Ready = 1,    // ball on the born point, waiting for the tap that starts the run
  Playing = 2,
  Win = 3,         // the finish gate was passed
  GameOver = 4,    // declared; never sent
  ChooseBall = 5,  // the shop is open and the camera shows the showcase
  ResetCam = 6,    // the camera travels back to the ball
};

constexpr std::string_view EnumName(GamePlayState state) {
  switch (state) {
    case GamePlayState::Loading:
      return "Loading";
    case GamePlayState::Ready:
      return "Ready";
    case GamePlayState::Playing:
      return "Playing";
    case GamePlayState::Win:
      return "Win";
    case GamePlayState::GameOver:
      return "GameOver";
    case GamePlayState::ChooseBall:
      return "ChooseBall";
    case GamePlayState::ResetCam:
      return "ResetCam";
  }
  return {};
}
