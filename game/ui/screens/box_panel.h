#pragma once
// The treasure boxes: nine boxes, each opened with a key; a video refills the keys to 3 once
// they have run out. The page closes by itself 1.5 s after the ninth box.
#include <array>
#include <memory>
#include <string_view>

#include "engine/tasks/task.h"
#include "game/core/event_center.h"
#include "game/core/node_path.h"
#include "game/ui/base_window.h"
#include "game/ui/screens/box.h"

namespace engine::ui {
class Button;
}

class BoxPanel : public BaseWindow {
 public:
  std::string_view typeName() const override { return "BoxPanel"; }
  static const NodeBindings<BoxPanel>& Bindings();
  static constexpr int kBoxes = 9;

  engine::GameObject* keylist = nullptr;
  engine::GameObject* boxNode = nullptr;
  engine::GameObject* node = nullptr;
  engine::ui::Button* nextBtn = nullptr;
  engine::ui::Button* addKeyBtn = nullptr;

  std::array<std::unique_ptr<Box>, kBoxes> boxs;
  /// Key icons shown.
  int keyCount = 3;

  void Awake() override;
  void OnDestroy() override;
  void OnShow() override;
  void OnClose() override;

  /// Brings the key icons, the top bar and the buttons in line with the keys held.
  void KeyCntUpdate();

 private:
  void OnAddKeysGranted();
  void ShowNodeForKeys();
  engine::Task<void> CloseLater(int showing);

  Subscriptions listeners_;
  int showing_ = 0;     // counts showings, so a wait begun in one never closes the next
  int closingIn_ = -1;  // the showing whose close is already on its way
};
