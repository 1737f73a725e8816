#pragma once
// The SDL_mixer sound player: one mixer channel per sounding voice. SDL_mixer has no pitch, so a
// resampled copy of a clip is made per pitch and cached.
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/sound_player.h"

namespace engine {

class MixerSoundPlayer : public SoundPlayer {
 public:
  /// Opens the audio device; throws when SDL cannot (set SDL_AUDIODRIVER=dummy without a card).
  explicit MixerSoundPlayer(int channels = 32);
  ~MixerSoundPlayer() override;

  int Play(std::shared_ptr<const AudioClip> clip, float volume = 1.0f) override;
  SoundInstance* GetSound(int id) override;
  std::shared_ptr<AudioClip> LoadClip(const std::string& name, const std::string& bytes) override;

 private:
  class Voice;
  struct Resampled;
  Mix_Chunk* ChunkAtPitch(const AudioClip& clip, float pitch);
  /// Starts `chunk` on `channel` from `offsetSeconds` of its own time.
  bool StartOn(int channel, Mix_Chunk* chunk, double offsetSeconds, int volume128);

  int rate_ = 44100;
  int channelsOut_ = 2;
  uint16_t format_ = 0;
  std::vector<int> owner_;  // voice id sounding on each channel, 0 for none
  std::map<int, std::unique_ptr<Voice>> voices_;
  std::map<std::pair<const AudioClip*, int>, std::unique_ptr<Resampled>> resampled_;
  std::vector<Mix_Chunk*> offsetChunks_;  // views into other chunks' samples, freed with the player
  int nextId_ = 1;
};

}  // namespace engine
