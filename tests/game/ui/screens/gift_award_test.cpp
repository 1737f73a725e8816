/*
 * Checks how a row of gift weights turns into a payout, without booting the game. GiftOutcome maps
 * a drawn number to a kind, DrawGiftAward makes that draw and, for coins, a second one among the
 * three amounts ParseGold reads, and PayGiftAward then changes the record or broadcasts the
 * result. The random source and the record are passed in, so each step can be repeated and checked
 * alone.
 */
#include "game/ui/screens/gift_award.h"

#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "game/core/event_center.h"
#include "game/core/ui_event.h"
#include "game/data/game_data_struct.h"
#include "game/data/gift_bean.h"
#include "game/ui/screens/reward_gold.h"
#include "game/ui/ui_name.h"

namespace {

// The weights come in the order coin, key, JYB. The default amounts are valid, so a test passes
// its own only when the coin cell matters.
giftBean Row(int gold, int keys, int jyb, std::string amounts = "200|300|500") {
  giftBean row;
  row.SetId(2001);
  row.SetGold(std::move(amounts));
  row.SetGold_random_value(gold);
  row.SetKeys_random_value(keys);
  row.SetJYB_random_value(jyb);
  return row;
}

TEST(GiftAward, DrawsFallInTheWeightsBands) {
  giftBean row = Row(50, 30, 20);
  struct Case {
    int r;
    GiftAwardKind kind;
  };
  // Weights 50, 30 and 20 give the bands 0-49, 50-79 and 80-99, and both edges of each are tried.
  for (Case c : {Case{0, GiftAwardKind::Coin}, Case{49, GiftAwardKind::Coin}, Case{50, GiftAwardKind::Key},
                 Case{79, GiftAwardKind::Key}, Case{80, GiftAwardKind::JYB}, Case{99, GiftAwardKind::JYB}})
    EXPECT_EQ(GiftOutcome(row, c.r), c.kind) << "r = " << c.r;
  // With no weights, 0 lies past the empty coin and key bands and falls through to the last kind.
  // In the next row only the coin band is empty, so 0 lands on the key.
  EXPECT_EQ(GiftOutcome(Row(0, 0, 0), 0), GiftAwardKind::JYB);
  EXPECT_EQ(GiftOutcome(Row(0, 10, 0), 0), GiftAwardKind::Key);
}

TEST(GiftAward, ASeededDrawTakesTheBandThenOneOfTheThreeAmounts) {
  giftBean row = Row(50, 30, 20);
  int seen[3] = {};
  for (int seed = 0; seed < 200; ++seed) {
    // The second generator has the same seed and must repeat the draws in the same order: first
    // the kind out of 100, then, for coins alone, the index of the amount.
    engine::Random random(seed), replay(seed);
    std::optional<GiftAward> award = DrawGiftAward(&row, random);
    ASSERT_TRUE(award);
    GiftAwardKind kind = GiftOutcome(row, replay.RangeExclusive(0, 100));
    EXPECT_EQ(award->kind, kind);
    if (kind == GiftAwardKind::Coin) {
      const int amounts[] = {200, 300, 500};
      EXPECT_EQ(award->amount, amounts[replay.RangeExclusive(0, 3)]);
    } else {
      EXPECT_EQ(award->amount, 1);
    }
    ++seen[static_cast<int>(kind)];
  }
  // The narrowest band should come up about 40 times in 200, and the fixed seeds give the same
  // counts on each run.
  for (int n : seen) EXPECT_GT(n, 20);  // every band comes up
  engine::Random random(3);
  giftBean none = Row(0, 0, 0);
  EXPECT_EQ(DrawGiftAward(&none, random), (GiftAward{GiftAwardKind::JYB, 1}));
}

TEST(GiftAward, ABadRowPaysNothingAndSaysSoOnce) {
  engine::LogCapture log;
  engine::Random random(1);
  EXPECT_FALSE(DrawGiftAward(nullptr, random));
  // Coins carry the only weight here, so the draw has to reach the two-amount cell.
  giftBean shortGold = Row(10, 0, 0, "200|300");
  EXPECT_FALSE(DrawGiftAward(&shortGold, random));
  giftBean negative = Row(-1, 5, 5);
  EXPECT_FALSE(DrawGiftAward(&negative, random));
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(log.lines()[1],
            "gift: row 2001 Gold \"200|300\" is not three whole amounts, the jar pays nothing");
  // A malformed coin cell only matters when coins come up.
  giftBean keysOnly = Row(0, 10, 0, "oops");
  EXPECT_EQ(DrawGiftAward(&keysOnly, random), (GiftAward{GiftAwardKind::Key, 1}));
}

// A fourth amount is ignored, and zero or negative numbers are accepted. Empty parts, stray
// characters, a leading space and a number too large for int reject the whole cell.
TEST(GiftAward, GoldCellsHoldThreeWholeAmounts) {
  using Amounts = std::array<int, 3>;
  EXPECT_EQ(ParseGold("20|30|50"), (Amounts{20, 30, 50}));
  EXPECT_EQ(ParseGold("1|2|3|4"), (Amounts{1, 2, 3}));
  EXPECT_EQ(ParseGold("-5|0|7"), (Amounts{-5, 0, 7}));
  for (const char* bad :
       {"", "1|2", "1||3", "a|2|3", "1|2|3x", "1.5|2|3", " 1|2|3", "|1|2|3", "99999999999|1|2"})
    EXPECT_FALSE(ParseGold(bad)) << '"' << bad << '"';
}

TEST(GiftAward, PayingAddsKeysUpToThreeAndAnnouncesCoins) {
  std::vector<std::pair<int, UIName>> coins;
  std::vector<int> keys;
  CallBack<int, UIName> onCoins([&](int n, UIName page) { coins.emplace_back(n, page); });
  CallBack<int> onKeys([&](int n) { keys.push_back(n); });
  Subscription coinsHeard = EventCenter::AddListener(UIEvent::PlayerAddCoin, onCoins);
  Subscription keysHeard = EventCenter::AddListener(UIEvent::TopKeyUpdate, onKeys);

  GameDataStruct data;
  data.key = 2;
  // The first key raises 2 to 3. The second leaves 3 in place but is broadcast as well, hence two
  // equal entries in keys.
  PayGiftAward({GiftAwardKind::Key, 1}, data);
  PayGiftAward({GiftAwardKind::Key, 1}, data);  // three held: nothing more, still told
  EXPECT_EQ(data.key, 3);
  EXPECT_EQ(keys, (std::vector<int>{3, 3}));

  PayGiftAward({GiftAwardKind::Coin, 300}, data);
  // Coins are only broadcast. Adding them to the record here too would count them twice.
  EXPECT_EQ(data.coin, 0);  // the top bar adds announced coins
  EXPECT_EQ(coins, (std::vector<std::pair<int, UIName>>{{300, UIName::SetPanel}}));

  PayGiftAward({GiftAwardKind::JYB, 1}, data);
  EXPECT_EQ(data.JYB, 1);
}

}  // namespace
