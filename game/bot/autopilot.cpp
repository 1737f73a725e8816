#include "game/bot/autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/input/input.h"
#include "engine/math/euler.h"
#include "engine/physics/collider.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "game/actors/ball.h"
#include "game/actors/camera_ctrl.h"
#include "game/actors/finish_gate_logic.h"
#include "game/core/game_play_state.h"
#include "game/flow/game_flow_mgr.h"
#include "game/flow/level_data.h"
#include "game/flow/level_load_mgr.h"
#include "game/ui/ui_manager.h"

namespace {

constexpr float kScreenMargin = 24.0f;  // pixels kept clear of the screen's edge
constexpr float kMinDrag = 0.5f;        // pixels; less than this is a finger held still
constexpr long long kRetapFrames = 30;  // a tap that did not start the run is tried again

glm::vec2 Flat(glm::vec3 v) { return {v.x, v.z}; }

// Nearest point to `p` on the segment a-b, as the fraction along it.
float SegmentFraction(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
  glm::vec2 ab = b - a;
  float len2 = glm::dot(ab, ab);
  // Two equal points give no direction to project on; the start stands for the segment and a
  // division by zero is avoided.
  if (len2 <= 0.0f) return 0.0f;
  return std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

}  // namespace

// Undoes the camera's yaw so that the force is relative to the view, then takes x as the sideways
// and z as the upward part of the drag. At yaw 0 a force of (6, 0, 3) needs a drag of (2, 1) on
// the ground and (6, 3) in the air.
glm::vec2 Autopilot::DragFor(glm::vec3 force, float yawDegrees, bool landed) {
  glm::vec3 local = engine::math::AngleAxis(-yawDegrees, engine::math::kUp) * force;
  float k = landed ? 3.0f : 1.0f;
  return {local.x / k, local.z / k};
}

// Finds the nearest point on the path, then walks `ahead` units along it from there. For the path
// (0,0), (0,10), (10,10), a ball at (1,8) and 5 ahead, the nearest point is (0,8); 2 units lead to
// the corner and the other 3 end at (3,10).
glm::vec2 Autopilot::PursuitPoint(const std::vector<glm::vec2>& path, glm::vec2 at, float ahead) {
  if (path.empty()) return at;
  if (path.size() == 1) return path[0];
  std::size_t best = 0;
  float bestT = 0.0f, bestDist = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    float t = SegmentFraction(path[i], path[i + 1], at);
    float d = glm::distance(path[i] + t * (path[i + 1] - path[i]), at);
    // The strict test keeps the earlier segment on a tie, as at a corner that two segments share.
    if (d < bestDist) bestDist = d, best = i, bestT = t;
  }
  glm::vec2 point = path[best] + bestT * (path[best + 1] - path[best]);
  for (std::size_t i = best + 1; i < path.size(); ++i) {
    float left = glm::distance(point, path[i]);
    if (left >= ahead) return point + ahead * (path[i] - point) / left;
    ahead -= left;
    point = path[i];
  }
  // Past the end: keep heading the way the last stretch runs.
  glm::vec2 last = path.back() - path[path.size() - 2];
  float len = glm::length(last);
  // If the last two points coincide there is no heading to keep, and the end itself is the target.
  return len > 0.0f ? point + ahead * last / len : point;
}

bool Autopilot::TimeToBoard(float gap, float closing) {
  // A platform easing in to the edge is there in about twice gap / closing seconds; the ball
  // needs about half a second from where it waits to reach the edge.
  return gap < 0.3f || (closing > 0.2f && gap < 0.25f * closing + 0.1f);
}

