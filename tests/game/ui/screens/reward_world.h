#pragma once
// The booted game with the reward pages: fingers on their buttons through the canvas's own hit
// test, and ears on the bus for what they pay.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tap.h"
#include "game/core/event_center.h"
#include "game/core/ui_event.h"
#include "game/data/game_data.h"
#include "game/ui/base_window.h"
#include "game/ui/ui_manager.h"
#include "support/game_world.h"

namespace reward_test {

/// The payouts announced on the bus, in order.
class Payouts {
 public:
  Payouts() {
    EventCenter::AddListener(UIEvent::PlayerAddCoin, coins_);
    EventCenter::AddListener(UIEvent::SelectBallPanelUpdateCoin, shopCoins_);
    EventCenter::AddListener(UIEvent::TopKeyUpdate, keys_);
    EventCenter::AddListener(UIEvent::UpdateJYBcnt, jyb_);
    EventCenter::AddListener(UIEvent::HideTopKeyImage, keyImage_);
  }
  ~Payouts() {
    EventCenter::RemoveListener(UIEvent::PlayerAddCoin, coins_);
    EventCenter::RemoveListener(UIEvent::SelectBallPanelUpdateCoin, shopCoins_);
    EventCenter::RemoveListener(UIEvent::TopKeyUpdate, keys_);
    EventCenter::RemoveListener(UIEvent::UpdateJYBcnt, jyb_);
    EventCenter::RemoveListener(UIEvent::HideTopKeyImage, keyImage_);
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
};

class RewardWorld {
 public:
  explicit RewardWorld(testing_support::GameWorldOptions options = {.offlineAds = true}) : world(options) {}

  GameDataStruct& record() { return GameData::Instance().data; }

  /// Opens the page and waits for it to show.
  template <class Window>
  Window& Open(UIName key) {
    UIManager::Instance().OpenPage(key);
    bool shown = world.StepUntil([key] { return UIManager::Instance().isOpen(key); }, 120);
    auto* window = dynamic_cast<Window*>(UIManager::Instance().Window(key));
    if (!shown || !window) throw std::runtime_error("the page did not open");
    return *window;
  }
  bool IsOpen(UIName key) const { return UIManager::Instance().isOpen(key); }

  /// A finger's press and release on `widget`, routed by the canvas; false when it cannot be
  /// reached (hidden, covered).
  bool Press(engine::GameObject& widget) {
    auto& canvas = *UIManager::Instance().gameObject().GetComponent<engine::ui::Canvas>();
    auto& input = *world.scene().service<engine::Input>();
    // The world has no finger of its own: press between frames and let the canvas route it.
    input.BeginFrame();
    if (!engine::ui::Tap(canvas, input, widget)) return false;
    canvas.ProcessInput(input);
    world.Frame();
    return true;
  }
  bool Press(BaseWindow& window, const std::string& path) {
    engine::GameObject* widget = window.gameObject().FindPath(path);
    if (!widget) throw std::runtime_error("no widget " + path);
    return Press(*widget);
  }

  void Seconds(float seconds) { world.StepFrames(static_cast<int>(seconds * 60 + 0.5f)); }
  /// Until the offline video has granted its reward (3 s of countdown).
  void WatchVideo() { Seconds(3.2f); }

  bool Logged(const std::string& line) const { return world.log().Contains(line); }

  testing_support::GameWorld world;
  Payouts payouts;
};

inline bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

}  // namespace reward_test
