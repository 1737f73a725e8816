/*
 * Runs a table of core counts and existing thread settings through the thread choice: one to three
 * cores are doubled, while four or more, an unknown count or a number already set give no value.
 */
#include "engine/render/software_raster.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SoftwareRasterTest, FewCoresGetTwiceTheThreadsAndAUsersCountIsKept) {
  struct Case {
    int cores;
    const char* current;
    std::optional<int> threads;
  };
  const Case cases[] = {
      {1, nullptr, 2},
      {2, nullptr, 4},
      {3, "", 6},  // an empty setting counts as none
      {4, nullptr, std::nullopt},
      {64, nullptr, std::nullopt},
      {2, "1", std::nullopt},
      {0, nullptr, std::nullopt},  // unknown
  };
  for (const Case& c : cases)
    EXPECT_EQ(SoftwareRasterThreads(c.cores, c.current), c.threads)
        << c.cores << " cores, set to " << (c.current ? c.current : "nothing");
}

}  // namespace
}  // namespace engine
