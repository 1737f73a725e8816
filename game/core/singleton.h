#pragma once
// Base of the plain managers: one T per game context (see game_context.h), made on first use
// and torn down with its context.
//
//   class GameData : public Singleton<GameData> {
//     friend class Singleton<GameData>;
//     GameData() = default;
//   };
//   GameData::Instance().data...
#include <mutex>
#include <stdexcept>

#include "game/core/game_context.h"

template <class T>
class Singleton {
 public:
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

  /// The current context's T, constructed on the first call there. A constructor that throws
  /// leaves no instance, so the next call tries again.
  static T& Instance() {
    GameContext& context = GameContext::Current();
    if (void* made = context.Get(Slot())) return *static_cast<T*>(made);
    std::lock_guard<std::recursive_mutex> lock(syncRoot);
    if (void* made = context.Get(Slot())) return *static_cast<T*>(made);
    // The lock is recursive so this is an error and not a deadlock.
    if (constructing) throw std::logic_error("a singleton's constructor asked for its own Instance");
    constructing = true;
    struct Reset {
      ~Reset() { constructing = false; }
    } reset;
    T* made = new T();
    context.Put(Slot(), made, [](void* object) { delete static_cast<T*>(object); });
    return *made;
  }

 protected:
  Singleton() = default;
  ~Singleton() = default;

 private:
  static GameContext::Slot Slot() {
    static const GameContext::Slot slot = GameContext::NewSlot();
    return slot;
  }
  static inline std::recursive_mutex syncRoot;
  static inline bool constructing = false;  // guarded by syncRoot
};
