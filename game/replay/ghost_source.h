#pragma once
// Which path the ghost follows on a level: the level's verified best run, or, on a level with no
// best and with the guide switched on, the human bot's run of it (made by the app in the
// background and handed in once it is there). The settings are read on every ask, so switching
// either off takes the ghost away at once.
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "game/core/singleton.h"
#include "game/replay/replay_store.h"

class GhostSource : public Singleton<GhostSource> {
 public:
  enum class Kind { None, Best, Guide };
  struct Path {
    Kind kind = Kind::None;
    std::span<const glm::vec3> points;
  };

  /// The path for `level` under the current settings; asks for a guide once when one is wanted.
  Path For(int level);
  /// The level's best run changed: read it again.
  void Forget(int level);
  /// The human bot's path of `level`.
  void SetGuide(int level, std::vector<glm::vec3> path);

  /// Called once per level that wants a guide and has none; unset, no guide is ever made.
  std::function<void(int level)> requestGuide;

 private:
  friend class Singleton<GhostSource>;
  GhostSource() = default;

  std::optional<ReplayStore> store_;  // made on the first ask, once the data folder is known
  std::map<int, std::vector<glm::vec3>> guides_;
  std::set<int> asked_;
};
