/*
 * Turns a RunRecording into bytes and back, and computes the state check stored in it. EncodeRun
 * and Decode walk the same fields in the same order with no tags between them, so a change to one
 * needs the same change in the other and a new kVersion. Decode checks each part as it goes,
 * DecodeRun turns codec errors into RunFileError, and ReadRunFile puts the path in front of the
 * message.
 */
#include "game/replay/run_file.h"

#include <cmath>
#include <cstring>

#include "engine/platform/file_io.h"
#include "engine/replay/byte_codec.h"
#include "engine/replay/input_track.h"

namespace {
using engine::replay::ByteCodecError;
using engine::replay::ByteReader;
using engine::replay::ByteWriter;

constexpr char kMagic[4] = {'R', 'C', 'R', 'N'};
constexpr size_t kMostFileBytes = 64u << 20;
constexpr size_t kMostBlob = 1u << 20;                  // record and preferences
constexpr long long kMostFrames = 60LL * 60 * 60 * 24;  // a day at 60 fps
// Ten samples a second for a day, 864000 positions, which matches a kGhostStep of 0.1 s.
constexpr size_t kMostGhost = 10 * 60 * 60 * 24;
constexpr float kCentimetre = 0.01f;
// A bound of 1000000 units on either side of zero, applied to each step and to each running sum.
constexpr std::int64_t kMostCentimetres = 100000000;

std::span<const std::uint8_t> AsBytes(const std::string& s) {
  return std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

void WriteVec(ByteWriter& out, glm::vec3 v) {
  out.F32(v.x);
  out.F32(v.y);
  out.F32(v.z);
}

glm::vec3 ReadVec(ByteReader& in) {
  glm::vec3 v;
  v.x = in.F32();
  v.y = in.F32();
  v.z = in.F32();
  return v;
}

int Level(ByteReader& in) { return static_cast<int>(in.VarU(1000000, "level")); }

// Rounds to the nearest hundredth of a unit: 1.234 becomes 123.
std::int64_t Centimetres(float v) { return std::llround(static_cast<double>(v) / kCentimetre); }

// Fills `run` in file order and throws at the first thing that does not fit, which leaves `run`
// half filled; DecodeRun then never returns it.
void Decode(ByteReader& in, RunRecording& run) {
  char magic[4];
  for (char& c : magic) c = static_cast<char>(in.U8());
  if (std::memcmp(magic, kMagic, 4) != 0) throw RunFileError("not a run recording");
  std::uint16_t version = in.U16();
  // Checked before any field is read, because another version may lay out the rest differently.
  if (version != RunRecording::kVersion)
    throw RunFileError("a run recording of version " + std::to_string(version) +
                       ", this game reads version " + std::to_string(RunRecording::kVersion));
  // The seed travels as its 32-bit pattern, so -1 is written as 0xFFFFFFFF and comes back as -1.
  run.seed = static_cast<int>(static_cast<std::int32_t>(in.U32()));
  run.screen.x = static_cast<int>(in.VarU(engine::replay::kMostScreenSide, "screen width"));
  run.screen.y = static_cast<int>(in.VarU(engine::replay::kMostScreenSide, "screen height"));
  if (run.screen.x < 1 || run.screen.y < 1) in.Fail("an empty screen");
  run.language = in.Text(8, "language");
  if (run.language != "zh" && run.language != "en") in.Fail("an unknown language");
  run.adsChannel = in.Text(32, "ad channel");
  run.dragSensitivity = in.F32();
  // The range is tested in the positive and then negated, so a NaN fails as well.
  if (!(run.dragSensitivity >= 0.5f && run.dragSensitivity <= 2.0f))
    in.Fail("a drag sensitivity out of range");
  run.hasRecord = in.U8() != 0;
  run.record = in.Text(kMostBlob, "save record");
  run.hasPrefs = in.U8() != 0;
  run.prefs = in.Text(kMostBlob, "preferences");

  run.frames = static_cast<long long>(in.VarU(kMostFrames, "frame count"));
  auto track = in.Blob(kMostFileBytes, "input track");
  // The offset already stands past the blob, so taking off its size gives where the track begins
  // in the file: a 100-byte track ending at 150 starts at 50.
  size_t trackAt = in.offset() - track.size();
  run.inputs.assign(track.begin(), track.end());
  engine::replay::InputTrackReader reader(track, run.screen, trackAt);
  engine::replay::FrameInput frame;
  // Walks the whole track only to prove that it decodes and ends on the stored frame count; the
  // inputs themselves are kept as raw bytes. The test inside the loop stops a track that is too
  // long at its first frame past the count.
  while (reader.Next(frame))
    if (reader.frame() > run.frames) throw RunFileError("the input track runs past its frame count");
  if (reader.frame() != run.frames)
    throw RunFileError("the input track ends at frame " + std::to_string(reader.frame()) + " of " +
                       std::to_string(run.frames));

  size_t checks = in.VarU(static_cast<std::uint64_t>(run.frames / RunRecording::kCheckEvery), "check count");
  // The read above already caps the count, so this catches one that is too small: 95 frames must
  // come with exactly 9 checks.
  if (checks != static_cast<size_t>(run.frames / RunRecording::kCheckEvery))
    in.Fail("a check count that does not fit the frames");
  run.checks.resize(checks);
  for (auto& c : run.checks) c = in.U16();

  run.start.level = Level(in);
  run.start.ballId = static_cast<int>(in.VarU(1000000, "ball id"));
  run.start.lives = static_cast<int>(in.VarU(1000, "lives"));
  run.start.born = ReadVec(in);

  RunOutcome& o = run.outcome;
  std::uint8_t end = in.U8();
  if (end < 1 || end > 3) in.Fail("an unknown way for a run to end");
  o.end = static_cast<RunEnd>(end);
  o.level = Level(in);
  o.startFrame = static_cast<long long>(in.VarU(static_cast<std::uint64_t>(run.frames), "start frame"));
  o.endFrame = static_cast<long long>(in.VarU(static_cast<std::uint64_t>(run.frames), "end frame"));
  // A recording stops on the frame its run ended, so the two counts must be equal, and the tap
  // cannot come after the end.
  if (o.endFrame != run.frames || o.startFrame > o.endFrame)
    in.Fail("a run that does not end with its frames");
  o.levelTime = in.F32();
  if (o.levelTime < 0) in.Fail("a negative level time");
  o.coins = static_cast<int>(in.VarU(1000000000, "coins"));
  o.falls = static_cast<int>(in.VarU(1000000000, "falls"));
  o.position = ReadVec(in);

  size_t ghost = in.VarU(kMostGhost, "ghost length");
  if (ghost > 0) {
    // Each sample is stored as its change in centimetres from the one before, the first from zero.
    // Summing in integers keeps rounding from building up along the path: x steps of 100, 25 and
    // -5 give 1.00, 1.25 and 1.20.
    std::int64_t c[3] = {0, 0, 0};
    // The reservation is capped so that a damaged length cannot claim a large block before a
    // single sample has been read; longer paths grow as they come.
    run.ghost.reserve(std::min<size_t>(ghost, 4096));
    for (size_t i = 0; i < ghost; ++i) {
      glm::vec3 p;
      for (int k = 0; k < 3; ++k) {
        std::int64_t d = in.VarS();
        // The step is bounded before it is added, so the sum cannot overflow.
        if (d < -kMostCentimetres || d > kMostCentimetres) in.Fail("a ghost step out of range");
        c[k] += d;
        if (c[k] < -kMostCentimetres || c[k] > kMostCentimetres) in.Fail("a ghost position out of range");
        p[k] = static_cast<float>(static_cast<double>(c[k]) * kCentimetre);
      }
      run.ghost.push_back(p);
    }
  }
  if (!in.AtEnd()) in.Fail("bytes after the end of the recording");
}
}  // namespace

const char* RunEndName(RunEnd end) {
  switch (end) {
    case RunEnd::Pass:
      return "pass";
    case RunEnd::Fall:
      return "fall";
    case RunEnd::Quit:
      return "quit";
  }
  return "?";
}

std::vector<std::uint8_t> EncodeRun(const RunRecording& run) {
  ByteWriter out;
  for (char c : kMagic) out.U8(static_cast<std::uint8_t>(c));
  out.U16(RunRecording::kVersion);
  out.U32(static_cast<std::uint32_t>(run.seed));
  out.VarU(static_cast<std::uint64_t>(run.screen.x));
  out.VarU(static_cast<std::uint64_t>(run.screen.y));
  out.Text(run.language);
  out.Text(run.adsChannel);
  out.F32(run.dragSensitivity);
  out.U8(run.hasRecord ? 1 : 0);
  out.Blob(AsBytes(run.record));
  out.U8(run.hasPrefs ? 1 : 0);
  out.Blob(AsBytes(run.prefs));
  out.VarU(static_cast<std::uint64_t>(run.frames));
  out.Blob(run.inputs);
  out.VarU(run.checks.size());
  for (std::uint16_t c : run.checks) out.U16(c);
  out.VarU(static_cast<std::uint64_t>(run.start.level));
  out.VarU(static_cast<std::uint64_t>(run.start.ballId));
  // A negative count would turn into a huge unsigned number that Decode refuses, so it is written
  // as 0; coins and falls below are treated the same way.
  out.VarU(static_cast<std::uint64_t>(std::max(run.start.lives, 0)));
  WriteVec(out, run.start.born);
  const RunOutcome& o = run.outcome;
  out.U8(static_cast<std::uint8_t>(o.end));
  out.VarU(static_cast<std::uint64_t>(o.level));
  out.VarU(static_cast<std::uint64_t>(o.startFrame));
  out.VarU(static_cast<std::uint64_t>(o.endFrame));
  out.F32(o.levelTime);
  out.VarU(static_cast<std::uint64_t>(std::max(o.coins, 0)));
  out.VarU(static_cast<std::uint64_t>(std::max(o.falls, 0)));
  WriteVec(out, o.position);
  out.VarU(run.ghost.size());
  std::int64_t c[3] = {0, 0, 0};
  for (glm::vec3 p : run.ghost)
    for (int k = 0; k < 3; ++k) {
      std::int64_t v = Centimetres(p[k]);
      // The difference is taken between rounded positions, not raw ones, so the reader's sum lands
      // on the same centimetre. An x of 0.004, 0.008, 0.012 rounds to 0, 1, 1 and is written as 0,
      // 1, 0.
      out.VarS(v - c[k]);
      c[k] = v;
    }
  return std::move(out.bytes());
}

RunRecording DecodeRun(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > kMostFileBytes) throw RunFileError("a run recording larger than 64 MiB");
  RunRecording run;
  ByteReader in(bytes);
  try {
    Decode(in, run);
  } catch (const ByteCodecError& e) {
    throw RunFileError(std::string("damaged run recording: ") + e.what());
  }
  return run;
}

