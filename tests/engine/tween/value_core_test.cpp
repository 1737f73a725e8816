/*
 * Value tweens are checked here on ints, floats, vectors and colours held by a component. The
 * getter supplies the start when the tween first plays, the setter receives the blended value, and
 * the getter's type decides how blending and rounding work. The tests step the frame loop and
 * compare the component's fields with results worked out by hand.
 */
#include "engine/tween/value_core.h"

#include "tween_fixture.h"

namespace engine::testing_tween {
namespace {

class Counter : public Component {
 public:
  int coins = 0;
  glm::vec4 colour{1, 1, 1, 1};
  glm::vec3 offset{0.0f};
  float fill = 0;
};

class ValueTweenTest : public TweenTest {
 protected:
  GameObject& object = scene.CreateObject("counter");
  Counter& counter = object.AddComponent<Counter>();
};

TEST_F(ValueTweenTest, WholeNumbersCountUpAndLandOnTheEnd) {
  counter.coins = 100;
  bool done = false;
  tweens
      .To(
          counter, [this] { return counter.coins; }, [this](int v) { counter.coins = v; }, 130, 1.25f)
      .OnComplete([&] { done = true; });
  int frames = 0, previous = counter.coins;
  // The frame limit ends the test with a failure, not a hang, if the completion is not reached.
  while (!done && frames < 200) {
    loop.Frame(1.0f / 60);
    ++frames;
    EXPECT_GE(counter.coins, previous);
    previous = counter.coins;
  }
  // 1.25 s at 60 frames a second is 75 frames. Rounding in the summed frame times must not cost
  // one more.
  EXPECT_EQ(frames, 75);
  EXPECT_EQ(counter.coins, 130);
}

TEST_F(ValueTweenTest, WholeNumbersRoundToTheNearest) {
  counter.coins = 500;
  // The span is -201, so a quarter gives 449.75 and a half 399.5. Cutting off the fraction would
  // give 449 and 399 instead.
  tweens
      .To(
          counter, [this] { return counter.coins; }, [this](int v) { counter.coins = v; }, 299, 1.0f)
      .SetEase(Ease::Linear);
  Play(0.25);
  EXPECT_EQ(counter.coins, 450);  // 449.75
  Play(0.25);
  EXPECT_EQ(counter.coins, 400);  // 399.5, away from zero
}

TEST_F(ValueTweenTest, RelativeAddsToTheStart) {
  counter.fill = 0.4f;
  counter.offset = {1, 2, 3};
  tweens
      .To(
          counter, [this] { return counter.fill; }, [this](float v) { counter.fill = v; }, 0.2f, 1.2f)
      .SetRelative()
      .SetEase(Ease::Linear);
  tweens
      .To(
          counter, [this] { return counter.offset; }, [this](glm::vec3 v) { counter.offset = v; },
          glm::vec3(10, 0, -3), 1.0f)
      .SetRelative()
      .SetEase(Ease::Linear);
  // Half of 1.2 s, so half of the added 0.2: 0.4 + 0.1 = 0.5.
  Play(0.6, 0.2f);
  EXPECT_NEAR(counter.fill, 0.5f, 1e-5f);
  Play(0.6, 0.2f);
  EXPECT_NEAR(counter.fill, 0.6f, 1e-5f);
  // This tween ended after 1 s and has to hold its end for the rest of the time. The zero offset
  // leaves y at 2.
  ExpectNear(counter.offset, {11, 2, 0});
}

TEST_F(ValueTweenTest, ColoursMixPerChannel) {
  tweens
      .To(
          counter, [this] { return counter.colour; }, [this](glm::vec4 c) { counter.colour = c; },
          glm::vec4(0, 0.5f, 1, 0), 1.0f)
      .SetEase(Ease::Linear);
  // From white, green goes halfway to 0.5 and reads 0.75, blue has no way to go, and alpha blends
  // like the other channels.
  Play(0.5);
  EXPECT_NEAR(counter.colour.x, 0.5f, 1e-5f);
  EXPECT_NEAR(counter.colour.y, 0.75f, 1e-5f);
  EXPECT_NEAR(counter.colour.z, 1.0f, 1e-5f);
  EXPECT_NEAR(counter.colour.w, 0.5f, 1e-5f);
}

TEST_F(ValueTweenTest, TheGetterGivesTheType) {
  counter.fill = 0;
  // A whole-number end for a float value still makes a float tween.
  tweens
      .To(
          counter, [this] { return counter.fill; }, [this](float v) { counter.fill = v; }, 1, 1.0f)
      .SetEase(Ease::Linear);
  // An int tween would round a quarter to 0.
  Play(0.25);
  EXPECT_FLOAT_EQ(counter.fill, 0.25f);
}

TEST_F(ValueTweenTest, GetterIsReadOnceAtTheStart) {
  int reads = 0;
  counter.fill = 0;
  tweens.To(
      counter,
      [&] {
        ++reads;
        return counter.fill;
      },
      [this](float v) { counter.fill = v; }, 1.0f, 1.0f);
  EXPECT_EQ(reads, 0);  // the start is taken when the tween first plays, not when made
  Play(1);
  // Four frames and the ending needed no second read. Reading again would feed the tween its own
  // output as a new start.
  EXPECT_EQ(reads, 1);
}

}  // namespace
}  // namespace engine::testing_tween
