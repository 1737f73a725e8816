#pragma once
// The offline build's stand-in for a rewarded video: a full-screen countdown with a close
// control. Watching it to the end grants the reward once; closing it early grants nothing.
#include <functional>

#include "engine/scene/component.h"

namespace engine::ui {
class Text;
}

class OfflineVideoView : public engine::Component {
 public:
  static constexpr float kSeconds = 3.0f;

  std::string_view typeName() const override { return "OfflineVideoView"; }
  void Start() override;
  void Update() override;

  /// Runs once, when the countdown has run out (never after a close).
  std::function<void()> onWatched;
  float remaining = kSeconds;

 private:
  void Close();
  engine::ui::Text* countdown_ = nullptr;
  bool done_ = false;
};
