/*
 * Packs a sequence of frames as differences from the frame before, and unpacks it again. The
 * writer counts unchanged frames and writes them as runs; a changed frame gets a head byte that
 * says which parts follow. The reader keeps the same running state (last frame, last time in
 * steps) and applies each difference to it, so both sides must start from the same screen size and
 * update that state alike. The order in which Add writes the parts is the format: ReadFrame has to
 * take them in exactly that order.
 */
#include "engine/replay/input_track.h"

#include <algorithm>
#include <cmath>

namespace engine::replay {

namespace {
constexpr float kTimeStep = 1e-4f;
constexpr int kMostUnits = 10000;  // kMostFrameTime in steps
constexpr float kMostCoordinate = 1e6f;
// Twice kMostCoordinate: the longest move between two positions in range, from one edge to the
// other.
constexpr std::int64_t kMostMove = 2000000;

// Head byte of a frame: bit 6 is a run of unchanged frames (count - 1 in bits 0..5); otherwise
// bits 0..2 the frame time, bit 3 a pointer move, bit 4 buttons and keys, bit 5 the rest.
constexpr std::uint8_t kIdleRun = 0x40;
// Six bits hold count - 1, so one byte covers 1 to 64 frames.
constexpr int kMostIdle = 64;
constexpr std::uint8_t kPointer = 0x08, kButtons = 0x10, kExtra = 0x20, kReserved = 0x80;
// Codes 0 to 2 and 4 to 6 are a change of -3 to -1 and 1 to 3 steps. A change of 0 would land on
// 3, which is free to mean "the same time, bit for bit".
constexpr int kTimeSame = 3, kTimeEscape = 7;
constexpr std::uint8_t kExtraWheel = 1, kExtraTouches = 2, kExtraScreen = 4, kExtraStick = 8;

int UnitsOf(float dt) {
  // Rounds to the nearest step after clamping to 0..1 s: 1/60 s is 166.67 steps, so 167, which
  // FromUnits turns into 0.0167 s.
  return static_cast<int>(std::lround(std::clamp(dt, 0.0f, kMostFrameTime) / kTimeStep));
}
float FromUnits(int units) { return static_cast<float>(units) * kTimeStep; }
// Compares bits, not values: 0.0 and -0.0 differ, and a NaN equals itself.
bool Same(float a, float b) { return FloatBits(a) == FloatBits(b); }
// Below 2^24 a float holds every whole number exactly, so positions in this range can be stored as
// whole moves.
bool Whole(float v) { return std::fabs(v) < 16777216.0f && v == std::floor(v); }

bool SameTouches(const std::vector<Touch>& a, const std::vector<Touch>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Touch& x, const Touch& y) {
    return x.fingerId == y.fingerId && x.phase == y.phase && Same(x.position.x, y.position.x) &&
           Same(x.position.y, y.position.y);
  });
}

// Three bits a button (down, held, up), nine in all, which is the 0x1ff limit ReadFrame puts on
// them.
std::uint32_t ButtonBits(const InputState& s) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 3; ++i)
    bits |= (s.buttons[i].down ? 1u : 0u) << (3 * i) | (s.buttons[i].held ? 2u : 0u) << (3 * i) |
            (s.buttons[i].up ? 4u : 0u) << (3 * i);
  return bits;
}

std::uint32_t KeyBits(const InputState& s) {
  std::uint32_t bits = 0;
  // Two bits a key: went down this frame, and held (how many keys hold it matters to no reader).
  for (int i = 0; i < static_cast<int>(Key::Count); ++i)
    bits |= (s.keys[i].down ? 1u : 0u) << (2 * i) | (s.keys[i].held > 0 ? 2u : 0u) << (2 * i);
  return bits;
}

bool SameVec(glm::vec2 a, glm::vec2 b) { return Same(a.x, b.x) && Same(a.y, b.y); }

