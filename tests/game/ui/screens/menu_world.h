#pragma once
// The booted game with a finger of the test's own on its canvas: the scene's input service is
// swapped for one the test feeds, so a press lands inside the frame that processes it and
// reaches the widgets only through the canvas's hit testing.
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tap.h"
#include "game/ui/ui_manager.h"
#include "support/game_world.h"

namespace menu_testing {

class MenuWorld {
 public:
  explicit MenuWorld(testing_support::GameWorldOptions options = {}) : world(options) {
    world.scene().SetService<engine::Input>(&finger);
    world.Frame();  // the canvas hooks its hit test onto the finger
  }

  engine::ui::Canvas& canvas() {
    return *UIManager::Instance().gameObject().GetComponent<engine::ui::Canvas>();
  }
  engine::GameObject& Page(UIName key) {
    engine::GameObject* page = UIManager::Instance().pages.at(key)->_pageGo.get();
    if (!page) throw std::runtime_error("page not loaded: " + std::string(EnumName(key)));
    return *page;
  }
  engine::GameObject& Widget(UIName key, std::string_view path) {
    engine::GameObject* widget = Page(key).FindPath(path);
    if (!widget) throw std::runtime_error("no widget " + std::string(path));
    return *widget;
  }
  bool Shows(UIName key, std::string_view path) { return Widget(key, path).activeInHierarchy(); }

  /// Presses the widget as a finger would and runs the frame that takes the press; false when
  /// the widget cannot be reached (hidden, covered).
  bool Tap(UIName key, std::string_view path) {
    finger.BeginFrame();
    bool reached = engine::ui::Tap(canvas(), finger, Widget(key, path));
    world.Frame();
    finger.BeginFrame();
    return reached;
  }
  void TapScreen(glm::vec2 pixel) {
    finger.BeginFrame();
    finger.ButtonDown(0, pixel);
    finger.ButtonUp(0, pixel);
    world.Frame();
    finger.BeginFrame();
  }
  void Seconds(float seconds) {
    world.StepFrames(static_cast<int>(std::lround(seconds / testing_support::GameWorld::kFrame)));
  }
  bool Logged(std::string_view line) const {
    for (const auto& l : world.log().lines())
      if (l == line) return true;
    return false;
  }

  engine::Input finger;  // declared first: the scene points at it until the world is gone
  testing_support::GameWorld world;
};

}  // namespace menu_testing
