// The frame cost of the event log while its server is slow: 100 events go to an HTTPS server that
// answers each after 2 s; every frame polls for answers as the game does. Reports the longest
// time one frame spent in the reporter (sending and polling), in microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/context.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "game/services/analysis.h"
#include "game/services/analysis_manager.h"
#include "game/services/game_settings.h"
#include "support/https_server.h"

namespace {

void BM_ReporterFrameWithSlowServer(benchmark::State& state) {
  engine::Context context;  // the managers' home, as a runtime's
  testing_support::SlowHttpServer slow(2000);
  testing_support::HttpsServer server(slow.port());
  GameSettings s;
  s.analytics.endpoint = server.baseUrl();
  s.analytics.appId = "tt00112233445566aabb";
  s.analytics.caFile = server.caFile();
  GameSettings::SetCurrent(s);
  engine::SetLogToStdout(false);
  engine::Prefs prefs(testing_support::MakeTempDir("rollchain-bench-") + "/prefs.json");
  AnalysisManager::Instance().Init();
  Analysis::Instance().SetPrefs(&prefs);
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    double worst = 0, total = 0;
    int frames = 0;
    auto start = Clock::now();
    // Two events a frame for 50 frames, then frames until every answer is back.
    while (frames < 50 || Analysis::Instance().inFlight() > 0) {
      auto t0 = Clock::now();
      if (frames < 50) {
        AnalysisManager::Instance().SendEvent("LevelInto", std::to_string(frames));
        AnalysisManager::Instance().SendEvent("LevelLose", std::to_string(frames));
      }
      Analysis::Instance().Poll();
      double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
      if (frames == 0)
        state.counters["first_frame_us"] = us;
      else
        worst = std::max(worst, us);
      total += us;
      ++frames;
      std::this_thread::sleep_for(std::chrono::microseconds(16667));
      if (Clock::now() - start > std::chrono::seconds(30)) break;
    }
    state.counters["worst_frame_us"] = worst;
    state.counters["mean_frame_us"] = total / frames;
    state.counters["frames"] = frames;
  }
  engine::SetLogToStdout(true);
}
BENCHMARK(BM_ReporterFrameWithSlowServer)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
