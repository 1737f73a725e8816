#pragma once
// The facade for every video-tied reward and publishing-platform action: forwards each operation
// to the module of the current channel. Rewards are granted only inside the completion actions.
#include <map>
#include <memory>
#include <optional>

#include "game/core/singleton.h"
#include "game/services/ad_module_base.h"
#include "game/services/channels.h"

class StarkAdModule;

class ADManager : public Singleton<ADManager> {
 public:
  using Action = AdModuleBase::Action;

  /// Throws when the channel already has a module.
  void RegisterModule(Channels key, std::unique_ptr<AdModuleBase> value);

  void Init();
  void ShowInterAd();
  void ShowVideoAd(Action callback);
  void FollowDouYinUser(Action callback);
  /// These three need the current module to be the Stark one.
  void StartRecord();
  void StopRecord();
  void Share();

  /// The module of `_currentChannel`; throws when none is registered there.
  AdModuleBase& _currentModule() const;

  std::optional<Channels> _currentChannel;

 private:
  friend class Singleton<ADManager>;
  ADManager() = default;
  StarkAdModule& CurrentStark() const;

  std::map<Channels, std::unique_ptr<AdModuleBase>> _modules;
};
