// The shipped tables: they load, and they hold what the screens rely on.
#include <gtest/gtest.h>

#include <set>

#include "engine/assets/asset_store.h"
#include "engine/scene/scene.h"
#include "game/data/gift_mgr.h"
#include "game/data/level_life_mgr.h"
#include "game/data/shop_mgr.h"
#include "game/data/table_parser.h"
#include "game/data/treasure_mgr.h"

namespace {

class DesignTables : public testing::Test {
 protected:
  // Runs after store and scene are built, and must register the store before a manager is first
  // asked for, as that is when its table is read.
  DesignTables() {
    engine::Scene::SetActive(&scene);
    scene.SetService(&store);
  }
  ~DesignTables() override { engine::Scene::SetActive(nullptr); }
  engine::AssetStore store{std::string(ROLLCHAIN_SOURCE_DIR) + "/assets"};
  engine::Scene scene;
};

// "a|b|c": three positive decimal amounts.
void ExpectThreeAmounts(const std::string& gold, const std::string& where) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Cuts at each bar: "10|20|30" finds bars at 2 and 5, giving "10" and "20" and leaving start at
  // 6.
  for (size_t bar; (bar = gold.find('|', start)) != std::string::npos; start = bar + 1)
    parts.push_back(gold.substr(start, bar - start));
  // The piece after the last bar, "30" in that example. A text with no bar at all lands here whole
  // and then fails the count of three.
  parts.push_back(gold.substr(start));
  // An ASSERT returns only from this helper, so the calling test goes on to its next row; the
  // where text tells which row failed.
  ASSERT_EQ(parts.size(), 3u) << where << ": " << gold;
  for (const auto& p : parts) {
    auto amount = ExcelParser::ParseIntCell(p);
    ASSERT_TRUE(amount) << where << ": " << gold;
    EXPECT_GT(*amount, 0) << where;
  }
}

TEST_F(DesignTables, AllFourLoad) {
  // Asking for each manager is what loads its table, so this list both triggers the four reads and
  // gathers their errors.
  for (const auto& error : {giftMgr::instance().loadError(), LevelLifeMgr::instance().loadError(),
                            treasureMgr::instance().loadError(), ShopMgr::instance().loadError()})
    EXPECT_FALSE(error) << error->what();
  EXPECT_FALSE(LevelLifeMgr::instance().idDataDic.empty());
}

TEST_F(DesignTables, ShopHoldsTheTwentyFiveBallsInOrder) {
  const ShopMgr& shop = ShopMgr::instance();
  ASSERT_EQ(shop.idDataDic.size(), 25u);
  std::int32_t expected = 1001;
  std::set<std::string> paths;
  int candidates = 0;
  for (const auto& entry : shop.idDataDic) {
    // The dictionary holds rows through a base type; the cast also proves that this table was read
    // into ShopBean rows.
    const auto* ball = dynamic_cast<const ShopBean*>(entry.row.get());
    ASSERT_NE(ball, nullptr);
    // Together with the size check this fixes the ids as 1001 to 1025, ascending and without gaps,
    // in the order the dictionary is walked.
    EXPECT_EQ(ball->Id(), expected++);
    EXPECT_FALSE(ball->Name().empty()) << ball->Id();
    EXPECT_TRUE(ball->Type() >= 1 && ball->Type() <= 3) << ball->Id();
    EXPECT_GE(ball->Roll_value(), 0) << ball->Id();
    // Only a ball with both Key and Roll_value above zero counts, and at least one such ball has
    // to remain in the table.
    if (ball->Key() > 0 && ball->Roll_value() > 0) ++candidates;
    // The asset key is built from Path; keep it a plain name.
    ASSERT_FALSE(ball->Path().empty()) << ball->Id();
    // The cast matters: isalnum is undefined for negative values, which a plain char can hold for
    // non-ASCII bytes.
    for (char c : ball->Path())
      EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '_') << ball->Path();
    // insert reports false in second when the path was already there, so two balls sharing one
    // Path fail here.
    EXPECT_TRUE(paths.insert(ball->Path()).second) << "shared path " << ball->Path();
  }
  EXPECT_GT(candidates, 0);
}

TEST_F(DesignTables, EveryBallIsObtainable) {
  const ShopMgr& shop = ShopMgr::instance();
  // Only these have a video counter in the save record.
  const std::set<std::int32_t> counted = {1019, 1020, 1021, 1023, 1024};
  // Starts at 1002 because 1001 is the ball the player begins with, which is checked on its own
  // after the loop.
  for (std::int32_t id = 1002; id <= 1025; ++id) {
    const ShopBean* ball = shop.GetDataById(id);
    ASSERT_NE(ball, nullptr) << id;
    if (counted.count(id)) {
      // Type 3 and the counted ids must match both ways: a counted ball of another type fails
      // here, a type 3 ball without a counter fails in the other branch.
      EXPECT_EQ(ball->Type(), 3) << id;
      EXPECT_GE(ball->Value(), 2) << id;
    } else {
      EXPECT_NE(ball->Type(), 3) << id << " would need a video counter";
      EXPECT_GT(ball->Value(), 0) << id;
    }
  }
  EXPECT_EQ(shop.GetDataById(1001)->Key(), 0) << "the starting ball is owned, never a trial";
}

TEST_F(DesignTables, RewardRowsThatTheScreensReadArePresent) {
  const giftBean* gift = giftMgr::instance().GetDataById(2001);
  ASSERT_NE(gift, nullptr);
  ExpectThreeAmounts(gift->Gold(), "gift 2001");
  // Single values may be zero, but not the three together.
  EXPECT_GT(gift->Gold_random_value() + gift->Keys_random_value() + gift->JYB_random_value(), 0);
  for (std::int32_t box = 1; box <= 9; ++box) {
    const treasureBean* row = treasureMgr::instance().GetDataById(box);
    ASSERT_NE(row, nullptr) << box;
    ExpectThreeAmounts(row->Gold(), "treasure " + std::to_string(box));
  }
}

}  // namespace