namespace {

// The bounds start inside out so that the first corner sets both ends; they mean nothing until
// `any` is true.
struct FlatBox {
  glm::vec2 min{std::numeric_limits<float>::max()}, max{-std::numeric_limits<float>::max()};
  float top = -std::numeric_limits<float>::max();
  bool any = false;
};

// The flat bounds and the top of the solid boxes of a subtree, where they stand now.
void AddBoxes(engine::GameObject& node, FlatBox& out) {
  // An inactive node cuts off its whole subtree.
  if (!node.activeInHierarchy()) return;
  for (auto* box : {node.GetComponent<engine::BoxCollider>()}) {
    if (!box || box->isTrigger()) continue;
    const engine::Transform& t = node.transform();
    glm::vec3 half = 0.5f * box->size() * t.lossyScale();
    for (int i = 0; i < 8; ++i) {
      // The three low bits of i choose the signs: 5 is binary 101 and gives +x, -y, +z. Taking all
      // eight corners keeps the bounds right for a box turned in any direction.
      glm::vec3 corner(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
      glm::vec3 w = t.position() + t.rotation() * (box->center() * t.lossyScale() + corner);
      out.min = glm::min(out.min, Flat(w)), out.max = glm::max(out.max, Flat(w));
      out.top = std::max(out.top, w.y);
      out.any = true;
    }
  }
  for (const auto& c : node.children()) AddBoxes(*c, out);
}

bool IsGround(const engine::GameObject& node, int terrain) {
  return node.layer() == terrain || node.CompareTag("Pipe");
}

// The walkable node of a level child: the child itself, or a descendant on the ground layer.
engine::GameObject* WalkableOf(engine::GameObject& child, int terrain) {
  if (IsGround(child, terrain)) return &child;
  std::vector<engine::GameObject*> stack{&child};
  while (!stack.empty()) {
    engine::GameObject* node = stack.back();
    stack.pop_back();
    // A descendant needs the layer and a collider too, whereas the child itself passes on its
    // layer or its tag alone.
    if (node->layer() == terrain && node->GetComponent<engine::Collider>()) return node;
    for (const auto& c : node->children()) stack.push_back(c.get());
  }
  return nullptr;
}

// Whether `lane` lies beside `other`, not before or after it, and is no wider: levels run along +z,
// so it shares most of its length in z with `other` and none of its width in x.
bool BesideAndNarrower(const FlatSpan& lane, const FlatSpan& other) {
  float shared = std::min(lane.max.y, other.max.y) - std::max(lane.min.y, other.min.y);
  float shorter = std::min(lane.max.y - lane.min.y, other.max.y - other.min.y);
  bool apart = lane.min.x >= other.max.x - 0.05f || lane.max.x <= other.min.x + 0.05f;
  return shared > 0.5f * shorter && apart && lane.max.x - lane.min.x <= other.max.x - other.min.x;
}

glm::vec2 ClampLength(glm::vec2 v, float most) {
  float len = glm::length(v);
  return len > most ? v * (most / len) : v;
}

}  // namespace

Autopilot::Autopilot(const PilotLimits& limits, int seed)
    : limits_(limits), sight_(limits.reactionDelay), hand_(limits, seed) {}

// Falls back to the span recorded by Route when the object is gone or shows no active solid box,
// so callers have a usable span in either case.
Autopilot::Span Autopilot::SpanNow(const Piece& piece) const {
  engine::GameObject* object = piece.object.get();
  if (!object) return piece.laid;
  FlatBox box;
  AddBoxes(*object, box);
  if (!box.any) return piece.laid;
  return {box.min, box.max};
}

void Autopilot::Route(LevelData& level) {
  if (routeLevel_.get() == &level && routeLevelId_ == level.levelId) return;
  routeLevel_ = engine::Ref<LevelData>(level);
  routeLevelId_ = level.levelId;
  route_.clear();
  pieces_.clear();
  obstacles_.clear();
  onPiece_ = -1;
  boarding_ = leaving_ = false;
  sight_.Forget();
  live_ = Sighting{};
  const int terrain = engine::layers::NameToLayer("Terrain Static");
  engine::GameObject& root = level.gameObject();
  route_.push_back(Flat(root.transform().position()));
  int routed = -1;  // the last piece on the route
  for (const auto& child : root.children()) {
    if (!child->activeInHierarchy()) continue;
    engine::GameObject* walkable = WalkableOf(*child, terrain);
    if (!walkable) continue;
    Piece piece;
    piece.object = engine::Ref<engine::GameObject>(*walkable);
    if (auto* body = walkable->GetComponent<engine::Rigidbody>())
      piece.kind = body->isKinematic() ? PieceKind::Mover : PieceKind::Tilting;
    FlatBox box;
    AddBoxes(*walkable, box);
    if (!box.any) {
      glm::vec2 at = Flat(walkable->transform().position());
      box.min = at - 0.5f, box.max = at + 0.5f, box.top = walkable->transform().position().y;
    }
    piece.laid = {box.min, box.max};
    piece.top = box.top;
    pieces_.push_back(piece);
    // Of two lanes side by side a person takes the wider: the narrower one stays off the route.
    if (piece.kind == PieceKind::Fixed && routed >= 0 && pieces_[routed].kind == PieceKind::Fixed &&
        BesideAndNarrower(piece.laid, pieces_[routed].laid))
      continue;
    route_.push_back(piece.laid.centre());
    routed = static_cast<int>(pieces_.size()) - 1;
  }
  for (const auto& child : root.children()) {
    // Only what stands on the way: the posts under a tipping bridge are not in the ball's path.
    if (!child->activeInHierarchy() || WalkableOf(*child, terrain)) continue;
    std::vector<engine::GameObject*> stack{child.get()};
    while (!stack.empty()) {
      engine::GameObject* node = stack.back();
      stack.pop_back();
      auto* collider = node->GetComponent<engine::Collider>();
      if (collider && !collider->isTrigger()) {
        float reach = kPartRadius;
        if (auto* box = dynamic_cast<engine::BoxCollider*>(collider))
          reach = 0.5f * glm::length(glm::vec2(box->size().x, box->size().z));
        obstacles_.push_back(
            {engine::Ref<engine::GameObject>(*node), engine::Ref<engine::GameObject>(*child), reach});
      }
      for (const auto& c : node->children()) stack.push_back(c.get());
    }
  }
  for (FinishGateLogic* gate : level.scene().FindObjectsOfType<FinishGateLogic>()) {
    if (gate->level != level.levelId) continue;
    const engine::Transform& t = gate->transform();
    route_.push_back(Flat(t.position()));
    route_.push_back(Flat(t.position() + t.rotation() * glm::vec3(0, 0, 6)));
    break;
  }
}

// Takes the picture of this moment. Speeds of movers and shots come from comparing it with live_,
// so the caller may replace live_ only after this returns.
Sighting Autopilot::Look(engine::GameObject& ball, bool landed, float cameraYaw, double now) const {
  Sighting sight;
  sight.time = now;
  sight.ball = ball.transform().position();
  if (auto* body = ball.GetComponent<engine::Rigidbody>()) sight.ballVelocity = body->velocity();
  sight.landed = landed;
  sight.cameraYaw = cameraYaw;
  const float dt = static_cast<float>(now - live_.time);
  // On the first look, or when no time has passed, the measured speeds stay zero instead of being
  // divided by zero.
  const bool follows = live_.time > 0.0 && dt > 0.0f;
  const bool samePieces = live_.pieces.size() == pieces_.size();
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    const Piece& piece = pieces_[i];
    Sighting::Piece seen{piece.kind == PieceKind::Fixed ? piece.laid : SpanNow(piece), glm::vec2(0.0f)};
    // A centre that moved 0.1 units in 0.02 s gives 5 units per second.
    if (piece.kind == PieceKind::Mover && follows && samePieces)
      seen.velocity = (seen.span.centre() - live_.pieces[i].span.centre()) / dt;
    sight.pieces.push_back(seen);
  }
  constexpr float kSightRange = 20.0f;
  for (const auto& root : ball.scene().roots()) {
    // Shots are recognised by their make-up, not by type: active root objects, other than the
    // ball, with a rigid body and a sphere collider.
    if (root.get() == &ball || !root->activeInHierarchy() || !root->GetComponent<engine::Rigidbody>() ||
        !root->GetComponent<engine::SphereCollider>())
      continue;
    glm::vec3 p = root->transform().position();
    if (glm::distance(p, sight.ball) > kSightRange) continue;
    // The address serves as an identity to find the same shot in the previous sighting. A new shot
    // has no match and starts with zero velocity.
    Sighting::Shot shot{root.get(), p, glm::vec2(0.0f)};
    if (follows)
      for (const Sighting::Shot& old : live_.shots)
        if (old.id == shot.id) shot.velocity = (Flat(p) - Flat(old.position)) / dt;
    sight.shots.push_back(shot);
  }
  for (const Obstacle& o : obstacles_) {
    engine::GameObject* part = o.part.get();
    engine::GameObject* mount = o.mount.get();
    Sighting::Obstacle seen;
    if (part && mount && part->activeInHierarchy()) {
      // A part of a moving object may be anywhere on the circle it turns on about its mount.
      seen.centre = Flat(part->transform().position());
      seen.radius = o.reach;
      seen.present = true;
      if (auto* body = mount->GetComponent<engine::Rigidbody>(); body && body->isKinematic()) {
        glm::vec2 pivot = Flat(mount->transform().position());
        // A part with a reach of 0.5 that sits 2 units from its mount becomes a circle of 2.5
        // around the mount.
        seen.radius += glm::distance(seen.centre, pivot);
        seen.centre = pivot;
      }
    }
    // Added even when the part is gone, so the list keeps the order of obstacles_; AvoidObstacles
    // skips entries that are not present.
    sight.obstacles.push_back(seen);
  }
  return sight;
}

