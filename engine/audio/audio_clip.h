#pragma once
// A loaded sound clip. The mixer backend holds the decoded samples; the silent backend only needs
// the duration, read from the file's frame headers without decoding.
#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, double durationSeconds) : name_(std::move(name)), duration_(durationSeconds) {}
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  double duration() const { return duration_; }

  /// Decoded samples in the mixer's output format; null until the mixer backend decodes them.
  Mix_Chunk* chunk() const { return chunk_; }
  void SetChunk(Mix_Chunk* chunk);

 private:
  std::string name_;
  double duration_;
  Mix_Chunk* chunk_ = nullptr;
};

/// Duration of an MP3 file from its frame headers; throws on a file with no MPEG audio frame.
double Mp3Duration(const std::string& bytes);

}  // namespace engine