RunRecording ReadRunFile(const std::string& path) {
  engine::FileContents file = engine::ReadFile(path, kMostFileBytes);
  // Tested ahead of the general failure so that an absent file gets its own wording.
  if (file.status == engine::ReadStatus::Missing) throw RunFileError(path + ": no such file");
  if (!file.ok()) throw RunFileError(path + ": " + file.error);
  try {
    return DecodeRun(AsBytes(file.bytes));
  } catch (const RunFileError& e) {
    throw RunFileError(path + ": " + e.what());
  }
}

std::string WriteRunFile(const std::string& path, const RunRecording& run) {
  std::vector<std::uint8_t> bytes = EncodeRun(run);
  return engine::WriteFileAtomically(path, std::span<const std::uint8_t>(bytes),
                                     engine::ParentFolders::Create)
      .error;
}

std::uint16_t StateCheck(glm::vec3 ballPosition, int state, int level, int lives, int coins) {
  // FNV-1a over the exact bits, folded to 16.
  std::uint32_t h = 2166136261u;
  // Takes the value lowest byte first by shifting, so the result does not depend on the machine's
  // byte order.
  auto mix = [&h](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      h ^= (v >> (8 * i)) & 0xff;
      h *= 16777619u;
    }
  };
  // Bits are compared, not values, so the smallest drift in position shows and 0.0 differs from
  // -0.0. The order of the mixes is part of the result: changing it makes the checks in existing
  // recordings disagree.
  for (int k = 0; k < 3; ++k) mix(engine::replay::FloatBits(ballPosition[k]));
  mix(static_cast<std::uint32_t>(state));
  mix(static_cast<std::uint32_t>(level));
  mix(static_cast<std::uint32_t>(lives));
  mix(static_cast<std::uint32_t>(coins));
  // Folding lets the upper half count too: 0x12345678 gives 0x5678 ^ 0x1234 = 0x444C.
  return static_cast<std::uint16_t>(h ^ (h >> 16));
}
