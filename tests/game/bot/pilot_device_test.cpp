#include "game/bot/pilot_device.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/input.h"
#include "game/bot/autopilot.h"
#include "game/data/game_data.h"
#include "support/game_world.h"
#include "support/virtual_pad.h"

namespace {

using engine::Key;

// The pilot's wish along each axis becomes a held key, with a band between pressing and letting
// go so a wish hovering at the edge does not flicker the key.
TEST(PilotDeviceTest, KeysFollowTheWantedDragWithABand) {
  engine::Input input;
  KeysDevice keys(12.0f);
  struct Step {
    glm::vec2 drag;
    bool up, down, left, right;
  };
  const Step steps[] = {
      {{0, 6}, true, false, false, false},   // half a key's push forward: pressed
      {{0, 3}, true, false, false, false},   // a quarter: still held
      {{0, 1}, false, false, false, false},  // under a sixth: let go
      {{-5, -12}, false, true, true, false}, {{8, -12}, false, true, false, true},  // the other way at once
  };
  for (const Step& s : steps) {
    input.BeginFrame();
    keys.Push(input, s.drag);
    EXPECT_EQ(input.GetKey(Key::Up), s.up) << s.drag.x << "," << s.drag.y;
    EXPECT_EQ(input.GetKey(Key::Down), s.down) << s.drag.x << "," << s.drag.y;
    EXPECT_EQ(input.GetKey(Key::Left), s.left) << s.drag.x << "," << s.drag.y;
    EXPECT_EQ(input.GetKey(Key::Right), s.right) << s.drag.x << "," << s.drag.y;
  }
  keys.LetGo(input);
  input.BeginFrame();
  for (Key k : {Key::Up, Key::Down, Key::Left, Key::Right}) EXPECT_FALSE(input.GetKey(k));
}

// Level 1 from a fresh record with the keyboard alone: Space starts the run, the arrows push.
TEST(PilotDeviceTest, KeyboardAlonePassesLevelOne) {
  glm::vec2 screen(540, 960);
  KeysDevice keys(engine::VirtualDragFeel{}.keySpeed * screen.y / 60.0f);
  Autopilot pilot;
  pilot.SetDevice(&keys);
  int presses = 0;
  testing_support::GameWorldOptions options;
  options.feed = [&](engine::Input& input) {
    pilot.Feed(input, screen);
    if (input.GetMouseButton(0)) ++presses;
  };
  testing_support::GameWorld world(options);
  ASSERT_EQ(GameData::Instance().data.curLevel, 1);
  ASSERT_TRUE(world.StepUntil([&] { return GameData::Instance().data.curLevel >= 2; }, 60 * 120))
      << "level 1 not passed in two minutes";
  EXPECT_GE(GameData::Instance().data.hpSphere, 3) << "too many falls";
  EXPECT_EQ(presses, 0) << "the finger joined in";
}

// The stick's deflection that makes the wanted drag, past the dead zone; A taps, B is back.
class StickDevice : public PilotDevice {
 public:
  StickDevice(testing_support::VirtualPad& pad, float screenHeight) : pad_(pad), height_(screenHeight) {}
  void Tap(engine::Input&) override { click_ = SDL_CONTROLLER_BUTTON_A; }
  void Back(engine::Input&) override { click_ = SDL_CONTROLLER_BUTTON_B; }
  void Push(engine::Input& input, glm::vec2 drag) override {
    const engine::VirtualDragFeel& feel = input.dragFeel();
    float speed = glm::length(drag) * 60.0f / height_ / feel.stickSpeed;  // share of a full push
    glm::vec2 stick(0.0f);
    if (speed > 0.01f)
      stick = glm::normalize(drag) * std::min(1.0f, feel.deadZone + (1.0f - feel.deadZone) * speed);
    pad_.SetStick(stick);
  }
  void LetGo(engine::Input&) override { pad_.SetStick(glm::vec2(0.0f)); }
  /// Presses the button asked for this frame and lets go of last frame's.
  void Clicks() {
    if (down_ != SDL_CONTROLLER_BUTTON_INVALID) pad_.SetButton(down_, false);
    down_ = click_;
    if (down_ != SDL_CONTROLLER_BUTTON_INVALID) pad_.SetButton(down_, true);
    click_ = SDL_CONTROLLER_BUTTON_INVALID;
  }

 private:
  testing_support::VirtualPad& pad_;
  float height_;
  SDL_GameControllerButton click_ = SDL_CONTROLLER_BUTTON_INVALID, down_ = SDL_CONTROLLER_BUTTON_INVALID;
};

// Level 1 from a fresh record with a gamepad alone (SDL's virtual one): A starts the run, the
// left stick pushes, B turns the trial offer down.
TEST(PilotDeviceTest, GamepadAlonePassesLevelOne) {
  testing_support::VirtualPad pad;
  ASSERT_TRUE(pad.attached()) << SDL_GetError();
  engine::Gamepads pads;
  Autopilot pilot;
  glm::vec2 screen(540, 960);
  StickDevice stick(pad, screen.y);
  pilot.SetDevice(&stick);
  int presses = 0;
  float farthest = 0.0f;
  testing_support::GameWorldOptions options;
  options.feed = [&](engine::Input& input) {
    pilot.Feed(input, screen);
    stick.Clicks();
    pad.Pump(pads, input);
    if (input.GetMouseButton(0) || input.GetKey(Key::Up) || input.GetKey(Key::Down)) ++presses;
    farthest = std::max(farthest, glm::length(input.stick()));
  };
  testing_support::GameWorld world(options);
  ASSERT_EQ(GameData::Instance().data.curLevel, 1);
  ASSERT_TRUE(world.StepUntil([&] { return GameData::Instance().data.curLevel >= 2; }, 60 * 120))
      << "level 1 not passed in two minutes";
  EXPECT_EQ(pads.count(), 1);
  EXPECT_EQ(presses, 0) << "something but the stick pushed";
  EXPECT_GT(farthest, 0.5f) << "the stick never went far";
  EXPECT_GE(GameData::Instance().data.hpSphere, 3) << "too many falls";
}

}  // namespace
