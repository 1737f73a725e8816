#pragma once
// A real scene for the level objects: frame loop, scheduler, tweens, Bullet physics and the silent
// sound player, with the game's sound clips stood in by named clips so plays can be counted.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "engine/assets/prefab.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/silent_sound_player.h"
#include "engine/math/euler.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register_physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/tasks/scheduler.h"
#include "engine/tween/tween_manager.h"
#include "game/actors/register_game_components.h"
#include "game/services/sound_manager.h"

namespace actors_test {

class ActorScene : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  ActorScene() {
    engine::Scene::SetActive(&scene);
    engine::Scheduler::SetCurrent(&tasks);
    scene.SetService<engine::SoundPlayer>(&player);
    engine::RegisterPhysicsComponents();
    RegisterGameComponents();
    SoundManager& sound = SoundManager::Instance();
    for (auto* clip :
         {&sound.strikeFloor, &sound.collectCoin, &sound.spawnPoint, &sound.touchKey, &sound.win})
      *clip = std::make_shared<engine::AudioClip>("clip", 0.5);
  }
  ~ActorScene() override {
    engine::Scheduler::SetCurrent(nullptr);
    engine::Scene::SetActive(nullptr);
  }

  void Frame(float dt = kFrame) { loop.Frame(dt); }
  /// Frames until `seconds` of game time have passed since the scene began.
  void PlayUntil(double seconds, float dt = kFrame) {
    while (scene.time().time + dt <= seconds + 1e-6) Frame(dt);
  }
  double Now() const { return scene.time().time; }

  /// The ball as the game makes it: tag "Player", a body and a sphere, here weightless.
  engine::GameObject& Ball(glm::vec3 position, bool gravity = false) {
    engine::GameObject& ball = scene.CreateObject("Ball");
    ball.SetTag("Player");
    ball.transform().SetPosition(position);
    auto& body = ball.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(gravity);
    ball.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    return ball;
  }
  /// A box collider on a new object, a trigger unless told otherwise.
  engine::GameObject& Box(const std::string& name, engine::GameObject* parent, glm::vec3 size = glm::vec3(1),
                          bool trigger = true) {
    engine::GameObject& o = scene.CreateObject(name, parent);
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return o;
  }
  static std::shared_ptr<const engine::Prefab> Prefab(const std::string& json) {
    return engine::Prefab::Parse(json, "test.prefab");
  }
  /// Plays of any sound effect so far.
  int Plays() const { return player.playCount(); }

  engine::Scene scene;
  engine::Scheduler tasks{scene.time()};
  engine::TweenManager tweens{scene};
  engine::PhysicsWorld world{scene};
  engine::FrameLoop loop{scene, {.physics = &world, .tasks = &tasks, .tweens = &tweens}};
  engine::SilentSoundPlayer player{[this] { return scene.time().time; }};
};

/// Degrees of turn about world up, in (−180, 180].
inline float Yaw(const engine::Transform& t) {
  glm::vec3 f = t.forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

inline void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace actors_test
