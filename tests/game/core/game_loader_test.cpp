/*
 * Checks how level numbers turn into asset keys and how ball and shared templates load from the
 * real asset folder. Loads are tasks that finish while frames run, so the scene tests step the
 * frame loop until a task is done and then take its result. The fixture first makes its scene,
 * scheduler and store available to the loader.
 */
#include "game/core/game_loader.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_store.h"
#include "engine/physics/register_physics.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_components.h"
#include "engine/runtime/frame_loop.h"
#include "engine/tasks/scheduler.h"
#include "game/core/game_object_holder.h"
#include "game/register_game.h"

namespace {

TEST(GameLoaderTest, LevelIdsFoldOntoEightyFourAssets) {
  struct Case {
    int level;
    const char* key;
  };
  // The remainder by 84 picks the asset, and remainder 0 falls on 001: 0, 84 and 168 land there
  // beside 1 and 85, while 167 leaves 83. Assets 001 and 002 sit in pre_levels, the others listed
  // in levels.
  for (const Case& c : std::vector<Case>{{1, "Assets/MyGame/Prefabs/pre_levels/001_v01.prefab"},
                                         {84, "Assets/MyGame/Prefabs/pre_levels/001_v01.prefab"},
                                         {85, "Assets/MyGame/Prefabs/pre_levels/001_v01.prefab"},
                                         {168, "Assets/MyGame/Prefabs/pre_levels/001_v01.prefab"},
                                         {0, "Assets/MyGame/Prefabs/pre_levels/001_v01.prefab"},
                                         {2, "Assets/MyGame/Prefabs/pre_levels/002_v01.prefab"},
                                         {86, "Assets/MyGame/Prefabs/pre_levels/002_v01.prefab"},
                                         {3, "Assets/MyGame/Prefabs/levels/003_v01.prefab"},
                                         {17, "Assets/MyGame/Prefabs/levels/017_v01.prefab"},
                                         {83, "Assets/MyGame/Prefabs/levels/083_v01.prefab"},
                                         {167, "Assets/MyGame/Prefabs/levels/083_v01.prefab"}})
    EXPECT_EQ(GameLoader::LevelKey(c.level), c.key) << c.level;
  EXPECT_EQ(GameLoader::SoundKey("win"), "Assets/MyGame/Sound/win.mp3");
}

class LoaderSceneTest : public testing::Test {
 protected:
  LoaderSceneTest() {
    engine::Scene::SetActive(&scene);
    engine::Scheduler::SetCurrent(&tasks);
    scene.SetService(&store);
    // The real assets carry physics, render and game components.
    engine::RegisterPhysicsComponents();
    engine::RegisterRenderComponents();
    engine::RegisterRenderAssetLoaders(store);
    RegisterAllGameComponents();
  }
  // Runs before the members are destroyed, so the active scene never points at a dead one.
  ~LoaderSceneTest() override { engine::Scene::SetActive(nullptr); }
  template <class T>
  T Await(engine::Task<T>& task) {
    // The frame limit keeps a load that never finishes from hanging the test.
    for (int i = 0; i < 10 && !task.done(); ++i) loop.Frame(1.0f / 60);
    return task.result();
  }
  engine::Scene scene;
  // Takes its clock from scene and is handed to loop, so these three must be declared in this
  // order.
  engine::Scheduler tasks{scene.time()};
  engine::FrameLoop loop{scene, {.tasks = &tasks}};
  engine::AssetStore store{std::string(ROLLCHAIN_SOURCE_DIR) + "/assets"};
};

TEST_F(LoaderSceneTest, BallTemplatesAreCachedById) {
  auto first = GameLoader::Instance().LoadBall(1001);
  EXPECT_FALSE(first.done());  // a store load completes on a later frame
  PrefabRef ball = Await(first);
  ASSERT_TRUE(ball);
  EXPECT_EQ(ball->root().name, "Ball_Pearl");
  auto again = GameLoader::Instance().LoadBall(1001);
  EXPECT_TRUE(again.done());  // from the cache, no store request
  EXPECT_EQ(again.result(), ball);
  EXPECT_EQ(GameObjectHolder::Instance().ballDic.size(), 1u);

  auto missing = GameLoader::Instance().LoadBall(999);
  EXPECT_THROW(Await(missing), std::runtime_error);
  // A failed load must leave no entry, or later requests would find it in the cache.
  EXPECT_EQ(GameObjectHolder::Instance().ballDic.count(999), 0u);
}

TEST_F(LoaderSceneTest, HolderLoadsEveryTemplateInTurn) {
  auto load = GameObjectHolder::Instance().Load();
  for (int i = 0; i < 20 && !load.done(); ++i) loop.Frame(1.0f / 60);
  // Rethrows a failed load here, before the templates are dereferenced below.
  load.result();
  auto& h = GameObjectHolder::Instance();
  EXPECT_EQ(h.levelCoin->root().name, "CollectableCoin");
  EXPECT_EQ(h.spawnGravity->root().name, "SpawnerBall");
  EXPECT_EQ(h.spawnFast->root().name, "SpawnerProjectile");
  EXPECT_EQ(h.heart->root().name, "heart");
}

}  // namespace
