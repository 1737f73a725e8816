/*
 * Turns anchors, pivot, anchored position and size delta into a rect and a transform position, and
 * converts between window pixels and local space. Each setter first adopts outside moves of the
 * transform, then changes its fields and calls Place, which goes through Layout unless the object
 * is the root canvas. Layout records what it wrote, and Adopt compares the transform with that
 * record to spot other writers. Queries in window pixels place the ancestors first, so they don't
 * depend on an earlier layout pass.
 */
#include "engine/ui/rect_transform.h"

#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_fields.h"

namespace engine::ui {

// The root canvas is asked first because its rect comes from the canvas, not from anchors; rect()
// makes the same test.
Rect RectOf(const GameObject& object) {
  if (const Canvas* c = object.GetComponent<Canvas>(); c && c->isRootCanvas()) return c->rootRect();
  if (const RectTransform* rt = object.GetComponent<RectTransform>()) return rt->rect();
  return {};
}

namespace {

Rect ParentRect(const GameObject& object) {
  const GameObject* parent = object.parent();
  return parent ? RectOf(*parent) : Rect{};
}

}  // namespace

// An element not placed yet, such as one added without Deserialize, gets its first position here.
void RectTransform::Awake() {
  if (!placed_) Place();
}

void RectTransform::Deserialize(const nlohmann::json& f) {
  fields::CheckKnown(
      f, {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta", "offsetMin", "offsetMax"},
      "RectTransform");
  anchorMin_ = fields::Vec2(f, "anchorMin", anchorMin_);
  anchorMax_ = fields::Vec2(f, "anchorMax", anchorMax_);
  pivot_ = fields::Vec2(f, "pivot", pivot_);
  anchoredPosition_ = fields::Vec2(f, "anchoredPosition", anchoredPosition_);
  sizeDelta_ = fields::Vec2(f, "sizeDelta", sizeDelta_);
  // While this is false Adopt returns at once, so the offset setters below start from the fields
  // just read.
  placed_ = false;  // the prefab's placement wins over whatever the transform holds
  if (fields::Has(f, "offsetMin")) SetOffsetMin(fields::Vec2(f, "offsetMin", {}));
  if (fields::Has(f, "offsetMax")) SetOffsetMax(fields::Vec2(f, "offsetMax", {}));
  Place();
}

// --- Placement -------------------------------------------------------------------------------

glm::vec2 RectTransform::anchoredPosition() const {
  Adopt();
  return anchoredPosition_;
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (1.0f - pivot_); }

void RectTransform::SetAnchorMin(glm::vec2 v) {
  Adopt();
  anchorMin_ = v;
  Place();
}

void RectTransform::SetAnchorMax(glm::vec2 v) {
  Adopt();
  anchorMax_ = v;
  Place();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  Adopt();
  anchorMin_ = min;
  anchorMax_ = max;
  Place();
}

void RectTransform::SetPivot(glm::vec2 v) {
  Adopt();
  pivot_ = v;
  Place();
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
  Adopt();
  anchoredPosition_ = v;
  Place();
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
  Adopt();
  sizeDelta_ = v;
  Place();
}

// Moves the lower-left corner and leaves the upper-right one alone. With size 100, pivot 0.5 and
// position 0, asking for -60 gives an offset of -10: the size becomes 110 and the position -5, so
// the corners lie at -60 and 50.
void RectTransform::SetOffsetMin(glm::vec2 v) {
  Adopt();
  glm::vec2 offset = v - (anchoredPosition_ - sizeDelta_ * pivot_);
  sizeDelta_ -= offset;
  anchoredPosition_ += offset * (1.0f - pivot_);
  Place();
}

// The mirror case: the position shifts by the pivot's share of the growth, which keeps the
// lower-left corner fixed.
void RectTransform::SetOffsetMax(glm::vec2 v) {
  Adopt();
  glm::vec2 offset = v - (anchoredPosition_ + sizeDelta_ * (1.0f - pivot_));
  sizeDelta_ += offset;
  anchoredPosition_ += offset * pivot_;
  Place();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  Adopt();
  int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool end = edge == Edge::Top || edge == Edge::Right;
  anchorMin_[axis] = anchorMax_[axis] = end ? 1.0f : 0.0f;
  sizeDelta_[axis] = size;
  // The pivot lies inside the edge by the inset plus its share of the size. For Top with inset 10,
  // size 40 and pivot 0.5 that is -10 - 20 = -30, which puts the top edge at -10.
  anchoredPosition_[axis] = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
  Place();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Adopt();
  int a = axis == Axis::Vertical ? 1 : 0;
  glm::vec2 parentSize = ParentRect(gameObject()).size();
  // Takes off what the anchors already span: in a parent 800 wide with anchors 0.25 and 0.75 the
  // span is 400, so a size of 300 needs a delta of -100.
  sizeDelta_[a] = size - parentSize[a] * (anchorMax_[a] - anchorMin_[a]);
  Place();
}

// --- Computed --------------------------------------------------------------------------------

Rect RectTransform::ComputeRect(const Rect& parentRect) const {
  glm::vec2 size = parentRect.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
  // The pivot is the origin of local space, so a size of 100 with pivot 0.5 runs from -50 to 50.
  glm::vec2 min = -pivot_ * size;
  return {min, min + size};
}

// The point anchoredPosition is measured from: the pivot's fraction of the way between the two
// anchors, in the parent's local space.
glm::vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
  return parentRect.min + parentRect.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

Rect RectTransform::rect() const {
  if (const Canvas* c = gameObject().GetComponent<Canvas>(); c && c->isRootCanvas()) return c->rootRect();
  return ComputeRect(ParentRect(gameObject()));
}

// Const because getters need it too, hence the mutable fields. Only x and y count; z is left to
// others.
void RectTransform::Adopt() const {
  if (!placed_) return;
  const Transform& t = gameObject().transform();
  glm::vec3 p = t.localPosition();
  const GameObject* parent = gameObject().parent();
  if (parent != writtenParent_) {
    // A new parent: positions from now on are measured from its anchors. If the transform
    // kept its local position the placement is merely stale; otherwise it kept its world
    // position, which is adopted below against the new parent.
    writtenParent_ = parent;
    writtenReference_ = AnchorReference(parent ? RectOf(*parent) : Rect{});
  }
  if (p.x == written_.x && p.y == written_.y) return;
  // Uses the reference of the last placement, so a parent resized since then is not mistaken for a
  // move. With a reference of -400, a transform found at -380 gives a position of 20.
  anchoredPosition_ = glm::vec2(p) - writtenReference_;
  written_ = p;
}

Rect RectTransform::Layout(const Rect& parentRect) {
  // Must come before the write below, which would otherwise wipe out a move made by a tween or
  // game code.
  Adopt();
  glm::vec2 reference = AnchorReference(parentRect);
  glm::vec2 want = reference + anchoredPosition_;
  Transform& t = transform();
  glm::vec3 p = t.localPosition();
  if (!placed_ || p.x != want.x || p.y != want.y) {
    p.x = want.x;
    p.y = want.y;
    t.SetLocalPosition(p);
  }
  placed_ = true;
  written_ = p;
  writtenReference_ = reference;
  writtenParent_ = gameObject().parent();
  return ComputeRect(parentRect);
}

void RectTransform::Place() {
  if (Canvas* c = gameObject().GetComponent<Canvas>(); c && c->isRootCanvas()) {
    c->PlaceRoot();
    return;
  }
  Layout(ParentRect(gameObject()));
}

// Collects elements from this one up to the root canvas, then places them in reverse, since the
// matrix of this object includes every ancestor's position. The canvas goes first because the
// rects below derive from its own.
void RectTransform::PlaceChain() const {
  std::vector<RectTransform*> chain;
  Canvas* canvas = nullptr;
  for (GameObject* o = &gameObject(); o; o = o->parent()) {
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->isRootCanvas()) {
      canvas = c;
      break;
    }
    if (RectTransform* rt = o->GetComponent<RectTransform>()) chain.push_back(rt);
  }
  if (canvas) canvas->PlaceRoot();
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Place();
}

glm::mat4 RectTransform::localToScreenMatrix() const {
  PlaceChain();
  return gameObject().transform().localToWorldMatrix();
}

void RectTransform::GetWorldCorners(glm::vec2 (&corners)[4]) const {
  glm::mat4 m = localToScreenMatrix();
  Rect r = rect();
  const glm::vec2 local[4] = {r.min, {r.min.x, r.max.y}, r.max, {r.max.x, r.min.y}};
  for (int i = 0; i < 4; ++i) corners[i] = glm::vec2(m * glm::vec4(local[i], 0.0f, 1.0f));
}

// A turned element gets a box larger than itself: a 100 by 100 square at 45 degrees and scale 1
// gives about 141 by 141.
Rect RectTransform::screenRect() const {
  glm::vec2 c[4];
  GetWorldCorners(c);
  return BoundsOf(c);
}

Rect RectTransform::canvasRect() const {
  Rect r = screenRect();
  Canvas* canvas = Canvas::RootOf(gameObject());
  float scale = canvas ? canvas->scaleFactor() : 1.0f;
  return {r.min / scale, r.max / scale};
}

bool RectTransform::ScreenPointToLocal(glm::vec2 screen, glm::vec2& local) const {
  glm::mat4 m = localToScreenMatrix();
  // Only the x, y part matters: solve the 2x2 system of the flat canvas.
  glm::mat2 a{glm::vec2(m[0]), glm::vec2(m[1])};
  float det = glm::determinant(a);
  // Happens when, for instance, a scale of 0 on one axis leaves nothing to invert; `local` is then
  // left untouched.
  if (det == 0.0f) return false;
  local = glm::inverse(a) * (screen - glm::vec2(m[3]));
  return true;
}

}  // namespace engine::ui
