#pragma once
// The ghost: a translucent ball that retraces a recorded run of the level in play, at the same
// level time as the player (GhostSource says which run). It only draws: no body, no collider,
// nothing it reads back into the game, so a run with it is the run without it.
#include <memory>
#include <string_view>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "game/replay/ghost_source.h"
#include "game/replay/run_watcher.h"

namespace engine {
class Scene;
}

class GhostBall : public engine::Component {
 public:
  static constexpr float kRadius = 0.5f;  // every ball of the shop is this size

  /// Adds the ghost to the scene once the player's ball is there.
  static GhostBall& Install(engine::Scene& scene);

  std::string_view typeName() const override { return "GhostBall"; }
  /// Builds its translucent model and starts keeping the level clock.
  void Awake() override;
  /// After everything has moved this frame: to the recorded position at this level time.
  void LateUpdate() override;

  /// Whether the model is drawn this frame.
  bool shown() const;
  GhostSource::Kind kind() const { return kind_; }

 private:
  std::unique_ptr<RunWatcher> clock_;  // the recorder's own judge of a run, so both time alike
  long long frame_ = 0;
  engine::GameObject* model_ = nullptr;  // its own child
  GhostSource::Kind kind_ = GhostSource::Kind::None;
  std::shared_ptr<const engine::Material> bestLook_, guideLook_;
};
