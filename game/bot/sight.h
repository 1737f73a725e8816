#pragma once
// What a pilot sees of the course at one moment, and the memory that hands a slow eye the view of
// a while ago: the newest sight at least that old, its moving things carried forward to now along
// the velocities seen then. Nothing is predicted beyond that straight line.
#include <deque>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

/// Flat bounds of a piece of ground.
struct FlatSpan {
  glm::vec2 min{0.0f}, max{0.0f};
  glm::vec2 centre() const { return 0.5f * (min + max); }
  /// The extent of the span along a flat unit direction: its nearest and farthest reach.
  glm::vec2 Along(glm::vec2 dir) const;
  bool Contains(glm::vec2 p, float margin) const;
  FlatSpan Shifted(glm::vec2 by) const { return {min + by, max + by}; }
};

struct Sighting {
  struct Piece {
    FlatSpan span;
    glm::vec2 velocity{0.0f};  // flat
  };
  struct Shot {
    const void* id = nullptr;  // the same ball from sight to sight
    glm::vec3 position{0.0f};
    glm::vec2 velocity{0.0f};  // flat
  };
  /// Where a solid part of a level object may be: a circle about its centre, or about the pivot
  /// of a turning object, which it sweeps.
  struct Obstacle {
    glm::vec2 centre{0.0f};
    float radius = 0.0f;
    bool present = false;
  };

  double time = 0.0;
  glm::vec3 ball{0.0f}, ballVelocity{0.0f};
  bool landed = false;
  float cameraYaw = 0.0f;
  std::vector<Piece> pieces;  // in the order the route lays them
  std::vector<Shot> shots;
  std::vector<Obstacle> obstacles;

  /// This sight carried forward `seconds` along what moved in it.
  Sighting Extrapolated(double seconds) const;
  /// Without what lies farther than `range` from the ball (flat); pieces stay, as the route
  /// indexes them.
  void Narrow(float range);
};

class Sight {
 public:
  explicit Sight(float delay = 0.0f) : delay_(delay) {}
  void Record(Sighting now);
  /// Forgets what was seen: after a cut to a new picture the eye starts over.
  void Forget() { memory_.clear(); }
  /// What the pilot acts on at `now`; nothing until the memory reaches back the delay.
  std::optional<Sighting> Seen(double now) const;

 private:
  float delay_;
  std::deque<Sighting> memory_;
};
