#pragma once
// One cell of the ball shop's grid: the ball's look, a button with its price or state, and a
// selection border. Child 1 of the cell is the button image (its child 0 the label, its child 1
// the price icons: video, coin, JYB); child 2 is the border. The cell itself is the button.
#include <memory>

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/core/context_value.h"
#include "game/data/shop_bean.h"

class ShopItem {
 public:
  /// Button look of the ball in use, and the normal one; the shop sets both before any cell.
  static inline ContextValue<std::shared_ptr<const engine::ui::Sprite>> usedSprite{nullptr};
  static inline ContextValue<std::shared_ptr<const engine::ui::Sprite>> defaultSprite{nullptr};

  /// Takes the cell's parts and binds its button to SelectItem.
  ShopItem(engine::GameObject& node, const ShopBean& bean);

  engine::GameObject* UInode = nullptr;
  ShopBean shopBean;
  bool isUsed = false;
  engine::ui::Text* text = nullptr;
  engine::ui::Image* btnImage = nullptr;

  /// The look from the record: in use, owned, or the price.
  void ShowInfo();
  /// The cell was tapped: show its ball and tell the shop, unless it is in use or a confirmation is up.
  void SelectItem();
  void ChangeUsed(bool used);
  void ShowBorder(bool show);
  /// "视频获得(n/Value)" with the videos watched for this ball.
  void UpdateVideoParam();

  /// Videos watched for ball `id`: its counter in the record, 0 for a ball without one.
  static int VideoCount(int id);
  /// The record's video counter of `id`, or null when the ball has none.
  static std::int32_t* VideoCounter(int id);

 private:
  void ShowPriceIcon(int index);
  engine::GameObject* priceIcons() const;
};
