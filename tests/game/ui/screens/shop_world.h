#pragma once
// The booted game with the ball shop and the trial offer at hand: pages opened by key, the
// shop's cells scrolled into view for the world's finger.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/flow/game_flow_mgr.h"
#include "game/ui/screens/select_ball_panel.h"
#include "game/ui/screens/trial_panel.h"
#include "game/ui/ui_manager.h"
#include "support/game_world.h"

namespace shop_test {

class ShopWorldTest : public ::testing::Test {
 protected:
  explicit ShopWorldTest(testing_support::GameWorldOptions options = {.offlineAds = true})
      : world(std::make_unique<testing_support::GameWorld>(options)) {
    world->Frame();
  }

  static GameDataStruct& Record() { return GameData::Instance().data; }
  static UIManager& Ui() { return UIManager::Instance(); }

  /// Opens `page` by key and waits until it shows.
  void Open(UIName page) {
    Ui().OpenPage(page);
    ASSERT_TRUE(world->StepUntil([&] { return Ui().isOpen(page); }, 120)) << EnumName(page);
    world->Frame();
  }
  SelectBallPanel& Shop() { return *static_cast<SelectBallPanel*>(Ui().Window(UIName::SelectBallPanel)); }

  /// The shop's cell of ball `id`, scrolled into view first (its grid row's bar value).
  engine::GameObject& Cell(int id) {
    SelectBallPanel& shop = Shop();
    int row = SelectBallPanel::RowOf(id);
    shop.scBar->SetValue(SelectBallPanel::bar[static_cast<std::size_t>(std::max(row, 0))]);
    world->Frame();
    return *shop.sphereDic.at(id)->UInode;
  }
  bool TapCell(int id) { return world->Tap(Cell(id)); }
  std::string Label(int id) { return Shop().sphereDic.at(id)->text->text(); }

  std::unique_ptr<testing_support::GameWorld> world;
};

}  // namespace shop_test
