// The marquee on the booted game, opened the way the top bar and the shop open it.
#include "game/ui/screens/scroll_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/game_language.h"
#include "game/ui/ui_manager.h"
#include "support/game_world.h"

namespace {

using testing_support::GameWorld;

constexpr float kStartY = 0.0f;  // the panel's and the target's heights in the page
constexpr float kTargetY = 480.0f;
constexpr float kStep = 300.0f * GameWorld::kFrame;  // one frame's rise

class ScrollTextTest : public testing::Test {
 protected:
  /// Opens the marquee with a message; `atLoad` runs in the opened-callback before it.
  void Announce(const std::string& message, std::function<void(engine::GameObject&)> atLoad = {}) {
    UIManager::Instance().OpenPage(UIName::ScrollText, [message, atLoad](engine::GameObject& page) {
      if (atLoad) atLoad(page);
      GameLanguage::ScrollText = message;
      page.GetComponent<ScrollText>()->isUpdate = true;
    });
    ASSERT_TRUE(world.StepUntil(open));
  }
  ScrollText& marquee() {
    return *dynamic_cast<ScrollText*>(UIManager::Instance().Window(UIName::ScrollText));
  }
  float height() { return marquee().textPanel->anchoredPosition().y; }
  std::string message() { return marquee().text->text(); }
  /// Frames until the page closes (at most 5 s).
  int FramesToClose() {
    int frames = 0;
    while (open() && frames < 300) {
      world.Frame();
      ++frames;
    }
    return frames;
  }

  std::function<bool()> open = [] { return UIManager::Instance().isOpen(UIName::ScrollText); };
  GameWorld world;
};

TEST_F(ScrollTextTest, RisesToTheTargetPausesAndClosesWithoutTakingTaps) {
  Announce("你的钥匙数量已经达到上限了!");
  ASSERT_EQ(height(), kStartY);
  world.StepFrames(30);
  EXPECT_EQ(message(), "你的钥匙数量已经达到上限了!");
  EXPECT_NEAR(height(), kStartY + 30 * kStep, 0.01f);

  // Not a tap target anywhere on its panel.
  auto* canvas = UIManager::Instance().gameObject().GetComponent<engine::ui::Canvas>();
  canvas->Layout();
  engine::GameObject* hit = canvas->HitTest(marquee().textPanel->screenCenter());
  EXPECT_FALSE(hit && hit->IsChildOf(marquee().gameObject()));

  int rising = 30;
  while (height() < kTargetY && rising < 300) {
    world.Frame();
    ++rising;
  }
  EXPECT_NEAR(rising, kTargetY / kStep, 1.0);
  const float top = height();
  world.StepFrames(10);
  EXPECT_EQ(height(), top) << "no move at the top";
  EXPECT_NEAR(10 + FramesToClose(), 0.6f / GameWorld::kFrame, 1.0);
  EXPECT_EQ(height(), kStartY) << "back at the start once closed";
}

TEST_F(ScrollTextTest, ANewMessageStartsAgainFromTheBottom) {
  Announce("first");
  world.StepFrames(40);
  ASSERT_GT(height(), kStartY + 30 * kStep);

  Announce("second");  // while rising
  world.Frame();
  EXPECT_EQ(message(), "second");
  EXPECT_NEAR(height(), kStartY + kStep, 0.01f);

  FramesToClose();
  Announce("third");  // while hidden
  world.Frame();
  EXPECT_EQ(message(), "third");
  EXPECT_NEAR(height(), kStartY + kStep, 0.01f);
}

TEST_F(ScrollTextTest, ATargetNotAboveThePanelHoldsItStillAndClosesAfterThePause) {
  Announce("still", [](engine::GameObject& page) {
    page.FindPath("target")->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition(
        {0.0f, kStartY - 200.0f});
  });
  world.StepFrames(30);
  EXPECT_TRUE(open());
  EXPECT_EQ(height(), kStartY);
  EXPECT_NEAR(30 + FramesToClose(), 0.6f / GameWorld::kFrame, 1.0);
}

}  // namespace
