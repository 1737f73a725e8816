/*
 * Fills the holder's templates through GameLoader, then places one live, inactive studio in the
 * active scene; a failed load leaves earlier fields set and later ones untouched.
 */
#include "game/core/game_object_holder.h"

#include <stdexcept>

#include "engine/assets/instantiate.h"
#include "engine/scene/scene.h"
#include "game/ui/photo_studio.h"

engine::Task<void> GameObjectHolder::Load() {
  GameLoader& loader = GameLoader::Instance();
  levelCoin = co_await loader.LoadLevelCoin();
  spawnGravity = co_await loader.LoadSpawnerGravity();
  spawnFast = co_await loader.LoadSpawnerFast();
  heart = co_await loader.LoadHeart();
  PrefabRef studio = co_await loader.LoadActor("Photostudio");
  // Looked up after the last wait, so the studio joins the scene active at that moment.
  engine::Scene* scene = engine::Scene::Active();
  if (!scene) throw std::logic_error("no active scene for the preview studio");
  engine::GameObject& set = engine::Instantiate(*scene, *studio);
  photoStudio = set.GetComponent<PhotoStudio>();
  if (!photoStudio) throw std::runtime_error("the Photostudio asset has no PhotoStudio");
  set.SetActive(false);  // its camera draws only while the trial offer shows it
}
