#pragma once
// A platform whose input a bot tops up each frame, after the real events have been read: the
// window's pointer path with a scripted finger on it.
#include <functional>
#include <memory>

#include "engine/input/input.h"
#include "engine/runtime/systems.h"

namespace engine {

class FedPlatform : public PlatformSystem {
 public:
  FedPlatform(std::unique_ptr<PlatformSystem> inner, Input& input, std::function<void(Input&)> feed)
      : inner_(std::move(inner)), input_(input), feed_(std::move(feed)) {}

  AppEvents PollEvents() override {
    AppEvents events = inner_->PollEvents();
    feed_(input_);
    return events;
  }

 private:
  std::unique_ptr<PlatformSystem> inner_;
  Input& input_;
  std::function<void(Input&)> feed_;
};

}  // namespace engine
