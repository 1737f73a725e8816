#pragma once
// The game's nine sound effects, each with its own volume. The two rolling sounds keep one
// instance alive while the ball rolls and follow the volume they are given. The settings screen's
// sound switch (the record's soundVolume) scales every effect: 0 mutes them all.
#include <array>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_player.h"
#include "engine/core/object.h"
#include "engine/tasks/task.h"
#include "game/core/singleton.h"

class SoundManager : public Singleton<SoundManager> {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;

  /// The nine clips, one after another.
  engine::Task<void> Load();
  /// What Load loads: each clip's sound name (see GameLoader::SoundKey) and its member.
  struct ClipSlot {
    const char* name;
    Clip SoundManager::*clip;
  };
  static const std::array<ClipSlot, 9>& Clips();

  void PlayStrikeFloor();
  void PlayStrikePipe();
  /// The ground impact an octave down.
  void PlayOtherStrike();
  void PlayFrictFloor(float valume);
  void StopFrictFloor();
  void PlayFrictPipe(float valume);
  void StopFrictPipe();
  void PlaySpawnPoint();
  /// Coins picked within a second of each other climb a step of the scale each; a pause starts
  /// the run over.
  void PlayCollectCoin();
  /// The pitch of the `step`th coin of a run (0 for the first): semitones up a major scale,
  /// topping out an octave up.
  static float CoinPitch(int step);
  static constexpr double kCoinRunGap = 1.0;
  void PlayWin();
  void PlayTouchKey();
  void PlayBoxOpen();

  Clip strikeFloor, frictFloor, strikePipe, frictPipe, collectCoin, spawnPoint, touchKey, win, boxopen;
  int frictFloorId = 0;
  int frictPipeId = 0;

  /// The player in use; the active scene's sound service unless set.
  void SetPlayer(engine::SoundPlayer* player) { player_ = player; }

 private:
  friend class Singleton<SoundManager>;
  SoundManager() = default;
  engine::SoundPlayer* player() const;
  int Play(const Clip& clip, float volume);
  void KeepRolling(const Clip& clip, int& id, float volume);
  void StopRolling(int id);

  engine::Ref<engine::SoundPlayer> player_;  // may die before the manager
  int coinStep_ = 0;
  double lastCoinTime_ = -1e9;
};
