#pragma once
// An ad module talks to one publishing platform. A rewarded video or a follow request calls its
// completion action once, when the reward is due, and never for a video that was not completed.
#include <functional>

class AdModuleBase {
 public:
  using Action = std::function<void()>;
  virtual ~AdModuleBase() = default;

  virtual void Init() = 0;
  /// Shows an interstitial ad.
  virtual void ShowInterAd() = 0;
  /// Shows a rewarded video; `completeCallback` runs once when the reward is due.
  virtual void ShowVideoAd(Action completeCallback) = 0;
  /// Asks the player to follow the game's account; `callback` runs once when that is done.
  virtual void FollowDouYinUser(Action callback) = 0;

 protected:
  AdModuleBase() = default;
};
