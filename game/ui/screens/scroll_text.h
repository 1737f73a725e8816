#pragma once
// The marquee: a one-line message on a pill that rises from where the page places it to the
// height of its "target" node, waits there a moment and closes its page. A new message while it
// shows starts it again from the bottom. It never takes a tap.
#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "game/core/node_path.h"
#include "game/ui/base_window.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

class ScrollText : public BaseWindow {
 public:
  std::string_view typeName() const override { return "ScrollText"; }

  engine::ui::RectTransform* targetPos = nullptr;
  engine::ui::RectTransform* textPanel = nullptr;
  engine::ui::Text* text = nullptr;

  /// The panel's start (world space), taken on the first frame.
  glm::vec3 mPos{0.0f};
  /// Seconds at the top before the page closes.
  float delay = 0.6f;
  /// Rising speed, canvas units per second.
  float speed = 300.0f;
  /// The target's position (world space), taken on the first frame; only its height counts.
  glm::vec3 distance{0.0f};
  /// Seconds spent at the top.
  float timer = 0.0f;
  bool isDisPlay = false;
  /// A new message is waiting (GameLanguage::ScrollText); set by whoever opens the page.
  bool isUpdate = false;

  static const NodeBindings<ScrollText>& Bindings();
  /// Opens the marquee with `message`.
  static void ShowMessage(std::string message);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnShow() override;
  void OnClose() override;
  /// Starts the display with the waiting message.
  void ScrollControll();
  /// Starts again from the bottom when a new message is waiting.
  void Judge();

 private:
  void ResetPanel();

  bool started_ = false;
};