// Keeps the wanted velocity if it misses the shots by at least kMiss, and otherwise tries other
// speeds along the same line. It works on extrapolated straight paths and returns the best
// candidate even when none is clear enough.
glm::vec2 Autopilot::DodgeShots(glm::vec3 ball, glm::vec2 wanted) const {
  if (seen_.shots.empty()) return wanted;
  constexpr float kHorizon = 1.2f, kMiss = 1.4f;
  // The closest the ball, moving at `v`, comes to any shot within the horizon.
  auto closest = [&](glm::vec2 v) {
    float best = std::numeric_limits<float>::max();
    for (const Sighting::Shot& shot : seen_.shots) {
      // Shots more than 2 units above or below cannot count; if none is left, the huge starting
      // distance reads as clear.
      if (std::abs(shot.position.y - ball.y) > 2.0f) continue;
      glm::vec2 rel = Flat(shot.position) - Flat(ball), relV = shot.velocity - v;
      float v2 = glm::dot(relV, relV);
      // Time of the closest approach: a shot 4 units off coming straight in at 5 gets there at 0.8
      // s. One that is moving away gives a negative time, which the clamp turns into now.
      float t = v2 > 1e-6f ? std::clamp(-glm::dot(rel, relV) / v2, 0.0f, kHorizon) : 0.0f;
      best = std::min(best, glm::length(rel + t * relV));
    }
    return best;
  };
  glm::vec2 choice = wanted;
  float clearance = closest(wanted);
  if (clearance >= kMiss) return wanted;
  // Braking is tried first, then hurrying past, then backing off; the first that clears kMiss ends
  // the search.
  for (glm::vec2 v : {0.2f * wanted, 1.5f * wanted, -0.4f * wanted}) {
    float c = closest(v);
    if (c > clearance) choice = v, clearance = c;
    if (c >= kMiss) break;
  }
  return choice;
}

