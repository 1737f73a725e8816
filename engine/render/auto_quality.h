#pragma once
// Steps the render quality down when frames keep costing more than the budget: one level at a
// time, never back up within a run, so the look does not flicker between levels.
#include <optional>
#include <string_view>

#include "engine/render/render_quality.h"

namespace engine {

/// Where "auto" starts: low on one of Mesa's software rasterisers (`glRenderer`, the driver's
/// renderer string, names llvmpipe or softpipe) with fewer than kSoftwareMediumCores usable
/// cores, where medium does not keep up and would only be stepped down a few seconds into play;
/// else medium.
inline constexpr int kSoftwareMediumCores = 16;
RenderQuality AutoQualityStart(std::string_view glRenderer, int usableCores);

class AutoQuality {
 public:
  /// `budgetMs`: the work a frame may take; `holdSeconds`: how long it must keep exceeding it.
  explicit AutoQuality(double budgetMs = 1000.0 / 60.0, double holdSeconds = 2.0)
      : budgetMs_(budgetMs), holdSeconds_(holdSeconds) {}

  /// One frame's own work (no waits) and its wall time; the level to switch to when it is time
  /// to step down from `current`.
  std::optional<RenderQuality> Observe(RenderQuality current, double workMs, double frameSeconds);

 private:
  double budgetMs_;
  double holdSeconds_;
  double windowSeconds_ = 0.0;
  double overSeconds_ = 0.0;
};

}  // namespace engine
