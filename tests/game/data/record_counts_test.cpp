// Built a second time under UBSan (rollchain_ubsan_tests): no operand makes the counts overflow.
#include "game/data/record_counts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>

namespace {

using record_counts::Incremented;
using record_counts::SaturatingAdd;

TEST(RecordCounts, SumsSaturateAtBothEnds) {
  const std::tuple<std::int32_t, std::int64_t, std::int32_t> cases[] = {
      {0, 5, 5},
      {INT32_MAX - 5, 100, INT32_MAX},    // the top bar's coin add
      {INT32_MAX, INT32_MAX, INT32_MAX},  // doubled level coins
      {INT32_MAX, INT64_MAX, INT32_MAX},  //
      {10, -500, 0},                      // a purchase beyond the coins held
      {INT32_MAX, INT64_MIN, 0},          //
      {INT32_MIN, -1, 0},                 // a count already below zero
      {-5, 10, 5},
  };
  for (auto [count, n, sum] : cases) EXPECT_EQ(SaturatingAdd(count, n), sum) << count << " + " << n;
}

TEST(RecordCounts, StepsStopAtTheirCap) {
  EXPECT_EQ(Incremented(4, 0, 5), 5);
  EXPECT_EQ(Incremented(5, 0, 5), 5);                          // a heart at full lives
  EXPECT_EQ(Incremented(INT32_MAX, 1, 1'000'000), 1'000'000);  // the level past the last one
  EXPECT_EQ(Incremented(INT32_MIN, 0, 3), 0);                  // keys from a bad record
}

}  // namespace
