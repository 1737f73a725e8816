// The headless game frame against the real content: the chain after boot, a frame while a level
// is built behind, and a long chain. Figures per frame: median, 99th percentile, longest.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "game/core/game_loader.h"
#include "game/data/game_data.h"
#include "game/flow/game_flow_mgr.h"
#include "game/flow/level_load_mgr.h"
#include "support/game_world.h"

namespace {

using testing_support::GameWorld;
using Clock = std::chrono::steady_clock;

// The game's managers live per process: one world for every benchmark here, in file order.
// ROLLCHAIN_BENCH_START_LEVEL=N boots it at level N, to set the short chain of the end of a long
// run beside the long chain itself:
//   ROLLCHAIN_BENCH_START_LEVEL=199 rollchain_bench --benchmark_filter=ThreeLevels
GameWorld& World() {
  static GameWorld* world = [] {
    engine::SetLogToStdout(false);
    const char* start = std::getenv("ROLLCHAIN_BENCH_START_LEVEL");
    auto* made = new GameWorld({.startLevel = start ? std::atoi(start) : 1});  // left to the process end
    static std::filesystem::path dir = made->dataDir();
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(dir, ignored);
    });
    return made;
  }();
  return *world;
}

bool ChainSettled() {
  LevelLoadMgr& mgr = LevelLoadMgr::Instance();
  return mgr.levels.size() == mgr.loadedLevels.size();
}

void Settle(GameWorld& world) {
  if (!world.StepUntil(ChainSettled, 2000)) throw std::runtime_error("the chain did not settle");
}

/// Passes a level: the ball is made ready on the next one, whose start of play begins the
/// creation of the level after the chain's end.
void AdvanceOne() {
  GameData::Instance().data.curLevel += 1;
  GameFlowMgr::Instance().Ready();
  LevelLoadMgr::Instance().LoadLevel();
}

class Samples {
 public:
  template <class Fn>
  void Time(Fn&& fn) {
    auto start = Clock::now();
    fn();
    us_.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  void Report(benchmark::State& state) {
    if (us_.empty()) return;
    std::sort(us_.begin(), us_.end());
    auto at = [&](double q) { return us_[std::min(us_.size() - 1, static_cast<size_t>(q * us_.size()))]; };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = us_.back();
  }

 private:
  std::vector<double> us_;
};

void FrameLoop(benchmark::State& state) {
  GameWorld& world = World();
  Settle(world);
  Samples samples;
  for (auto _ : state) samples.Time([&] { world.Frame(); });
  samples.Report(state);
  state.counters["levels"] = static_cast<double>(LevelLoadMgr::Instance().levels.size());
  state.counters["bodies"] = world.physics().bodyCount();
  // Passed levels stay in the scene; only the awake part should cost a frame.
  int objects = 0, awake = 0;
  world.scene().ForEachObject([&](engine::GameObject& o) {
    ++objects;
    awake += o.activeInHierarchy();
  });
  state.counters["objects"] = objects;
  state.counters["awake"] = awake;
}

void BM_GameFrame_ThreeLevels(benchmark::State& state) { FrameLoop(state); }
BENCHMARK(BM_GameFrame_ThreeLevels)->Iterations(3000);

void BM_PhysicsStep_ThreeLevels(benchmark::State& state) {
  GameWorld& world = World();
  Settle(world);
  Samples samples;
  for (auto _ : state) samples.Time([&] { world.physics().Step(0.02f); });
  samples.Report(state);
  state.counters["colliders"] = world.physics().colliderCount();
}
BENCHMARK(BM_PhysicsStep_ThreeLevels)->Iterations(3000);

// Each iteration builds one level behind the running game; the figure that counts is the longest
// frame of the build.
void BM_GameFrame_WhileALevelIsCreated(benchmark::State& state) {
  GameWorld& world = World();
  Settle(world);
  Samples samples;
  int frames = 0;
  for (auto _ : state) {
    AdvanceOne();
    while (!ChainSettled()) {
      samples.Time([&] { world.Frame(); });
      ++frames;
    }
  }
  samples.Report(state);
  state.counters["frames_per_level"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GameFrame_WhileALevelIsCreated)->Iterations(20);

// The process's resident memory, in KiB (Linux; 0 elsewhere).
double ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / 1024.0;
}

void BM_GameFrame_TwoHundredLevels(benchmark::State& state) {
  GameWorld& world = World();
  Settle(world);
  size_t before = LevelLoadMgr::Instance().levels.size();
  double residentBefore = ResidentKiB();
  // A level asset stays cached once loaded: past one cycle of them, only the levels add up.
  size_t cycleDone = 0;
  double residentCycleDone = 0;
  while (LevelLoadMgr::Instance().levels.size() < 200) {
    AdvanceOne();
    Settle(world);
    if (LevelLoadMgr::Instance().levels.size() == before + GameLoader::kLevelCycle) {
      cycleDone = before + GameLoader::kLevelCycle;
      residentCycleDone = ResidentKiB();
    }
  }
  // Nearly every level added is a passed one kept asleep.
  size_t added = LevelLoadMgr::Instance().levels.size() - before;
  if (added > 0) state.counters["KiBPerAddedLevel"] = (ResidentKiB() - residentBefore) / double(added);
  if (cycleDone > 0 && LevelLoadMgr::Instance().levels.size() > cycleDone)
    state.counters["KiBPerLevelPastACycle"] =
        (ResidentKiB() - residentCycleDone) / double(LevelLoadMgr::Instance().levels.size() - cycleDone);
  FrameLoop(state);
}
BENCHMARK(BM_GameFrame_TwoHundredLevels)->Iterations(1000);

// Runs after the long chain has been built: how much of its frame is the physics step.
void BM_PhysicsStep_TwoHundredLevels(benchmark::State& state) {
  GameWorld& world = World();
  Samples samples;
  for (auto _ : state) samples.Time([&] { world.physics().Step(0.02f); });
  samples.Report(state);
  state.counters["levels"] = static_cast<double>(LevelLoadMgr::Instance().levels.size());
  state.counters["bodies"] = world.physics().bodyCount();
}
BENCHMARK(BM_PhysicsStep_TwoHundredLevels)->Iterations(100);

}  // namespace
