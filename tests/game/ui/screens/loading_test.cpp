// The loading screen on the booted game: the dots' cycle and the page holding every tap.
#include "game/ui/screens/loading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/ui/ui_manager.h"
#include "support/game_world.h"

namespace {

using testing_support::GameWorld;

// Reads the text after each of 100 frames and notes a frame number when it differs from the last
// text seen, so the order of the texts and the spacing of the steps are both checked from one run.
TEST(LoadingTest, TheDotsGrowToThreeEveryStepThenDropBackToTheBase) {
  GameWorld world;
  UIManager::Instance().OpenPage(UIName::Loading);
  ASSERT_TRUE(world.StepUntil([] { return UIManager::Instance().isOpen(UIName::Loading); }));
  auto* loading = dynamic_cast<Loading*>(UIManager::Instance().Window(UIName::Loading));
  ASSERT_NE(loading, nullptr);
  const engine::ui::Text& text =
      *loading->gameObject().FindPath("Image/Text")->GetComponent<engine::ui::Text>();
  // Remembers how long the log already is, so that digits logged before the sampling starts are
  // left out of the lengths below.
  const std::size_t logged = world.log().lines().size();

  // Starting from the text on show keeps back() valid in the loop and makes the base the first
  // entry: six texts mean five changes.
  std::vector<std::string> shown{text.text()};
  std::vector<int> stepFrames;
  for (int frame = 1; frame <= 100; ++frame) {
    world.Frame();
    if (text.text() == shown.back()) continue;
    shown.push_back(text.text());
    stepFrames.push_back(frame);
  }
  EXPECT_EQ(shown,
            (std::vector<std::string>{"加载中", "加载中.", "加载中..", "加载中...", "加载中", "加载中."}));
  // One step every 0.3 s: 18 frames of 1/60 s, one more when the sum falls just short.
  int last = 0;
  // With last at 0 the first gap runs from the start of the sampling. Five steps of 18 or 19
  // frames end at frame 90 to 95, and a sixth could not come before 108, past the loop's end.
  for (int frame : stepFrames) {
    EXPECT_GE(frame - last, 18);
    EXPECT_LE(frame - last, 19);
    last = frame;
  }
  // Each step logs the length it found, counted in characters.
  std::vector<std::string> lengths;
  const std::vector<std::string> lines = world.log().lines();
  for (std::size_t i = logged; i < lines.size(); ++i)
    if (lines[i].size() == 1 && lines[i][0] >= '0' && lines[i][0] <= '9') lengths.push_back(lines[i]);
  // The length is the one before the change, so three dots log 6 and the drop to the base shows as
  // the next 3. A count of UTF-8 bytes would give 9 for the three base characters.
  EXPECT_EQ(lengths, (std::vector<std::string>{"3", "4", "5", "6", "3"}));
}

TEST(LoadingTest, ThePageHoldsEveryTap) {
  GameWorld world;
  UIManager::Instance().OpenPage(UIName::Loading);
  ASSERT_TRUE(world.StepUntil([] { return UIManager::Instance().isOpen(UIName::Loading); }));
  world.Frame();
  engine::GameObject& page = UIManager::Instance().Window(UIName::Loading)->gameObject();
  auto* canvas = UIManager::Instance().gameObject().GetComponent<engine::ui::Canvas>();
  canvas->Layout();
  const glm::vec2 screen = canvas->screenSize();
  // Two opposite corners, two pixels inside the edge, then the centre and a point at 95 % of the
  // height, so a page covering just the middle would fail.
  for (glm::vec2 at :
       {glm::vec2(2, 2), screen * 0.5f, screen - glm::vec2(2, 2), screen * glm::vec2(0.5f, 0.95f)}) {
    engine::GameObject* hit = canvas->HitTest(at);
    EXPECT_TRUE(hit && hit->IsChildOf(page)) << at.x << "," << at.y;
  }
}

}  // namespace
