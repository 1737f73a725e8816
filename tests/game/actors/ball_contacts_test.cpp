/*
 * Checks the sounds a ball makes on contact and its count of the things it touches. Most tests
 * call the collision handlers directly with hand-made collisions, which gives exact control of
 * speed and normal; the last one drops the ball in a stepped physics world. Sounds go from the
 * ball through the SoundManager singleton to a logging player, which records clip names and passes
 * each play on to a silent player that holds volume, pitch and playing state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/silent_sound_player.h"
#include "engine/physics/colliders.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "game/actors/ball.h"
#include "game/services/sound_manager.h"

namespace {

// The headless player, noting which clip each play started.
class ClipLog : public engine::SoundPlayer {
 public:
  int Play(std::shared_ptr<const engine::AudioClip> clip, float volume) override {
    // The name has to be read before the next line moves the clip away.
    played.push_back(clip->name());
    return real.Play(std::move(clip), volume);
  }
  engine::SoundInstance* GetSound(int id) override { return real.GetSound(id); }
  std::shared_ptr<engine::AudioClip> LoadClip(const std::string& name, const std::string& bytes) override {
    return real.LoadClip(name, bytes);
  }
  // The clock stands still, so a sound that stops playing was stopped by a call and did not run
  // out.
  engine::SilentSoundPlayer real{[] { return 0.0; }};
  std::vector<std::string> played;
};

class BallContactsTest : public testing::Test {
 protected:
  BallContactsTest() {
    engine::Scene::SetActive(&scene);
    // The manager is shared by the whole process, so each test points it at its own player and at
    // clips whose names the log can tell apart.
    SoundManager& s = SoundManager::Instance();
    s.SetPlayer(&sounds);
    s.strikeFloor = Clip("strikeFloor");
    s.strikePipe = Clip("strikePipe");
    s.frictFloor = Clip("RollingFloor");
    s.frictPipe = Clip("frictPipe");
    root.SetTag("Player");
    root.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    root.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    // Added last, when the body and collider are already on the object.
    ball = &root.AddComponent<Ball>();
  }
  ~BallContactsTest() override { engine::Scene::SetActive(nullptr); }

  static SoundManager::Clip Clip(const char* name) { return std::make_shared<engine::AudioClip>(name, 10.0); }

  engine::GameObject& Surface(const std::string& name, bool terrain, const char* tag) {
    engine::GameObject& o = scene.CreateObject(name);
    if (terrain) o.SetLayer(engine::layers::NameToLayer("Terrain Static"));
    // A null tag leaves the object with the tag it was created with.
    if (tag) o.SetTag(tag);
    return o;
  }
  // Builds the least a handler needs: the other object and a single contact with its normal. No
  // physics step is involved.
  static engine::Collision HitFrom(engine::GameObject& other, glm::vec3 normal) {
    engine::Collision c;
    c.gameObject = &other;
    c.contactCount = 1;
    c.contacts[0].normal = normal;
    return c;
  }
  // Uses the play count as the id of the newest sound, which relies on the silent player numbering
  // its sounds 1, 2, 3 and on at least one having been played.
  float LastVolume() { return sounds.real.GetSound(sounds.real.playCount())->volume(); }
  float LastPitch() { return sounds.real.GetSound(sounds.real.playCount())->pitch(); }

  engine::Scene scene;
  engine::PhysicsWorld world{scene};
  ClipLog sounds;
  // Refers to an object owned by the scene, so the scene has to be declared before it.
  engine::GameObject& root = scene.CreateObject("ball");
  Ball* ball = nullptr;
};

TEST_F(BallContactsTest, ImpactSoundsByLayerThenTag) {
  struct Case {
    const char* label;
    bool terrain;
    const char* tag;
    float impact;
    std::vector<std::string> played;
    // Compared only when a sound is expected; the silent cases leave it at 0.
    float pitch;
  };
  const std::vector<Case> cases = {
      {"ground at exactly the threshold", true, nullptr, 0.8f, {}, 0},
      {"ground just above it", true, nullptr, 0.81f, {"strikeFloor"}, 1.0f},
      {"pipe at exactly the threshold", false, "Pipe", 0.8f, {}, 0},
      {"pipe above it", false, "Pipe", 2.0f, {"strikePipe"}, 1.0f},
      {"ground tagged as a pipe sounds as ground", true, "Pipe", 2.0f, {"strikeFloor"}, 1.0f},
      {"anything else, however soft: the low strike", false, "Untagged", 0.0f, {"strikeFloor"}, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    engine::GameObject& other = Surface(c.label, c.terrain, c.tag);
    // The ball and log are shared by all cases, so the previous case's plays are dropped first.
    sounds.played.clear();
    // Only the part of the velocity along the normal counts: the sideways speed is large.
    ball->rb->SetVelocity({5.0f, -c.impact, 0.0f});
    // For an impact of 0.8 the velocity along the normal is (5, −0.8, 0) · (0, 1, 0) = −0.8, while
    // the full speed is about 5.06. Judging by full speed would break the threshold cases.
    ball->OnCollisionEnter(HitFrom(other, {0, 1, 0}));
    EXPECT_EQ(sounds.played, c.played);
    if (!c.played.empty()) {
      EXPECT_FLOAT_EQ(LastPitch(), c.pitch);
    }
  }
}

TEST_F(BallContactsTest, RollingSoundFollowsSpeedAboveThreshold) {
  engine::GameObject& ground = Surface("ground", true, nullptr);
  engine::GameObject& pipe = Surface("pipe", false, "Pipe");
  engine::GameObject& box = Surface("box", false, nullptr);
  engine::Collision onGround = HitFrom(ground, {0, 1, 0});

  ball->rb->SetVelocity({0.2f, 0, 0});
  ball->OnCollisionStay(onGround);
  // A speed of 0.2 is too slow to start the rolling sound.
  EXPECT_TRUE(sounds.played.empty());

  ball->rb->SetVelocity({0, 0, 30.0f});
  ball->OnCollisionStay(onGround);
  ASSERT_EQ(sounds.played, std::vector<std::string>{"RollingFloor"});
  EXPECT_FLOAT_EQ(LastVolume(), 1.0f);
  ball->rb->SetVelocity({0, 0, 15.0f});
  ball->OnCollisionStay(onGround);
  // Half of the full-volume speed of 30 gives smoothstep(0.5) = 0.5.
  EXPECT_FLOAT_EQ(LastVolume(), 0.5f);  // the same sound, quieter

  ball->rb->SetVelocity({0, 0, 90.0f});
  ball->OnCollisionStay(HitFrom(pipe, {0, 1, 0}));
  EXPECT_EQ(sounds.played.back(), "frictPipe");
  // 90 is three times the full-volume speed, so the volume is held at 1.
  EXPECT_FLOAT_EQ(LastVolume(), 1.0f);
  ball->OnCollisionStay(HitFrom(box, {0, 1, 0}));
  // The plain box starts nothing. The total of two also shows that the slower ground contact above
  // changed the running sound and did not start another.
  EXPECT_EQ(sounds.played.size(), 2u);

  // 7.5 / 30 = 0.25, and 0.25² × (3 − 2 × 0.25) = 0.15625.
  EXPECT_FLOAT_EQ(Ball::RollVolume(7.5f), 0.15625f);  // smoothstep(0.25)
}

TEST_F(BallContactsTest, LandedUntilEveryContactHasEnded) {
  engine::GameObject& ground = Surface("ground", true, nullptr);
  engine::GameObject& wall = Surface("wall", false, nullptr);
  ball->OnCollisionEnter(HitFrom(ground, {0, 1, 0}));
  ball->OnCollisionEnter(HitFrom(wall, {1, 0, 0}));
  ball->OnCollisionExit(HitFrom(ground, {0, 1, 0}));
  // Two contacts began and one has ended, so the ball still counts as landed on the wall alone.
  EXPECT_TRUE(ball->isLand());
  ball->OnCollisionExit(HitFrom(wall, {1, 0, 0}));
  EXPECT_FALSE(ball->isLand());
  EXPECT_EQ(ball->touchCount, 0);
}

// The real world: a drop onto ground strikes, rolling sounds, lifting off stops it.
TEST_F(BallContactsTest, DropRollAndLiftOffInTheWorld) {
  engine::GameObject& ground = Surface("ground", true, nullptr);
  // The box is 1 high, so its top lies at y = 0 and the ball, of radius 0.5, rests with its centre
  // near 0.5.
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<engine::BoxCollider>().SetSize({40, 1, 40});
  root.GetComponent<engine::Rigidbody>()->SetUseGravity(true);
  root.transform().SetPosition({0, 2, 0});
  auto step = [&](int n) {
    for (int i = 0; i < n; ++i) world.Step(0.02f);
  };
  // Sixty steps of 0.02 are 1.2 seconds. The fall of 1.5 units takes about 0.55 at ordinary
  // gravity, which leaves time to settle.
  step(60);
  EXPECT_EQ(ball->touchCount, 1);
  ASSERT_FALSE(sounds.played.empty());
  EXPECT_EQ(sounds.played.front(), "strikeFloor");

  ball->rb->SetVelocity({0, 0, 6.0f});
  step(3);
  EXPECT_EQ(sounds.played.back(), "RollingFloor");
  // Keeps the id while the sound runs, so the same sound can be asked about after lift-off.
  int rolling = SoundManager::Instance().frictFloorId;
  EXPECT_TRUE(sounds.real.GetSound(rolling)->IsPlaying());

  ball->rb->SetPosition({0, 10, 0});
  // The jump in position ends the contact only once the world steps; that step brings the count to
  // zero and stops the rolling sound.
  step(1);
  EXPECT_EQ(ball->touchCount, 0);
  EXPECT_FALSE(sounds.real.GetSound(rolling)->IsPlaying());
}

}  // namespace
