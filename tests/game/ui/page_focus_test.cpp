#include "game/ui/page_focus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/actors/camera_ctrl.h"
#include "game/data/game_data.h"
#include "game/flow/game_flow_mgr.h"
#include "game/ui/ui_manager.h"
#include "support/game_world.h"
#include "support/virtual_pad.h"

namespace {

using testing_support::GameWorld;

// The pages walked with a gamepad alone (SDL's virtual one), as a player on a sofa would.
class PageFocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pad_.attached()) << SDL_GetError();
    testing_support::GameWorldOptions options;
    options.feed = [this](engine::Input& input) { pad_.Pump(pads_, input); };
    world_ = std::make_unique<GameWorld>(options);
    world_->StepFrames(15);  // the HUD hides, the menu settles
  }

  engine::ui::FocusNavigator& Focus() { return world_->scene().service<engine::ui::CanvasSystem>()->focus(); }
  /// The focused button's object, as a path from its page ("" for none).
  std::string Focused(UIName page) {
    engine::ui::Button* b = Focus().focused();
    if (!b) return "";
    engine::GameObject* root = UIManager::Instance().pages.at(page)->_pageGo.get();
    std::string path;
    for (engine::GameObject* o = &b->gameObject(); o && o != root; o = o->parent())
      path = o->name() + (path.empty() ? "" : "/" + path);
    return path;
  }
  void Press(SDL_GameControllerButton button) {
    pad_.SetButton(button, true);
    world_->Frame();
    pad_.SetButton(button, false);
    world_->StepFrames(3);
  }
  static bool Open(UIName page) { return UIManager::Instance().isOpen(page); }
  static GamePlayState State() { return GameFlowMgr::Instance()._cameraCtrl->state(); }

  testing_support::VirtualPad pad_;
  engine::Gamepads pads_;
  std::unique_ptr<GameWorld> world_;
};

TEST_F(PageFocusTest, MenuShopAndSettingsWithThePad) {
  ASSERT_TRUE(Open(UIName::MainPanel));
  // The menu rests with nothing focused and no ring, until the D-pad is used.
  EXPECT_FALSE(Focus().ringShown());
  Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_TRUE(Focus().ringShown());
  EXPECT_EQ(Focused(UIName::MainPanel), "mainOther/selectBall");

  // The shop: the grid takes the focus, and its scroll view follows the focus down.
  Press(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(Open(UIName::SelectBallPanel));
  world_->StepFrames(10);
  EXPECT_EQ(Focused(UIName::SelectBallPanel).rfind("select/ScrollView/Viewport/Content/item", 0), 0u)
      << Focused(UIName::SelectBallPanel);
  engine::GameObject& view = GameWorld::Widget(UIName::SelectBallPanel, "select/ScrollView");
  auto* scroll = view.GetComponent<engine::ui::ScrollRect>();
  glm::vec2 start = scroll->content()->anchoredPosition();
  for (int i = 0; i < 8; ++i) Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  world_->StepFrames(5);
  EXPECT_NE(scroll->content()->anchoredPosition(), start);
  engine::ui::Rect shown = scroll->viewport()->screenRect();
  engine::ui::Rect item =
      Focus().focused()->gameObject().GetComponent<engine::ui::RectTransform>()->screenRect();
  EXPECT_GE(item.min.y, shown.min.y - 1.0f);
  EXPECT_LE(item.max.y, shown.max.y + 1.0f);
  // B is back: the shop closes by its own close control and the menu returns.
  Press(SDL_CONTROLLER_BUTTON_B);
  world_->StepFrames(30);
  EXPECT_FALSE(Open(UIName::SelectBallPanel));
  ASSERT_TRUE(Open(UIName::MainPanel));

  // The settings: their first switch takes the focus, and A flips it.
  const int soundBefore = GameData::Instance().data.soundVolume;
  // The menu comes back focused where it was; the shoulders step through every button in
  // reading order, the top bar's first, and the resting place after the last.
  std::vector<std::string> order;
  for (int i = 0; i < 6; ++i) {
    Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    order.push_back(Focus().focused() ? Focus().focused()->gameObject().name() : "");
  }
  EXPECT_EQ(order, (std::vector<std::string>{"attention", "", "Button", "add", "set", "selectBall"}));
  while (Focused(UIName::MainPanel) != "set") Press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  ASSERT_EQ(Focused(UIName::MainPanel), "set");
  Press(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(Open(UIName::SetPanel));
  EXPECT_EQ(Focused(UIName::SetPanel).rfind("bg/sound/Slider", 0), 0u) << Focused(UIName::SetPanel);
  Press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_NE(GameData::Instance().data.soundVolume, soundBefore);
  Press(SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(Open(UIName::SetPanel));
  EXPECT_EQ(Focused(UIName::MainPanel), "set");  // back where it was

  // Back from a focused button rests the menu; A there is the tap that starts the run.
  Press(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(Focus().focused(), nullptr);
  EXPECT_FALSE(Open(UIName::PausePanel));  // no quit question yet
  Press(SDL_CONTROLLER_BUTTON_A);
  world_->StepFrames(5);
  if (Open(UIName::TrialPanel)) {  // a fresh player is offered a ball to try first
    Press(SDL_CONTROLLER_BUTTON_B);
    world_->StepFrames(5);
    Press(SDL_CONTROLLER_BUTTON_A);
    world_->StepFrames(5);
  }
  EXPECT_EQ(State(), GamePlayState::Playing);
}

TEST_F(PageFocusTest, PauseWithThePad) {
  GameFlowMgr::Instance().BeginGame(false);
  world_->StepFrames(10);
  // In a run the D-pad pushes the ball: no button takes the focus.
  Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(Focus().focused(), nullptr);
  Press(SDL_CONTROLLER_BUTTON_START);
  ASSERT_TRUE(Open(UIName::PausePanel));
  world_->StepFrames(2);
  EXPECT_EQ(Focused(UIName::PausePanel), "pause/resume");
  Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(Focused(UIName::PausePanel), "pause/settings");
  Press(SDL_CONTROLLER_BUTTON_DPAD_UP);
  EXPECT_EQ(Focused(UIName::PausePanel), "pause/resume");
  // The mouse takes over: the ring goes, and the first button after it only brings it back.
  world_->WheelAt({10, 10}, 0);
  EXPECT_FALSE(Focus().ringShown());
  Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_TRUE(Focus().ringShown());
  EXPECT_EQ(Focused(UIName::PausePanel), "pause/resume");
  Press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_FALSE(Open(UIName::PausePanel));
  EXPECT_EQ(State(), GamePlayState::Playing);
}

}  // namespace
