#pragma once
// What a pilot plays a run through when it is not the finger: the keys, or a gamepad's stick.
// Each turns the drag the pilot wants into what that device can do, and the game's own input
// turns it back into a drag.
#include <glm/glm.hpp>

namespace engine {
class Input;
}

class PilotDevice {
 public:
  virtual ~PilotDevice() = default;
  /// The tap that starts a run.
  virtual void Tap(engine::Input& input) = 0;
  /// Back, as a phone's back button.
  virtual void Back(engine::Input& input) = 0;
  /// The drag (pixels this frame, x right, y up) the pilot wants now.
  virtual void Push(engine::Input& input, glm::vec2 drag) = 0;
  /// Nothing held.
  virtual void LetGo(engine::Input& input) = 0;
};

/// The arrow keys, each held while the wanted drag along its axis is more than a share of what a
/// held key gives; Start taps.
class KeysDevice : public PilotDevice {
 public:
  /// `pixelsPerFrame`: the drag a held key makes each frame at full speed.
  explicit KeysDevice(float pixelsPerFrame) : full_(pixelsPerFrame) {}
  void Tap(engine::Input& input) override;
  void Back(engine::Input& input) override;
  void Push(engine::Input& input, glm::vec2 drag) override;
  void LetGo(engine::Input& input) override { Push(input, glm::vec2(0.0f)); }

 private:
  float full_;
  int held_[2] = {0, 0};  // per axis: -1, 0 or 1
};
