/*
 * Records a scripted run of frames with InputTrackWriter, reads the bytes back with
 * InputTrackReader and demands the same input, frame by frame. Frames builds the script and
 * ExpectSame compares one pair. The second half feeds the reader shortened and malformed tracks,
 * which must end in a ByteCodecError or, where a cut happens to fall between frames, in a shorter
 * run. Writer and reader are opened with the same starting screen size.
 */
#include "engine/replay/input_track.h"

#include <gtest/gtest.h>

#include <bit>

namespace {
using engine::InputState;
using engine::Touch;
using engine::TouchPhase;
using engine::replay::ByteCodecError;
using engine::replay::FrameInput;
using engine::replay::InputTrackReader;
using engine::replay::InputTrackWriter;
using engine::replay::QuantizeFrameTime;

// Stricter than ==, which takes 0.0 and -0.0 as equal: a replay must get back the exact float.
bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

void ExpectSame(const FrameInput& a, const FrameInput& b, size_t i) {
  SCOPED_TRACE("frame " + std::to_string(i));
  EXPECT_TRUE(SameBits(a.dt, b.dt)) << a.dt << " vs " << b.dt;
  EXPECT_TRUE(SameBits(a.input.pointer.x, b.input.pointer.x) &&
              SameBits(a.input.pointer.y, b.input.pointer.y));
  EXPECT_EQ(a.input.wheel, b.input.wheel);
  EXPECT_EQ(a.screen, b.screen);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(a.input.buttons[k].down, b.input.buttons[k].down);
    EXPECT_EQ(a.input.buttons[k].held, b.input.buttons[k].held);
    EXPECT_EQ(a.input.buttons[k].up, b.input.buttons[k].up);
  }
  for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k) {
    EXPECT_EQ(a.input.keys[k].down, b.input.keys[k].down);
    // Only whether the key is held has to survive, not the count: a frame recorded with held at 2
    // may come back with 1.
    EXPECT_EQ(a.input.keys[k].held > 0, b.input.keys[k].held > 0);
  }
  EXPECT_TRUE(SameBits(a.input.stick.x, b.input.stick.x) && SameBits(a.input.stick.y, b.input.stick.y));
  // ASSERT leaves this helper on a mismatch, so the loop below can't index past the shorter list.
  // The calling test carries on with its next frame.
  ASSERT_EQ(a.input.touches.size(), b.input.touches.size());
  for (size_t t = 0; t < a.input.touches.size(); ++t) {
    EXPECT_EQ(a.input.touches[t].fingerId, b.input.touches[t].fingerId);
    EXPECT_EQ(a.input.touches[t].phase, b.input.touches[t].phase);
    EXPECT_EQ(a.input.touches[t].position, b.input.touches[t].position);
  }
}

// Every kind of change a frame can carry, and long stretches of none.
std::vector<FrameInput> Frames() {
  // One FrameInput is changed step by step and copied in at each push, so whatever a step doesn't
  // touch carries over from the frame before.
  std::vector<FrameInput> frames;
  FrameInput f;
  f.screen = {540, 960};
  f.dt = 1.0f / 60.0f;                                // headless: not on the 0.1 ms grid
  for (int i = 0; i < 200; ++i) frames.push_back(f);  // idle runs past one head byte's reach
  f.input.buttons[0] = {true, true, false};
  f.input.pointer = {100, 200};
  frames.push_back(f);
  f.input.buttons[0] = {false, true, false};
  for (int i = 0; i < 40; ++i) {
    f.dt = QuantizeFrameTime(0.0160f + 0.0003f * static_cast<float>(i % 5));  // a window's jitter
    // Integer arithmetic gives steps of -3 to 3 across and -5 to 5 down, so the pointer stays on
    // whole pixels: from (100, 200) the first move lands on (97, 205).
    f.input.pointer += glm::vec2(i % 7 - 3, 5 - i % 11);                      // whole-pixel moves
    frames.push_back(f);
  }
  f.input.pointer += glm::vec2(-300, 500);  // a jump
  frames.push_back(f);
  f.dt = QuantizeFrameTime(0.1f);         // a stall
  f.input.pointer = {12.375f, 800.123f};  // a bot's finger between pixels
  frames.push_back(f);
  f.input.pointer += glm::vec2(0.5f, -0.25f);
  f.dt = 0.0123456f;  // off the grid
  frames.push_back(f);
  f.input.buttons[0] = {false, false, true};
  f.input.keys[static_cast<int>(engine::Key::Escape)] = {true, 1};
  f.input.keys[static_cast<int>(engine::Key::Up)] = {false, 2};  // W and Up held together
  f.input.wheel = {0, 1.5f};
  f.input.stick = {0.25f, -1.0f};
  frames.push_back(f);
  f.input.buttons[0] = {};
  f.input.keys[static_cast<int>(engine::Key::Escape)] = {};
  f.input.keys[static_cast<int>(engine::Key::Up)] = {};
  f.input.wheel = {};
  f.input.stick = {};
  // Two fingers at once, one with a negative id, so the sign has to survive too.
  f.input.touches = {Touch{3, {10.5f, 20.25f}, TouchPhase::Began}, Touch{-1, {1, 2}, TouchPhase::Moved}};
  f.screen = {960, 540};
  frames.push_back(f);
  // The screen stays at 960x540 here; only the touches go, so the reader must not keep the old
  // ones.
  f.input.touches.clear();
  frames.push_back(f);
  return frames;
}

