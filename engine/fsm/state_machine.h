#pragma once
// A state machine that dispatches entry, per-frame and exit actions by state.
//
//   StateMachine<GamePlayState> fsm(GamePlayState::Loading);
//   fsm.On(GamePlayState::Ready, {.enter = [&] { ... }, .update = [&] { ... }});
//   fsm.ChangeState(GamePlayState::Ready);   // Loading's exit, then Ready's entry
//   fsm.Update();                            // Ready's per-frame action
//
// A change asked for while a change is under way (from an exit or entry action) is applied
// after it, in order, so every exit and entry runs exactly once and in sequence.
#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class TState>
class StateMachine {
 public:
  using Action = std::function<void()>;
  struct Actions {
    Action enter;
    Action update;
    Action exit;
  };

  /// Starts in `initial` without running any action.
  explicit StateMachine(TState initial) : state_(std::move(initial)) {}

  /// Replaces the actions of `state`; empty ones do nothing.
  void On(const TState& state, Actions actions) { Slot(state) = std::move(actions); }
  void OnEnter(const TState& state, Action action) { Slot(state).enter = std::move(action); }
  void OnUpdate(const TState& state, Action action) { Slot(state).update = std::move(action); }
  void OnExit(const TState& state, Action action) { Slot(state).exit = std::move(action); }

  const TState& state() const { return state_; }

  /// Sets the state without the old state's exit; runs the new state's entry only if asked.
  void SetInitialState(TState state, bool runEntry = false) {
    state_ = std::move(state);
    if (runEntry) Run(&Actions::enter);
  }

  /// The old state's exit, then the new state's entry. A change to the current state does nothing.
  void ChangeState(TState next) {
    pending_.push_back(std::move(next));
    if (changing_) return;
    changing_ = true;
    struct Reset {
      StateMachine& m;
      ~Reset() {
        m.changing_ = false;
        m.pending_.clear();  // an action threw: drop what was queued behind it
      }
    } reset{*this};
    while (!pending_.empty()) {
      TState target = std::move(pending_.front());
      pending_.pop_front();
      if (target == state_) continue;
      Run(&Actions::exit);
      state_ = std::move(target);
      Run(&Actions::enter);
    }
  }

  /// The current state's per-frame action.
  void Update() { Run(&Actions::update); }

 private:
  Actions& Slot(const TState& state) {
    for (auto& [s, actions] : table_)
      if (s == state) return actions;
    return table_.emplace_back(state, Actions{}).second;
  }
  void Run(Action Actions::*which) {
    for (auto& [s, actions] : table_)
      if (s == state_) {
        // A copy: the action may replace its own slot while it runs.
        if (Action action = actions.*which) action();
        return;
      }
  }

  TState state_;
  std::vector<std::pair<TState, Actions>> table_;
  std::deque<TState> pending_;
  bool changing_ = false;
};

}  // namespace engine
