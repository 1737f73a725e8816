/*
 * Follows a floating text through its rise, fade and removal, and checks which entry a full pool
 * gives up.
 */
#include "engine/fx/float_text.h"

#include <gtest/gtest.h>

namespace engine::fx {
namespace {

TEST(FloatTextTest, RisesFadesAndIsGoneAtTheEndOfItsLife) {
  FloatTextPool pool(4);
  pool.Spawn({.text = "+10", .anchor = {0, 1, 0}, .rise = 1.0f, .life = 1.0f});
  const FloatText& t = pool.texts()[0];
  EXPECT_FLOAT_EQ(t.alpha(), 1.0f);
  EXPECT_FLOAT_EQ(t.position().y, 1.0f);
  pool.Update(0.5f);
  EXPECT_FLOAT_EQ(pool.texts()[0].alpha(), 1.0f);
  EXPECT_NEAR(pool.texts()[0].position().y, 1.75f, 1e-5f);  // eased: three quarters of the way
  pool.Update(0.25f);
  // Alpha stays at 1 for the first half of the life and then falls evenly: at 0.75 half of the
  // fade is left.
  EXPECT_NEAR(pool.texts()[0].alpha(), 0.5f, 1e-5f);
  pool.Update(0.25f);
  EXPECT_EQ(pool.alive(), 0u);
}

TEST(FloatTextTest, PastTheCapTheOldestMakesWay) {
  FloatTextPool pool(2);
  pool.Spawn({.text = "a"});
  pool.Spawn({.text = "b"});
  pool.Spawn({.text = "c"});
  ASSERT_EQ(pool.alive(), 2u);
  // Room for two, so "c" pushes out "a" and the rest keep their order of spawning.
  EXPECT_EQ(pool.texts()[0].text, "b");
  EXPECT_EQ(pool.texts()[1].text, "c");
}

}  // namespace
}  // namespace engine::fx
