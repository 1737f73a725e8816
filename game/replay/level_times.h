#pragma once
// The time of the level just passed and its best, for the level-passed screen. A time becomes
// the best only once its recording has verified, which may finish while the screen is open.
#include <optional>

#include "game/core/singleton.h"

class LevelTimes : public Singleton<LevelTimes> {
 public:
  struct Pass {
    int level = 0;
    float time = 0.0f;
    std::optional<float> best;  // the verified best, this pass's once it has verified as one
    bool newBest = false;
  };

  /// The pass the screen shows; none before the first pass of this session.
  std::optional<Pass> last;
  /// Bumped on every change, so the screen knows to redraw.
  int version = 0;

  void SetPass(Pass pass) {
    last = pass;
    ++version;
  }
  /// The proof came back: `level`'s pass became its best.
  void MarkNewBest(int level) {
    if (!last || last->level != level) return;
    last->best = last->time;
    last->newBest = true;
    ++version;
  }

 private:
  friend class Singleton<LevelTimes>;
  LevelTimes() = default;
};
