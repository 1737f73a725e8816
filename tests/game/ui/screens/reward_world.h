#pragma once
// The booted game with the reward pages, and ears on the bus for what they pay.
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "game/core/event_center.h"
#include "game/core/ui_event.h"
#include "game/data/game_data.h"
#include "game/ui/ui_manager.h"
#include "support/game_world.h"

namespace reward_test {

/// The payouts announced on the bus, in order.
class Payouts {
 public:
  Payouts() {
    listeners_ += EventCenter::AddListener(UIEvent::PlayerAddCoin, coins_);
    listeners_ += EventCenter::AddListener(UIEvent::SelectBallPanelUpdateCoin, shopCoins_);
    listeners_ += EventCenter::AddListener(UIEvent::TopKeyUpdate, keys_);
    listeners_ += EventCenter::AddListener(UIEvent::UpdateJYBcnt, jyb_);
    listeners_ += EventCenter::AddListener(UIEvent::HideTopKeyImage, keyImage_);
  }
  Payouts(const Payouts&) = delete;
  Payouts& operator=(const Payouts&) = delete;

  std::vector<std::pair<int, UIName>> coins, shopCoins;
  std::vector<int> keys;
  std::vector<bool> keyImageShown;
  int jybUpdates = 0;

 private:
  CallBack<int, UIName> coins_{[this](int n, UIName page) { coins.emplace_back(n, page); }};
  CallBack<int, UIName> shopCoins_{[this](int n, UIName page) { shopCoins.emplace_back(n, page); }};
  CallBack<int> keys_{[this](int n) { keys.push_back(n); }};
  CallBack<> jyb_{[this] { ++jybUpdates; }};
  CallBack<bool> keyImage_{[this](bool shown) { keyImageShown.push_back(shown); }};
  Subscriptions listeners_;
};

/// The game with the desktop build's offline videos and ears on the bus.
class RewardWorld : public testing_support::GameWorld {
 public:
  explicit RewardWorld(testing_support::GameWorldOptions options = {.offlineAds = true})
      : GameWorld(options) {}

  GameDataStruct& record() { return GameData::Instance().data; }

  /// Opens the page and waits for it to show.
  template <class Window>
  Window& Open(UIName key) {
    UIManager::Instance().OpenPage(key);
    bool shown = StepUntil([key] { return UIManager::Instance().isOpen(key); }, 120);
    auto* window = dynamic_cast<Window*>(UIManager::Instance().Window(key));
    if (!shown || !window) throw std::runtime_error("the page did not open");
    return *window;
  }
  bool IsOpen(UIName key) const { return UIManager::Instance().isOpen(key); }

  /// Until the offline video has granted its reward (3 s of countdown).
  void WatchVideo() { StepSeconds(3.2f); }

  Payouts payouts;
};

inline bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

}  // namespace reward_test