int Autopilot::PieceUnder(glm::vec3 ball, bool landed) {
  // In the air the ball still belongs to the piece it last stood on, so a hop does not end a
  // crossing.
  if (!landed) return onPiece_;
  int best = -1;
  float bestScore = std::numeric_limits<float>::max();
  glm::vec2 at = Flat(ball);
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    const Piece& piece = pieces_[i];
    // On a moving deck only once well aboard: at its edge the ground still carries the ball.
    const Span& span = seen_.pieces[i].span;
    if (!span.Contains(at, piece.kind == PieceKind::Mover ? -0.4f : 0.1f)) continue;
    float above = ball.y - 0.5f - piece.top;
    // The top is the height Route recorded, so the wide lower limit still matches a piece that has
    // sunk since then.
    if (above > 0.6f || above < -4.0f) continue;
    // Something that moves under the ball wins over the ground it overlaps at its ends.
    float score = std::abs(above) - (piece.kind == PieceKind::Fixed ? 0.0f : 10.0f);
    if (score < bestScore) bestScore = score, best = static_cast<int>(i);
  }
  // With no match the old piece stays. The boarding and leaving decisions belong to one piece, so
  // they are cleared only on a real change.
  if (best >= 0 && best != onPiece_) {
    onPiece_ = best;
    boarding_ = leaving_ = false;
  }
  return onPiece_;
}

glm::vec2 Autopilot::WantedVelocity() {
  glm::vec2 at = Flat(seen_.ball), v = Flat(seen_.ballVelocity), wanted;
  int on = PieceUnder(seen_.ball, seen_.landed);
  // Platforms come before tipping bridges, and both before the plain route. Dodging and obstacle
  // avoidance apply to the plain route alone.
  if (Ferry(on, at, &wanted) || Balance(on, at, &wanted)) return wanted;
  return DodgeShots(seen_.ball, FollowRoute(at, v));
}

