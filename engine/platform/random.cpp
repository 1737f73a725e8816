/*
 * Produces repeatable random numbers from a 64-bit state that NextU32 advances on every draw. The
 * range functions shape its output, the integer ones through Below, which may draw more than once.
 * Seed rebuilds the whole generator, so no earlier draw carries over. The shared generator and its
 * seed override live together in the current Context.
 */
#include "engine/platform/random.h"

#include <cmath>
#include <random>

#include "engine/core/context.h"

namespace engine {
namespace {

// Spreads nearby seeds (1, 2, 3 ...) over the whole state space.
std::uint64_t SplitMix64(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

constexpr std::uint64_t kStream = 0x5851F42D4C957F2DULL;

}  // namespace

Random::Random(std::uint64_t state, std::uint64_t stream) {
  state_ = 0;
  // The increment must be odd for the state to pass through all 2^64 values; the shift drops the
  // top bit of stream.
  inc_ = (stream << 1) | 1u;
  NextU32();
  state_ += state;
  NextU32();
}

namespace {
// The runtime's generator and the seed that takes the place of whatever it is seeded with.
struct Seeded {
  Random random;
  std::optional<int> override;
};
Seeded& Current() { return Context::Current().Own<Seeded>(); }
}  // namespace

Random& Random::Global() { return Current().random; }

Random Random::FromEntropy() {
  std::random_device device;
  auto word = [&] { return static_cast<std::uint64_t>(device()); };
  return Random(word() << 32 | word(), word() << 32 | word());
}

void Random::Seed(int seed) {
  *this = Random(SplitMix64(static_cast<std::uint64_t>(static_cast<std::int64_t>(seed))), kStream);
}

std::uint32_t Random::NextU32() {
  std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<std::uint32_t>(old >> 59u);
  // With rot 0 the mask turns a shift by 32, which is undefined, into a shift by 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

std::uint32_t Random::Below(std::uint32_t bound) {
  // Lemire's multiply-and-reject: draws in the short last stretch are retried.
  std::uint64_t m = static_cast<std::uint64_t>(NextU32()) * bound;
  auto low = static_cast<std::uint32_t>(m);
  if (low < bound) {
    // This is 2^32 mod bound, the number of low words to reject: 4 for a bound of 6. It is always
    // below bound, so a low of bound or more needs no division.
    std::uint32_t threshold = (0u - bound) % bound;
    while (low < threshold) {
      m = static_cast<std::uint64_t>(NextU32()) * bound;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<std::uint32_t>(m >> 32);
}

int Random::RangeExclusive(int min, int max) {
  if (max <= min) return min;
  auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(Below(span)));
}

int Random::RangeInclusive(int min, int max) {
  if (max < min) return min;
  std::int64_t span = static_cast<std::int64_t>(max) - min + 1;
  // From INT_MIN to INT_MAX the span is 2^32, which would wrap to a bound of 0, so the raw draw is
  // used instead.
  if (span > UINT32_MAX) return static_cast<int>(static_cast<std::int32_t>(NextU32()));
  return static_cast<int>(min + static_cast<std::int64_t>(Below(static_cast<std::uint32_t>(span))));
}

float Random::Value01() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f); }

float Random::RangeFloat(float min, float max) {
  if (!(max > min)) return min;
  double u = static_cast<double>(NextU32()) * (1.0 / 4294967296.0);
  auto r = static_cast<float>(min + (static_cast<double>(max) - min) * u);
  // Rounding to float can land on max itself; the range stays half-open.
  return r < max ? r : std::nextafter(max, min);
}

// Leaves the generator's present state alone; the override counts from the next SeedGlobal.
void Random::SetSeedOverride(std::optional<int> seed) { Current().override = seed; }

void Random::SeedGlobal(int seed) { Global().Seed(Current().override.value_or(seed)); }

}  // namespace engine
