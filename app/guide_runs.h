#pragma once
// The guide ghost's paths: on a level the player has no best of, the human bot plays that level
// headless in a process of its own (as a proof runs), in a temporary data folder, and its pass's
// ghost path becomes the level's guide. Played, not stored: the path is of the levels this
// binary has, whatever the asset root holds, and costs a second or two of one core per level.
#include <deque>
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "app/verify_child.h"

class GuideRuns {
 public:
  /// The bot plays this much game time at most (it may fall and start again).
  static constexpr int kMostFrames = 60 * 600;

  /// A level's guide: the ghost path of the bot's pass.
  using Deliver = std::function<void(int level, std::vector<glm::vec3> path)>;

  GuideRuns(std::filesystem::path binary, std::filesystem::path assetsRoot, Deliver deliver);
  /// Stops a run still going; its folder goes with it.
  ~GuideRuns();

  /// Plays `level` when the runs asked before are done.
  void Request(int level);
  /// After each frame: delivers a finished run's path, starts the next run.
  void AfterFrame();
  bool busy() const { return running_.has_value() || !waiting_.empty(); }

 private:
  struct Running {
    int level = 0;
    std::filesystem::path folder;
    VerifyChild child;
  };
  void StartNext();
  void Finish(const Running& run);

  std::filesystem::path binary_;
  std::filesystem::path assetsRoot_;
  Deliver deliver_;
  std::deque<int> waiting_;
  std::optional<Running> running_;
};
