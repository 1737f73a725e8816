/*
 * Feeds mouse and touch events to the input state, by script, by direct call or as SDL events, and
 * checks what game code would read back. BeginFrame starts a new frame and drops the down and up
 * flags of the one before, so it has to come before that frame's events. Positions are in pixels
 * with y pointing up.
 */
#include "engine/input/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/scripted_input.h"
#include "engine/input/sdl_input.h"

namespace engine {
namespace {

TEST(InputTest, DownHeldAndUpAcrossFrames) {
  Input in;
  ScriptedInput script;
  script.Drag(1, 2, {10, 10}, {30, 50});  // down at 1, moves at 2 and 3, up at 4
  struct Expect {
    bool down, held, up;
    glm::vec2 pos;
  };
  // The index is the frame number. The drag covers (20, 40) in two steps, so frame 2 is at (20,
  // 30) and frame 3 at the end point; the position stays there after the release.
  std::vector<Expect> expected = {{false, false, false, {0, 0}},  {true, true, false, {10, 10}},
                                  {false, true, false, {20, 30}}, {false, true, false, {30, 50}},
                                  {false, false, true, {30, 50}}, {false, false, false, {30, 50}}};
  for (long long frame = 0; frame < (long long)expected.size(); ++frame) {
    in.BeginFrame();
    script.Feed(frame, in);
    const Expect& e = expected[frame];
    EXPECT_EQ(in.GetMouseButtonDown(0), e.down) << "frame " << frame;
    EXPECT_EQ(in.GetMouseButton(0), e.held) << "frame " << frame;
    EXPECT_EQ(in.GetMouseButtonUp(0), e.up) << "frame " << frame;
    EXPECT_EQ(in.mousePosition(), e.pos) << "frame " << frame;
  }
}

TEST(InputTest, PressAndReleaseInOneFrameStillCountsAsHeldThatFrame) {
  Input in;
  in.BeginFrame();
  in.ButtonDown(0, {5, 5});
  in.ButtonUp(0, {5, 5});
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetMouseButton(0));
  // The button was already released, so held lasts just for the frame of the press.
  in.BeginFrame();
  EXPECT_FALSE(in.GetMouseButton(0));
}

TEST(InputTest, UiHitTestPerPlatform) {
  Input in;
  in.SetUiHitTest([](glm::vec2 p) { return p.y > 100; });
  in.PointerMove({0, 150});
  EXPECT_TRUE(in.IsPointerOverUi());
  in.SetTouchPlatform(true);  // the mouse no longer counts; touches do, per finger
  // The pointer is still at y 150, over the UI, but finger 3 has not touched yet, so the answer is
  // no.
  EXPECT_FALSE(in.IsPointerOverUi(3));
  in.TouchDown(3, {0, 120});
  in.TouchDown(4, {0, 20});
  EXPECT_TRUE(in.IsPointerOverUi(3));
  EXPECT_FALSE(in.IsPointerOverUi(4));
}

TEST(InputTest, SdlEventsFlipYAndScaleToPixels) {
  Input in;
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 10;
  e.button.y = 0;
  FeedSdlEvent(e, in, {540, 960}, {1080, 1920});  // a HiDPI window: two pixels per point
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  // Twice the pixels per point makes x 10 into 20. SDL's y 0 is the top edge, which becomes 1920
  // with y pointing up.
  EXPECT_EQ(in.mousePosition(), glm::vec2(20, 1920));
  // SDL_Event is a union, so the button's values would otherwise remain in the bytes the finger
  // event uses.
  e = {};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 7;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 1.0f;
  FeedSdlEvent(e, in, {540, 960}, {540, 960});
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).fingerId, 7);
  // SDL gives finger positions as fractions of the window: 0.5 x 540 is 270, and y 1.0 is the
  // bottom edge, so 0.
  EXPECT_EQ(in.GetTouch(0).position, glm::vec2(270, 0));
}

}  // namespace
}  // namespace engine
