#pragma once
// The top bar: the player's coins and keys. Coin rewards announced on the bus are added to the
// record here, shown with a count-up that ends by closing the page that asked for it; a key can
// be had for a video up to the limit.
#include <string_view>

#include "engine/tween/tween.h"
#include "game/core/event_center.h"
#include "game/core/node_path.h"
#include "game/ui/base_window.h"
#include "game/ui/ui_name.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class TopUI : public BaseWindow {
 public:
  static constexpr int kKeyLimit = 3;
  static constexpr float kCountUpSeconds = 1.25f;

  std::string_view typeName() const override { return "TopUI"; }

  engine::ui::Text* keyNode = nullptr;
  engine::ui::Button* addKey = nullptr;
  engine::ui::Text* coinText = nullptr;
  engine::ui::Button* coinAdd = nullptr;

  /// The coin number on display; trails the record's coins during a count-up.
  int coinValue = 0;
  /// The key number on display.
  int keyCount = 3;
  bool isShowCoinAnimation = false;
  /// The page closed when the running count-up ends.
  UIName curUserType = UIName::SetPanel;

  static const NodeBindings<TopUI>& Bindings();

  void Awake() override;
  void OnDestroy() override;
  void OnShow() override;
  void OnClose() override;
  void Update() override;

 private:
  void ShowCoinAnimation(int _nextvalue, UIName type);
  void ShowkeyCnt(int n);
  void UpdateCoin();
  void SetKeyImageShow(bool bl);
  void OfferKey();

  engine::Tween countUp_;
  Subscriptions listeners_;  // ended in OnDestroy
};
