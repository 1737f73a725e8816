#include "engine/render/software_raster.h"

#include <sched.h>

#include <cstdlib>
#include <string>

namespace engine {
namespace {

constexpr const char* kThreadsVariable = "LP_NUM_THREADS";
// From this many cores on, the shares are small enough already.
constexpr int kEnoughCores = 4;

}  // namespace

int UsableCores() {
#ifdef __EMSCRIPTEN__
  return kEnoughCores;  // a browser's WebGL is no Mesa to tune
#else
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) != 0) return kEnoughCores;
  return CPU_COUNT(&set);
#endif
}

std::optional<int> SoftwareRasterThreads(int cores, const char* current) {
  if (current && *current) return std::nullopt;
  if (cores <= 0 || cores >= kEnoughCores) return std::nullopt;
  // Two cores give four threads; four cores or more give none.
  return 2 * cores;
}

void TuneSoftwareRasterizer() {
  if (auto threads = SoftwareRasterThreads(UsableCores(), std::getenv(kThreadsVariable)))
    setenv(kThreadsVariable, std::to_string(*threads).c_str(), 0);
}

}  // namespace engine
