#pragma once
// A platform whose input a bot tops up each frame, after the real events have been read: the
// window's pointer path with a scripted finger on it.
#include <functional>
#include <memory>

#include "engine/input/input.h"
#include "engine/runtime/systems.h"

class FedPlatform : public engine::PlatformSystem {
 public:
  FedPlatform(std::unique_ptr<engine::PlatformSystem> inner, engine::Input& input,
              std::function<void(engine::Input&)> feed)
      : inner_(std::move(inner)), input_(input), feed_(std::move(feed)) {}

  engine::AppEvents PollEvents() override {
    engine::AppEvents events = inner_->PollEvents();
    feed_(input_);
    return events;
  }

 private:
  std::unique_ptr<engine::PlatformSystem> inner_;
  engine::Input& input_;
  std::function<void(engine::Input&)> feed_;
};
