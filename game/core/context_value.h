#pragma once
// A value the game reads as a static but that belongs to the current game context: each runtime
// starts with `initial` and its own copy dies with it.
//
//   static inline ContextValue<bool> isBuy{false};
//   if (SelectBallPanel::isBuy) SelectBallPanel::isBuy = false;
#include <type_traits>
#include <utility>

#include "game/core/game_context.h"

template <class T>
class ContextValue {
 public:
  explicit ContextValue(T initial) : initial_(std::move(initial)) {}
  ContextValue(const ContextValue&) = delete;

  T& value() const {
    GameContext& context = GameContext::Current();
    if (void* made = context.Get(slot_)) return *static_cast<T*>(made);
    T* made = new T(initial_);
    context.Put(slot_, made, [](void* object) { delete static_cast<T*>(object); });
    return *made;
  }
  operator T&() const { return value(); }
  T* operator->() const { return &value(); }
  decltype(auto) operator*() const { return *value(); }
  explicit operator bool() const requires(!std::is_same_v<T, bool>) { return static_cast<bool>(value()); }
  template <class U>
  friend bool operator==(const ContextValue& a, const U& b) {
    return a.value() == b;
  }
  template <class U>
  ContextValue& operator=(U&& v) {
    value() = std::forward<U>(v);
    return *this;
  }

 private:
  T initial_;
  GameContext::Slot slot_ = GameContext::NewSlot();
};
