#pragma once
// Runs the real game binary with arguments, for end-to-end tests.
#include <string>
#include <vector>

namespace testing_support {

struct RunResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

RunResult RunGame(const std::vector<std::string>& args);

}  // namespace testing_support