float Coordinate(ByteReader& in) {
  float v = in.F32();
  if (std::fabs(v) > kMostCoordinate) in.Fail("a position out of range");
  return v;
}
}  // namespace

float QuantizeFrameTime(float seconds) { return FromUnits(UnitsOf(seconds)); }

void InputTrackWriter::FlushIdle(ByteWriter& out, int idle) const {
  while (idle > 0) {
    // 150 idle frames become runs of 64, 64 and 22: bytes 0x7F, 0x7F, 0x55.
    int n = std::min(idle, kMostIdle);
    out.U8(static_cast<std::uint8_t>(kIdleRun | (n - 1)));
    idle -= n;
  }
}

// Compares the frame with last_ part by part. If nothing differs it only bumps idle_; otherwise
// the pending run is written first, to keep the frames in order, and then the changed parts.
void InputTrackWriter::Add(const FrameInput& f) {
  ++frames_;
  const InputState& a = last_.input;
  const InputState& b = f.input;
  bool pointer = !SameVec(a.pointer, b.pointer);
  bool buttons = ButtonBits(a) != ButtonBits(b) || KeyBits(a) != KeyBits(b);
  bool wheel = !SameVec(a.wheel, b.wheel);
  bool stick = !SameVec(a.stick, b.stick);
  bool touches = !SameTouches(a.touches, b.touches);
  bool screen = f.screen != last_.screen;
  bool sameTime = Same(f.dt, last_.dt);
  if (sameTime && !pointer && !buttons && !wheel && !stick && !touches && !screen) {
    ++idle_;
    return;
  }
  FlushIdle(out_, idle_);
  idle_ = 0;

  int units = UnitsOf(f.dt);
  // True only when the step count gives back the very same float; other times are stored raw, so
  // they replay unrounded.
  bool quantized = Same(FromUnits(units), f.dt);
  int delta = units - lastUnits_;
  // From 167 to 169 steps is delta 2, code 5. Delta 0 without the same bits (a raw time followed
  // by its rounded one) must take the escape, since code 3 would repeat the old float.
  int timeCode = sameTime                                                 ? kTimeSame
                 : (quantized && delta >= -3 && delta <= 3 && delta != 0) ? delta + 3
                                                                          : kTimeEscape;
  bool extra = wheel || stick || touches || screen;
  out_.U8(static_cast<std::uint8_t>(timeCode | (pointer ? kPointer : 0) | (buttons ? kButtons : 0) |
                                    (extra ? kExtra : 0)));
  if (timeCode == kTimeEscape) {
    out_.U8(quantized ? 0 : 1);
    if (quantized)
      out_.VarS(delta);
    else
      out_.F32(f.dt);
  }
  if (pointer) {
    // The old position must be whole too, because the reader adds the move to it.
    bool whole = Whole(a.pointer.x) && Whole(a.pointer.y) && Whole(b.pointer.x) && Whole(b.pointer.y);
    int dx = whole ? static_cast<int>(b.pointer.x - a.pointer.x) : 0;
    int dy = whole ? static_cast<int>(b.pointer.y - a.pointer.y) : 0;
    // Each axis gets four bits, offset by 8: (3, -2) packs to 0xB6. A move of (-8, -8) would pack
    // to 0, the mark for the long form, so it takes the long form itself.
    if (whole && dx >= -8 && dx <= 7 && dy >= -8 && dy <= 7 && !(dx == -8 && dy == -8)) {
      out_.U8(static_cast<std::uint8_t>((dx + 8) << 4 | (dy + 8)));
    } else {
      out_.U8(0);
      out_.U8(whole ? 0 : 1);
      if (whole) {
        out_.VarS(dx);
        out_.VarS(dy);
      } else {
        out_.F32(b.pointer.x);
        out_.F32(b.pointer.y);
      }
    }
  }
  if (buttons) {
    // Sent as full state, not as a difference, so the reader overwrites what it had.
    out_.VarU(ButtonBits(b));
    out_.VarU(KeyBits(b));
  }
  if (extra) {
    // The parts follow as wheel, stick, touches, screen, which is not the order of their bits.
    out_.U8(static_cast<std::uint8_t>((wheel ? kExtraWheel : 0) | (touches ? kExtraTouches : 0) |
                                      (screen ? kExtraScreen : 0) | (stick ? kExtraStick : 0)));
    if (wheel) {
      out_.F32(b.wheel.x);
      out_.F32(b.wheel.y);
    }
    if (stick) {
      out_.F32(b.stick.x);
      out_.F32(b.stick.y);
    }
    if (touches) {
      out_.VarU(b.touches.size());
      for (const Touch& t : b.touches) {
        out_.VarS(t.fingerId);
        out_.U8(static_cast<std::uint8_t>(t.phase));
        out_.F32(t.position.x);
        out_.F32(t.position.y);
      }
    }
    if (screen) {
      out_.VarU(static_cast<std::uint64_t>(f.screen.x));
      out_.VarU(static_cast<std::uint64_t>(f.screen.y));
    }
  }
  last_ = f;
  // Kept for raw times as well, rounded, because the next delta counts from it.
  lastUnits_ = units;
}

