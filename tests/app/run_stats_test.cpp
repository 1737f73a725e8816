// The run's summary for --stats: frame times in fixed memory, still close enough to the exact
// median, 99th percentile and maximum.
#include "app/run_stats.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <vector>

namespace {

double ExactQuantile(std::vector<double> values, double q) {
  auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(values.size())));
  std::size_t index = rank == 0 ? 0 : rank - 1;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
  return values[index];
}

TEST(FrameHistogramTest, QuantilesStayWithinAFractionOfAPercentOfTheExactOnes) {
  std::mt19937 random(7);
  struct Case {
    const char* what;
    std::function<double()> draw;
  };
  std::lognormal_distribution<double> headless(std::log(0.3), 0.4);
  std::normal_distribution<double> window(16.7, 0.5);
  std::uniform_real_distribution<double> spiky(0.0, 1.0);
  const Case cases[] = {
      {"headless, a third of a millisecond", [&] { return headless(random); }},
      {"a window at 60 fps", [&] { return std::max(0.0, window(random)); }},
      {"mostly fast, one in fifty a 200 ms stall", [&] { return spiky(random) < 0.02 ? 200.0 : 2.0; }},
  };
  for (const Case& c : cases) {
    FrameHistogram histogram;
    std::vector<double> values;
    for (int i = 0; i < 50000; ++i) {
      values.push_back(c.draw());
      histogram.Add(values.back());
    }
    EXPECT_EQ(histogram.count(), 50000) << c.what;
    EXPECT_EQ(histogram.max(), *std::max_element(values.begin(), values.end())) << c.what;
    for (double q : {0.5, 0.99}) {
      double exact = ExactQuantile(values, q);
      EXPECT_NEAR(histogram.Quantile(q), exact, exact * 0.003) << c.what << " q " << q;
    }
  }
  FrameHistogram one;
  EXPECT_EQ(one.Quantile(0.5), 0.0);
  one.Add(4.25);
  EXPECT_EQ(one.Quantile(0.5), 4.25);  // a single time is given as it was
  EXPECT_EQ(one.Quantile(0.99), 4.25);
  one.Add(1e9);  // beyond the last bin: counted there, the maximum stays exact
  EXPECT_EQ(one.max(), 1e9);
}

// Before, every frame kept one double: a million frames held 8 MB for a summary of three figures.
TEST(RunStatsTest, AMillionFramesTakeNoMoreMemoryThanAFew) {
  RunStats stats;
  auto heap = [] {
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;  // big blocks are mapped apart
  };
  for (int i = 0; i < 100; ++i) stats.AddFrameTime(1.0 + i % 7);
  const std::size_t before = heap();
  for (int i = 0; i < 1000000; ++i) {
    stats.AddFrameTime(0.2 + (i % 1000) * 0.01);
    stats.AddBootFrameTime(1.0);
    stats.Observe(GamePlayState::Ready, 5, 1);
  }
  EXPECT_LT(heap() - std::min(heap(), before), 64u * 1024) << "bytes grown";
  auto json = nlohmann::json::parse(stats.ToJson());
  EXPECT_EQ(json["frames"], 1000100);
  EXPECT_DOUBLE_EQ(json["frameMs"]["max"].get<double>(), 0.2 + 999 * 0.01);
  EXPECT_EQ(json["bootMs"]["frames"], 1000000);
  EXPECT_DOUBLE_EQ(json["bootMs"]["total"].get<double>(), 1000000.0);
}

}  // namespace
