#pragma once
// Runs the real game binary with arguments, for end-to-end tests.
#include <string>
#include <vector>

namespace testing_support {

struct RunResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

/// `unsetEnv`: variables the game runs without (for a start with no display, say).
RunResult RunGame(const std::vector<std::string>& args, const std::vector<std::string>& unsetEnv = {});

}  // namespace testing_support