glm::vec2 Autopilot::FollowRoute(glm::vec2 at, glm::vec2 velocity) const {
  float speed = glm::length(velocity);
  // The aim moves further out with speed, by 1.5 units at a speed of 5, which makes the steering
  // smoother when the ball is fast.
  glm::vec2 target = PursuitPoint(route_, at, kLookAhead + 0.3f * speed);
  target = AvoidObstacles(at, target);
  glm::vec2 toTarget = target - at;
  float distance = glm::length(toTarget);
  if (distance <= 1e-4f) return glm::vec2(0.0f);
  return kCruiseSpeed * toTarget / distance;
}

// Handles riding a moving platform and waiting for one. Returns false, with `wanted` untouched,
// when neither applies, and the caller goes on to the next rule. boarding_ and leaving_ hold the
// decision between calls so that it does not flicker at the limit.
bool Autopilot::Ferry(int on, glm::vec2 at, glm::vec2* wanted) {
  const int n = static_cast<int>(pieces_.size());
  if (on < 0 || on + 1 >= n) return false;
  constexpr float kBoardSpeed = 5.0f;
  if (pieces_[on].kind == PieceKind::Mover) {
    // Riding: keep to the front of the deck, and step off once it meets the ground ahead.
    const Piece& mover = pieces_[on];
    const Piece& next = pieces_[on + 1];
    // The direction of travel runs from the piece before to the piece after; a level that opens on
    // a platform gets a made-up point behind it.
    glm::vec2 from = on > 0 ? pieces_[on - 1].laid.centre() : mover.laid.centre() - glm::vec2(0, 1);
    glm::vec2 dir = glm::normalize(next.laid.centre() - from), left(-dir.y, dir.x);
    const Span& deck = seen_.pieces[on].span;
    const glm::vec2 deckVelocity = seen_.pieces[on].velocity;
    // From the front of the deck to the near end of the next piece: 9.8 and 10 leave 0.2, which is
    // close enough to step off even at rest.
    float farGap = next.laid.Along(dir).x - deck.Along(dir).y;
    float closing = glm::dot(deckVelocity, dir);
    if (!leaving_ && TimeToBoard(farGap, closing)) leaving_ = true;
    if (leaving_ && farGap > 1.0f && closing < 0.0f) leaving_ = false;  // it turned back first
    if (leaving_) {
      float side = glm::dot(next.laid.centre() - at, left);
      *wanted = dir * (kBoardSpeed + std::max(0.0f, closing)) + left * std::clamp(3.0f * side, -3.0f, 3.0f);
    } else {
      glm::vec2 spot = deck.centre() + 0.7f * dir;
      *wanted = deckVelocity + ClampLength(3.0f * (spot - at), 3.0f);
    }
    return true;
  }
  if (pieces_[on + 1].kind != PieceKind::Mover || pieces_[on].kind != PieceKind::Fixed) return false;
  // Waiting at the edge for the platform, then stepping on as it comes in.
  const Piece& ground = pieces_[on];
  const Piece& mover = pieces_[on + 1];
  glm::vec2 beyond = on + 2 < n ? pieces_[on + 2].laid.centre() : mover.laid.centre() + glm::vec2(0, 1);
  glm::vec2 dir = glm::normalize(beyond - ground.laid.centre()), left(-dir.y, dir.x);
  const Span& deck = seen_.pieces[on + 1].span;
  float edge = ground.laid.Along(dir).y;
  float gap = deck.Along(dir).x - edge;
  // The sign is turned because the platform comes in against the direction of travel, so positive
  // means approaching.
  float closing = -glm::dot(seen_.pieces[on + 1].velocity, dir);
  float a = glm::dot(at, dir);
  if (edge - a > 6.0f) return false;  // far from the edge yet: the way there is the usual one
  if (!boarding_ && TimeToBoard(gap, closing)) boarding_ = true;
  // Gone without us: back off unless the ball is already over the gap.
  if (boarding_ && gap > 0.6f && closing < -0.3f && a < edge) boarding_ = false;
  float side = std::clamp(3.0f * glm::dot(deck.centre() - at, left), -3.0f, 3.0f);
  if (boarding_)
    *wanted = dir * kBoardSpeed + left * side;
  else
    *wanted = dir * std::clamp(3.0f * (edge - 1.2f - a), -4.0f, 4.0f) + left * side;
  return true;
}

