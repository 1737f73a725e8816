/*
 * Plays the video offer from opening to payout and checks who gets paid. Two flags in UIState
 * steer it and are set before the page opens: one turns the offer from 1000 coins into one JYB,
 * the other sends the coins to the shop's listener instead of the top bar's. The button starts a
 * video, and after it the page closes and the payouts seen by the test world are compared. Closing
 * without a video must pay nothing, and both ways out reset the offer to coins.
 */
#include "game/ui/screens/video_coin.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/ui_state.h"
#include "reward_world.h"

namespace {

using reward_test::RewardWorld;
using reward_test::Shown;

struct OfferCase {
  const char* name;
  bool forJYB, shopOpen;
};

// GoogleTest finds this overload by argument type and prints the case's name in failure messages
// instead of its raw bytes.
void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

class VideoCoinTest : public testing::TestWithParam<OfferCase> {
 protected:
  RewardWorld game;
};

TEST_P(VideoCoinTest, OneVideoPaysTheOfferToWhoeverCountsIt) {
  const OfferCase& c = GetParam();
  UIState::IsJYB = c.forJYB;
  UIState::IsSelectBallPanel = c.shopOpen;
  VideoCoin& offer = game.Open<VideoCoin>(UIName::VideoCoin);
  EXPECT_EQ(offer.coinText->text(), c.forJYB ? "+1" : "1000");
  EXPECT_EQ(Shown(&offer.JYBImage->gameObject()), c.forJYB);
  EXPECT_EQ(Shown(&offer.coinImage->gameObject()), !c.forJYB);

  ASSERT_TRUE(game.Tap(UIName::VideoCoin, "bg/Button"));
  game.WatchVideo();
  EXPECT_FALSE(game.IsOpen(UIName::VideoCoin));
  using Paid = std::vector<std::pair<int, UIName>>;
  // With "CoinsInTheShop" the pair {1000, SetPanel} is expected in shopCoins and coins stays
  // empty; with "Coins" it is the reverse. For JYB both lists are empty, whether the shop is open
  // or not.
  Paid coins = c.forJYB ? Paid{} : Paid{{1000, UIName::SetPanel}};
  EXPECT_EQ(game.payouts.coins, c.shopOpen ? Paid{} : coins);
  EXPECT_EQ(game.payouts.shopCoins, c.shopOpen ? coins : Paid{});
  EXPECT_EQ(game.record().JYB, c.forJYB ? 1 : 0);
  EXPECT_EQ(game.payouts.jybUpdates, c.forJYB ? 1 : 0);
  // The top bar adds what is announced to it; the offer itself adds nothing.
  EXPECT_EQ(game.record().coin, c.forJYB || c.shopOpen ? 0 : 1000);

  // Closed, the offer is back to coins.
  EXPECT_FALSE(UIState::IsJYB);
  EXPECT_EQ(offer.coinText->text(), "1000");
  EXPECT_TRUE(offer.coinImage->gameObject().activeSelf());
  EXPECT_FALSE(offer.JYBImage->gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Offers, VideoCoinTest,
                         testing::Values(OfferCase{"Coins", false, false},
                                         OfferCase{"CoinsInTheShop", false, true},
                                         OfferCase{"JYB", true, false},
                                         OfferCase{"JYBInTheShop", true, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(VideoCoin, ClosingPaysNothing) {
  RewardWorld game;
  UIState::IsJYB = true;
  VideoCoin& offer = game.Open<VideoCoin>(UIName::VideoCoin);
  ASSERT_TRUE(game.Tap(UIName::VideoCoin, "bg/close"));
  EXPECT_FALSE(game.IsOpen(UIName::VideoCoin));
  // Time is stepped on so that a payout arriving late would still be caught.
  game.StepSeconds(4);
  EXPECT_EQ(game.record().JYB, 0);
  EXPECT_TRUE(game.payouts.coins.empty());
  EXPECT_FALSE(UIState::IsJYB);
  EXPECT_EQ(offer.coinText->text(), "1000");
}

}  // namespace
