#pragma once
// The ball shop: the 25 balls in a scrolling grid of three columns, bought with coins or JYB or
// unlocked by videos; an owned ball becomes the current one with a tap. While it shows, the ball
// on the start platform is the showcase of the ball being looked at.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "game/core/context_value.h"
#include "game/core/event_center.h"
#include "game/core/node_path.h"
#include "game/data/shop_bean.h"
#include "game/ui/base_window.h"
#include "game/ui/screens/shop_item.h"
#include "game/ui/ui_name.h"

class SelectBallPanel : public BaseWindow {
 public:
  std::string_view typeName() const override { return "SelectBallPanel"; }

  /// Seconds a browse step locks the browse buttons.
  static constexpr float kBrowseLock = 0.6f;
  /// Seconds the coin counter takes to reach the new balance.
  static constexpr float kCoinCountSeconds = 1.25f;
  /// The scroll bar value that brings grid row 0 to 8 into view.
  static constexpr std::array<float, 9> bar{1.0f,    0.901f,  0.77409f, 0.63872f, 0.503f,
                                            0.3848f, 0.2385f, 0.11415f, 0.0f};
  /// A ball was made current here; the camera's ready state reads and clears it and skips one trial offer.
  static inline ContextValue<bool> isBuy{false};

  engine::ui::Button* closeBtn = nullptr;
  engine::ui::Text* coinText = nullptr;
  engine::ui::Button* addCoinBtn = nullptr;
  engine::ui::Button* addJYBBtn = nullptr;
  engine::ui::Text* jybText = nullptr;
  engine::GameObject* itemNode = nullptr;
  engine::ui::Image* usedSprite = nullptr;
  engine::GameObject* combg = nullptr;
  engine::GameObject* comfirmNode = nullptr;
  engine::ui::Button* comBtn = nullptr;
  engine::ui::Button* comClose = nullptr;
  engine::ui::Scrollbar* scBar = nullptr;

  int curShowId = 1;
  const ShopBean* shopBean = nullptr;
  int coinValue = 0;
  bool isShowCoinAnimation = false;
  UIName curUserType = UIName::MainPanel;
  float selectCnt = 0;
  bool isScroll = false;
  std::map<int, std::unique_ptr<ShopItem>> sphereDic;
  ShopItem* curshopItem = nullptr;
  ShopItem* lastshopItem = nullptr;

  static const NodeBindings<SelectBallPanel>& Bindings();

  /// Binds the widgets, builds the cells from the Shop table and listens for coins, JYB and taps.
  void Awake() override;
  void OnDestroy() override;
  /// Browse lock and coin counter.
  void Update() override;
  void OnShow() override;
  void OnClose() override;

  /// A cell was tapped: own balls become current, dear ones open the free-coins page, video
  /// balls play a video, the rest ask for confirmation.
  void OnSelectBallUI(const ShopBean& row);
  void ComfirmBuySphere();
  /// One step through the Shop table's balls in the showcase, wrapping at both ends.
  void SelectBall(bool isright);
  void ShowCoinAnimation(int amount, UIName page);
  void ShowCoin();
  void ShowJYB();

  /// The grid row of ball `id`, three balls a row.
  static int RowOf(int id);

 private:
  void SelectedSphere();
  void OnVideoWatched();
  void HideConfirm();
  ShopItem* Item(int id) const;
  Subscriptions listeners_;  // ended in OnDestroy
};
