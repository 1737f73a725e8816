#pragma once
// Which buttons the keys and the gamepad reach: those of the page on top, starting from the one
// a player would press first. The main menu rests with nothing focused, so its Start is still
// the tap that starts a run; in a run the keys push the ball and no button takes the focus.
namespace engine {
class Scene;
}

/// Tells the interface's focus which page is on top; called every frame.
void SteerPageFocus(engine::Scene& scene);
