#pragma once
// Messages sent by name along the hierarchy, with loosely typed arguments.
#include <any>
#include <functional>
#include <string>
#include <vector>

namespace engine {

using MessageArgs = std::vector<std::any>;
using MessageHandler = std::function<void(const MessageArgs&)>;

}  // namespace engine
