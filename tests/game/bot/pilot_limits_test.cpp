// The eye and the hand of the pilots: the precise ones pass everything through as it is; a
// person's eye sees a quarter second late, carried forward only along what it saw move, and a
// person's hand scatters its strokes and turns them only so often.
#include "game/bot/pilot_limits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/bot/hand.h"
#include "game/bot/sight.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

Sighting At(double time) {
  Sighting s;
  s.time = time;
  // The ball rolls along z at 2 units/s, a deck slides along x at 1 unit/s, a shot crosses at 4.
  s.ball = {0.0f, 0.5f, 2.0f * static_cast<float>(time)};
  s.ballVelocity = {0.0f, 0.0f, 2.0f};
  s.pieces.push_back(
      {{glm::vec2(static_cast<float>(time), 5.0f), glm::vec2(static_cast<float>(time) + 4.0f, 9.0f)},
       glm::vec2(1.0f, 0.0f)});
  s.shots.push_back({nullptr, {-4.0f + 4.0f * static_cast<float>(time), 0.5f, 3.0f}, glm::vec2(4.0f, 0.0f)});
  s.obstacles.push_back({glm::vec2(0.0f, 30.0f), 6.0f, true});  // a hammer sweeping 6 about its pivot
  return s;
}

TEST(SightTest, APersonsEyeActsOnTheSightAQuarterSecondOldCarriedForward) {
  Sight eye(PilotLimits::Human().reactionDelay);
  double now = 0.0;
  for (int i = 0; i < 14; ++i, now += kFrame) {
    eye.Record(At(now));
    EXPECT_FALSE(eye.Seen(now)) << "nothing to act on before a quarter second has passed, frame " << i;
  }
  for (int i = 0; i < 60; ++i, now += kFrame) eye.Record(At(now));
  now -= kFrame;
  // Everything here moves in straight lines, so carried forward it is where it is now.
  std::optional<Sighting> seen = eye.Seen(now);
  ASSERT_TRUE(seen);
  Sighting truth = At(now);
  EXPECT_NEAR(seen->ball.z, truth.ball.z, 1e-4f);
  EXPECT_NEAR(seen->pieces[0].span.min.x, truth.pieces[0].span.min.x, 1e-4f);
  EXPECT_NEAR(seen->shots[0].position.x, truth.shots[0].position.x, 1e-4f);
  EXPECT_NEAR(seen->time, now, 1e-9);

  // A turn it has not seen yet is not foreseen: the shot stopped a tenth of a second ago.
  Sight late(0.25f);
  for (double t = 0.0; t < 1.0; t += kFrame) {
    Sighting s = At(t);
    if (t > 0.9) s.shots[0].velocity = glm::vec2(0.0f), s.shots[0].position.x = -4.0f + 4.0f * 0.9f;
    late.Record(s);
  }
  std::optional<Sighting> fooled = late.Seen(1.0 - kFrame);
  ASSERT_TRUE(fooled);
  EXPECT_GT(fooled->shots[0].position.x, -4.0f + 4.0f * 0.95f);
}

TEST(SightTest, ThePreciseEyeSeesTheLatestAndANarrowViewDropsWhatIsFar) {
  Sight eye(PilotLimits::Precise().reactionDelay);
  EXPECT_FALSE(eye.Seen(0.0));
  eye.Record(At(0.0));
  eye.Record(At(0.5));
  ASSERT_TRUE(eye.Seen(0.5));
  EXPECT_FLOAT_EQ(eye.Seen(0.5)->ball.z, 1.0f);
  eye.Forget();
  EXPECT_FALSE(eye.Seen(0.5));

  Sighting s = At(0.0);
  s.shots.push_back({nullptr, {0.0f, 0.5f, 40.0f}, glm::vec2(0.0f)});
  s.Narrow(PilotLimits::Human().viewRange);
  ASSERT_EQ(s.shots.size(), 1u) << "the shot 40 units ahead is out of view";
  EXPECT_TRUE(s.obstacles[0].present) << "the hammer pivoting 30 units ahead reaches into the view";
  s.obstacles[0].centre.y = 60.0f;
  s.Narrow(25.0f);
  EXPECT_FALSE(s.obstacles[0].present);
  EXPECT_EQ(s.pieces.size(), 1u) << "the route keeps its pieces";
}

