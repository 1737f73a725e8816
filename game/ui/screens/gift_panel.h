#pragma once
// The gift jar: fills by a fifth on every showing (a video adds half), and a full jar opened by
// a video pays coins, a key or a JYB. Every opening also moves the JYB bar on by a fifth; a full
// bar pays one JYB.
#include <string_view>

#include "engine/tasks/task.h"
#include "game/core/node_path.h"
#include "game/ui/base_window.h"

class giftBean;
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class GiftPanel : public BaseWindow {
 public:
  std::string_view typeName() const override { return "GiftPanel"; }
  static const NodeBindings<GiftPanel>& Bindings();

  engine::ui::Text* JYBTips = nullptr;
  engine::ui::Image* JYBSlider = nullptr;
  engine::ui::Text* JYBScheduleText = nullptr;
  engine::GameObject* node = nullptr;
  engine::GameObject* giftbg = nullptr;
  engine::ui::Image* giftImage = nullptr;
  engine::GameObject* effect = nullptr;
  engine::ui::Text* giftValueText = nullptr;
  engine::ui::Button* giftPanelNext = nullptr;
  engine::ui::Button* giftAddSpeed = nullptr;
  engine::ui::Button* giftopen = nullptr;
  engine::ui::Text* giftAwardCoinText = nullptr;
  engine::GameObject* awardCoin = nullptr;
  engine::GameObject* awardJYB = nullptr;
  engine::GameObject* awardKey = nullptr;
  engine::ui::Text* giftAwardJYBText = nullptr;
  engine::ui::Text* giftAwardKeyText = nullptr;

  /// The award on show.
  engine::GameObject* curAward = nullptr;
  /// Where the running fill ends.
  float nextValue = 0;
  /// A fill is running.
  bool isShowGiftAnimation = false;
  /// The running fill came from the speed-up video.
  bool isAddSpeed = false;
  /// Row 2001 of the gift table, or null when the table lacks it.
  const giftBean* giftdata = nullptr;

  void Awake() override;
  void Update() override;
  void OnShow() override;
  void OnClose() override;

  /// Fills the jar by `n` (at most to full) over `duration` seconds.
  void GiftValueAdd(float n, float duration);

 private:
  void OnSpeedUpGranted();
  void OnOpenGranted();
  void OnFillReached();
  void OfferOpen();
  /// The JYB bar and its count of openings.
  void ShowJYBSchedule();
  void AdvanceJYBSchedule();
  engine::Task<void> ShowAward(int showing);
  engine::Task<void> CloseLater(int showing);
  void CloseToMainMenu();

  int showing_ = 0;  // counts showings, so a wait begun in one never closes the next
};
