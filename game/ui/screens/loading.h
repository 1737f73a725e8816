#pragma once
// The loading screen: a short text followed by one, two, then three dots, and back.
#include <string>
#include <string_view>

#include "game/core/node_path.h"
#include "game/ui/base_window.h"

namespace engine::ui {
class Text;
}

class Loading : public BaseWindow {
 public:
  /// Seconds between two steps of the dots.
  static constexpr float kStep = 0.3f;

  std::string_view typeName() const override { return "Loading"; }

  engine::ui::Text* uiText = nullptr;
  /// The text on display, by character (not by byte): the base text is counted in characters.
  std::u32string stringBuilder;
  float timer = 0.0f;

  static const NodeBindings<Loading>& Bindings();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnShow() override;
  void OnClose() override {}
  /// One step of the animation.
  void ShowLoadTextEffect();
};
