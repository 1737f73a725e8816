/*
 * Replays scripted pointer events into Input from one vector, which next_ splits into events
 * already fed and a tail still waiting.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>

namespace engine {

void ScriptedInput::Add(PointerEvent event) {
  // Keep the unfed tail sorted by frame; equal frames keep the order they were added in.
  auto pos = std::upper_bound(events_.begin() + next_, events_.end(), event,
                              [](const PointerEvent& a, const PointerEvent& b) { return a.frame < b.frame; });
  events_.insert(pos, event);
}

void ScriptedInput::Tap(long long frame, glm::vec2 position) {
  Down(frame, position);
  Up(frame + 1, position);
}

void ScriptedInput::Drag(long long frame, int frames, glm::vec2 from, glm::vec2 to) {
  Down(frame, from);
  // Zero or fewer frames still gives one move, so the pointer reaches `to` before the release.
  frames = std::max(frames, 1);
  // Over 4 frames from x = 0 to 100 the moves land on 25, 50, 75 and 100.
  for (int i = 1; i <= frames; ++i) Move(frame + i, from + (to - from) * (float(i) / float(frames)));
  Up(frame + frames + 1, to);
}

void ScriptedInput::Feed(long long frame, Input& input) {
  // Comparing with <= also feeds events whose frame was skipped.
  while (next_ < events_.size() && events_[next_].frame <= frame) {
    const PointerEvent& e = events_[next_++];
    switch (e.kind) {
      case PointerEvent::Kind::Down:
        input.ButtonDown(e.button, e.position);
        break;
      case PointerEvent::Kind::Move:
        input.PointerMove(e.position);
        break;
      case PointerEvent::Kind::Up:
        input.ButtonUp(e.button, e.position);
        break;
    }
  }
}

}  // namespace engine
