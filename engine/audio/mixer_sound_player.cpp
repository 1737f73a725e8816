/*
 * Plays clips through SDL_mixer, with an owner slot for each mixer channel. Play starts the clip
 * on an idle channel and writes the new voice id into that slot; a Voice counts as playing only
 * while the slot still holds its id, so an old handle cannot steer a later sound on the same
 * channel. A pitch change moves the channel to a cached resampled copy at the matching position.
 * Some chunks only point into samples held by a clip or the cache, so teardown halts the channels
 * before freeing anything.
 */
#include "engine/audio/mixer_sound_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

// The chunk points straight into samples, so samples must not be resized once the chunk exists.
struct MixerSoundPlayer::Resampled {
  std::vector<uint8_t> samples;
  Mix_Chunk* chunk = nullptr;
  ~Resampled() {
    if (chunk) Mix_FreeChunk(chunk);  // a quick-loaded chunk: frees the header only
  }
};

class MixerSoundPlayer::Voice : public SoundInstance {
 public:
  Voice(MixerSoundPlayer& player, int id, int channel, std::shared_ptr<const AudioClip> clip, float volume)
      : player_(player),
        id_(id),
        channel_(channel),
        clip_(std::move(clip)),
        volume_(volume),
        startTicks_(SDL_GetTicks64()) {}

  bool IsPlaying() const override {
    // The channel test comes first because a dropped sound has channel -1, which must not index
    // owner_.
    return channel_ >= 0 && player_.owner_[channel_] == id_ && Mix_Playing(channel_);
  }
  void SetVolume(float v) override {
    volume_ = v;
    if (IsPlaying()) Mix_Volume(channel_, Volume128());
  }
  float volume() const override { return volume_; }
  void SetPitch(float p) override {
    // Zero or less is ignored: the pitch is a divisor below and scales the stream's sample rate.
    if (p <= 0 || p == pitch_) return;
    if (!IsPlaying()) {
      pitch_ = p;
      return;
    }
    // Restart on the resampled copy from where the clip has got to.
    double clipTime = elapsedClipTime();
    // Clip time is banked at the old pitch before pitch_ changes. After 2 s at pitch 1 the offset
    // is 2; one second later at pitch 2, elapsedClipTime gives 2 + 1 * 2 = 4.
    sourceOffset_ = clipTime;
    startTicks_ = SDL_GetTicks64();
    pitch_ = p;
    Mix_Chunk* chunk = player_.ChunkAtPitch(*clip_, p);
    // The copy is p times shorter, so second 3 of the clip lies at 1.5 s in the copy for pitch 2.
    if (!player_.StartOn(channel_, chunk, clipTime / p, Volume128())) player_.owner_[channel_] = 0;
  }
  float pitch() const override { return pitch_; }
  void Stop() override {
    if (IsPlaying()) {
      Mix_HaltChannel(channel_);
      player_.owner_[channel_] = 0;
    }
  }

 private:
  int Volume128() const { return std::clamp(int(std::lround(volume_ * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME); }
  double elapsedClipTime() const {
    return sourceOffset_ + (SDL_GetTicks64() - startTicks_) / 1000.0 * pitch_;
  }

  MixerSoundPlayer& player_;
  int id_;
  int channel_;
  std::shared_ptr<const AudioClip> clip_;
  float volume_;
  float pitch_ = 1.0f;
  Uint64 startTicks_;
  double sourceOffset_ = 0;
};

MixerSoundPlayer::MixerSoundPlayer(int channels) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    throw std::runtime_error(std::string("audio: ") + SDL_GetError());
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(rate_, AUDIO_S16SYS, channelsOut_, 1024) != 0)
    throw std::runtime_error(std::string("audio: ") + Mix_GetError());
  int frequency = 0, outChannels = 0;
  // The device may open with other settings than asked for; durations, offsets and resampling must
  // use the real ones.
  Mix_QuerySpec(&frequency, &format_, &outChannels);
  rate_ = frequency;
  channelsOut_ = outChannels;
  // Sized by what the mixer actually allocated, which bounds the search in Play.
  owner_.assign(size_t(Mix_AllocateChannels(channels)), 0);
}

