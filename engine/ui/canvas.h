#pragma once
// The screen-space canvas: the root of an interface tree, sized to the window and scaled by its
// CanvasScaler. Once per frame it routes the pointer to its widgets and draws them: as the frame
// loop's own steps when the scene has a CanvasSystem (canvas_system.h), else in its Update and
// LateUpdate. Drawing walks the tree depth-first: a parent is drawn before its children and later
// siblings above earlier ones.
//
// Window pixels have their origin at the bottom left with y up, like pointer positions. The
// canvas's own transform is kept at the window's centre with the scale factor as its scale,
// so world positions of interface objects are window pixels.
//
// A RectTransform on the canvas's own object is optional; it reports the canvas's rect. The
// canvas's object belongs at the scene root.
//
// Services read from the scene: engine::Input (the pointer; the canvas installs itself as its
// UI hit test), engine::ui::UiPainter (unless one is given) and engine::ui::ScreenSize (unless
// the size is set). The Input must outlive the canvas.
//
// Prefab fields ("Canvas"): "renderMode" "ScreenSpaceOverlay" (default) | "ScreenSpaceCamera"
// (no camera is ever given, so both draw over the scene); "dragThreshold" (pixels, 10).
#include <glm/glm.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/affine2.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_painter.h"

namespace engine {
class Input;
}

namespace engine::ui {

class CanvasElement;
class Graphic;
class Mask;
class PointerHandler;
class RectTransform;
class Selectable;
struct UiMesh;

/// The drawable size of the window in pixels, kept up to date by the app as a scene service.
struct ScreenSize {
  glm::vec2 pixels{1080.0f, 1920.0f};
};

class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

  std::string_view typeName() const override { return "Canvas"; }
  void Deserialize(const nlohmann::json& fields) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  /// Without a CanvasSystem: routes this frame's pointer to the widgets.
  void Update() override;
  /// Without a CanvasSystem: runs the widgets' per-frame steps and draws the tree.
  void LateUpdate() override;

  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
  /// How far (pixels) a press must move before it becomes a drag.
  float dragThreshold() const { return dragThreshold_; }

  // --- Size ----------------------------------------------------------------------------------
  /// Window pixels: the ScreenSize service when there is one, else the size set here.
  glm::vec2 screenSize() const;
  void SetScreenSize(glm::vec2 pixels);
  /// Window pixels per canvas unit, from the CanvasScaler on this object (1 without one).
  float scaleFactor() const;
  /// The canvas in canvas units.
  glm::vec2 size() const { return screenSize() / scaleFactor(); }
  /// The canvas's own rect around its centre, as its children see it.
  Rect rootRect() const;
  /// Keeps this object's transform at the window's centre, scaled by the scale factor.
  void PlaceRoot();
  /// Not below another canvas; a nested canvas is laid out as a plain rect by its root.
  bool isRootCanvas() const;
  /// The root canvas at or above `object`, or null.
  static Canvas* RootOf(const GameObject& object);

  // --- Painting ------------------------------------------------------------------------------
  /// The painter given here, else the scene's UiPainter service.
  UiPainter* painter() const;
  void SetPainter(UiPainter* painter) { painter_ = painter; }

  // --- Passes (the hooks call these; tests and benchmarks may too) ---------------------------
  /// Lays the tree out and refreshes what the pointer can hit.
  void Layout();
  /// Steps the widgets by `dt` seconds (scroll motion), lays out and draws through the painter.
  void Render(float dt);
  /// Reads the pointer from `input` and delivers presses, clicks and drags.
  void ProcessInput(const Input& input);
  /// The pointer step of a frame: keeps the hit test installed and processes `input`, if any.
  void RoutePointer(Input* input);

  // --- Hit testing ---------------------------------------------------------------------------
  /// The object of the topmost raycast target under `screen` as of the last layout, or null.
  GameObject* HitTest(glm::vec2 screen) const;
  bool IsOverUi(glm::vec2 screen) const { return HitTest(screen) != nullptr; }

 private:
  struct HitTarget {
    Ref<GameObject> object;
    glm::vec2 corners[4];
    Rect bounds;
    Rect clip;
  };
  struct Walk;
  // What each object's components are, found once and reused while the same components live,
  // so the walk casts nothing per frame. Entries are kept in walk order.
  struct Part {
    Component* component;
    std::weak_ptr<LifeToken> token;
    RectTransform* rect;
    Graphic* graphic;
    Mask* mask;
    Selectable* selectable;
    CanvasElement* element;
  };
  struct NodeEntry {
    GameObject* object = nullptr;
    std::weak_ptr<LifeToken> token;
    std::vector<Part> parts;
  };
  struct Press {
    bool active = false;
    Ref<Component> pressTarget;  // null when nothing at the point takes presses
    Ref<Component> dragTarget;
    glm::vec2 pressPosition{0.0f};
    glm::vec2 lastPosition{0.0f};
    bool dragging = false;
    bool eligibleForClick = false;
    bool over = false;
  };

  void RunWalk(bool render, float dt);
  const NodeEntry& EntryFor(GameObject& node, size_t index);
  /// `draw`: where drawing differs from the hit geometry (a pressed widget shrinks), else null.
  void Visit(GameObject& node, const Affine2& world, const Affine2* draw, const Rect& parentRect, Rect clip,
             Walk& walk);
  void Emit(const UiMesh& mesh, const Affine2& draw, glm::vec4 tint, const Rect& clip, UiPainter& painter);
  void InstallHitTest();
  void UninstallHitTest();
  /// The press target under `screen` (the nearest handler above the topmost hit that takes presses).
  Component* PressTargetAt(glm::vec2 screen, Component** dragTarget) const;
  void PointerDown(glm::vec2 position);
  void PointerHeld(glm::vec2 position);
  void PointerUp(glm::vec2 position);

  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  float dragThreshold_ = 10.0f;
  glm::vec2 screenSize_{1080.0f, 1920.0f};
  UiPainter* painter_ = nullptr;
  std::vector<HitTarget> hits_;
  std::vector<NodeEntry> nodes_;
  Press press_;
  Input* hitTestInput_ = nullptr;  // where this canvas is installed as the UI hit test
};

}  // namespace engine::ui
