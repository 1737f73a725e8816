#pragma once

namespace engine {

/// Makes "Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider", "CylinderCollider" and
/// "HingeJoint" known to prefabs.
void RegisterPhysicsComponents();

}  // namespace engine
