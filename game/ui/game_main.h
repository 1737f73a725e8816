#pragma once
// Registers the thirteen pages at boot, opens the main menu, top bar and HUD, and saves the
// record whenever the app may be about to go away.
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/tasks/task.h"
#include "game/ui/ui_window_type.h"

class GameMain : public engine::Component {
 public:
  std::string_view typeName() const override { return "GameMain"; }

  void Awake() override;
  void OnApplicationQuit() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;

  /// Loads the page asset `assetName` and creates it under the layer's root.
  static engine::Task<engine::GameObject*> LoadPage(std::string assetName, UIWindowType layer);
  /// The same, created at the top of the scene and then moved under the layer's root.
  static engine::Task<engine::GameObject*> LoadPageAtTop(std::string assetName, UIWindowType layer);
};
