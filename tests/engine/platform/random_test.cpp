#include "engine/platform/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace engine {
namespace {

std::vector<std::uint32_t> Draws(Random& r, int n) {
  std::vector<std::uint32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(r.NextU32());
  return out;
}

TEST(Random, MatchesThePcg32ReferenceSequence) {
  Random r(42u, 54u);
  EXPECT_EQ(Draws(r, 6), (std::vector<std::uint32_t>{0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293,
                                                     0xbfa4784b, 0xcbed606e}));
}

TEST(Random, SameSeedSameSequence) {
  Random a(7), b;
  b.Seed(7);
  EXPECT_EQ(Draws(a, 100), Draws(b, 100));
  a.Seed(7);  // seeding again starts over
  Random fresh(7);
  EXPECT_EQ(Draws(a, 10), Draws(fresh, 10));
  Random neighbour(8);
  EXPECT_NE(Draws(fresh, 10), Draws(neighbour, 10));

  // Runs recorded with a seed replay only while these stay as they are.
  Random pinned(12345);
  std::vector<int> got;
  for (int i = 0; i < 8; ++i) got.push_back(pinned.RangeInclusive(1, 100));
  EXPECT_EQ(got, (std::vector<int>{51, 12, 86, 92, 70, 77, 65, 66}));
}

// Every value of the range comes out, and nothing outside it.
void ExpectCovers(const char* what, int lo, int hi, const std::function<int()>& draw) {
  std::map<int, int> seen;
  for (int i = 0; i < 2000; ++i) ++seen[draw()];
  EXPECT_EQ(seen.begin()->first, lo) << what;
  EXPECT_EQ(seen.rbegin()->first, hi) << what;
  EXPECT_EQ(static_cast<int>(seen.size()), hi - lo + 1) << what;
}

TEST(Random, IntegerRangesSayWhichEndsAreIncluded) {
  Random r(1);
  ExpectCovers("exclusive [0,3)", 0, 2, [&] { return r.RangeExclusive(0, 3); });
  ExpectCovers("inclusive [0,2]", 0, 2, [&] { return r.RangeInclusive(0, 2); });
  ExpectCovers("exclusive [-3,-1)", -3, -2, [&] { return r.RangeExclusive(-3, -1); });
  ExpectCovers("inclusive [-1,1]", -1, 1, [&] { return r.RangeInclusive(-1, 1); });
  ExpectCovers("inclusive [1,1]", 1, 1, [&] { return r.RangeInclusive(1, 1); });
  ExpectCovers("exclusive [5,6)", 5, 5, [&] { return r.RangeExclusive(5, 6); });
  // Empty or reversed ranges give min.
  EXPECT_EQ(r.RangeExclusive(5, 5), 5);
  EXPECT_EQ(r.RangeExclusive(5, 2), 5);
  EXPECT_EQ(r.RangeInclusive(5, 2), 5);
  // The widest ranges neither overflow nor hit the excluded end.
  for (int i = 0; i < 1000; ++i) {
    EXPECT_LT(r.RangeExclusive(INT_MIN, INT_MAX), INT_MAX);
    EXPECT_GT(r.RangeExclusive(INT_MAX - 1, INT_MAX), INT_MAX - 2);
  }
  bool sawNegative = false, sawPositive = false;
  for (int i = 0; i < 100; ++i) {
    int v = r.RangeInclusive(INT_MIN, INT_MAX);
    sawNegative |= v < 0;
    sawPositive |= v > 0;
  }
  EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(Random, DrawsAreEvenlySpread) {
  // A weighted pick over weights 1 and 1 draws from 1 to 2; each side should come up about half
  // the time.
  Random r(2024);
  int ones = 0;
  for (int i = 0; i < 20000; ++i) ones += r.RangeInclusive(1, 2) == 1;
  EXPECT_NEAR(ones / 20000.0, 0.5, 0.02);
  // A span of two thirds of 2^32: with a plain modulo the lower half would get two thirds of draws.
  const std::int64_t half = 0x55555555;
  std::map<std::int64_t, int> counts;
  const int top = static_cast<int>(INT_MIN + 2 * half - 1);
  for (int i = 0; i < 30000; ++i) ++counts[(std::int64_t{r.RangeInclusive(INT_MIN, top)} - INT_MIN) / half];
  EXPECT_EQ(counts.size(), 2u);
  for (auto [bucket, n] : counts) EXPECT_NEAR(n / 30000.0, 0.5, 0.02) << bucket;
}

TEST(Random, FloatsStayBelowTheTop) {
  Random r(3);
  for (int i = 0; i < 10000; ++i) {
    float u = r.Value01();
    EXPECT_GE(u, 0.0f);
    EXPECT_LT(u, 1.0f);
    float f = r.RangeFloat(-2.5f, 4.0f);
    EXPECT_GE(f, -2.5f);
    EXPECT_LT(f, 4.0f);
  }
  // Between two neighbouring floats only the lower one is in range, though rounding would often
  // give the upper one.
  const float next = std::nextafter(1.0f, 2.0f);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(r.RangeFloat(1.0f, next), 1.0f);
  EXPECT_EQ(r.RangeFloat(3.0f, 3.0f), 3.0f);
}

TEST(Random, GlobalIsOneGenerator) {
  Random::Global().Seed(99);
  const int first = Random::Global().RangeExclusive(0, 1000000);
  Random::Global().Seed(99);
  EXPECT_EQ(Random::Global().RangeExclusive(0, 1000000), first);
  EXPECT_NE(Draws(Random::Global(), 4), Draws(Random::Global(), 4));
}

}  // namespace
}  // namespace engine
