#pragma once
// What a simulation consumed, frame by frame: the frame time handed to it, the input state it
// read (taken where input enters the frame, after every device has fed it) and the screen size.
// Packed as changes from the frame before, so a minute of dragging takes a few kilobytes.
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "engine/input/input.h"
#include "engine/replay/byte_codec.h"

namespace engine::replay {

struct FrameInput {
  float dt = 0.0f;
  InputState input;
  glm::ivec2 screen{0};
};

/// A window's frame time rounded to a step the track stores in a byte or two (0.1 ms).
float QuantizeFrameTime(float seconds);

/// The longest frame time and largest screen side a track may hold.
constexpr float kMostFrameTime = 1.0f;
constexpr int kMostScreenSide = 16384;
constexpr int kMostTouches = 16;

class InputTrackWriter {
 public:
  explicit InputTrackWriter(glm::ivec2 screen) { last_.screen = screen; }
  void Add(const FrameInput& frame);
  /// The packed track so far.
  std::vector<std::uint8_t> Bytes() const;
  long long frames() const { return frames_; }

 private:
  void FlushIdle(ByteWriter& out, int idle) const;

  ByteWriter out_;
  FrameInput last_;
  int lastUnits_ = 0;
  int idle_ = 0;  // frames equal to the one before, not yet written
  long long frames_ = 0;
};

class InputTrackReader {
 public:
  /// `base` is where the track starts in its file, for the offsets of errors.
  InputTrackReader(std::span<const std::uint8_t> bytes, glm::ivec2 screen, size_t base = 0);
  /// The next frame; false at the end of the track. Throws ByteCodecError on a malformed one.
  bool Next(FrameInput& out);
  /// Frames read so far.
  long long frame() const { return frame_; }

 private:
  void ReadFrame(std::uint8_t head);

  ByteReader in_;
  FrameInput last_;
  int lastUnits_ = 0;
  int idle_ = 0;
  long long frame_ = 0;
};

}  // namespace engine::replay
