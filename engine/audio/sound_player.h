#pragma once
// Plays clips on pooled voices. Each play hands out a fresh id; ids are never reused, and an id
// never handed out finds nothing.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"

namespace engine {

class SoundInstance {
 public:
  virtual ~SoundInstance() = default;
  virtual bool IsPlaying() const = 0;
  virtual void SetVolume(float volume) = 0;
  virtual float volume() const = 0;
  /// 0.5 is an octave down at half speed.
  virtual void SetPitch(float pitch) = 0;
  virtual float pitch() const = 0;
  virtual void Stop() = 0;
};

/// An Object, so whoever keeps a player it does not own holds a Ref.
class SoundPlayer : public Object {
 public:
  ~SoundPlayer() override = default;
  /// Starts the clip once, now, at `volume`; returns the new instance's id.
  virtual int Play(std::shared_ptr<const AudioClip> clip, float volume = 1.0f) = 0;
  /// The instance of `id`, or null when the id names no sound in the pool.
  virtual SoundInstance* GetSound(int id) = 0;
  /// Makes a clip playable by this backend (decodes it for the mixer); called by the loader.
  virtual std::shared_ptr<AudioClip> LoadClip(const std::string& name, const std::string& bytes) = 0;
};

}  // namespace engine
