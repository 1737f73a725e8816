#pragma once
// The placement of a UI element inside its parent's rect: anchors (fractions of the parent),
// a pivot (a fraction of the element), a position of the pivot relative to the anchors and a
// size added to the anchors' span. Units are canvas units.
//
// The object's engine Transform stays the hierarchy and carries rotation and scale (a page that
// pops in tweens its local scale). Its local x, y is kept at the pivot's place in the parent,
// measured from the parent's pivot, as engines of this kind do, so transform positions read
// and written by game code and tweens mean the same as always: a move of the transform made
// by someone else is taken into anchoredPosition the next time the element is placed or read.
//
// Prefab fields ("RectTransform"): "anchorMin" [x, y] (default [0.5, 0.5]), "anchorMax"
// [x, y] ([0.5, 0.5]), "pivot" [x, y] ([0.5, 0.5]), "anchoredPosition" [x, y] ([0, 0]),
// "sizeDelta" [w, h] ([100, 100]); then "offsetMin" / "offsetMax" [x, y], when given, set the
// corners' distances from the anchors (changing anchoredPosition and sizeDelta).
#include <glm/glm.hpp>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/ui/rect.h"

namespace engine::ui {

class RectTransform : public Component {
 public:
  enum class Edge { Left, Right, Top, Bottom };
  enum class Axis { Horizontal, Vertical };

  std::string_view typeName() const override { return "RectTransform"; }
  void Awake() override;
  void Deserialize(const nlohmann::json& fields) override;

  // --- Placement -----------------------------------------------------------------------------
  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 anchoredPosition() const;
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  /// The lower-left corner's offset from the lower-left anchor.
  glm::vec2 offsetMin() const;
  /// The upper-right corner's offset from the upper-right anchor.
  glm::vec2 offsetMax() const;

  // Setting anchors or the pivot keeps anchoredPosition and sizeDelta (the rect moves).
  void SetAnchorMin(glm::vec2 v);
  void SetAnchorMax(glm::vec2 v);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 v);
  void SetAnchoredPosition(glm::vec2 v);
  void SetSizeDelta(glm::vec2 v);
  void SetOffsetMin(glm::vec2 v);
  void SetOffsetMax(glm::vec2 v);
  /// Anchors the element to one edge of its parent: `inset` from that edge, `size` along the
  /// edge's axis. The other axis is untouched.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
  /// Sets the size along `axis` whatever the anchors' span.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // --- Computed ------------------------------------------------------------------------------
  /// The element's own rect around its pivot, in canvas units (before its transform's scale).
  Rect rect() const;
  /// The corners in window pixels, in the order bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(glm::vec2 (&corners)[4]) const;
  /// The bounds of the corners in window pixels.
  Rect screenRect() const;
  /// screenRect in canvas units from the canvas's lower-left corner.
  Rect canvasRect() const;
  glm::vec2 screenCenter() const { return screenRect().center(); }
  /// From the element's local space (canvas units around the pivot) to window pixels.
  glm::mat4 localToScreenMatrix() const;
  /// A window position in the element's local space; false when the element is flattened.
  bool ScreenPointToLocal(glm::vec2 screen, glm::vec2& local) const;

  /// Places the transform for the parent's rect and returns the element's rect. The canvas
  /// calls it for every element each time it lays out.
  Rect Layout(const Rect& parentRect);

 private:
  Rect ComputeRect(const Rect& parentRect) const;
  glm::vec2 AnchorReference(const Rect& parentRect) const;
  /// Takes a move of the transform that someone else made into anchoredPosition.
  void Adopt() const;
  /// Places this element from its parent's rect, computed on demand.
  void Place();
  /// Places the ancestors from the canvas down, then this element.
  void PlaceChain() const;

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  mutable glm::vec2 anchoredPosition_{0.0f};
  glm::vec2 sizeDelta_{100.0f};

  // What the last placement wrote, to tell other writers' moves apart.
  mutable bool placed_ = false;
  mutable glm::vec3 written_{0.0f};
  mutable glm::vec2 writtenReference_{0.0f};
  mutable const GameObject* writtenParent_ = nullptr;
};

/// The rect that `object` gives its children: a root canvas's, a RectTransform's, else an
/// empty rect at the object's origin.
Rect RectOf(const GameObject& object);

}  // namespace engine::ui
