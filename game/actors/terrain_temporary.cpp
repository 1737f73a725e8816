/*
 * Makes a tile blink, vanish and return after the player touches it. A contact starts Work, which
 * stamps the start time and switches the object off and on after its delays. Update measures from
 * that stamp to colour the tile.
 */
#include "game/actors/terrain_temporary.h"

#include <cmath>

#include "engine/physics/collision.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tasks/scheduler.h"

void TerrainTemporary::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject && collision.gameObject->CompareTag("Player")) Work().BindTo(*this);
}

void TerrainTemporary::Update() {
  nowAt_ = scene().time().time;
  auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
  if (!renderer) return;
  double t = warned();
  // Also true long after a run, so flashed_ limits the colour reset to once per blink.
  if (t < 0.0 || t > kWarning) {
    if (flashed_) renderer->ClearColor();
    flashed_ = false;
    return;
  }
  // Blinks towards a pale glow, from two a second to eight as the tile is about to drop.
  double phase = 2.0 * t + 3.0 * t * t;
  // At t = 0.5 the phase is 1.75, so on is 0.5 and the blend below 0.375; its peak is 0.75.
  float on = 0.5f + 0.5f * float(std::cos(phase * 2.0 * 3.14159265358979));
  glm::vec4 base = renderer->material()->color;
  glm::vec4 hot{1.0f, 0.96f, 0.82f, base.w};
  renderer->SetColor(base + (hot - base) * (0.75f * (1.0f - on)));
  flashed_ = true;
}

engine::Task<void> TerrainTemporary::Work() {
  warnedAt_ = scene().time().time;
  co_await engine::Delay(kWarning);
  gameObject().SetActive(false);
  co_await engine::Delay(2);
  gameObject().SetActive(true);
}