// Takes over on a tilting piece, or when it comes next and its near end is at most 5 units ahead.
// The line across runs between the centres of the neighbours, so a bridge without a piece on both
// sides is left to the usual route.
bool Autopilot::Balance(int on, glm::vec2 at, glm::vec2* wanted) const {
  const int n = static_cast<int>(pieces_.size());
  if (on < 0) return false;
  int bridge = pieces_[on].kind == PieceKind::Tilting                     ? on
               : on + 1 < n && pieces_[on + 1].kind == PieceKind::Tilting ? on + 1
                                                                          : -1;
  if (bridge < 1 || bridge + 1 >= n) return false;
  glm::vec2 dir = glm::normalize(pieces_[bridge + 1].laid.centre() - pieces_[bridge - 1].laid.centre());
  glm::vec2 left(-dir.y, dir.x);
  const Span& laid = pieces_[bridge].laid;
  if (bridge != on && laid.Along(dir).x - glm::dot(at, dir) > 5.0f) return false;
  // Straight over the middle, where it tips least; back to the middle when it starts to tip.
  float side = std::clamp(4.0f * glm::dot(laid.centre() - at, left), -3.0f, 3.0f);
  *wanted = dir * 4.5f + left * side;
  return true;
}

// Shifts the aim sideways in a frame made of the direction to the target and its left. Obstacles
// are taken in list order, each tested against the shift left by those before it.
glm::vec2 Autopilot::AvoidObstacles(glm::vec2 at, glm::vec2 target) const {
  glm::vec2 ahead = target - at;
  float reach = glm::length(ahead);
  if (reach <= 1e-4f) return target;
  glm::vec2 dir = ahead / reach, left(-dir.y, dir.x);
  float along = reach, side = 0.0f;
  for (const Sighting::Obstacle& o : seen_.obstacles) {
    if (!o.present) continue;
    const float radius = o.radius;
    glm::vec2 rel = o.centre - at;
    float a = glm::dot(rel, dir);
    if (a < -radius || a > kObstacleRange + radius) continue;
    float lateral = glm::dot(rel, left);
    float clearance = radius + kObstacleClearance;
    if (std::abs(side - lateral) >= clearance) continue;
    // Passes on the side where the line already runs. With a clearance of 1 and an obstacle 0.3 to
    // the left of a straight line, the shift is 0.3 - 1 = -0.7, to the right.
    side = lateral + (side >= lateral ? clearance : -clearance);
    // The aim comes back level with the obstacle so that the ball is beside it in time, but stays
    // at least 1 unit ahead.
    along = std::max(a, 1.0f);
  }
  return at + along * dir + side * left;
}

void Autopilot::Press(engine::Input& input, glm::vec2 at) {
  pointer_ = at;
  input.ButtonDown(0, at);
  held_ = true;
}

void Autopilot::Release(engine::Input& input) {
  // Does nothing without a finger down, so states may call it on every pass.
  if (held_) input.ButtonUp(0, pointer_);
  held_ = false;
}

