#include "game/bot/pilot_device.h"

#include <gtest/gtest.h>

#include <iostream>

#include "engine/input/input.h"
#include "game/bot/autopilot.h"
#include "game/data/game_data.h"
#include "support/game_world.h"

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
  Autopilot pilot;
  std::unique_ptr<KeysDevice> keys;
  int presses = 0;
  glm::vec2 screen(540, 960);
  testing_support::GameWorldOptions options;
  options.feed = [&](engine::Input& input) {
    // No pointer ever: only the keys the device presses reach the input.
    if (!keys) keys = std::make_unique<KeysDevice>(input.dragFeel().keySpeed * screen.y / 60.0f);
    pilot.Feed(input, screen);
    if (input.GetMouseButton(0)) ++presses;
  };
  testing_support::GameWorld world(options);
  int frames = 0;
  ASSERT_EQ(GameData::Instance().data.curLevel, 1);
  ASSERT_TRUE(world.StepUntil(
      [&] {
        if (keys) pilot.SetDevice(keys.get());
        ++frames;
        return GameData::Instance().data.curLevel >= 2;
      },
      60 * 120))
      << "level 1 not passed in two minutes";
  EXPECT_GE(GameData::Instance().data.hpSphere, 3) << "too many falls";
  EXPECT_EQ(presses, 0) << "the finger joined in";
  std::cerr << "frames " << frames << "\n";
}

}  // namespace
