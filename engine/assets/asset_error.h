#pragma once
// The one error type of asset loading. Its text always names the key or file and the cause, so
// it can go to the log as it is.
#include <stdexcept>
#include <string>

namespace engine {

class AssetError : public std::runtime_error {
 public:
  explicit AssetError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