TEST(InputTrackTest, GivesBackEveryFrameBitForBit) {
  std::vector<FrameInput> frames = Frames();
  InputTrackWriter writer({540, 960});
  for (const FrameInput& f : frames) writer.Add(f);
  // Counts the frames added, 247 here, idle ones included. The size limit below therefore means
  // less than one byte a frame on average.
  EXPECT_EQ(writer.frames(), static_cast<long long>(frames.size()));
  std::vector<std::uint8_t> bytes = writer.Bytes();
  // The idle start costs a few bytes, the whole-pixel drag about two a frame.
  EXPECT_LT(bytes.size(), 240u);

  InputTrackReader reader(bytes, {540, 960});
  // The same object is passed to each Next and still holds the previous frame, so a field that
  // went back to empty must be reset by the reader.
  FrameInput got;
  for (size_t i = 0; i < frames.size(); ++i) {
    ASSERT_TRUE(reader.Next(got)) << "ended early at frame " << i;
    ExpectSame(frames[i], got, i);
  }
  EXPECT_FALSE(reader.Next(got));
}

TEST(InputTrackTest, CutOrBrokenTracksThrowWithTheirOffset) {
  InputTrackWriter writer({540, 960});
  for (const FrameInput& f : Frames()) writer.Add(f);
  std::vector<std::uint8_t> bytes = writer.Bytes();
  int thrown = 0;
  // Tries each proper prefix, from no bytes at all to one byte short of the full track.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    InputTrackReader reader(std::span(bytes.data(), cut), {540, 960});
    FrameInput f;
    try {
      while (reader.Next(f)) {
      }
    } catch (const ByteCodecError& e) {
      // The offset counts from the start of the span and may equal its length, when the reader
      // wanted a byte just past the end.
      EXPECT_LE(e.offset(), cut);
      ++thrown;
    }
  }
  EXPECT_GT(thrown, 0);  // some cuts fall between frames and read as a shorter track

  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"reserved bit", {0x80}},
      {"time of unknown kind", {0x07, 0x02}},
      {"time beyond a second", {0x07, 0x00, 0xa2, 0x9c, 0x01}},
      {"infinite time", {0x07, 0x01, 0x00, 0x00, 0x80, 0x7f}},
      {"unknown extra part", {0x23, 0x08}},
      {"too many touches", {0x23, 0x02, 0x7f}},
      {"huge screen", {0x23, 0x04, 0xff, 0xff, 0x03, 0x01}},
  };
  for (const Case& c : cases) {
    // Built outside EXPECT_THROW: opening a bad track must succeed, and the error has to come from
    // Next.
    InputTrackReader reader(c.bytes, {540, 960});
    FrameInput f;
    EXPECT_THROW(
        {
          while (reader.Next(f)) {
          }
        },
        ByteCodecError)
        << c.name;
  }
}

}  // namespace
