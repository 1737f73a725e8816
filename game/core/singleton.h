#pragma once
// Base of the plain managers: one T per process, made on first use and never torn down.
//
//   class GameData : public Singleton<GameData> {
//     friend class Singleton<GameData>;
//     GameData() = default;
//   };
//   GameData::Instance().data...
#include <atomic>
#include <mutex>
#include <stdexcept>

template <class T>
class Singleton {
 public:
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

  /// The one T, constructed on the first call. A constructor that throws leaves no instance, so
  /// the next call tries again.
  static T& Instance() {
    if (T* made = _instance.load(std::memory_order_acquire)) return *made;
    std::lock_guard<std::recursive_mutex> lock(syncRoot);
    if (T* made = _instance.load(std::memory_order_relaxed)) return *made;
    // The lock is recursive so this is an error and not a deadlock.
    if (constructing) throw std::logic_error("a singleton's constructor asked for its own Instance");
    constructing = true;
    struct Reset {
      ~Reset() { constructing = false; }
    } reset;
    // Never deleted: managers outlive every scene object and callback that may still reach them.
    T* made = new T();
    _instance.store(made, std::memory_order_release);
    return *made;
  }

 protected:
  Singleton() = default;
  ~Singleton() = default;

 private:
  static inline std::atomic<T*> _instance{nullptr};
  static inline std::recursive_mutex syncRoot;
  static inline bool constructing = false;  // guarded by syncRoot
};
