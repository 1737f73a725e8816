#pragma once
// The home of the game's managers. A context builds each manager on its first Instance(), holds
// it, and tears them all down, newest first, when it dies. Contexts nest: a new one is current
// until it dies and the one before it comes back. When none has been made, a process-wide one
// answers, so tools and the moments before a runtime exists still reach the managers.
//
//   GameContext context;              // GameRuntime owns one; a test may make its own
//   GameData::Instance().data...      // answers from `context`
#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

class GameContext {
 public:
  GameContext();
  ~GameContext();
  GameContext(const GameContext&) = delete;
  GameContext& operator=(const GameContext&) = delete;

  /// The innermost live context, or the process-wide one.
  static GameContext& Current();

  /// Expires when this context dies: for what may outlive it.
  std::weak_ptr<void> lifetime() const { return alive_; }

  /// Destroys every manager made here, newest first. One made during the teardown goes too.
  void Clear();

  /// Storage for the singleton bases: one slot per manager type, the same in every context.
  using Slot = std::size_t;
  static constexpr Slot kSlots = 256;
  /// A new slot number; called once per manager type.
  static Slot NewSlot();
  void* Get(Slot slot) const { return slots_[slot].load(std::memory_order_acquire); }
  /// Stores `object`, destroyed by `destroy` in the teardown.
  void Put(Slot slot, void* object, void (*destroy)(void*));

 private:
  struct Owned {
    Slot slot;
    void (*destroy)(void*);
  };
  struct ProcessWide {};
  explicit GameContext(ProcessWide) {}

  std::array<std::atomic<void*>, kSlots> slots_{};
  std::vector<Owned> made_;  // in the order of making
  GameContext* previous_ = nullptr;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