void Autopilot::Feed(engine::Input& input, glm::vec2 screen) {
  GameFlowMgr& flow = GameFlowMgr::Instance();
  CameraCtrl* camera = flow._cameraCtrl.get();
  engine::GameObject* ball = flow._playerBall.get();
  const glm::vec2 centre = 0.5f * screen;
  if (!camera || !ball) return;  // still booting
  GamePlayState state = camera->state();
  bool entered = state != lastState_;
  if (entered && lastState_ == GamePlayState::Playing && state == GamePlayState::Ready) ReportFall();
  lastState_ = state;
  // A screen between runs comes first: its buttons, not the course, want the finger.
  if (held_ && ScreenPilot::ScreensUp()) {
    Release(input);
    return;
  }
  // The trial offer is turned down with the device's back; the screens after a run are tapped.
  if (device_ && UIManager::Instance().isOpen(UIName::TrialPanel)) {
    device_->LetGo(input);
    if (readyFrames_++ % kRetapFrames == kRetapFrames / 2) device_->Back(input);
    return;
  }
  if (screens_.Feed(input)) return;
  switch (state) {
    case GamePlayState::Ready:
      if (device_) {
        device_->LetGo(input);
        if (readyFrames_++ % kRetapFrames == 0) device_->Tap(input);
        return;
      }
      // Back at the start (a fall, the next level): a finger still down from the run lifts first.
      if (entered && held_) {
        Release(input);
        return;
      }
      // Tap and keep the finger down: the run starts on the press and the drag follows it.
      if (held_ && ++readyFrames_ > kRetapFrames)
        Release(input);
      else if (!held_)
        Press(input, {centre.x, 0.25f * screen.y}), readyFrames_ = 0;
      return;
    case GamePlayState::Playing:
      // A new run: the eye takes in the new picture and the hand starts a fresh stroke.
      if (entered) sight_.Forget(), hand_.Lift();
      break;
    default:
      Release(input);
      if (device_) device_->LetGo(input);
      return;
  }
  readyFrames_ = 0;
  if (!held_ && !device_) {
    Press(input, glm::clamp(pointer_, glm::vec2(kScreenMargin), screen - kScreenMargin));
    return;
  }
  LevelData* level = LevelLoadMgr::Instance().FindCurrentLevel();
  if (!level) return;
  auto* body = ball->GetComponent<engine::Rigidbody>();
  auto* contacts = ball->GetComponent<Ball>();
  if (!body || !contacts) return;
  Route(*level);
  const double now = level->scene().time().time;
  const bool landed = contacts->isLand();
  const float yaw = engine::math::EulerAngles(camera->transform().rotation()).y;
  glm::vec3 local = ball->transform().position() - level->transform().position();
  if (landed) lastLanded_ = local;
  lastSeen_ = local;
  live_ = Look(*ball, landed, yaw, now);
  sight_.Record(live_);
  std::optional<Sighting> seen = sight_.Seen(now);
  if (!seen) return;  // the eye has not caught up with the run yet
  seen_ = std::move(*seen);
  if (limits_.viewRange > 0.0f) seen_.Narrow(limits_.viewRange);
  glm::vec2 wanted = WantedVelocity();
  glm::vec2 force = kForceGain * (wanted - Flat(seen_.ballVelocity));
  float cap = seen_.landed ? kMaxForceLanded : kMaxForceAirborne;
  if (float f = glm::length(force); f > cap) force *= cap / f;
  glm::vec2 drag = hand_.Stroke(DragFor({force.x, 0.0f, force.y}, seen_.cameraYaw, seen_.landed), now);
  if (device_) {
    device_->Push(input, drag);
    return;
  }
  if (glm::length(drag) < kMinDrag) return;
  glm::vec2 next = pointer_ + drag;
  bool inside = next.x >= kScreenMargin && next.y >= kScreenMargin && next.x <= screen.x - kScreenMargin &&
                next.y <= screen.y - kScreenMargin;
  if (!inside) {
    // Out of room: lift the finger and put it down again on the far side of the stroke.
    Release(input);
    glm::vec2 back = centre - 0.4f * std::min(screen.x, screen.y) * glm::normalize(drag);
    pointer_ = glm::clamp(back, glm::vec2(kScreenMargin), screen - kScreenMargin);
    return;
  }
  pointer_ = next;
  input.PointerMove(next);
}

// Names the level child whose position lies nearest to the last landing, as a hint to where the
// run went wrong. If the level is gone the log says "nothing".
void Autopilot::ReportFall() const {
  engine::GameObject* level = routeLevel_ ? &routeLevel_->gameObject() : nullptr;
  std::string near = "nothing";
  float best = std::numeric_limits<float>::max();
  if (level)
    for (const auto& child : level->children()) {
      float d = glm::distance(child->transform().position() - level->transform().position(), lastLanded_);
      if (d < best && child->name() != "CollectableContainer") best = d, near = child->name();
    }
  engine::Logf(
      "autopilot: fell on level {} at ({:.1f}, {:.1f}, {:.1f}), last landed at ({:.1f}, {:.1f}, {:.1f}) by "
      "\"{}\"",
      routeLevelId_, lastSeen_.x, lastSeen_.y, lastSeen_.z, lastLanded_.x, lastLanded_.y, lastLanded_.z,
      near);
}
