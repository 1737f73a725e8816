/*
 * Sets a pad turned to face +x in an actor scene and checks which bodies it launches, how fast,
 * and whether a sound plays. One test lets the physics bring ball and pad together; the others
 * call OnTriggerEnter themselves, so that just the handler's choice of body is tested.
 */
#include "game/actors/trampoline.h"

#include "actor_scene.h"

namespace actors_test {
namespace {

class TrampolineTest : public ActorScene {
 protected:
  TrampolineTest() {
    pad = &Box("Trampoline", nullptr, glm::vec3(2));
    pad->transform().SetRotation(engine::math::Euler(0, 90, 0));  // launches along +x
    trampoline = &pad->AddComponent<Trampoline>();
  }
  engine::GameObject* pad = nullptr;
  Trampoline* trampoline = nullptr;
};

TEST_F(TrampolineTest, LaunchesTheBallAlongItsForwardWhateverItsMass) {
  EXPECT_TRUE(pad->GetComponent<engine::Rigidbody>()->isKinematic());
  trampoline->power = 20;
  engine::GameObject& ball = Ball({0, 0, 0});
  ball.GetComponent<engine::Rigidbody>()->SetMass(5);
  int plays = Plays();
  PlayUntil(0.1);
  // Power 20 gives 20 units/s even at mass 5, so power is the speed itself; an impulse of 20 would
  // give 4.
  ExpectNear(ball.GetComponent<engine::Rigidbody>()->velocity(), {20, 0, 0}, 1e-3f);
  EXPECT_EQ(Plays(), plays + 1);
}

TEST_F(TrampolineTest, AColliderWithoutABodyIsNotLaunchedAndMakesNoSound) {
  engine::GameObject& statue = scene.CreateObject("statue");
  statue.SetTag("Player");
  auto& sphere = statue.AddComponent<engine::SphereCollider>();
  int plays = Plays();
  trampoline->OnTriggerEnter(sphere);
  EXPECT_EQ(Plays(), plays);
}

TEST_F(TrampolineTest, TheBodyMayBeOnAParentOfTheCollider) {
  engine::GameObject& ball = Ball({0, 10, 0});  // out of reach: only the call below counts
  ball.GetComponent<engine::Collider>()->SetEnabled(false);
  engine::GameObject& shell = scene.CreateObject("shell", &ball);
  shell.SetTag("Player");
  trampoline->OnTriggerEnter(shell.AddComponent<engine::SphereCollider>());
  PlayUntil(0.1);
  // No power is set here, so 15 is the component's default.
  EXPECT_NEAR(ball.GetComponent<engine::Rigidbody>()->velocity().x, 15, 1e-3f);
}

}  // namespace
}  // namespace actors_test
