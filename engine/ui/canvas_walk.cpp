// The canvas's walk over its tree: per-frame widget steps, layout, hit targets and drawing, in
// one depth-first pass (a parent before its children, siblings in order).
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_element.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_mesh.h"

namespace engine::ui {

// State carried by reference through one walk: Visit numbers the nodes with visited, and the
// single mesh is cleared and refilled for each graphic instead of being built anew.
struct Canvas::Walk {
  bool render = false;
  float dt = 0.0f;
  UiPainter* painter = nullptr;
  float pixelsPerUnit = 1.0f;
  size_t visited = 0;
  UiMesh mesh;
};

void Canvas::Layout() { RunWalk(false, 0.0f); }

void Canvas::Render(float dt) { RunWalk(true, dt); }

void Canvas::RunWalk(bool render, float dt) {
  PlaceRoot();
  // Layout clears and refills the hit targets just as Render does, so entries from an earlier walk
  // never pile up.
  hits_.clear();
  Walk walk;
  walk.render = render;
  walk.dt = dt;
  UiPainter* target = render ? painter() : nullptr;
  // A null painter skips filling and emitting meshes, while layout and hit targets go on as usual.
  walk.painter = target && !target->drawsNothing() ? target : nullptr;
  walk.pixelsPerUnit = scaleFactor();
  nodes_.reserve(nodes_.size() + 16);
  Visit(gameObject(), Affine2::FromMatrix(transform().localToWorldMatrix()), nullptr, rootRect(), kNoClip,
        walk);
  // Drops the slots this walk didn't reach: with 12 nodes last time and 9 now, the last three
  // entries go.
  nodes_.resize(walk.visited);
}

// Caches a node's casts by its place in the walk, so the dynamic_casts run again only when the
// node or its component list has changed. A node hidden earlier in the order shifts the later ones
// to other slots, and those are rebuilt. The reference holds only until nodes_ next grows.
const Canvas::NodeEntry& Canvas::EntryFor(GameObject& node, size_t index) {
  if (index >= nodes_.size()) nodes_.resize(index + 1);
  NodeEntry& e = nodes_[index];
  const auto& components = node.components();
  // A new object can get the address of a dead one, so a pointer match counts only while the
  // stored token is alive.
  bool same = e.object == &node && !e.token.expired() && e.parts.size() == components.size();
  for (size_t i = 0; same && i < components.size(); ++i)
    same = e.parts[i].component == components[i].get() && !e.parts[i].token.expired();
  if (same) return e;
  e.object = &node;
  e.token = node.lifeToken();
  e.parts.clear();
  for (const auto& owned : components) {
    Component* c = owned.get();
    e.parts.push_back({c, c->lifeToken(), dynamic_cast<RectTransform*>(c), dynamic_cast<Graphic*>(c),
                       dynamic_cast<Mask*>(c), dynamic_cast<Selectable*>(c),
                       dynamic_cast<CanvasElement*>(c)});
  }
  return e;
}

void Canvas::Visit(GameObject& node, const Affine2& world, const Affine2* draw, const Rect& parentRect,
                   Rect clip, Walk& walk) {
  const bool isRoot = &node == &gameObject();
  if (!isRoot && !node.activeSelf()) return;
  // Taken before any step or child runs, so numbers follow the depth-first order and a node hidden
  // by its own step still uses up its slot.
  const size_t index = walk.visited++;
  const NodeEntry* entry = &EntryFor(node, index);
  if (walk.render) {
    // A widget's step may run listeners that change the components: look again after each.
    for (size_t i = 0; i < entry->parts.size(); ++i) {
      const Part& p = entry->parts[i];
      if (!p.element || !p.component->enabled()) continue;
      p.element->CanvasUpdate(walk.dt);
      // The loop reads its size through this fresh entry, so a component appended by a step is
      // reached in the same pass.
      entry = &EntryFor(node, index);
    }
    if (!isRoot && !node.activeSelf()) return;  // a step may have hidden it
  }

  RectTransform* rt = nullptr;
  Graphic* graphic = nullptr;
  Mask* mask = nullptr;
  Selectable* selectable = nullptr;
  for (const Part& p : entry->parts) {
    // The rect transform counts even when its component is disabled; the other three kinds are
    // taken from the first enabled component.
    if (!rt) rt = p.rect;
    if (!p.component->enabled()) continue;
    if (!graphic) graphic = p.graphic;
    if (!mask) mask = p.mask;
    if (!selectable) selectable = p.selectable;
  }

  Rect local = isRoot ? rootRect() : rt ? rt->Layout(parentRect) : Rect{};
  Affine2 nodeWorld = world;
  Affine2 nodeDraw;
  const Affine2* drawn = nullptr;  // null while drawing matches the hit geometry
  if (!isRoot) {
    const Transform& t = node.transform();
    Affine2 m = Affine2::FromPose(t.localPosition(), t.localRotation(), t.localScale());
    nodeWorld = world * m;
    if (draw) {
      nodeDraw = *draw * m;
      drawn = &nodeDraw;
    }
  }
  if (selectable) {
    float k = selectable->visualScale();
    if (k != 1.0f) {
      // The visual scale goes into the drawing transform alone and passes on to the children
      // through drawn. A button drawn at 0.9 still takes the pointer over its full, unscaled
      // corners.
      nodeDraw = (drawn ? nodeDraw : nodeWorld).Scaled(k);
      drawn = &nodeDraw;
    }
  }
  const glm::vec2 corners[4] = {nodeWorld.Apply(local.min), nodeWorld.Apply({local.min.x, local.max.y}),
                                nodeWorld.Apply(local.max), nodeWorld.Apply({local.max.x, local.min.y})};

  if (graphic) {
    // Recorded before the painter and mask checks, so a graphic that isn't drawn this time can
    // still be hit.
    if (graphic->raycastTarget()) {
      HitTarget& hit = hits_.emplace_back();
      hit.object = &node;
      for (int i = 0; i < 4; ++i) hit.corners[i] = corners[i];
      hit.bounds = BoundsOf(corners);
      hit.clip = clip;
    }
    if (walk.painter && (!mask || mask->showMaskGraphic)) {
      walk.mesh.Clear();
      graphic->Populate(walk.mesh, local, DrawContext{*walk.painter, walk.pixelsPerUnit});
      Emit(walk.mesh, drawn ? *drawn : nodeWorld, graphic->stateTint(), clip, *walk.painter);
    }
  }
  // Narrowed after the node's own graphic is handled, so only its children are clipped. A rotated
  // mask clips to the upright box around its corners.
  if (mask) clip = clip.Intersect(BoundsOf(corners));

  const auto& children = node.children();
  for (size_t i = 0; i < children.size(); ++i) Visit(*children[i], nodeWorld, drawn, local, clip, walk);
}

void Canvas::Emit(const UiMesh& mesh, const Affine2& draw, glm::vec4 tint, const Rect& clip,
                  UiPainter& painter) {
  for (const MeshQuad& q : mesh.quads) {
    glm::vec4 color = q.color * tint;
    if (color.w <= 0.0f) continue;
    glm::vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = draw.Apply(q.position[i]);
    Rect bounds = BoundsOf(p);
    // Quads wholly outside the clip are dropped here; partly covered ones go on with the clip
    // rectangle for the painter to apply.
    if (bounds.empty() || !bounds.Overlaps(clip)) continue;
    UiQuad out;
    out.min = bounds.min;
    out.max = bounds.max;
    out.color = color;
    out.texture = q.texture;
    out.clip = {clip.min.x, clip.min.y, clip.max.x, clip.max.y};
    // The first edge must be exactly level and the texture coordinates must line up with the axes.
    // A quad turned by a quarter has an upright first edge, so it takes the corner path.
    const bool box = p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[3].x && p[1].x == p[2].x &&
                     q.uv[0].x == q.uv[3].x && q.uv[1].x == q.uv[2].x && q.uv[0].y == q.uv[1].y &&
                     q.uv[2].y == q.uv[3].y;
    if (box) {
      // A mirrored box has its top-left corner elsewhere; take the texture coordinates from
      // whichever corner sits there.
      for (int i = 0; i < 4; ++i) {
        // With corners running bottom left, bottom right, top right, top left, a mirror in x puts
        // corner 2 at the top left. A full image then gets uvMin (1, 0) and uvMax (0, 1), which
        // flips the texture.
        if (p[i].x == bounds.min.x && p[i].y == bounds.max.y) out.uvMin = q.uv[i];
        if (p[i].x == bounds.max.x && p[i].y == bounds.min.y) out.uvMax = q.uv[i];
      }
    } else {
      out.useCorners = true;
      for (int i = 0; i < 4; ++i) {
        out.corners[i] = p[i];
        out.cornerUv[i] = q.uv[i];
      }
      out.uvMin = q.uv[3];
      out.uvMax = q.uv[1];
    }
    painter.DrawQuad(out);
  }
}

}  // namespace engine::ui
