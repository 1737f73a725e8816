/*
 * Builds a physics hinge in Awake from two bound child objects; after that the simulation moves
 * the platform and no code here runs per frame.
 */
#include "game/actors/hinge_platform.h"

#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "game/actors/actor_util.h"

const NodeBindings<HingePlatform>& HingePlatform::Bindings() {
  static const NodeBindings<HingePlatform> table{
      NodeField<HingePlatform>("_mount", &HingePlatform::_mount, NodePath(std::nullopt, "mount collider")),
      NodeField<HingePlatform>("_platformParent", &HingePlatform::_platformParent,
                               NodePath(std::nullopt, "PlatformParent")),
  };
  return table;
}

void HingePlatform::Awake() {
  NodePath::LinkNode(*this);
  // The mount is kinematic so that it holds its place while the platform's weight and the ball
  // pull on the joint.
  engine::Rigidbody& mount = KinematicBody(*_mount);
  engine::Rigidbody& platform = BodyOf(*_platformParent);
  // A kinematic body would ignore gravity and contacts, and the platform would not tilt.
  platform.SetIsKinematic(false);
  _platformParent->AddComponent<engine::HingeJoint>().SetConnectedBody(&mount);
}
