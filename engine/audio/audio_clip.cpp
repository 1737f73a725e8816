/*
 * Manages the SDL_mixer chunk a clip owns, and measures an MP3 by stepping from one frame header
 * to the next and adding up their playing time, without decoding any audio.
 */
#include "engine/audio/audio_clip.h"

#include <SDL_mixer.h>

#include <cstdint>
#include <stdexcept>

namespace engine {

AudioClip::~AudioClip() {
  if (chunk_) Mix_FreeChunk(chunk_);
}

// Takes ownership: the chunk is freed by the destructor or by the next call. Null just drops the
// current one.
void AudioClip::SetChunk(Mix_Chunk* chunk) {
  if (chunk_) Mix_FreeChunk(chunk_);
  chunk_ = chunk;
}

namespace {

// Bitrates in kbit/s by [version is MPEG-1][index]; layer III only, which is what our tools write.
constexpr int kBitrateV1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
constexpr int kBitrateV2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
// Indexed by the header's version bits, then its rate bits. The zero row is the reserved version,
// which Mp3Duration rejects before it divides by the rate.
constexpr int kRates[4][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};

size_t SkipId3(const std::string& b) {
  if (b.size() < 10 || b.compare(0, 3, "ID3") != 0) return 0;
  // The tag size has 7 bits per byte: 0, 0, 2, 1 means 2 * 128 + 1 = 257, so the audio starts at
  // 267, or at 277 with a footer.
  size_t size = (size_t(b[6] & 0x7f) << 21) | (size_t(b[7] & 0x7f) << 14) | (size_t(b[8] & 0x7f) << 7) |
                size_t(b[9] & 0x7f);
  return 10 + size + ((b[5] & 0x10) ? 10 : 0);
}

}  // namespace

double Mp3Duration(const std::string& b) {
  size_t pos = SkipId3(b);
  double seconds = 0;
  int frames = 0;
  while (pos + 4 <= b.size()) {
    auto byte = [&](size_t i) { return uint8_t(b[pos + i]); };
    // A frame starts with eleven set bits; anything else is passed one byte at a time until the
    // next match.
    if (byte(0) != 0xff || (byte(1) & 0xe0) != 0xe0) {
      ++pos;
      continue;
    }
    int version = (byte(1) >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    int layer = (byte(1) >> 1) & 3;    // 1: layer III
    int bitrateIndex = byte(2) >> 4;
    int rateIndex = (byte(2) >> 2) & 3;
    int padding = (byte(2) >> 1) & 1;
    if (version == 1 || layer != 1 || rateIndex == 3 || bitrateIndex == 0 || bitrateIndex == 15) {
      ++pos;
      continue;
    }
    bool v1 = version == 3;
    int rate = kRates[version][rateIndex];
    int bitrate = (v1 ? kBitrateV1 : kBitrateV2)[bitrateIndex] * 1000;
    int samples = v1 ? 1152 : 576;
    // At 128 kbit/s and 44100 Hz this is 144 * 128000 / 44100 = 417 bytes, rounded down, or 418
    // with padding.
    size_t length = size_t(samples / 8 * bitrate / rate + padding);
    if (length < 4) {
      ++pos;
      continue;
    }
    seconds += double(samples) / rate;
    ++frames;
    // This may step past the end, so a last frame cut short still counts in full.
    pos += length;
  }
  if (frames == 0) throw std::runtime_error("no MPEG audio frames");
  return seconds;
}

}  // namespace engine
