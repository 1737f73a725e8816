/*
 * Checks that the ad manager passes calls on to the module registered for the current channel, and
 * how it fails when one of the two is absent. A module has to be registered and the channel set
 * before Init or an ad call. Registering a channel twice throws, so each test relies on a manager
 * that has no Stark module yet.
 */
#include "game/services/ad_manager.h"

#include <gtest/gtest.h>

#include "game/services/stark_ad_module.h"

namespace {

// A module that grants at once, as a working platform would after a watched video.
class GrantingModule : public AdModuleBase {
 public:
  void Init() override {}
  void ShowInterAd() override {}
  void ShowVideoAd(Action done) override { done(); }
  void FollowDouYinUser(Action done) override { done(); }
};

TEST(ADManagerTest, NeedsAChannelWithAModule) {
  ADManager& ads = ADManager::Instance();
  EXPECT_THROW(ads.Init(), std::out_of_range);
  ads._currentChannel = Channels::Stark;
  // The channel is set now, but no module is registered for it.
  EXPECT_THROW(ads.ShowVideoAd([] {}), std::out_of_range);
  ads.RegisterModule(Channels::Stark, std::make_unique<StarkAdModule>());
  EXPECT_THROW(ads.RegisterModule(Channels::Stark, std::make_unique<StarkAdModule>()), std::invalid_argument);
}

TEST(ADManagerTest, TheStarkStubGrantsNothing) {
  ADManager& ads = ADManager::Instance();
  ads.RegisterModule(Channels::Stark, std::make_unique<StarkAdModule>());
  ads._currentChannel = Channels::Stark;
  ads.Init();
  int granted = 0;
  for (int i = 0; i < 2; ++i) {
    ads.ShowVideoAd([&] { ++granted; });
    ads.FollowDouYinUser([&] { ++granted; });
  }
  ads.StartRecord();
  ads.StopRecord();
  ads.Share();
  ads.ShowInterAd();
  EXPECT_EQ(granted, 0);
}

TEST(ADManagerTest, RecordingNeedsTheStarkModule) {
  ADManager& ads = ADManager::Instance();
  ads.RegisterModule(Channels::Stark, std::make_unique<GrantingModule>());
  ads._currentChannel = Channels::Stark;
  int granted = 0;
  ads.ShowVideoAd([&] { ++granted; });
  EXPECT_EQ(granted, 1);
  // Recording is not part of what the granting module offers: the manager casts to the Stark
  // module, and the cast fails.
  EXPECT_THROW(ads.StartRecord(), std::bad_cast);
}

}  // namespace
