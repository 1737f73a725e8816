/*
 * Drives the sound manager with a silent player that counts plays and keeps each instance's
 * volume, pitch and playing state for inspection. The fixture registers the clip loader, then
 * steps frames until Load is done, so the tests begin with the clips in place. Sound ids follow
 * the play count: the first sound after a count of n has id n + 1, which is how the tests find
 * instances the manager does not name.
 */
#include "game/services/sound_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/audio/audio_clip_loader.h"
#include "engine/audio/silent_sound_player.h"
#include "engine/runtime/frame_loop.h"
#include "engine/tasks/scheduler.h"
#include "game/data/game_data.h"

namespace {

class SoundManagerTest : public testing::Test {
 protected:
  SoundManagerTest() {
    engine::Scene::SetActive(&scene);
    engine::Scheduler::SetCurrent(&tasks);
    scene.SetService(&store);
    scene.SetService<engine::SoundPlayer>(&player);
    engine::RegisterAudioClipLoader(store, player);
    auto load = SoundManager::Instance().Load();
    // Load advances with the frames; the limit of 30 keeps a load that never finishes from looping
    // forever.
    for (int i = 0; i < 30 && !load.done(); ++i) Frame();
    load.result();
  }
  ~SoundManagerTest() override { engine::Scene::SetActive(nullptr); }
  void Frame() { loop.Frame(1.0f / 60); }
  engine::SoundInstance* Sound(int id) { return player.GetSound(id); }

  engine::Scene scene;
  engine::Scheduler tasks{scene.time()};
  engine::FrameLoop loop{scene, {.tasks = &tasks}};
  engine::AssetStore store{std::string(ROLLCHAIN_SOURCE_DIR) + "/assets"};
  // Playback runs on scene time, so a clip ends after enough frames and no test waits in real
  // time.
  engine::SilentSoundPlayer player{[this] { return scene.time().time; }};
  SoundManager& sound = SoundManager::Instance();
};

TEST_F(SoundManagerTest, RollingKeepsOneInstanceWhileItLastsThenStartsAnew) {
  int before = player.playCount();
  // Ten calls at volumes 0 to 0.9 start one sound; the later calls adjust the one that is already
  // playing.
  for (int step = 0; step < 10; ++step) sound.PlayFrictFloor(0.1f * step);
  EXPECT_EQ(player.playCount(), before + 1);
  int first = sound.frictFloorId;
  EXPECT_FLOAT_EQ(Sound(first)->volume(), 0.9f);  // follows the latest volume
  while (Sound(first)->IsPlaying()) Frame();      // the clip ends by itself
  sound.PlayFrictFloor(0.5f);
  EXPECT_NE(sound.frictFloorId, first);
  EXPECT_TRUE(Sound(sound.frictFloorId)->IsPlaying());
}

TEST_F(SoundManagerTest, APlayerSetAndGoneHandsBackToTheScenesOwn) {
  {
    // This player is destroyed at the end of the block without another SetPlayer call, so the
    // manager has to fall back by itself.
    engine::SilentSoundPlayer brief{[this] { return scene.time().time; }};
    sound.SetPlayer(&brief);
    sound.PlayWin();
    EXPECT_EQ(brief.playCount(), 1);
  }
  int before = player.playCount();
  sound.PlayWin();  // the gone player is not reached
  EXPECT_EQ(player.playCount(), before + 1);
}

TEST_F(SoundManagerTest, StoppingOneRollingSoundLeavesTheOther) {
  sound.PlayFrictFloor(1.0f);
  sound.PlayFrictPipe(1.0f);
  sound.StopFrictFloor();
  // Stopping keeps the id, so the stopped instance can still be looked up.
  EXPECT_FALSE(Sound(sound.frictFloorId)->IsPlaying());
  EXPECT_TRUE(Sound(sound.frictPipeId)->IsPlaying());
  sound.StopFrictFloor();  // already stopped: nothing
  SoundManager::Instance().StopFrictPipe();
  EXPECT_FALSE(Sound(sound.frictPipeId)->IsPlaying());
}

TEST_F(SoundManagerTest, OtherStrikeIsTheGroundImpactAnOctaveDown) {
  int start = player.playCount();
  sound.PlayOtherStrike();
  sound.PlayStrikeFloor();
  engine::SoundInstance* low = Sound(start + 1);
  engine::SoundInstance* normal = Sound(start + 2);
  ASSERT_TRUE(low && normal);
  // An octave down is half the frequency, hence a pitch of 0.5 on the same clip.
  EXPECT_FLOAT_EQ(low->pitch(), 0.5f);
  EXPECT_FLOAT_EQ(normal->pitch(), 1.0f);
  while (normal->IsPlaying()) Frame();
  EXPECT_TRUE(low->IsPlaying());  // half speed lasts twice as long
}

TEST_F(SoundManagerTest, TheSoundSwitchMutesEveryEffect) {
  int start = player.playCount();
  sound.PlayCollectCoin();
  EXPECT_FLOAT_EQ(Sound(start + 1)->volume(), 0.6f);
  // Zero is the switch turned off. The sounds below still start and get ids, but at volume 0; with
  // the switch on, a coin plays at 0.6.
  GameData::Instance().data.soundVolume = 0;
  sound.PlayCollectCoin();
  sound.PlayFrictFloor(0.8f);
  EXPECT_FLOAT_EQ(Sound(start + 2)->volume(), 0.0f);
  EXPECT_FLOAT_EQ(Sound(sound.frictFloorId)->volume(), 0.0f);
}

TEST_F(SoundManagerTest, CoinsInQuickSuccessionClimbTheScaleAndAPauseStartsItOver) {
  // Returns the pitch of the coin just played, whose id equals the play count.
  auto playCoin = [&] {
    sound.PlayCollectCoin();
    return Sound(player.playCount())->pitch();
  };
  // Twelve equal semitones double the pitch, so one is 2^(1/12), about 1.0595.
  const float semitone = std::exp2(1.0f / 12.0f);
  std::vector<float> run;
  for (int i = 0; i < 10; ++i) {
    run.push_back(playCoin());
    for (int f = 0; f < 24; ++f) Frame();  // 0.4 s apart
  }
  // Semitones above the first coin: the third coin, at 4, has pitch 2^(4/12), about 1.26. From the
  // eighth coin on the pitch stays at 2.
  const std::vector<int> steps = {0, 2, 4, 5, 7, 9, 11, 12, 12, 12};  // up the major scale to the octave
  for (std::size_t i = 0; i < run.size(); ++i)
    EXPECT_NEAR(run[i], std::pow(semitone, static_cast<float>(steps[i])), 1e-4f) << "coin " << i;
  // 66 frames on top of the 24 after the last coin make 1.5 s of silence, against the 0.4 s that
  // kept the run going.
  for (int f = 0; f < 66; ++f) Frame();  // a pause of over a second
  EXPECT_FLOAT_EQ(playCoin(), 1.0f);
}

}  // namespace
