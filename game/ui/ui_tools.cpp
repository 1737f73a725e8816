/*
 * Parents nodes, spreads a layer down a subtree and stretches rectangles over their parent; null
 * transforms and rectangles are skipped silently.
 */
#include "game/ui/ui_tools.h"

#include <string>

#include "engine/scene/layers.h"
#include "engine/ui/rect_transform.h"

void UITools::AddChildToTarget(engine::Transform* target, engine::Transform* child, bool resetPosition,
                               bool setLayerFromParent) {
  if (!target || !child) return;
  child->SetParent(target, false);
  if (resetPosition) {
    child->SetLocalScale(glm::vec3(1.0f));
    child->SetLocalPosition(glm::vec3(0.0f));
    // The quaternion is given in w, x, y, z order, so this is no rotation.
    child->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  if (setLayerFromParent) SetLayer(child, target->gameObject().layer());
}

// Descends even where a node already has the layer, because its children may still differ.
void UITools::SetLayer(engine::Transform* target, int layer) {
  if (!target) return;
  engine::GameObject& object = target->gameObject();
  if (object.layer() != layer) object.SetLayer(layer);
  for (const auto& child : object.children()) SetLayer(&child->transform(), layer);
}

void UITools::SetLayer(engine::Transform* target, std::string_view layerName) {
  if (layerName.empty()) return;
  SetLayer(target, engine::layers::NameToLayer(layerName));
}

void UITools::FillInCanvas(engine::ui::RectTransform* rect) {
  if (!rect) return;
  using Edge = engine::ui::RectTransform::Edge;
  rect->SetInsetAndSizeFromParentEdge(Edge::Left, 0.0f, 0.0f);
  rect->SetInsetAndSizeFromParentEdge(Edge::Top, 0.0f, 0.0f);
  // Anchors go last, from 0 to 1 on both axes, so the final stretch doesn't depend on what the
  // inset calls did to them.
  rect->SetAnchorMin(glm::vec2(0.0f));
  rect->SetAnchorMax(glm::vec2(1.0f));
}
