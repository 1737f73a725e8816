#include "engine/input/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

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

// Held keys ease the virtual drag in to a steady speed and out to rest; a tap is a short nudge.
TEST(InputTest, KeysDragAtAFixedSpeedEasedInAndOut) {
  Input in;
  in.SetScreenHeight(960);
  const VirtualDragFeel feel = in.dragFeel();
  const float dt = 1.0f / 60.0f, full = feel.keySpeed * 960 * dt;  // pixels a frame at speed
  auto frame = [&](bool holdUp) {
    in.BeginFrame();
    if (holdUp && !in.GetKey(Key::Up)) in.KeyDown(Key::Up);
    if (!holdUp && in.GetKey(Key::Up)) in.KeyUp(Key::Up);
    glm::vec2 before = in.dragPosition();
    in.AdvanceVirtualDrag(dt);
    return in.dragPosition() - before;
  };
  EXPECT_FALSE(in.GetDrag());
  glm::vec2 first = frame(true);
  EXPECT_TRUE(in.GetDragDown());
  EXPECT_GT(first.y, 0.0f);
  EXPECT_LT(first.y, 0.5f * full);  // easing in
  EXPECT_EQ(first.x, 0.0f);
  const int rampFrames = int(std::ceil(feel.rampSeconds / dt));
  for (int i = 0; i < rampFrames; ++i) frame(true);
  EXPECT_FALSE(in.GetDragDown());
  EXPECT_NEAR(frame(true).y, full, 1e-3f);
  glm::vec2 easing = frame(false);
  EXPECT_GT(easing.y, 0.0f);
  EXPECT_LT(easing.y, full);
  for (int i = 0; i < rampFrames; ++i) frame(false);
  EXPECT_FALSE(in.GetDrag());
  // Two directions at once go no faster than one.
  in.KeyDown(Key::Right);
  in.KeyDown(Key::Up);
  for (int i = 0; i <= rampFrames; ++i) in.AdvanceVirtualDrag(dt);
  glm::vec2 before = in.dragPosition();
  in.AdvanceVirtualDrag(dt);
  EXPECT_NEAR(glm::length(in.dragPosition() - before), full, 1e-3f);
}

TEST(InputTest, StickDragsInProportionPastItsDeadZone) {
  const float dt = 1.0f / 60.0f;
  struct Case {
    glm::vec2 stick;
    float share;  // of the full stick speed
  };
  for (const Case& c :
       {Case{{0.15f, 0}, 0.0f}, Case{{0, 0.6f}, 0.5f}, Case{{1, 0}, 1.0f}, Case{{-1, -1}, 1.0f}}) {
    Input in;
    in.SetScreenHeight(1000);
    in.SetStick(c.stick);
    in.AdvanceVirtualDrag(dt);
    glm::vec2 before = in.dragPosition();
    in.AdvanceVirtualDrag(dt);
    float moved = glm::length(in.dragPosition() - before);
    EXPECT_NEAR(moved, c.share * in.dragFeel().stickSpeed * 1000 * dt, 1e-3f)
        << c.stick.x << "," << c.stick.y;
    EXPECT_EQ(in.GetDrag(), c.share > 0.0f);
  }
}

// The pointer wins while held; when it lifts with keys still pushing, the drag says it starts
// afresh, so its reader does not take the jump between the two points as a movement.
TEST(InputTest, TheDragPassesBetweenPointerAndKeysWithoutAJump) {
  Input in;
  in.BeginFrame();
  in.ButtonDown(0, {100, 100});
  in.KeyDown(Key::Left);
  in.AdvanceVirtualDrag(1.0f / 60.0f);
  EXPECT_TRUE(in.GetDragDown());
  EXPECT_EQ(in.dragPosition(), glm::vec2(100, 100));
  in.BeginFrame();
  in.PointerMove({120, 100});
  in.AdvanceVirtualDrag(1.0f / 60.0f);
  EXPECT_FALSE(in.GetDragDown());
  EXPECT_EQ(in.dragPosition(), glm::vec2(120, 100));
  in.BeginFrame();
  in.ButtonUp(0, {120, 100});
  in.BeginFrame();  // released last frame
  in.AdvanceVirtualDrag(1.0f / 60.0f);
  EXPECT_TRUE(in.GetDrag());
  EXPECT_TRUE(in.GetDragDown());
  EXPECT_NE(in.dragPosition(), glm::vec2(120, 100));
  // Letting go of everything ends it; two keys on one action need both let go.
  in.KeyDown(Key::Left);
  in.KeyUp(Key::Left);
  EXPECT_TRUE(in.GetKey(Key::Left));
  in.ReleaseKeys();
  in.BeginFrame();
  EXPECT_FALSE(in.GetKey(Key::Left));
}

TEST(InputTest, TheStartingTapIsThePointerOrStart) {
  Input in;
  in.BeginFrame();
  EXPECT_FALSE(in.GetTapDown());
  in.KeyDown(Key::Start);
  EXPECT_TRUE(in.GetTapDown());
  in.ConsumeKeyDown(Key::Start);  // a focused button took it
  EXPECT_FALSE(in.GetTapDown());
  in.BeginFrame();
  in.ButtonDown(0, {1, 1});
  EXPECT_TRUE(in.GetTapDown());
}

}  // namespace
}  // namespace engine
