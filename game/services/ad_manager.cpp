/*
 * Forwards each ad call to the module registered for `_currentChannel`, looked up afresh per call,
 * so switching the channel takes effect at once. RegisterModule and a set channel must come first,
 * or the lookup throws out_of_range.
 */
#include "game/services/ad_manager.h"

#include <stdexcept>
#include <string>

#include "game/services/stark_ad_module.h"

void ADManager::RegisterModule(Channels key, std::unique_ptr<AdModuleBase> value) {
  // Checked first because emplace would keep the old module without a word.
  if (_modules.count(key))
    throw std::invalid_argument("an ad module is already registered for channel " + std::to_string(int(key)));
  _modules.emplace(key, std::move(value));
}

AdModuleBase& ADManager::_currentModule() const {
  if (!_currentChannel) throw std::out_of_range("no ad channel is set");
  auto it = _modules.find(*_currentChannel);
  if (it == _modules.end())
    throw std::out_of_range("no ad module for channel " + std::to_string(int(*_currentChannel)));
  return *it->second;
}

StarkAdModule& ADManager::CurrentStark() const {
  // A subclass passes too, so OfflineAdModule can record and share; an unrelated module ends in
  // bad_cast.
  auto* stark = dynamic_cast<StarkAdModule*>(&_currentModule());
  if (!stark) throw std::bad_cast();
  return *stark;
}

void ADManager::Init() { _currentModule().Init(); }
void ADManager::ShowInterAd() { _currentModule().ShowInterAd(); }
void ADManager::ShowVideoAd(Action callback) { _currentModule().ShowVideoAd(std::move(callback)); }
void ADManager::FollowDouYinUser(Action callback) { _currentModule().FollowDouYinUser(std::move(callback)); }
void ADManager::StartRecord() { CurrentStark().StartRecord(); }
void ADManager::StopRecord() { CurrentStark().StopRecord(); }
void ADManager::Share() { CurrentStark().Share(nullptr); }