std::vector<std::uint8_t> InputTrackWriter::Bytes() const {
  // The pending run goes to a separate tail, leaving out_ and idle_ alone, so Add can carry on
  // afterwards and still merge later idle frames into that run.
  ByteWriter tail;
  FlushIdle(tail, idle_);
  std::vector<std::uint8_t> bytes = out_.bytes();
  bytes.insert(bytes.end(), tail.bytes().begin(), tail.bytes().end());
  return bytes;
}

InputTrackReader::InputTrackReader(std::span<const std::uint8_t> bytes, glm::ivec2 screen, size_t base)
    : in_(bytes, base) {
  // The starting size is not in the track; only later changes are.
  last_.screen = screen;
}

// Reads a head byte only when no run is pending. A run leaves last_ as it is and hands it out once
// per counted frame; any other head lets ReadFrame replace it first.
bool InputTrackReader::Next(FrameInput& out) {
  if (idle_ == 0) {
    if (in_.AtEnd()) return false;
    std::uint8_t head = in_.U8();
    if (head & kReserved) in_.Fail("a frame of an unknown kind");
    if (head & kIdleRun)
      idle_ = (head & (kMostIdle - 1)) + 1;
    else
      ReadFrame(head);
  }
  if (idle_ > 0) --idle_;
  ++frame_;
  out = last_;
  return true;
}

