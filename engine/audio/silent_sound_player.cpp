/*
 * Imitates playback by arithmetic on the supplied clock. Nothing is stepped per frame: IsPlaying
 * and SetPitch first add the time since the last look to played_, and a voice ends once that
 * reaches the clip's duration.
 */
#include "engine/audio/silent_sound_player.h"

namespace engine {

class SilentSoundPlayer::Voice : public SoundInstance {
 public:
  Voice(std::shared_ptr<const AudioClip> clip, float volume, const std::function<double()>& now)
      : clip_(std::move(clip)), volume_(volume), now_(now), last_(now()) {}

  bool IsPlaying() const override {
    Advance();
    return !stopped_ && played_ < clip_->duration();
  }
  void SetVolume(float v) override { volume_ = v; }
  float volume() const override { return volume_; }
  void SetPitch(float p) override {
    // Time so far is charged at the old pitch: 1 s at pitch 1, then 1 s at 0.5, makes 1.5 s of
    // clip time.
    Advance();
    pitch_ = p;
  }
  float pitch() const override { return pitch_; }
  void Stop() override { stopped_ = true; }

 private:
  // Clip time runs at the pitch's speed: an octave down takes twice as long.
  void Advance() const {
    double t = now_();
    played_ += (t - last_) * pitch_;
    last_ = t;
  }

  std::shared_ptr<const AudioClip> clip_;
  float volume_;
  float pitch_ = 1.0f;
  bool stopped_ = false;
  // Refers to the player's own now_, so a voice must not outlive its player.
  const std::function<double()>& now_;
  mutable double last_;
  mutable double played_ = 0;
};

int SilentSoundPlayer::Play(std::shared_ptr<const AudioClip> clip, float volume) {
  // Keep the pool bounded: ended voices are dropped once it grows.
  if (voices_.size() > 256) std::erase_if(voices_, [](auto& kv) { return !kv.second->IsPlaying(); });
  int id = nextId_++;
  voices_[id] = std::make_unique<Voice>(std::move(clip), volume, now_);
  return id;
}

SoundInstance* SilentSoundPlayer::GetSound(int id) {
  auto it = voices_.find(id);
  return it == voices_.end() ? nullptr : it->second.get();
}

std::shared_ptr<AudioClip> SilentSoundPlayer::LoadClip(const std::string& name, const std::string& bytes) {
  // Nothing is decoded, so the clip's chunk stays null.
  return std::make_shared<AudioClip>(name, Mp3Duration(bytes));
}

}  // namespace engine

namespace engine {

SilentSoundPlayer::SilentSoundPlayer(std::function<double()> now) : now_(std::move(now)) {}
SilentSoundPlayer::~SilentSoundPlayer() = default;

}  // namespace engine
