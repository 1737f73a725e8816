#pragma once
// Put on the finish gate's celebration node ("ParticleSystem"): shown by the gate's win, it throws
// its pieces up and out from where they stand, lets them fall and spin, and hides itself when they
// are done, back in place for the next showing. A node shown and never hidden would leave the
// pieces hanging over the next level.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/scene/component.h"

class ConfettiThrow : public engine::Component {
 public:
  std::string_view typeName() const override { return "ConfettiThrow"; }
  /// Seconds from the showing to the node hiding itself.
  static constexpr float kLife = 1.6f;

  /// Throws the pieces (the node's children) from their places in the prefab.
  void OnEnable() override;
  void Update() override;
  /// Hidden early (a level put to sleep, a scene left): the pieces go back in place.
  void OnDisable() override;

  float age() const { return age_; }

 private:
  struct Piece {
    glm::vec3 home{0.0f};
    glm::quat homeRotation{1, 0, 0, 0};
    glm::vec3 velocity{0.0f};
    glm::vec3 spin{0.0f};  // degrees per second
  };
  void PutBack();

  std::vector<Piece> pieces_;
  float age_ = 0.0f;
};