void InputTrackReader::ReadFrame(std::uint8_t head) {
  // Works on a copy, so last_ changes only once the whole frame has been read and checked.
  FrameInput f = last_;
  int timeCode = head & 7;
  if (timeCode == kTimeEscape) {
    std::uint8_t kind = in_.U8();
    if (kind == 0) {
      std::int64_t delta = in_.VarS();
      // Bounds the delta before the addition, which could overflow with an arbitrary 64-bit value.
      if (delta < -kMostUnits || delta > kMostUnits) in_.Fail("a frame time out of range");
      std::int64_t units = lastUnits_ + delta;
      if (units < 0 || units > kMostUnits) in_.Fail("a frame time out of range");
      f.dt = FromUnits(static_cast<int>(units));
    } else if (kind == 1) {
      f.dt = in_.F32();
    } else {
      in_.Fail("a frame time of an unknown kind");
    }
  } else if (timeCode != kTimeSame) {
    int units = lastUnits_ + timeCode - 3;
    if (units < 0) in_.Fail("a frame time out of range");
    f.dt = FromUnits(units);
  }
  // Also catches what the branches above let through: a raw float out of range, or a short code
  // that steps past the longest time.
  if (!(f.dt >= 0.0f && f.dt <= kMostFrameTime)) in_.Fail("a frame time out of range");
  InputState& s = f.input;
  if (head & kPointer) {
    std::uint8_t p = in_.U8();
    if (p != 0) {
      // Undoes the offset of 8: 0xB6 is 11 and 6, a move of (3, -2).
      s.pointer += glm::vec2((p >> 4) - 8, (p & 15) - 8);
    } else {
      std::uint8_t kind = in_.U8();
      if (kind == 0) {
        std::int64_t dx = in_.VarS(), dy = in_.VarS();
        auto far = [](std::int64_t d) { return d < -kMostMove || d > kMostMove; };
        if (far(dx) || far(dy)) in_.Fail("a move out of range");
        s.pointer += glm::vec2(static_cast<float>(dx), static_cast<float>(dy));
      } else if (kind == 1) {
        s.pointer.x = Coordinate(in_);
        s.pointer.y = Coordinate(in_);
      } else {
        in_.Fail("a pointer move of an unknown kind");
      }
    }
    // Moves add up, so the resulting position needs a check even when each move is in range.
    if (std::fabs(s.pointer.x) > kMostCoordinate || std::fabs(s.pointer.y) > kMostCoordinate)
      in_.Fail("a position out of range");
  }
  if (head & kButtons) {
    std::uint64_t bits = in_.VarU(0x1ff, "button state");
    for (int i = 0; i < 3; ++i) {
      s.buttons[i].down = bits >> (3 * i) & 1;
      s.buttons[i].held = bits >> (3 * i) & 2;
      s.buttons[i].up = bits >> (3 * i) & 4;
    }
    // Two bits a key, all set, is the largest valid value. The shift needs Key::Count to stay
    // below 16.
    std::uint64_t keys = in_.VarU((1u << (2 * static_cast<int>(Key::Count))) - 1, "key state");
    for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
      s.keys[i].down = keys >> (2 * i) & 1;
      // The writer keeps only whether a key was held, so the count comes back as 0 or 1.
      s.keys[i].held = keys >> (2 * i) & 2 ? 1 : 0;
    }
  }
  if (head & kExtra) {
    std::uint8_t extra = in_.U8();
    // An unknown part has no known length, so it cannot be skipped.
    if (extra & ~(kExtraWheel | kExtraTouches | kExtraScreen | kExtraStick))
      in_.Fail("a frame part of an unknown kind");
    if (extra & kExtraWheel) {
      s.wheel.x = Coordinate(in_);
      s.wheel.y = Coordinate(in_);
    }
    if (extra & kExtraStick) {
      s.stick.x = in_.F32();
      s.stick.y = in_.F32();
      if (!(std::fabs(s.stick.x) <= 2.0f && std::fabs(s.stick.y) <= 2.0f))
        in_.Fail("a stick deflection out of range");
    }
    if (extra & kExtraTouches) {
      size_t n = in_.VarU(kMostTouches, "touch count");
      // The list replaces the old one; a count of 0 clears it.
      s.touches.clear();
      for (size_t i = 0; i < n; ++i) {
        Touch t;
        std::int64_t id = in_.VarS();
        // Checked while still 64 bits wide, before the cast to int could change the value.
        if (id < -1000000 || id > 1000000) in_.Fail("a finger id out of range");
        t.fingerId = static_cast<int>(id);
        std::uint8_t phase = in_.U8();
        if (phase > static_cast<std::uint8_t>(TouchPhase::Ended))
          in_.Fail("a touch phase of an unknown kind");
        t.phase = static_cast<TouchPhase>(phase);
        t.position.x = Coordinate(in_);
        t.position.y = Coordinate(in_);
        s.touches.push_back(t);
      }
    }
    if (extra & kExtraScreen) {
      f.screen.x = static_cast<int>(in_.VarU(kMostScreenSide, "screen width"));
      f.screen.y = static_cast<int>(in_.VarU(kMostScreenSide, "screen height"));
    }
  }
  last_ = f;
  // Derived from the time itself, so a raw time leaves the same step count here as in the writer.
  lastUnits_ = UnitsOf(f.dt);
}

}  // namespace engine::replay
