#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "game/core/event_center.h"
#include "game/core/ui_event.h"

namespace {

// The kind of listener the game has: a component method that adds coins.
struct Counter {
  long total = 0;
  void OnCoin(int coins) { total += coins; }
};

// The yardstick: a plain std::function call per listener.
void BM_StdFunction(benchmark::State& state) {
  Counter counter;
  std::vector<std::function<void(int)>> calls;
  for (int i = 0; i < state.range(0); ++i) calls.emplace_back([&counter](int c) { counter.OnCoin(c); });
  for (auto _ : state) {
    for (auto& call : calls) call(10);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(counter.total);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StdFunction)->Arg(1)->Arg(10);

void BM_Broadcast(benchmark::State& state) {
  GameContext context;  // a runtime's bus
  Counter counter;
  CallBack<int> listener(&counter, &Counter::OnCoin);
  Subscriptions listeners;
  for (int i = 0; i < state.range(0); ++i)
    listeners += EventCenter::AddListener(UIEvent::AddLevelCoin, listener);
  for (auto _ : state) {
    EventCenter::Broadcast(UIEvent::AddLevelCoin, 10);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(counter.total);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Broadcast)->Arg(1)->Arg(10);

// A key nobody listens to: the common case of a sender with no screen open.
void BM_BroadcastUnheard(benchmark::State& state) {
  GameContext context;
  for (auto _ : state) {
    EventCenter::Broadcast(UIEvent::LoseHp);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BroadcastUnheard);

}  // namespace
