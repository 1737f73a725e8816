#pragma once
// Surface of a collider. Two touching colliders use the average of their values.

namespace engine {

struct PhysicsMaterial {
  /// Coulomb friction: 0 is ice; 0.6 lets a ball roll instead of skid.
  float friction = 0.6f;
  /// Share of the approach speed given back on impact: 0 is dead, 1 bounces forever.
  float bounciness = 0.0f;
};

}  // namespace engine
