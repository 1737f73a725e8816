#pragma once
// The headless sound player: no speakers, but the same bookkeeping as the mixer — ids, volumes,
// pitch, and is-playing turning false when the clip would have ended, on game time.
#include <functional>
#include <map>

#include "engine/audio/sound_player.h"

namespace engine {

class SilentSoundPlayer : public SoundPlayer {
 public:
  /// `now` gives the current time in seconds (the scene's game time).
  explicit SilentSoundPlayer(std::function<double()> now);
  ~SilentSoundPlayer() override;

  int Play(std::shared_ptr<const AudioClip> clip, float volume = 1.0f) override;
  SoundInstance* GetSound(int id) override;
  std::shared_ptr<AudioClip> LoadClip(const std::string& name, const std::string& bytes) override;

  /// Instances started so far, for tests.
  int playCount() const { return nextId_ - 1; }

 private:
  class Voice;
  std::function<double()> now_;
  std::map<int, std::unique_ptr<Voice>> voices_;
  int nextId_ = 1;
};

}  // namespace engine
