/*
 * Keeps the point where the ball is born in one level and moves it. A save point's message sets
 * it, a reset returns it to the level start, and the skip pushes it to a later "Spawnpoint" child
 * or on to the next level. The skip stores no index: it works out from bornPosition which save
 * point was used last, so whatever writes that field also steers the skip.
 */
#include "game/flow/level_data.h"

#include <glm/geometric.hpp>
#include <stdexcept>

#include "engine/math/euler.h"
#include "engine/scene/game_object.h"
#include "game/core/event_center.h"
#include "game/core/ui_event.h"
#include "game/data/game_data.h"
#include "game/flow/game_flow_mgr.h"
#include "game/flow/level_load_mgr.h"

namespace {
constexpr glm::vec3 kForward = engine::math::kForward;
}

void LevelData::Awake() {
  HandleMessage("OnSavePoint", [this](const engine::MessageArgs& args) { OnSavePoint(args); });
}

void LevelData::Link() {
  // Only direct children, in child order; the list may not change while a child is wired.
  std::vector<engine::Ref<engine::GameObject>> children;
  for (auto& c : gameObject().children()) children.emplace_back(c.get());
  // A child destroyed while an earlier sibling was wired is passed over.
  for (auto& c : children)
    if (c) LinkByName(*c);
}

void LevelData::OnSavePoint(const engine::MessageArgs& args) {
  if (args.size() != 2) throw std::invalid_argument("OnSavePoint takes a position and an up axis");
  // any_cast needs exactly a glm::vec3; another type throws std::bad_any_cast.
  bornPosition = std::any_cast<glm::vec3>(args[0]);
  bornFace = std::any_cast<glm::vec3>(args[1]);
}

void LevelData::ResetLevelPoint() {
  bornPosition = transform().position() + glm::vec3(0, 0, 6);
  gameObject().BroadcastMessage("ResetSavePoint");
}

void LevelData::JumpToNextSavePoint() {
  glm::vec3 start = transform().position() + 6.0f * kForward;
  bool next = glm::length(bornPosition) - glm::length(start) < 0.5f;
  std::vector<engine::Ref<engine::GameObject>> children;
  for (auto& c : gameObject().children()) children.emplace_back(c.get());
  // One pass in child order: the save point at the born point sets `next`, and the save point
  // after it is taken. With A, B, C and the ball born at A, A sets `next` and B becomes the born
  // point.
  for (auto& ref : children) {
    engine::GameObject* child = ref.get();
    if (!child || child->name() != "Spawnpoint") continue;
    if (next) {
      bornPosition = child->transform().position();
      bornFace = child->transform().up();
      GameFlowMgr::Instance().Ready();
      EventCenter::Broadcast(UIEvent::RrfreshLevelText);
      return;
    }
    next = glm::distance(bornPosition, child->transform().position()) < 1.0f;
  }
  // Still set here means the last save point was the current one, so the level is done.
  if (!next) return;
  GameData::Instance().NextLevel();
  GameFlowMgr::Instance().Ready();
  EventCenter::Broadcast(UIEvent::RrfreshLevelText);
  LevelLoadMgr::Instance().LoadLevel();  // not awaited: the next level streams in behind
}
