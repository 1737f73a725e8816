#include "game/bot/autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/input/input.h"
#include "engine/math/euler.h"
#include "engine/physics/collider.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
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

namespace {

constexpr float kScreenMargin = 24.0f;  // pixels kept clear of the screen's edge
constexpr float kMinDrag = 0.5f;        // pixels; less than this is a finger held still
constexpr long long kRetapFrames = 30;  // a tap that did not start the run is tried again

glm::vec2 Flat(glm::vec3 v) { return {v.x, v.z}; }

// Nearest point to `p` on the segment a-b, as the fraction along it.
float SegmentFraction(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
  glm::vec2 ab = b - a;
  float len2 = glm::dot(ab, ab);
  if (len2 <= 0.0f) return 0.0f;
  return std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

}  // namespace

glm::vec2 Autopilot::DragFor(glm::vec3 force, float yawDegrees, bool landed) {
  glm::vec3 local = engine::math::AngleAxis(-yawDegrees, engine::math::kUp) * force;
  float k = landed ? 3.0f : 1.0f;
  return {local.x / k, local.z / k};
}

glm::vec2 Autopilot::PursuitPoint(const std::vector<glm::vec2>& path, glm::vec2 at, float ahead) {
  if (path.empty()) return at;
  if (path.size() == 1) return path[0];
  std::size_t best = 0;
  float bestT = 0.0f, bestDist = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    float t = SegmentFraction(path[i], path[i + 1], at);
    float d = glm::distance(path[i] + t * (path[i + 1] - path[i]), at);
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
  return len > 0.0f ? point + ahead * last / len : point;
}

const std::vector<glm::vec2>& Autopilot::Route(LevelData& level) {
  if (routeLevel_.get() == &level && routeLevelId_ == level.levelId) return route_;
  routeLevel_ = engine::Ref<LevelData>(level);
  routeLevelId_ = level.levelId;
  route_.clear();
  const int terrain = engine::layers::NameToLayer("Terrain Static");
  engine::GameObject& root = level.gameObject();
  route_.push_back(Flat(root.transform().position()));
  for (const auto& child : root.children()) {
    if (!child->activeInHierarchy()) continue;
    if (child->layer() != terrain && !child->CompareTag("Pipe")) continue;
    route_.push_back(Flat(child->transform().position()));
  }
  obstacles_.clear();
  for (const auto& child : root.children()) {
    if (!child->activeInHierarchy() || child->layer() == terrain || child->CompareTag("Pipe")) continue;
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
  return route_;
}

glm::vec2 Autopilot::SteerForce(glm::vec3 ballPosition, glm::vec3 velocity) const {
  glm::vec2 at = Flat(ballPosition);
  float speed = glm::length(Flat(velocity));
  glm::vec2 target = PursuitPoint(route_, at, kLookAhead + 0.3f * speed);
  target = AvoidObstacles(at, target);
  glm::vec2 toTarget = target - at;
  float distance = glm::length(toTarget);
  if (distance <= 1e-4f) return -Flat(velocity) * kForceGain;
  glm::vec2 wanted = kCruiseSpeed * toTarget / distance;
  return kForceGain * (wanted - Flat(velocity));
}

glm::vec2 Autopilot::AvoidObstacles(glm::vec2 at, glm::vec2 target) const {
  glm::vec2 ahead = target - at;
  float reach = glm::length(ahead);
  if (reach <= 1e-4f) return target;
  glm::vec2 dir = ahead / reach, left(-dir.y, dir.x);
  float along = reach, side = 0.0f;
  for (const Obstacle& o : obstacles_) {
    engine::GameObject* part = o.part.get();
    engine::GameObject* mount = o.mount.get();
    if (!part || !mount || !part->activeInHierarchy()) continue;
    // A part of a moving object may be anywhere on the circle it turns on about its mount.
    glm::vec2 centre = Flat(part->transform().position());
    float radius = o.reach;
    if (auto* body = mount->GetComponent<engine::Rigidbody>(); body && body->isKinematic()) {
      glm::vec2 pivot = Flat(mount->transform().position());
      radius += glm::distance(centre, pivot);
      centre = pivot;
    }
    glm::vec2 rel = centre - at;
    float a = glm::dot(rel, dir);
    if (a < -radius || a > kObstacleRange + radius) continue;
    float lateral = glm::dot(rel, left);
    float clearance = radius + kObstacleClearance;
    if (std::abs(side - lateral) >= clearance) continue;
    side = lateral + (side >= lateral ? clearance : -clearance);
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
  if (held_) input.ButtonUp(0, pointer_);
  held_ = false;
}

void Autopilot::Feed(engine::Input& input, glm::vec2 screen) {
  GameFlowMgr& flow = GameFlowMgr::Instance();
  CameraCtrl* camera = flow._cameraCtrl;
  engine::GameObject* ball = flow._playerBall.get();
  const glm::vec2 centre = 0.5f * screen;
  if (!camera || !ball) return;  // still booting
  GamePlayState state = camera->state();
  bool entered = state != lastState_;
  lastState_ = state;
  switch (state) {
    case GamePlayState::Ready:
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
      break;
    default:
      Release(input);
      return;
  }
  readyFrames_ = 0;
  if (!held_) {
    Press(input, glm::clamp(pointer_, glm::vec2(kScreenMargin), screen - kScreenMargin));
    return;
  }
  LevelData* level = nullptr;
  try {
    level = &LevelLoadMgr::Instance().GetCurrentLevel();
  } catch (const std::exception&) {
    return;
  }
  auto* body = ball->GetComponent<engine::Rigidbody>();
  auto* contacts = ball->GetComponent<Ball>();
  if (!body || !contacts) return;
  Route(*level);
  bool landed = contacts->isLand();
  glm::vec2 force = SteerForce(ball->transform().position(), body->velocity());
  float cap = landed ? kMaxForceLanded : kMaxForceAirborne;
  if (float f = glm::length(force); f > cap) force *= cap / f;
  float yaw = engine::math::EulerAngles(camera->transform().rotation()).y;
  glm::vec2 drag = DragFor({force.x, 0.0f, force.y}, yaw, landed);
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
