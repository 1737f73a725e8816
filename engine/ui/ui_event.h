#pragma once
// Listener lists of the widgets (a button's onClick, a slider's onValueChanged). Invoking works
// on a copy, so a listener may add or remove listeners: the change counts from the next call.
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  /// Returns an id for RemoveListener.
  int AddListener(Listener listener) {
    listeners_.emplace_back(++lastId_, std::move(listener));
    return lastId_;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
  }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  /// Calls every listener in the order they were added.
  void Invoke(Args... args) const {
    auto copy = listeners_;
    for (auto& [id, listener] : copy) listener(args...);
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int lastId_ = 0;
};

}  // namespace engine::ui
