/*
 * Measures flat ground spans and keeps the delayed view. Record queues sights and trims the queue
 * from the front; Seen carries the front sight forward to now.
 */
#include "game/bot/sight.h"

#include <algorithm>
#include <limits>

// Projects the four corners: a box from (0, 0) to (2, 1) along (0, -1) gives (-1, 0).
glm::vec2 FlatSpan::Along(glm::vec2 dir) const {
  float lo = std::numeric_limits<float>::max(), hi = -lo;
  for (glm::vec2 c : {min, max, glm::vec2(min.x, max.y), glm::vec2(max.x, min.y)}) {
    float a = glm::dot(c, dir);
    lo = std::min(lo, a), hi = std::max(hi, a);
  }
  return {lo, hi};
}

bool FlatSpan::Contains(glm::vec2 p, float margin) const {
  return p.x >= min.x - margin && p.x <= max.x + margin && p.y >= min.y - margin && p.y <= max.y + margin;
}

Sighting Sighting::Extrapolated(double seconds) const {
  Sighting out = *this;
  auto t = static_cast<float>(seconds);
  out.time += seconds;
  out.ball += t * ballVelocity;
  for (Piece& piece : out.pieces) piece.span = piece.span.Shifted(t * piece.velocity);
  for (Shot& shot : out.shots) shot.position += t * glm::vec3(shot.velocity.x, 0.0f, shot.velocity.y);
  return out;
}

void Sighting::Narrow(float range) {
  glm::vec2 at(ball.x, ball.z);
  std::erase_if(
      shots, [&](const Shot& s) { return glm::distance(glm::vec2(s.position.x, s.position.z), at) > range; });
  // Obstacles are flagged, not erased, so their indices hold. The near rim counts: with range 25,
  // a circle of radius 2 stays until its centre is over 27 away.
  for (Obstacle& o : obstacles)
    if (glm::distance(o.centre, at) - o.radius > range) o.present = false;
}

// With a delay of 0.25 and sights at 0, 0.1, 0.3 and 0.4, the last one drops the first.
void Sight::Record(Sighting now) {
  memory_.push_back(std::move(now));
  // Keep the newest sight old enough for the delay, and everything after it.
  double t = memory_.back().time;
  while (memory_.size() > 1 && t - memory_[1].time >= delay_) memory_.pop_front();
}

std::optional<Sighting> Sight::Seen(double now) const {
  if (memory_.empty()) return std::nullopt;
  const Sighting& oldest = memory_.front();
  if (delay_ <= 0.0f) return memory_.back();
  if (now - oldest.time < delay_ - 1e-6) return std::nullopt;
  return oldest.Extrapolated(now - oldest.time);
}
