#pragma once
// Pointer events on a timeline of frames, for tests and bots. Events due at a frame are fed into
// Input at the start of that frame, exactly as a platform backend would.
#include <glm/glm.hpp>
#include <vector>

#include "engine/input/input.h"

namespace engine {

struct PointerEvent {
  enum class Kind { Down, Move, Up };
  long long frame = 0;
  Kind kind = Kind::Move;
  glm::vec2 position{0.0f};
  int button = 0;
};

class ScriptedInput {
 public:
  void Add(PointerEvent event);
  void Down(long long frame, glm::vec2 position) { Add({frame, PointerEvent::Kind::Down, position}); }
  void Move(long long frame, glm::vec2 position) { Add({frame, PointerEvent::Kind::Move, position}); }
  void Up(long long frame, glm::vec2 position) { Add({frame, PointerEvent::Kind::Up, position}); }
  /// Down at `frame`, up at the next frame.
  void Tap(long long frame, glm::vec2 position);
  /// Down at `frame` on `from`, a straight move over `frames` frames to `to`, up one frame later.
  void Drag(long long frame, int frames, glm::vec2 from, glm::vec2 to);

  /// Feeds every event due at or before `frame` (in order of frame, then of adding).
  void Feed(long long frame, Input& input);
  bool empty() const { return next_ >= events_.size(); }

 private:
  std::vector<PointerEvent> events_;
  size_t next_ = 0;
};

}  // namespace engine
