/*
 * Files each frame time under a logarithmic bin and answers quantiles by walking the bins' running
 * count.
 */
#include "app/frame_histogram.h"

#include <algorithm>
#include <cmath>
#include <limits>

int FrameHistogram::BinOf(double milliseconds) {
  if (!(milliseconds > kLowestMs)) return 0;  // NaN too
  double bin = std::log2(milliseconds / kLowestMs) * kBinsPerDoubling;
  // Capped while still a double, because casting infinity to int is undefined.
  return static_cast<int>(std::min(bin, static_cast<double>(kBins - 1)));
}

void FrameHistogram::Add(double milliseconds) {
  if (std::isnan(milliseconds)) return;
  std::uint32_t& bin = bins_[static_cast<std::size_t>(BinOf(milliseconds))];
  // A bin that could overflow would take ~2 years of frames at 60 fps; it stops counting first.
  if (bin == std::numeric_limits<std::uint32_t>::max()) return;
  ++bin;
  // The first sample replaces the initial 0, which would otherwise stay the minimum.
  min_ = count_ ? std::min(min_, milliseconds) : milliseconds;
  max_ = count_ ? std::max(max_, milliseconds) : milliseconds;
  ++count_;
  total_ += milliseconds;
}

double FrameHistogram::Quantile(double q) const {
  if (count_ == 0) return 0.0;
  auto rank = static_cast<long long>(std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(count_)));
  // For q = 0 the rank would be 0, met at bin 0 even when that is empty.
  rank = std::max(rank, 1LL);
  long long seen = 0;
  int bin = 0;
  for (; bin < kBins - 1; ++bin) {
    seen += bins_[static_cast<std::size_t>(bin)];
    if (seen >= rank) break;
  }
  double middle = kLowestMs * std::exp2((bin + 0.5) / kBinsPerDoubling);
  return std::clamp(middle, min_, max_);
}
