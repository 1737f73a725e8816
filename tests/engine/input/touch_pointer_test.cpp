/*
 * Sends finger events to TouchPointer and reads them back from Input as mouse button 0, a mouse
 * position and a touch list. The finger that lands first owns the pointer until it lifts, and
 * events with another finger id are ignored meanwhile.
 */
#include "engine/input/touch_pointer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(TouchPointerTest, FirstFingerIsThePointerAndASecondChangesNothing) {
  Input in;
  TouchPointer touch;
  in.BeginFrame();
  touch.Down(in, 7, {100, 200});
  EXPECT_TRUE(in.isTouchPlatform());
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_EQ(in.mousePosition(), glm::vec2(100, 200));
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).fingerId, 7);

  in.BeginFrame();
  touch.Down(in, 8, {300, 300});  // a second finger: no press, no touch, no move
  touch.Move(in, 8, {310, 310});
  touch.Up(in, 8, {310, 310});
  EXPECT_FALSE(in.GetMouseButtonDown(0));
  EXPECT_FALSE(in.GetMouseButtonUp(0));
  EXPECT_TRUE(in.GetMouseButton(0));
  EXPECT_EQ(in.mousePosition(), glm::vec2(100, 200));
  EXPECT_EQ(in.touchCount(), 1);

  touch.Move(in, 7, {120, 180});
  EXPECT_EQ(in.mousePosition(), glm::vec2(120, 180));
  in.BeginFrame();
  touch.Up(in, 7, {130, 170});
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  EXPECT_EQ(in.mousePosition(), glm::vec2(130, 170));

  // Once the first finger is up, the next finger down is the pointer.
  in.BeginFrame();
  // Having been ignored earlier must not bar finger 8 from becoming the pointer now.
  touch.Down(in, 8, {50, 60});
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_EQ(in.mousePosition(), glm::vec2(50, 60));
}

TEST(TouchPointerTest, DragScaleShortensThePointersPathNotTheTouch) {
  Input in;
  TouchPointer touch;
  touch.SetDragScale(0.5f);
  in.BeginFrame();
  touch.Down(in, 1, {100, 100});
  // The finger goes (40, -40) from its press, and half of that puts the pointer at (120, 80).
  touch.Move(in, 1, {140, 60});
  EXPECT_EQ(in.mousePosition(), glm::vec2(120, 80));
  EXPECT_EQ(in.GetTouch(0).position, glm::vec2(140, 60));
  // Lifting is scaled too: 60 to the right of the press becomes 30.
  touch.Up(in, 1, {160, 100});
  EXPECT_EQ(in.mousePosition(), glm::vec2(130, 100));
}

}  // namespace
}  // namespace engine
