/*
 * Checks that a clip's length can be read from mp3 bytes, and that two sound players end their
 * sounds when the clip's time is up. The silent player takes its time from a variable the tests
 * set, so nothing has to wait. The mixer player runs on SDL's dummy driver and is watched in real
 * time.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/audio/mixer_sound_player.h"
#include "engine/audio/silent_sound_player.h"

namespace engine {
namespace {

std::string ReadFixture(const std::string& name) {
  // A file that can't be opened gives an empty string, so a missing fixture shows up in the
  // caller's checks.
  std::ifstream in(std::string(ROLLCHAIN_SOURCE_DIR) + "/tests/fixtures/audio/" + name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(Mp3DurationTest, ReadsFrameHeaders) {
  // lame pads the start and end a little; a 250 ms tone comes out near 0.26–0.31 s.
  double d = Mp3Duration(ReadFixture("tone_250ms.mp3"));
  EXPECT_GT(d, 0.24);
  EXPECT_LT(d, 0.33);
  EXPECT_THROW(Mp3Duration("not an mp3 at all"), std::runtime_error);
}

TEST(SilentSoundPlayerTest, InstancesEndWithTheirClipOnGameTime) {
  double now = 0;
  // The clock reads now by reference, so assigning to it moves the player's time.
  SilentSoundPlayer player([&] { return now; });
  auto clip = player.LoadClip("tone", ReadFixture("tone_250ms.mp3"));
  int a = player.Play(clip, 0.6f);
  int b = player.Play(clip);
  EXPECT_NE(a, b);
  EXPECT_EQ(player.GetSound(b + 1), nullptr);  // never handed out
  EXPECT_EQ(player.GetSound(0), nullptr);
  player.GetSound(b)->SetPitch(0.5f);  // an octave down lasts twice as long
  EXPECT_FLOAT_EQ(player.GetSound(a)->volume(), 0.6f);
  // Both sounds began at 0. At 0.9 of the clip both play, at 1.1 just the slowed b does, and at
  // 2.1 b is past its doubled length too.
  now = clip->duration() * 0.9;
  EXPECT_TRUE(player.GetSound(a)->IsPlaying());
  now = clip->duration() * 1.1;
  EXPECT_FALSE(player.GetSound(a)->IsPlaying());
  EXPECT_TRUE(player.GetSound(b)->IsPlaying());
  now = clip->duration() * 2.1;
  EXPECT_FALSE(player.GetSound(b)->IsPlaying());
  int c = player.Play(clip);
  EXPECT_GT(c, b);  // ids are not reused
  player.GetSound(c)->Stop();
  EXPECT_FALSE(player.GetSound(c)->IsPlaying());
}

TEST(MixerSoundPlayerTest, PlaysOnTheDummyDriver) {
  // Has to come before the player opens the audio device, since SDL picks its driver then. The 1
  // overrides a value already in the environment.
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerSoundPlayer player;
  auto clip = player.LoadClip("tone", ReadFixture("tone_250ms.mp3"));
  EXPECT_GT(clip->duration(), 0.2);
  int normal = player.Play(clip);
  int low = player.Play(clip);
  player.GetSound(low)->SetPitch(0.5f);
  EXPECT_TRUE(player.GetSound(normal)->IsPlaying());
  EXPECT_TRUE(player.GetSound(low)->IsPlaying());
  EXPECT_FLOAT_EQ(player.GetSound(normal)->pitch(), 1.0f);
  EXPECT_FLOAT_EQ(player.GetSound(low)->pitch(), 0.5f);
  // The dummy driver consumes samples in real time: the normal one ends first.
  Uint64 start = SDL_GetTicks64();
  while (player.GetSound(normal)->IsPlaying() && SDL_GetTicks64() - start < 3000) SDL_Delay(10);
  // The wait gives up after 3 s, so a sound that fails to end is reported here instead of hanging
  // the test.
  EXPECT_FALSE(player.GetSound(normal)->IsPlaying());
  EXPECT_TRUE(player.GetSound(low)->IsPlaying());
  player.GetSound(low)->Stop();
  EXPECT_FALSE(player.GetSound(low)->IsPlaying());
  EXPECT_EQ(player.GetSound(12345), nullptr);
}

}  // namespace
}  // namespace engine
