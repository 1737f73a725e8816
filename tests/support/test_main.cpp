#include <gtest/gtest.h>

#include <memory>

#include "game/actors/camera_ctrl.h"
#include "game/core/game_context.h"
#include "game/ui/game_language.h"

namespace {

// Every test starts with managers of its own, in the game's own language, and leaves no managers
// behind, so the whole binary can run in one process.
class FreshGameContext : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    context_ = std::make_unique<GameContext>();
    GameLanguage::Use(Language::Chinese);  // the game's own language, whatever a test before chose
    CameraCtrl::isTipTrail = false;        // kept for the program's life: a test's first tap is its own
  }
  void OnTestEnd(const testing::TestInfo&) override { context_.reset(); }
  std::unique_ptr<GameContext> context_;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshGameContext);
  return RUN_ALL_TESTS();
}
