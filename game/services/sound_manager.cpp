/*
 * Plays the effects through one shared path: Play finds the sound player, scales the given volume
 * by the settings' sound switch and returns the new sound's id. One-shot effects drop that id or
 * use it at once to change the pitch, while the two rolling sounds keep theirs so that repeated
 * calls adjust one instance. Load has to fill the clips first; a clip still null stays silent.
 */
#include "game/services/sound_manager.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/audio/sound_player.h"
#include "engine/scene/scene.h"
#include "game/core/game_loader.h"
#include "game/data/game_data.h"

namespace {

// The settings' sound switch: 1 plays the effects at their own volumes, 0 mutes them.
float EffectsVolume() { return std::clamp(GameData::Instance().data.soundVolume, 0.0f, 1.0f); }

}  // namespace

const std::array<SoundManager::ClipSlot, 9>& SoundManager::Clips() {
  static constexpr std::array<ClipSlot, 9> kClips{{
      {"strikeFloor", &SoundManager::strikeFloor},
      {"RollingFloor", &SoundManager::frictFloor},
      {"strikePipe", &SoundManager::strikePipe},
      {"frictPipe", &SoundManager::frictPipe},
      {"collactCoin", &SoundManager::collectCoin},
      {"spawnPoint", &SoundManager::spawnPoint},
      {"touchKey", &SoundManager::touchKey},
      {"win", &SoundManager::win},
      {"boxopen", &SoundManager::boxopen},
  }};
  return kClips;
}

engine::Task<void> SoundManager::Load() {
  GameLoader& loader = GameLoader::Instance();
  for (const ClipSlot& slot : Clips()) this->*slot.clip = co_await loader.LoadSound(slot.name);
}

engine::SoundPlayer* SoundManager::player() const {
  if (engine::SoundPlayer* set = player_.get()) return set;
  engine::Scene* scene = engine::Scene::Active();
  return scene ? scene->service<engine::SoundPlayer>() : nullptr;
}

int SoundManager::Play(const Clip& clip, float volume) {
  engine::SoundPlayer* p = player();
  if (!p || !clip) return 0;  // before Load, or without a player: nothing sounds
  return p->Play(clip, volume * EffectsVolume());
}

// Can be called over and over while the ball rolls: a sound still playing only gets the new
// volume, and a new one starts only when the stored id no longer plays. StopRolling leaves the id
// in place, so the next call finds a sound that has ended, starts afresh and overwrites the id.
void SoundManager::KeepRolling(const Clip& clip, int& id, float volume) {
  engine::SoundPlayer* p = player();
  if (!p) return;
  if (engine::SoundInstance* sound = p->GetSound(id); sound && sound->IsPlaying()) {
    sound->SetVolume(volume * EffectsVolume());
    return;
  }
  if (clip) id = Play(clip, volume);
}

void SoundManager::StopRolling(int id) {
  engine::SoundPlayer* p = player();
  if (!p) return;
  if (engine::SoundInstance* sound = p->GetSound(id); sound && sound->IsPlaying()) sound->Stop();
}

void SoundManager::PlayStrikeFloor() { Play(strikeFloor, 1.0f); }
void SoundManager::PlayStrikePipe() { Play(strikePipe, 1.0f); }

void SoundManager::PlayOtherStrike() {
  int id = Play(strikeFloor, 1.0f);
  if (engine::SoundPlayer* p = player())
    if (engine::SoundInstance* sound = p->GetSound(id)) sound->SetPitch(0.5f);
}

void SoundManager::PlayFrictFloor(float valume) { KeepRolling(frictFloor, frictFloorId, valume); }
void SoundManager::StopFrictFloor() { StopRolling(frictFloorId); }
void SoundManager::PlayFrictPipe(float valume) { KeepRolling(frictPipe, frictPipeId, valume); }
void SoundManager::StopFrictPipe() { StopRolling(frictPipeId); }
void SoundManager::PlaySpawnPoint() { Play(spawnPoint, 0.6f); }
float SoundManager::CoinPitch(int step) {
  static constexpr int kMajorScale[] = {0, 2, 4, 5, 7, 9, 11, 12};
  constexpr int kTop = static_cast<int>(std::size(kMajorScale)) - 1;
  // Twelve semitones double the pitch: step 4 is 7 semitones, 2^(7/12) or about 1.5, and step 7
  // and beyond stay at 2.0. The clamp also keeps a long run or a negative step inside the table.
  return std::exp2(static_cast<float>(kMajorScale[std::clamp(step, 0, kTop)]) / 12.0f);
}

void SoundManager::PlayCollectCoin() {
  engine::Scene* scene = engine::Scene::Active();
  double now = scene ? scene->time().time : 0.0;
  // Coins at 10.0, 10.8 and 11.9 seconds get steps 0, 1 and 0, the last gap being over
  // kCoinRunGap. lastCoinTime_ starts far in the past, so the very first coin opens a run.
  coinStep_ = now - lastCoinTime_ <= kCoinRunGap ? coinStep_ + 1 : 0;
  lastCoinTime_ = now;
  int id = Play(collectCoin, 0.6f);
  if (coinStep_ == 0) return;
  if (engine::SoundPlayer* p = player())
    if (engine::SoundInstance* sound = p->GetSound(id)) sound->SetPitch(CoinPitch(coinStep_));
}
void SoundManager::PlayWin() { Play(win, 1.0f); }
void SoundManager::PlayTouchKey() { Play(touchKey, 1.0f); }
void SoundManager::PlayBoxOpen() { Play(boxopen, 1.0f); }
