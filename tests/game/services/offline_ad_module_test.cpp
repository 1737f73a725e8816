/*
 * Plays the offline ad module through ADManager on a headless frame loop. The fixture installs the
 * scene, scheduler and UI services, then registers the module under the Stark channel. A request
 * opens the OfflineVideo page under the UI root, and stepping frames runs its countdown to the
 * grant, or a simulated tap closes it first.
 */
#include "game/services/offline_ad_module.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_store.h"
#include "engine/input/input.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/sdl_platform.h"
#include "engine/tasks/scheduler.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_tap.h"
#include "game/services/ad_manager.h"
#include "game/ui/ui_manager.h"

namespace {

class OfflineAdModuleTest : public testing::Test {
 protected:
  OfflineAdModuleTest() {
    engine::Scene::SetActive(&scene);
    engine::Scheduler::SetCurrent(&tasks);
    scene.SetService(&store);
    scene.SetService(&input);
    scene.SetService<engine::ui::UiPainter>(&painter);
    scene.SetService(&screen);
    engine::ui::RegisterUiComponents();
    // The request to tap waits until the page exists and is cleared after one tap, so a test can
    // set it at any time and later check that the press was made.
    platform.SetFeed([this](engine::Input& in) {
      if (tapClose && page()) {
        auto* canvas = UIManager::Instance().gameObject().GetComponent<engine::ui::Canvas>();
        engine::ui::Tap(*canvas, in, "2000/OfflineVideo(Clone)/Backdrop/close");
        tapClose = false;
      }
    });
    auto module = std::make_unique<OfflineAdModule>();
    // The plain pointer is taken before the move, which leaves the unique_ptr empty; ownership
    // goes to the manager.
    offline = module.get();
    ADManager::Instance().RegisterModule(Channels::Stark, std::move(module));
    ADManager::Instance()._currentChannel = Channels::Stark;
  }
  ~OfflineAdModuleTest() override { engine::Scene::SetActive(nullptr); }

  void RunSeconds(float seconds) {
    // Adding 0.5 rounds to the nearest frame: 2.8 s gives 168 frames even if the product comes out
    // just below that.
    for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) loop.Frame(1.0f / 60);
  }
  engine::GameObject* page() { return scene.Find("UIManager/2000/OfflineVideo(Clone)"); }

  // The order matters: tasks and loop take references to the scene, and the loop to the platform
  // and tasks, so those are built earlier and destroyed later.
  engine::Scene scene;
  engine::Scheduler tasks{scene.time()};
  engine::Input input;
  engine::HeadlessPlatform platform{input};
  engine::FrameLoop loop{scene, {.platform = &platform, .tasks = &tasks}};
  engine::AssetStore store{std::string(ROLLCHAIN_SOURCE_DIR) + "/assets"};
  engine::ui::NullUiPainter painter;
  engine::ui::ScreenSize screen{{540, 960}};
  OfflineAdModule* offline = nullptr;
  bool tapClose = false;
};

TEST_F(OfflineAdModuleTest, AWatchedVideoGrantsOnceWhenTheCountdownEnds) {
  int granted = 0;
  ADManager::Instance().ShowVideoAd([&] { ++granted; });
  // Adding 100 makes a queued or replaced request visible: the total would no longer be 1.
  ADManager::Instance().ShowVideoAd([&] { granted += 100; });  // while one plays: turned down
  EXPECT_TRUE(offline->showing());
  RunSeconds(2.8f);
  EXPECT_EQ(granted, 0);
  ASSERT_NE(page(), nullptr);
  // The grant has to fall between 2.8 s and 3.2 s after the request.
  RunSeconds(0.4f);
  EXPECT_EQ(granted, 1);
  RunSeconds(3);
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(page(), nullptr);
  EXPECT_FALSE(offline->showing());

  ADManager::Instance().FollowDouYinUser([&] { granted += 10; });  // the follow request alike
  RunSeconds(3.5f);
  EXPECT_EQ(granted, 11);
}

TEST_F(OfflineAdModuleTest, ClosingEarlyGrantsNothing) {
  int granted = 0;
  ADManager::Instance().ShowVideoAd([&] { ++granted; });
  RunSeconds(1);
  tapClose = true;  // pressed through the canvas, as a finger would
  RunSeconds(0.2f);
  EXPECT_FALSE(tapClose);
  EXPECT_EQ(page(), nullptr);
  // Runs well past the end of the countdown, so one that outlived its page would grant here.
  RunSeconds(5);
  EXPECT_EQ(granted, 0);
  // Recording and sharing still answer as the Stark module does.
  EXPECT_NO_THROW(ADManager::Instance().StartRecord());
  EXPECT_NO_THROW(ADManager::Instance().Share());
}

}  // namespace
