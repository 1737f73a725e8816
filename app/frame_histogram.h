#pragma once
// Frame times in fixed memory, however long the run: a histogram of bins 2^(1/128) apart
// (0.55 % wide) from 1 µs to about a minute, so a quantile read from it is within 0.3 % of the
// exact one. The count, the sum and the extremes are kept exactly.
#include <array>
#include <cstdint>

class FrameHistogram {
 public:
  void Add(double milliseconds);

  long long count() const { return count_; }
  double total() const { return total_; }
  /// 0 when empty.
  double max() const { return count_ ? max_ : 0.0; }
  /// The q-quantile (0..1) by nearest rank: the middle of the bin holding that rank, kept within
  /// the smallest and largest times seen; 0 when empty.
  double Quantile(double q) const;

 private:
  static constexpr double kLowestMs = 1e-3;
  static constexpr int kBinsPerDoubling = 128;
  static constexpr int kBins = 26 * kBinsPerDoubling;  // up to 2^26 µs, 67 s
  static int BinOf(double milliseconds);

  std::array<std::uint32_t, kBins> bins_{};
  long long count_ = 0;
  double total_ = 0.0;
  double min_ = 0.0;
  double max_ = 0.0;
};
