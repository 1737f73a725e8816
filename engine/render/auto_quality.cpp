#include "engine/render/auto_quality.h"

#include <algorithm>

namespace engine {

RenderQuality AutoQualityStart(std::string_view glRenderer, int usableCores) {
  bool software = glRenderer.find("llvmpipe") != std::string_view::npos ||
                  glRenderer.find("softpipe") != std::string_view::npos;
  return software && usableCores < kSoftwareMediumCores ? RenderQuality::kLow : RenderQuality::kMedium;
}

std::optional<RenderQuality> AutoQuality::Observe(RenderQuality current, double workMs, double frameSeconds) {
  // Windows of `holdSeconds_`: a stray slow frame (a level streaming in) does not count, a window
  // where most frames were slow does, and is judged once that much is certain. A frame over twice
  // the budget counts twice: below half the frame rate the player should not wait as long.
  constexpr double kSlowShare = 0.75;
  windowSeconds_ += frameSeconds;
  if (workMs > budgetMs_) overSeconds_ += workMs > 2.0 * budgetMs_ ? 2.0 * frameSeconds : frameSeconds;
  bool slow = overSeconds_ >= kSlowShare * std::max(windowSeconds_, holdSeconds_);
  if (!slow && windowSeconds_ < holdSeconds_) return std::nullopt;
  windowSeconds_ = overSeconds_ = 0.0;
  if (!slow || current == RenderQuality::kLow) return std::nullopt;
  return current == RenderQuality::kHigh ? RenderQuality::kMedium : RenderQuality::kLow;
}

}  // namespace engine
