// The ghost on the booted game: which run it follows (only a level's verified best, or with the
// guide switched on the human bot's run of a level with no best), and where it is at a level time.
#include "game/actors/ghost_ball.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/platform/data_folder.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "game/actors/camera_ctrl.h"
#include "game/flow/game_flow_mgr.h"
#include "game/replay/ghost_path.h"
#include "game/replay/ghost_source.h"
#include "game/replay/replay_store.h"
#include "game/services/game_settings.h"
#include "support/game_world.h"
#include "support/https_server.h"

namespace {

using testing_support::GameWorld;

// Samples stay 2 above the start and advance 0.5 in z each. At ten samples a second, that is 5
// units a second.
std::vector<glm::vec3> StraightPath(glm::vec3 from, int samples) {
  std::vector<glm::vec3> path;
  for (int i = 0; i < samples; ++i)
    path.push_back(from + glm::vec3(0.0f, 2.0f, 0.5f * static_cast<float>(i)));
  return path;
}

// Fills in just enough for a run file. The level time is fixed and does not follow the ghost's
// length, so the path alone decides how long the ghost can be followed.
RunRecording Recording(RunEnd end, int level, std::vector<glm::vec3> ghost) {
  RunRecording run;
  run.language = "zh";
  run.adsChannel = "Offline";
  run.outcome.end = end;
  run.outcome.level = level;
  run.outcome.levelTime = 12.5f;
  run.ghost = std::move(ghost);
  return run;
}

// The level in the file name and the level inside the run are given separately, which lets a test
// store a run under the wrong level. WriteRunFile answers with an empty string on success. A
// failed ASSERT here leaves only this helper, not the calling test.
void PutBest(const std::filesystem::path& replays, int level, const RunRecording& run) {
  std::filesystem::create_directories(replays);
  ASSERT_EQ(WriteRunFile((replays / ("best-" + std::to_string(level) + ".rcr")).string(), run), "");
}

class GhostTest : public ::testing::Test {
 protected:
  void TearDown() override { GameSettings::SetCurrent(saved_); }
  // Replaces the whole current settings: everything but these two switches goes back to its
  // default.
  static void Use(bool ghost, bool guide) {
    GameSettings settings;
    settings.game.ghost = ghost;
    settings.game.guideGhost = guide;
    GameSettings::SetCurrent(settings);
  }

