#pragma once
// The Douyin mini-game module. A stub: every operation is empty and no callback is ever called,
// so with it no video reward is ever granted.
#include "game/services/ad_module_base.h"

class StarkAdModule : public AdModuleBase {
 public:
  void Init() override {}
  void ShowInterAd() override {}
  void ShowVideoAd(Action) override {}
  void FollowDouYinUser(Action) override {}

  void StartRecord() {}
  void StopRecord() {}
  void Share(Action) {}
};
