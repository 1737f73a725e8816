#include "engine/render/auto_quality.h"

namespace engine {

std::optional<RenderQuality> AutoQuality::Observe(RenderQuality current, double workMs, double frameSeconds) {
  // Windows of `holdSeconds_`: a stray slow frame (a level streaming in) does not count, a window
  // where most frames were slow does.
  constexpr double kSlowShare = 0.75;
  windowSeconds_ += frameSeconds;
  if (workMs > budgetMs_) overSeconds_ += frameSeconds;
  if (windowSeconds_ < holdSeconds_) return std::nullopt;
  bool slow = overSeconds_ >= kSlowShare * windowSeconds_;
  windowSeconds_ = overSeconds_ = 0.0;
  if (!slow || current == RenderQuality::kLow) return std::nullopt;
  return current == RenderQuality::kHigh ? RenderQuality::kMedium : RenderQuality::kLow;
}

}  // namespace engine