 private:
  // Read when the fixture is built, before a test body can call Use, so TearDown restores what was
  // there even after a failed ASSERT.
  GameSettings saved_ = GameSettings::Current();
};

TEST_F(GhostTest, OnlyAVerifiedBestOfTheLevelOrAGuideOnALevelWithNoBestIsFollowed) {
  std::filesystem::path previous = engine::DataFolder::Path();
  std::filesystem::path data = testing_support::MakeTempDir("rollchain-ghost-");
  std::filesystem::path replays = data / "replays";
  const std::vector<glm::vec3> path = StraightPath({0, 0, 0}, 5);
  // What is stored as the best of level 1. OtherLevel is a passed run of level 2 under level 1's
  // file name, and Damaged is a good file cut to 20 bytes.
  enum class File { None, Pass, Fall, OtherLevel, Damaged };
  struct Case {
    const char* what;
    File best;
    bool ghost, guide, guideMade;
    GhostSource::Kind expect;
    int guideAsks;
  };
  // The guide is asked for in one row only, where it is switched on, no best exists and none has
  // been made. In the last row the ghost is off, yet the stored best still rules the guide out.
  const Case cases[] = {
      {"no best", File::None, true, false, false, GhostSource::Kind::None, 0},
      {"a verified best", File::Pass, true, false, false, GhostSource::Kind::Best, 0},
      {"a best with the ghost off", File::Pass, false, false, false, GhostSource::Kind::None, 0},
      {"a best file of a fall", File::Fall, true, false, false, GhostSource::Kind::None, 0},
      {"a best file of another level", File::OtherLevel, true, false, false, GhostSource::Kind::None, 0},
      {"a damaged best file", File::Damaged, true, false, false, GhostSource::Kind::None, 0},
      {"no best, the guide on and made", File::None, true, true, true, GhostSource::Kind::Guide, 0},
      {"no best, the guide on, not made yet", File::None, true, true, false, GhostSource::Kind::None, 1},
      {"a passed level gets no guide", File::Pass, false, true, true, GhostSource::Kind::None, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameContext context;  // a fresh source for each case
    // Clears the previous case's file, so that None really means no file; PutBest creates the
    // folder again when needed.
    std::filesystem::remove_all(replays);
    engine::DataFolder::Init(data);
    if (c.best == File::Pass) PutBest(replays, 1, Recording(RunEnd::Pass, 1, path));
    if (c.best == File::Fall) PutBest(replays, 1, Recording(RunEnd::Fall, 1, path));
    if (c.best == File::OtherLevel) PutBest(replays, 1, Recording(RunEnd::Pass, 2, path));
    if (c.best == File::Damaged) {
      PutBest(replays, 1, Recording(RunEnd::Pass, 1, path));
      std::filesystem::resize_file(replays / "best-1.rcr", 20);
    }
    Use(c.ghost, c.guide);
    GhostSource& source = GhostSource::Instance();
    int asks = 0;
    source.requestGuide = [&](int level) {
      EXPECT_EQ(level, 1);
      ++asks;
    };
    if (c.guideMade) source.SetGuide(1, path);
    GhostSource::Path found = source.For(1);
    found = source.For(1);  // asked every frame, a guide is still asked for once
    EXPECT_EQ(found.kind, c.expect);
    EXPECT_EQ(found.points.size(), c.expect == GhostSource::Kind::None ? 0u : path.size());
    EXPECT_EQ(asks, c.guideAsks);
  }
  // The data folder is shared by the process, so the earlier one is put back before the temporary
  // one is deleted.
  engine::DataFolder::Init(previous);
  std::filesystem::remove_all(data);
}

TEST_F(GhostTest, TheGhostRetracesTheBestRunAtThePlayersLevelTimeAndLeavesAtItsEnd) {
  Use(true, false);
  GameWorld game;
  GhostBall* ghost = game.scene().FindObjectOfType<GhostBall>(true);
  ASSERT_NE(ghost, nullptr);
  const glm::vec3 start = GameFlowMgr::Instance()._playerBall->transform().position();
  const std::vector<glm::vec3> path = StraightPath(start, 30);  // 2.9 s of level time
  // The file goes into the booted game's own data folder, so it can be written only once the game
  // exists, and it must be there before the level starts.
  PutBest(game.dataDir() / "replays", 1, Recording(RunEnd::Pass, 1, path));
  game.StepFrames(30);
  EXPECT_FALSE(ghost->shown());  // not before the level's first tap

  GameFlowMgr::Instance().isShowTrial = false;
  glm::vec2 hint =
      game.Widget(UIName::MainPanel, "hint").GetComponent<engine::ui::RectTransform>()->screenRect().center();
  game.TapScreen(hint);
  auto* camera = game.scene().Find("CameraHolder")->GetComponent<CameraCtrl>();
  ASSERT_EQ(camera->state(), GamePlayState::Playing);
  // The zero of level time: the frames stepped before the tap do not count towards the ghost's
  // position.
  const double tap = game.scene().time().time;
  EXPECT_TRUE(ghost->shown());
  EXPECT_EQ(ghost->kind(), GhostSource::Kind::Best);
  // The steps add up to 1, 30, 90 and 170 frames. At 90 frames, or 1.5 s, the ghost is on sample
  // 15, which is 7.5 along z from the start; 170 frames are 2.83 s, just short of the path's end
  // at 2.9 s.
  for (int frames : {1, 29, 60, 80}) {
    game.StepFrames(frames);
    SCOPED_TRACE(game.scene().time().time - tap);
    ASSERT_TRUE(ghost->shown());
    // Computed from the path built above, not from the file, so the comparison also covers writing
    // and reading the recording.
    std::optional<glm::vec3> expected = GhostPositionAt(path, game.scene().time().time - tap);
    ASSERT_TRUE(expected);
    glm::vec3 at = ghost->transform().position();
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(at[k], (*expected)[k], 1e-4f);
  }
  game.StepFrames(10);  // 3.0 s: past the recorded run's end
  EXPECT_FALSE(ghost->shown());
}

}  // namespace
