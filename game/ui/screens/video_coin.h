#pragma once
// The free-coins offer: one video pays 1000 coins, or 1 JYB when the shop opened it for JYB.
#include <string_view>

#include "game/core/node_path.h"
#include "game/ui/base_window.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class VideoCoin : public BaseWindow {
 public:
  std::string_view typeName() const override { return "VideoCoin"; }
  static const NodeBindings<VideoCoin>& Bindings();
  static constexpr int kCoins = 1000;

  engine::ui::Button* closeBtn = nullptr;
  engine::ui::Button* addCoinBtn = nullptr;
  engine::ui::Text* coinText = nullptr;
  engine::ui::Image* coinImage = nullptr;
  engine::ui::Image* JYBImage = nullptr;

  void Awake() override;
  void OnShow() override;
  void OnClose() override;

 private:
  void OnVideoGranted();
};
