#pragma once
// The state one runtime owns: its registries and, for a game, its managers. A context is made
// with its runtime, holds what is made in it and tears it all down, newest first, when it dies.
// Contexts nest and interleave: a new one is current until it dies or another is made, the one
// before it comes back when it dies, and Scope makes one current for a while. Asking with none
// live is an error: make the runtime (or, in a test, a context) first.
//
//   engine::Context context;                  // a runtime owns one; a test may make its own
//   ComponentRegistry::Global().Register...   // answers from `context`
#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Context {
 public:
  Context();
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  /// The current context; throws std::logic_error when none is live.
  static Context& Current();
  /// Whether any context is current.
  static bool Any();

  /// Makes `context` current until it goes out of scope, then gives back the one before.
  class Scope {
   public:
    explicit Scope(Context& context);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Context* previous_;
  };

  /// Expires when this context dies: for what may outlive it.
  std::weak_ptr<void> lifetime() const { return alive_; }

  /// Destroys everything made here, newest first. One made during the teardown goes too.
  void Clear();

  /// This context's T, made with T() on first use.
  template <class T>
  T& Own() {
    if (void* made = Get(SlotOf<T>())) return *static_cast<T*>(made);
    T* made = new T();
    Put(SlotOf<T>(), made, [](void* object) { delete static_cast<T*>(object); });
    return *made;
  }

  /// Storage for what a context holds: one slot per type, the same in every context.
  using Slot = std::size_t;
  static constexpr Slot kSlots = 256;
  /// A new slot number; called once per type.
  static Slot NewSlot();
  void* Get(Slot slot) const { return slots_[slot].load(std::memory_order_acquire); }
  /// Stores `object`, destroyed by `destroy` in the teardown.
  void Put(Slot slot, void* object, void (*destroy)(void*));

 private:
  template <class T>
  static Slot SlotOf() {
    static const Slot slot = NewSlot();
    return slot;
  }
  struct Owned {
    Slot slot;
    void (*destroy)(void*);
  };

  std::array<std::atomic<void*>, kSlots> slots_{};
  std::vector<Owned> made_;      // in the order of making
  Context* previous_ = nullptr;  // current when this one was made; skips contexts that died since
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
