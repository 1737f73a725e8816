/*
 * Encodes a small run to bytes and decodes it again, then damages the bytes or the fields and
 * checks that decoding throws RunFileError with a message naming the cause. SmallRun supplies the
 * intact recording that both the round trip and the damaged variants start from.
 */
#include "game/replay/run_file.h"

#include <gtest/gtest.h>

#include "engine/replay/input_track.h"

namespace {

// The frame count and input bytes come from the same track writer, so they agree at 35 frames;
// tests that need a mismatch create it themselves.
RunRecording SmallRun() {
  RunRecording run;
  run.seed = -42;
  run.language = "en";
  run.adsChannel = "Offline";
  run.hasRecord = true;
  // The length is given because the second byte is zero: without it the string would end after one
  // byte instead of nine.
  run.record = std::string("\x01\x00\xffrecord", 9);
  run.hasPrefs = false;
  engine::replay::InputTrackWriter track(run.screen);
  engine::replay::FrameInput f;
  f.screen = run.screen;
  f.dt = 1.0f / 60.0f;
  for (int i = 0; i < 35; ++i) {
    // The pointer moves each frame, so no two frames carry the same input.
    f.input.pointer.x += 1;
    track.Add(f);
  }
  run.frames = track.frames();
  run.inputs = track.Bytes();
  run.checks = {1, 2, 65535};
  run.start = {7, 1003, 4, {1, 2, 3}};
  run.outcome = {RunEnd::Pass, 7, 5, 35, 12.5f, 30, 1, {1.5f, -2.25f, 3}};
  run.ghost = {{0, 0, 0}, {0.25f, -1.5f, 300.07f}, {-0.01f, 0, 2}};
  return run;
}

TEST(RunFileTest, RoundTripKeepsEveryField) {
  RunRecording run = SmallRun();
  RunRecording back = DecodeRun(EncodeRun(run));
  EXPECT_EQ(back.seed, run.seed);
  EXPECT_EQ(back.screen, run.screen);
  EXPECT_EQ(back.language, run.language);
  EXPECT_EQ(back.adsChannel, run.adsChannel);
  EXPECT_EQ(back.hasRecord, run.hasRecord);
  EXPECT_EQ(back.record, run.record);
  EXPECT_EQ(back.hasPrefs, run.hasPrefs);
  EXPECT_EQ(back.frames, run.frames);
  EXPECT_EQ(back.inputs, run.inputs);
  EXPECT_EQ(back.checks, run.checks);
  EXPECT_EQ(back.start.level, 7);
  EXPECT_EQ(back.start.ballId, 1003);
  EXPECT_EQ(back.start.born, run.start.born);
  EXPECT_EQ(back.outcome, run.outcome);
  ASSERT_EQ(back.ghost.size(), run.ghost.size());
  // Ghost positions are compared within 0.006, not exactly, so 300.07 may come back as 300.065.
  for (size_t i = 0; i < run.ghost.size(); ++i)
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(back.ghost[i][k], run.ghost[i][k], 0.006f);
}

TEST(RunFileTest, DamagedFilesAreRefusedWithAReason) {
  std::vector<std::uint8_t> good = EncodeRun(SmallRun());
  // Every cut short of the whole file is refused (the file says how long each part is).
  for (size_t cut = 0; cut < good.size(); ++cut)
    EXPECT_THROW(DecodeRun(std::span(good.data(), cut)), RunFileError) << "cut at " << cut;

  // Returns the refusal's message, or "accepted" if decoding succeeds, so a missing refusal shows
  // up as a failed text match. The bytes are taken by value.
  auto refusal = [](std::vector<std::uint8_t> bytes) {
    try {
      DecodeRun(bytes);
    } catch (const RunFileError& e) {
      return std::string(e.what());
    }
    return std::string("accepted");
  };
  std::vector<std::uint8_t> magic = good;
  magic[0] = 'X';
  EXPECT_EQ(refusal(magic), "not a run recording");
  std::vector<std::uint8_t> version = good;
  version[4] = 9;
  EXPECT_NE(refusal(version).find("version 9"), std::string::npos);
  std::vector<std::uint8_t> trailing = good;
  trailing.push_back(0);
  EXPECT_NE(refusal(trailing).find("bytes after the end"), std::string::npos);

  RunRecording longer = SmallRun();
  longer.frames += 1;  // the track holds one frame fewer than the count says
  // endFrame moves with the count, leaving the input track as the part that disagrees: 35 frames
  // against 36. EncodeRun must write such a run without complaint.
  longer.outcome.endFrame += 1;
  EXPECT_NE(refusal(EncodeRun(longer)).find("input track ends at frame 35 of 36"), std::string::npos);
  RunRecording language = SmallRun();
  language.language = "xx";
  EXPECT_NE(refusal(EncodeRun(language)).find("unknown language"), std::string::npos);
}

// Covers a path that does not exist, a device that never ends and a directory.
TEST(RunFileTest, MissingOrOddFilesAreRefusedNotHung) {
  EXPECT_THROW(ReadRunFile("/nonexistent/run.rcr"), RunFileError);
  EXPECT_THROW(ReadRunFile("/dev/zero"), RunFileError);  // not a regular file: never read to its end
  EXPECT_THROW(ReadRunFile("/tmp"), RunFileError);
}

}  // namespace
