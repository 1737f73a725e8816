/*
 * Checks how the batch cuts quads by the clips on its stack, by looking at the rectangles stored
 * with the quads.
 */
#include "engine/render/ui_batch.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(UiBatchTest, ClipsNestAndApplyToEveryQuadAdded) {
  UiBatch batch;
  batch.AddRect({0, 0, 10, 10}, glm::vec4(1));
  batch.PushClip({10, 10, 100, 50});
  batch.PushClip({50, 0, 100, 40});
  UiQuad own;
  own.clipped = true;
  own.clip = {0, 0, 70, 100};
  batch.Add(own);
  batch.PopClip();
  batch.AddRect({20, 20, 5, 5}, glm::vec4(1));
  batch.PopClip();
  batch.PopClip();  // one too many is harmless
  batch.AddRect({0, 0, 1, 1}, glm::vec4(1));

  const auto& q = batch.quads();
  ASSERT_EQ(q.size(), 4u);
  EXPECT_FALSE(q[0].clipped);
  EXPECT_TRUE(q[1].clipped);
  // The overlap takes the largest start and the smallest end: x from max(10, 50, 0) to min(110,
  // 150, 70), y from max(10, 0, 0) to min(60, 40, 100).
  EXPECT_EQ(q[1].clip.x, 50);  // its own clip, the inner and the outer: x 50..70, y 10..40
  EXPECT_EQ(q[1].clip.width, 20);
  EXPECT_EQ(q[1].clip.y, 10);
  EXPECT_EQ(q[1].clip.height, 30);
  EXPECT_EQ(q[2].clip.x, 10);
  EXPECT_EQ(q[2].clip.width, 100);
  EXPECT_FALSE(q[3].clipped);
  EXPECT_EQ(q[2].corners[2], glm::vec2(25, 25));  // top right
  batch.Clear();
  EXPECT_TRUE(batch.empty());
}

TEST(UiBatchTest, DisjointClipsLeaveNothingVisible) {
  UiBatch batch;
  batch.PushClip({0, 0, 10, 10});
  batch.PushClip({20, 20, 10, 10});
  batch.AddRect({0, 0, 100, 100}, glm::vec4(1));
  // The overlap would run from 20 to 10, a width of -10, so it is held at 0 instead of going
  // negative.
  EXPECT_EQ(batch.quads()[0].clip.width, 0);
  EXPECT_EQ(batch.quads()[0].clip.height, 0);
}

}  // namespace
}  // namespace engine
