/*
 * Animates a node's children as thrown pieces while the node is shown. Enabling it records where
 * the pieces stand and restarts the age, Update moves them under gravity, and at kLife the node
 * deactivates itself. That leads to OnDisable, which puts the pieces back, so the early and the
 * normal end share one path.
 */
#include "game/actors/confetti_throw.h"

#include <cmath>

#include "engine/math/euler.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace {
constexpr float kGravity = 9.0f;
}  // namespace

void ConfettiThrow::OnEnable() {
  auto& children = gameObject().children();
  // Places are read again only when the number of children changes, which relies on PutBack having
  // returned the pieces.
  if (pieces_.size() != children.size()) {
    pieces_.assign(children.size(), Piece{});
    for (std::size_t i = 0; i < children.size(); ++i) {
      Piece& p = pieces_[i];
      engine::Transform& t = children[i]->transform();
      p.home = t.localPosition();
      p.homeRotation = t.localRotation();
      // Spread by the piece's place and index, not by the game's random sequence, so a seeded
      // run plays the same with or without the celebration on screen.
      float k = static_cast<float>(i);
      glm::vec3 out = p.home.x != 0.0f || p.home.z != 0.0f ? glm::normalize(glm::vec3(p.home.x, 0, p.home.z))
                                                           : glm::vec3(1, 0, 0);
      // Outward speed lies in 1.5 to 3 and upward speed in 3 to 5.5. Piece 3 gets 1.5 + 0.69 =
      // 2.19 outward and 3 + 1.61 = 4.61 up.
      p.velocity =
          out * (1.5f + std::fmod(k * 0.73f, 1.5f)) + glm::vec3(0, 3.0f + std::fmod(k * 1.37f, 2.5f), 0);
      p.spin = glm::vec3(180.0f + std::fmod(k * 97.0f, 360.0f), std::fmod(k * 61.0f, 240.0f), 0.0f);
    }
  }
  age_ = 0.0f;
}

void ConfettiThrow::Update() {
  float dt = scene().time().deltaTime;
  age_ += dt;
  if (age_ >= kLife) {
    gameObject().SetActive(false);
    return;
  }
  auto& children = gameObject().children();
  for (std::size_t i = 0; i < children.size() && i < pieces_.size(); ++i) {
    Piece& p = pieces_[i];
    engine::Transform& t = children[i]->transform();
    p.velocity.y -= kGravity * dt;
    t.SetLocalPosition(t.localPosition() + p.velocity * dt);
    // Built from the home rotation and the total age, so no rounding error piles up over the
    // frames.
    t.SetLocalRotation(p.homeRotation * engine::math::Euler(p.spin * age_));
  }
}

void ConfettiThrow::OnDisable() { PutBack(); }

void ConfettiThrow::PutBack() {
  auto& children = gameObject().children();
  for (std::size_t i = 0; i < children.size() && i < pieces_.size(); ++i) {
    engine::Transform& t = children[i]->transform();
    t.SetLocalPosition(pieces_[i].home);
    t.SetLocalRotation(pieces_[i].homeRotation);
  }
  age_ = 0.0f;
}
