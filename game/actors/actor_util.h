#pragma once
// Small pieces the level objects share.
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/task.h"

namespace engine {
class Collider;
class MeshRenderer;
}  // namespace engine

/// The object's body, made kinematic; added when the object has none of its own.
engine::Rigidbody& KinematicBody(engine::GameObject& object);

/// The object's body, added when it has none.
engine::Rigidbody& BodyOf(engine::GameObject& object);

/// The ball is recognised by the tag of the collider's object.
bool IsPlayer(const engine::Collider& collider);

/// Destroys `object` after `seconds` of game time, unless it is gone by then. Fire and forget.
void DestroyAfter(engine::GameObject& object, double seconds);

/// One step of a fade towards `target` (0 gone, 1 whole) at six a second, about a sixth of a
/// second either way; returns the new opacity.
float FadeStep(float current, float target, float deltaTime);

/// Shows the renderer's material at `opacity` of its alpha; whole, it is the material as it is;
/// at 0 the renderer is off.
void ShowFaded(engine::MeshRenderer& renderer, float opacity);
