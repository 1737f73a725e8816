#pragma once
// Pressing widgets the way a finger would, for bots and tests: find the widget, work out a
// point where the canvas's own hit test gives the press to it, and feed the pointer there.
// Nothing here calls a widget directly, so a covered, hidden or inactive widget stays untouchable.
#include <glm/glm.hpp>
#include <optional>
#include <string_view>

namespace engine {
class GameObject;
class Input;
}  // namespace engine

namespace engine::ui {

class Canvas;

/// A window position whose topmost hit is `widget` or one of its descendants: the centre of
/// its rect if that works, else the first such point of a 5 × 5 grid over the rect. None when
/// the widget is inactive, has no rect on this canvas, or is covered everywhere.
std::optional<glm::vec2> TapPoint(Canvas& canvas, GameObject& widget);
/// The same for the object at `path` ("/"-separated names) below the canvas's object.
std::optional<glm::vec2> TapPoint(Canvas& canvas, std::string_view path);

/// Presses and releases the pointer at the widget's tap point within the current frame: call
/// after the frame's Input::BeginFrame and before the canvas's Update. False, with nothing fed,
/// when the widget cannot be reached.
bool Tap(Canvas& canvas, Input& input, std::string_view path);
/// The same for `widget` itself.
bool Tap(Canvas& canvas, Input& input, GameObject& widget);

}  // namespace engine::ui