TEST(HandTest, ThePreciseHandMakesEveryStrokeAsPlanned) {
  Hand hand(PilotLimits::Precise(), 7);
  for (int i = 0; i < 10; ++i) {
    glm::vec2 planned(static_cast<float>(i), -2.0f * static_cast<float>(i));
    EXPECT_EQ(hand.Stroke(planned, i * kFrame), planned);
  }
}

TEST(HandTest, APersonsHandHoldsEachStrokeAFifthOfASecondScatteredByEightDegreesAndAFifth) {
  Hand hand(PilotLimits::Human(), 7);
  // The plan turns every frame; the hand follows at most five times a second.
  int changes = 0;
  glm::vec2 last(0.0f);
  std::vector<float> angles, lengths;
  for (int i = 0; i < 6000; ++i) {
    float heading = 0.3f * static_cast<float>(i);
    glm::vec2 planned = 10.0f * glm::vec2(std::cos(heading), std::sin(heading));
    glm::vec2 made = hand.Stroke(planned, i * kFrame);
    if (i == 0 || made != last) {
      ++changes;
      float cross = planned.x * made.y - planned.y * made.x;
      angles.push_back(glm::degrees(std::atan2(cross, glm::dot(planned, made))));
      lengths.push_back(glm::length(made) / 10.0f);
    }
    last = made;
  }
  EXPECT_LE(changes, 5 * 100 + 1);
  EXPECT_GE(changes, 5 * 100 - 1);
  auto spread = [](const std::vector<float>& v, float mean) {
    double sum = 0.0;
    for (float x : v) sum += (x - mean) * (x - mean);
    return std::sqrt(sum / static_cast<double>(v.size()));
  };
  EXPECT_NEAR(spread(angles, 0.0f), 8.0, 1.0);
  EXPECT_NEAR(spread(lengths, 1.0f), 0.2, 0.025);

  // The same seed makes the same strokes; a new run decides its first stroke at once.
  Hand a(PilotLimits::Human(), 3), b(PilotLimits::Human(), 3);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Stroke({5, 1}, i * kFrame), b.Stroke({5, 1}, i * kFrame));
  glm::vec2 held = a.Stroke({5, 1}, 100 * kFrame);
  a.Lift();
  EXPECT_NE(a.Stroke({-5, 0}, 100 * kFrame), held);
}

TEST(BotStyleTest, NamesRoundTripAndUnknownNamesAreRefused) {
  for (BotStyle style : {BotStyle::Precise, BotStyle::Human, BotStyle::Casual, BotStyle::Novice})
    EXPECT_EQ(ParseBotStyle(BotStyleName(style)), style);
  EXPECT_FALSE(ParseBotStyle("robot"));
  EXPECT_FALSE(ParseBotStyle("Human"));
  EXPECT_FLOAT_EQ(LimitsOf(BotStyle::Human).reactionDelay, 0.25f);
  EXPECT_FLOAT_EQ(LimitsOf(BotStyle::Precise).reactionDelay, 0.0f);
  // The slower players are slower in every limit than the one before them.
  const BotStyle order[] = {BotStyle::Human, BotStyle::Casual, BotStyle::Novice};
  for (int i = 1; i < 3; ++i) {
    PilotLimits faster = LimitsOf(order[i - 1]), slower = LimitsOf(order[i]);
    SCOPED_TRACE(std::string(BotStyleName(order[i])));
    EXPECT_GT(slower.reactionDelay, faster.reactionDelay);
    EXPECT_GT(slower.directionSigma, faster.directionSigma);
    EXPECT_GT(slower.lengthSigma, faster.lengthSigma);
    EXPECT_LT(slower.decisionsPerSecond, faster.decisionsPerSecond);
    EXPECT_LT(slower.viewRange, faster.viewRange);
  }
  EXPECT_FLOAT_EQ(LimitsOf(BotStyle::Novice).reactionDelay, 0.4f);
  EXPECT_FLOAT_EQ(LimitsOf(BotStyle::Casual).viewRange, 22.0f);
}

}  // namespace
