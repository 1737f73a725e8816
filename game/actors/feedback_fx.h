#pragma once
// The little shows that tell the player what just happened: a spark burst and a "+10" for a coin,
// confetti at the gate, a shake when something hits the ball, a dimming fall. They draw nothing
// the game reads back and change nothing it logs or saves; without the effects layer (a test scene
// of bare actors) each of them does nothing.
#include <glm/glm.hpp>
#include <string>

namespace engine {
class Scene;
}

namespace feedback {

/// Sets up the effects layer once per scene: the Effects object and its view, drawn under every
/// page so the interface stays on top.
void Install(engine::Scene& scene);

void CoinPicked(engine::Scene& scene, glm::vec3 at);
void Confetti(engine::Scene& scene, glm::vec3 at);
/// A short shake of the follow camera: a few tenths of a unit, a quarter of a second.
void StrikeShake(engine::Scene& scene);
/// A world's name over the way ahead as a run starts in it: rises a little and fades.
void WorldName(engine::Scene& scene, glm::vec3 at, const std::string& text, float height, float life);
/// The picture dims for a moment and comes back.
void FallFade(engine::Scene& scene);

}  // namespace feedback
