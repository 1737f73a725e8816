#pragma once
// The desktop build's reward module: every rewarded video (and the follow request) shows a short
// countdown in place of a video and grants once it has run out, never when closed early.
// Recording and sharing stay the Stark stub's, so the game's calls to them keep working.
#include "engine/core/object.h"
#include "game/services/stark_ad_module.h"

class OfflineVideoView;

class OfflineAdModule : public StarkAdModule {
 public:
  static constexpr const char* kPageKey = "Assets/MyGame/Prefabs/UI/OfflineVideo.prefab";

  void ShowVideoAd(Action completeCallback) override;
  void FollowDouYinUser(Action callback) override;
  /// A countdown is on screen.
  bool showing() const { return static_cast<bool>(view_); }
  /// The countdown on screen; null when none.
  OfflineVideoView* view() const { return view_.get(); }

 private:
  void Show(Action reward);
  engine::Ref<OfflineVideoView> view_;
};
