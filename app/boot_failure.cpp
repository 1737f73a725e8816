/*
 * Builds the error screen as a small tree of UI objects: a root with the canvas, a dark panel
 * filling it, and the message text inside the panel. Stretched makes the panel and the text, each
 * sized from its parent. The objects belong to the scene and nothing here removes them.
 */
#include "app/boot_failure.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

engine::GameObject& Stretched(engine::Scene& scene, const char* name, engine::GameObject& parent,
                              glm::vec2 inset) {
  engine::GameObject& o = scene.CreateObject(name, &parent);
  auto& rect = o.AddComponent<engine::ui::RectTransform>();
  rect.SetAnchors({0, 0}, {1, 1});
  // With the anchors at the parent's corners the size is the parent's plus this delta, so an inset
  // of 80 by 240 takes 160 off the width and 480 off the height.
  rect.SetSizeDelta(-2.0f * inset);
  return o;
}

}  // namespace

void ShowBootFailure(engine::Scene& scene, const std::string& reason) {
  using namespace engine::ui;
  engine::GameObject& root = scene.CreateObject("BootFailure");
  auto& scaler = root.AddComponent<CanvasScaler>();
  scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {1080.0f, 1920.0f};
  scaler.matchWidthOrHeight = 0.5f;
  root.AddComponent<Canvas>();
  root.AddComponent<RectTransform>();

  engine::GameObject& panel = Stretched(scene, "panel", root, {0, 0});
  panel.AddComponent<Image>().SetColor({0.08f, 0.08f, 0.1f, 1.0f});
  engine::GameObject& label = Stretched(scene, "reason", panel, {80, 240});
  auto& text = label.AddComponent<Text>();
  text.SetFontSize(44);
  text.SetColor({0.95f, 0.95f, 0.95f, 1.0f});
  // The reason can be any error text, so markup-like characters in it are shown as written.
  text.SetSupportRichText(false);
  text.SetAlignment(TextAnchor::MiddleCenter);
  text.SetText("The game could not start.\n\n" + reason + "\n\nClose the window to quit.");
}
