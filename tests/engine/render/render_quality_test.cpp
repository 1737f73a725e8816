/*
 * Checks that the three quality levels survive a trip through their names and back, and that other
 * strings parse to nothing.
 */
#include "engine/render/render_quality.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RenderQualityTest, NamesReadBackAndOthersAreRefused) {
  for (RenderQuality q : {RenderQuality::kLow, RenderQuality::kMedium, RenderQuality::kHigh})
    EXPECT_EQ(ParseRenderQuality(NameOf(q)), q);
  for (const char* name : {"", "auto", "Medium", "ultra"}) EXPECT_FALSE(ParseRenderQuality(name)) << name;
}

}  // namespace
}  // namespace engine
