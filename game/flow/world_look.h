#pragma once
// How the worlds look in play. A level is dressed in its world's look when it is set up: the role
// materials its prefab names (Ground, Hinge, MovingPlatform, ...) are swapped for the world's
// variants, and the tilting bridges and the cannon get the shapes that tell what they do. The
// world's sky, fog and sun follow the current level, blending over a second at a world's border,
// and the first level of a world shows the world's name as its run starts. Looks only: nothing
// here touches physics, the record or the log.
#include <map>
#include <memory>
#include <string>

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "game/core/event_center.h"
#include "game/data/world_data.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

/// The folder of each world's materials: <folder><world key>/<material name>.mat.
inline constexpr const char* kWorldMaterialsFolder = "Assets/MyGame/Materials/Worlds/";

/// Gives a level's pieces (a level root, a start platform, a finish gate) their world's look.
/// A material without a variant in that world keeps its look.
void DressLevel(engine::GameObject& piece, int levelId);

/// The world's variant of a material, or null when the world has none; loaded once.
std::shared_ptr<const engine::Material> WorldMaterial(const WorldInfo& world, const std::string& name);

class WorldLook : public engine::Component {
 public:
  std::string_view typeName() const override { return "WorldLook"; }

  /// Seconds a crossing into another world's sky, fog and sun takes.
  static constexpr float kBlendSeconds = 1.0f;
  /// Seconds the world's name shows, and where: units ahead of the ball along the level's
  /// facing and above it, and how tall (the text's own swell at birth comes on top).
  static constexpr float kNameSeconds = 2.6f;
  static constexpr float kNameAhead = 9.0f;
  static constexpr float kNameUp = 2.6f;
  static constexpr float kNameHeight = 0.9f;

  /// Takes over the scene's sky (a copy of the boot's skybox material), fog and sun, on the
  /// scene's RenderSettings object; a second call finds the first.
  static WorldLook& Install(engine::Scene& scene);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  /// What is shown now.
  const WorldAtmosphere& shown() const { return shown_; }
  /// The key of the world whose look is shown or blended towards; empty before the first frame.
  const std::string& worldKey() const { return worldKey_; }
  /// The level whose world's name was shown last (0: none yet).
  int announcedLevel() const { return announcedLevel_; }

 private:
  void Apply();
  void OnBeginGame();

  WorldAtmosphere from_, to_, shown_;
  float blend_ = 1.0f;  // 1: arrived
  std::string worldKey_;
  std::shared_ptr<engine::Material> sky_;
  int announcedLevel_ = 0;
  Subscriptions listeners_;
};
