#pragma once
// Pseudo-random numbers from our own PCG32 (O'Neill's XSH-RR, 64-bit state), so a seed gives the
// same sequence on every machine and standard library. Not for secrets.
#include <cstdint>
#include <optional>

namespace engine {

class Random {
 public:
  /// Seeded with 0 until told otherwise, so an unseeded run repeats too.
  Random() { Seed(0); }
  explicit Random(int seed) { Seed(seed); }
  /// The generator's raw state set-up: `stream` picks one of 2^63 independent sequences.
  Random(std::uint64_t state, std::uint64_t stream);

  /// The generator the game draws from (main thread only).
  static Random& Global();
  /// Seeded from the operating system's entropy: a different sequence every time.
  static Random FromEntropy();

  void Seed(int seed);

  /// A seed that takes the place of whatever the game would seed the global generator with
  /// (the app's `--seed N`, so headless runs repeat exactly).
  static void SetSeedOverride(std::optional<int> seed);
  /// Seeds the global generator with the override when one is set, else with `seed`.
  static void SeedGlobal(int seed);

  /// Uniform over all 2^32 values.
  std::uint32_t NextU32();
  /// Uniform in [min, max): max itself never comes out. Gives min when max <= min.
  int RangeExclusive(int min, int max);
  /// Uniform in [min, max]: both ends can come out. Gives min when max < min.
  int RangeInclusive(int min, int max);
  /// Uniform in [min, max). Gives min when max <= min.
  float RangeFloat(float min, float max);
  /// Uniform in [0, 1), in steps of 2^-24.
  float Value01();

 private:
  /// Uniform in [0, bound) without modulo bias; bound > 0.
  std::uint32_t Below(std::uint32_t bound);

  std::uint64_t state_ = 0;
  std::uint64_t inc_ = 1;
};

}  // namespace engine