MixerSoundPlayer::~MixerSoundPlayer() {
  Mix_HaltChannel(-1);
  voices_.clear();
  resampled_.clear();
  for (Mix_Chunk* c : offsetChunks_) Mix_FreeChunk(c);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> MixerSoundPlayer::LoadClip(const std::string& name, const std::string& bytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  // The 1 makes the mixer close rw, on failure too. Samples are decoded here, so bytes need not
  // outlive the call.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
  if (!chunk) throw std::runtime_error("sound " + name + ": " + Mix_GetError());
  int frameBytes = SDL_AUDIO_BITSIZE(format_) / 8 * channelsOut_;
  // With 16-bit stereo a frame is 4 bytes, so 352800 bytes at 44100 Hz make 88200 frames, or 2 s.
  double duration = double(chunk->alen) / frameBytes / rate_;
  auto clip = std::make_shared<AudioClip>(name, duration);
  clip->SetChunk(chunk);
  return clip;
}

Mix_Chunk* MixerSoundPlayer::ChunkAtPitch(const AudioClip& clip, float pitch) {
  if (pitch == 1.0f) return clip.chunk();
  // Pitches are keyed to the nearest thousandth: 1.0592 and 1.0594 both become 1059 and share one
  // copy.
  auto key = std::make_pair(&clip, int(std::lround(pitch * 1000)));
  auto& slot = resampled_[key];
  if (slot) return slot->chunk;
  // Playing at `pitch` is the clip read as if sampled at rate·pitch, converted to the output rate.
  SDL_AudioStream* stream = SDL_NewAudioStream(format_, Uint8(channelsOut_), int(rate_ * pitch), format_,
                                               Uint8(channelsOut_), rate_);
  // Falls back to the unpitched samples; the slot stays null, so the next request tries again.
  if (!stream) return clip.chunk();
  Mix_Chunk* src = clip.chunk();
  SDL_AudioStreamPut(stream, src->abuf, int(src->alen));
  // The stream holds back its last frames until fed more: a little silence flushes the tail.
  std::vector<uint8_t> silence(size_t(512 * SDL_AUDIO_BITSIZE(format_) / 8 * channelsOut_), 0);
  SDL_AudioStreamPut(stream, silence.data(), int(silence.size()));
  SDL_AudioStreamFlush(stream);
  auto r = std::make_unique<Resampled>();
  r->samples.resize(size_t(SDL_AudioStreamAvailable(stream)));
  int got = SDL_AudioStreamGet(stream, r->samples.data(), int(r->samples.size()));
  SDL_FreeAudioStream(stream);
  // The size is settled before the chunk takes its pointer. An error gives a negative count and so
  // an empty copy, which StartOn refuses.
  r->samples.resize(size_t(std::max(got, 0)));
  r->chunk = Mix_QuickLoad_RAW(r->samples.data(), Uint32(r->samples.size()));
  slot = std::move(r);
  return slot->chunk;
}

bool MixerSoundPlayer::StartOn(int channel, Mix_Chunk* chunk, double offsetSeconds, int volume128) {
  if (!chunk) return false;
  int frameBytes = SDL_AUDIO_BITSIZE(format_) / 8 * channelsOut_;
  // Truncated to whole frames before scaling to bytes, so playback never starts in the middle of a
  // frame.
  Uint32 offset = Uint32(offsetSeconds * rate_) * Uint32(frameBytes);
  if (offset >= chunk->alen) return false;
  Mix_Chunk* play = chunk;
  if (offset > 0) {
    play = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
    // The channel goes on reading this header after the call returns, so it is kept rather than
    // freed here.
    offsetChunks_.push_back(play);
  }
  Mix_Volume(channel, volume128);
  return Mix_PlayChannel(channel, play, 0) == channel;
}

int MixerSoundPlayer::Play(std::shared_ptr<const AudioClip> clip, float volume) {
  int id = nextId_++;
  int channel = -1;
  if (clip && clip->chunk()) {
    for (size_t c = 0; c < owner_.size(); ++c)
      if (!Mix_Playing(int(c))) {
        channel = int(c);
        break;
      }
    int v = std::clamp(int(std::lround(volume * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
    if (channel >= 0 && StartOn(channel, clip->chunk(), 0, v))
      owner_[size_t(channel)] = id;
    else
      channel = -1;  // every voice busy: the sound is dropped, as pools do
  }
  // Swept before the new voice is added. Ended ids then find nothing, and pointers GetSound gave
  // for them are no longer valid.
  if (voices_.size() > 256) std::erase_if(voices_, [](auto& kv) { return !kv.second->IsPlaying(); });
  voices_[id] = std::make_unique<Voice>(*this, id, channel, std::move(clip), volume);
  return id;
}

SoundInstance* MixerSoundPlayer::GetSound(int id) {
  auto it = voices_.find(id);
  return it == voices_.end() ? nullptr : it->second.get();
}

}  // namespace engine
