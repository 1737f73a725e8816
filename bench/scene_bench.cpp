/*
 * Times one FrameLoop frame over a scene of 1000 or 20000 objects, in which one object in ten
 * carries a component that turns its transform on each update.
 */
#include <benchmark/benchmark.h>

#include "engine/runtime/frame_loop.h"

namespace {

class Spinner : public engine::Component {
 public:
  void Update() override { transform().RotateLocal({0, 1, 0}); }
};

// The per-frame cost of visiting components in a level-sized scene.
void BM_SceneFrame(benchmark::State& state) {
  engine::Scene scene;
  engine::FrameLoop loop(scene, {});
  for (int i = 0; i < state.range(0); ++i) {
    auto& o = scene.CreateObject("o");
    if (i % 10 == 0) o.AddComponent<Spinner>();
  }
  for (auto _ : state) loop.Frame(1.0f / 60);
}
BENCHMARK(BM_SceneFrame)->Arg(1000)->Arg(20000);

}  // namespace
