/*
 * Enters the concrete physics component types in the process-wide registry, each under a fixed
 * string. Prefab data refers to those strings, so changing one stops existing prefabs from finding
 * its type.
 */
#include "engine/physics/register_physics.h"

#include "engine/physics/colliders.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component_registry.h"

namespace engine {

void RegisterPhysicsComponents() {
  auto& registry = ComponentRegistry::Global();
  registry.Register<Rigidbody>("Rigidbody");
  registry.Register<BoxCollider>("BoxCollider");
  registry.Register<SphereCollider>("SphereCollider");
  registry.Register<CapsuleCollider>("CapsuleCollider");
  registry.Register<CylinderCollider>("CylinderCollider");
  registry.Register<HingeJoint>("HingeJoint");
}

}  // namespace engine
