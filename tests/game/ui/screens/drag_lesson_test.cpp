// The first-run lesson on the booted game: the hand shows on level 1 of a new record until the
// first drag, and the preferences keep it from ever showing again.
#include "game/ui/screens/drag_lesson.h"

#include <gtest/gtest.h>

#include "engine/platform/prefs.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "game/actors/camera_ctrl.h"
#include "game/flow/game_flow_mgr.h"
#include "game/ui/screens/pause_panel.h"
#include "game/ui/ui_manager.h"
#include "support/game_world.h"

namespace {

using testing_support::GameWorld;

DragLesson& Lesson(GameWorld& game) {
  DragLesson* lesson = game.scene().FindObjectOfType<DragLesson>(true);
  if (!lesson) throw std::runtime_error("no lesson in the scene");
  return *lesson;
}

GamePlayState State(GameWorld& game) {
  return game.scene().Find("CameraHolder")->GetComponent<CameraCtrl>()->state();
}

TEST(DragLessonTest, OnLevelOneOfANewRecordTheHandShowsUntilTheFirstDragThenNeverAgain) {
  GameWorld game;
  DragLesson& lesson = Lesson(game);
  ASSERT_TRUE(game.StepUntil([&] { return lesson.showing(); }, 60));
  EXPECT_FALSE(lesson.learnt());

  // The starting tap goes through the hand, and a tap is not yet a drag.
  GameFlowMgr::Instance().isShowTrial = false;  // no trial offer in the way
  glm::vec2 hint =
      game.Widget(UIName::MainPanel, "hint").GetComponent<engine::ui::RectTransform>()->screenRect().center();
  game.TapScreen(hint);
  ASSERT_EQ(State(game), GamePlayState::Playing);
  game.StepFrames(5);
  EXPECT_TRUE(lesson.showing());

  game.Drag({270, 300}, {270, 520}, 10);
  EXPECT_FALSE(lesson.showing());
  EXPECT_EQ(engine::Prefs::Global().GetInt(DragLesson::kPrefsKey), 1);
  game.StepFrames(120);
  EXPECT_FALSE(lesson.showing());
}

// The keys drag too, once the run is on; on the menu they only move between its buttons.
TEST(DragLessonTest, TheKeysTeachItInARunAndNotOnTheMenu) {
  bool holdUp = false;
  testing_support::GameWorldOptions options;
  options.feed = [&](engine::Input& input) {
    if (holdUp && !input.GetKey(engine::Key::Up)) input.KeyDown(engine::Key::Up);
    if (!holdUp && input.GetKey(engine::Key::Up)) input.KeyUp(engine::Key::Up);
  };
  GameWorld game(options);
  DragLesson& lesson = Lesson(game);
  ASSERT_TRUE(game.StepUntil([&] { return lesson.showing(); }, 60));
  holdUp = true;
  game.StepFrames(30);
  EXPECT_TRUE(lesson.showing());
  holdUp = false;
  game.StepFrames(20);
  GameFlowMgr::Instance().isShowTrial = false;
  game.PressKey(engine::Key::Escape);  // Up focused the menu's first button; back lets go of it
  game.PressKey(engine::Key::Start);
  ASSERT_EQ(State(game), GamePlayState::Playing);
  EXPECT_TRUE(lesson.showing());
  holdUp = true;
  game.StepFrames(30);
  EXPECT_FALSE(lesson.showing());
  EXPECT_EQ(engine::Prefs::Global().GetInt(DragLesson::kPrefsKey), 1);
}

TEST(DragLessonTest, TheHandWaitsWhileTheRunIsPaused) {
  GameWorld game;
  DragLesson& lesson = Lesson(game);
  GameFlowMgr::Instance().isShowTrial = false;
  glm::vec2 hint =
      game.Widget(UIName::MainPanel, "hint").GetComponent<engine::ui::RectTransform>()->screenRect().center();
  ASSERT_TRUE(game.StepUntil([&] { return lesson.showing(); }, 60));
  game.TapScreen(hint);
  ASSERT_EQ(State(game), GamePlayState::Playing);
  PausePanel::OpenPause();
  ASSERT_TRUE(game.StepUntil([] { return UIManager::Instance().isOpen(UIName::PausePanel); }, 60));
  game.StepFrames(2);
  EXPECT_FALSE(lesson.showing());
  UIManager::Instance().ClosePage(UIName::PausePanel);
  game.StepFrames(2);
  EXPECT_TRUE(lesson.showing());
  EXPECT_FALSE(lesson.learnt());
}

TEST(DragLessonTest, ThePreferencesKeyKeepsItHidden) {
  GameWorld game;
  DragLesson& lesson = Lesson(game);
  ASSERT_TRUE(game.StepUntil([&] { return lesson.showing(); }, 60));
  engine::Prefs::Global().SetInt(DragLesson::kPrefsKey, 1);  // as an earlier run leaves it
  game.Frame();
  EXPECT_FALSE(lesson.showing());
}

TEST(DragLessonTest, ARecordPastLevelOneNeverShowsIt) {
  GameWorld game({.startLevel = 3});
  game.StepFrames(90);
  EXPECT_FALSE(Lesson(game).showing());
  EXPECT_FALSE(Lesson(game).learnt());
}

}  // namespace
