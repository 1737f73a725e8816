#include "engine/render/auto_quality.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

/// Feeds `seconds` of frames whose work alternates through `pattern` (ms); returns each step.
std::vector<RenderQuality> Feed(AutoQuality& q, RenderQuality& current, std::vector<double> pattern,
                                double seconds) {
  std::vector<RenderQuality> steps;
  for (int i = 0; i < int(seconds / kFrame); ++i)
    if (auto lower = q.Observe(current, pattern[size_t(i) % pattern.size()], kFrame)) {
      current = *lower;
      steps.push_back(*lower);
    }
  return steps;
}

TEST(AutoQualityTest, StartsLowOnlyOnASoftwareRasteriserWithFewCores) {
  struct Case {
    const char* renderer;
    int cores;
    RenderQuality start;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 2, RenderQuality::kLow},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", kSoftwareMediumCores - 1, RenderQuality::kLow},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", kSoftwareMediumCores, RenderQuality::kMedium},
      {"softpipe", 4, RenderQuality::kLow},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 2, RenderQuality::kMedium},
      {"", 2, RenderQuality::kMedium},  // no window, no driver to judge
  };
  for (const Case& c : cases)
    EXPECT_EQ(AutoQualityStart(c.renderer, c.cores), c.start) << c.renderer << " on " << c.cores << " cores";
}

TEST(AutoQualityTest, StepsDownOneLevelPerSlowStretchAndStopsAtLow) {
  AutoQuality q;
  RenderQuality current = RenderQuality::kHigh;
  // Each step needs its own stretch of slow frames: two seconds, then two more.
  EXPECT_EQ(Feed(q, current, {25.0}, 2.1), std::vector{RenderQuality::kMedium});
  EXPECT_EQ(Feed(q, current, {25.0}, 2.1), std::vector{RenderQuality::kLow});
  EXPECT_TRUE(Feed(q, current, {25.0}, 10.0).empty());
  EXPECT_EQ(current, RenderQuality::kLow);
}

TEST(AutoQualityTest, TheSlowerTheFramesTheSoonerItStepsDown) {
  struct Case {
    double workMs;
    double earliest, latest;  // seconds of such frames until the step
  };
  // Three quarters of the window slow is certain after 1.5 s; below half the frame rate, twice
  // as soon.
  for (const Case& c : {Case{25.0, 1.45, 1.55}, Case{40.0, 0.7, 0.8}}) {
    AutoQuality q;
    double seconds = 0.0;
    while (seconds < 5.0 && !q.Observe(RenderQuality::kMedium, c.workMs, kFrame)) seconds += kFrame;
    EXPECT_GE(seconds, c.earliest) << c.workMs;
    EXPECT_LE(seconds, c.latest) << c.workMs;
  }
}

TEST(AutoQualityTest, FastFramesAndStraySlowOnesKeepTheLevel) {
  std::vector<double> hitchEachSecond(60, 10.0);
  hitchEachSecond.back() = 120.0;
  struct Case {
    const char* name;
    std::vector<double> pattern;
  };
  std::vector<double> stallEachSecond(60, 10.0);
  for (size_t i = 0; i < 12; ++i) stallEachSecond[i] = 50.0;  // a fifth of each second far too slow
  for (const Case& c :
       {Case{"within budget", {12.0}}, Case{"one hitch a second", hitchEachSecond},
        Case{"every other frame slow", {25.0, 10.0}}, Case{"a stall each second", stallEachSecond}}) {
    AutoQuality q;
    RenderQuality current = RenderQuality::kMedium;
    EXPECT_TRUE(Feed(q, current, c.pattern, 30.0).empty()) << c.name;
  }
}

}  // namespace
}  // namespace engine
