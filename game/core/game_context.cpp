#include "game/core/game_context.h"

#include <mutex>
#include <stdexcept>

namespace {

std::atomic<GameContext*> current{nullptr};
std::mutex madeLock;  // guards every context's list of made managers

}  // namespace

GameContext::GameContext() : previous_(current.exchange(this, std::memory_order_acq_rel)) {}

GameContext::~GameContext() {
  Clear();
  current.store(previous_, std::memory_order_release);
}

GameContext& GameContext::Current() {
  if (GameContext* live = current.load(std::memory_order_acquire)) return *live;
  // Never destroyed: the managers of the process outlive every static that may still reach them.
  static GameContext* processWide = new GameContext(ProcessWide{});
  return *processWide;
}

GameContext::Slot GameContext::NewSlot() {
  static std::atomic<Slot> next{0};
  Slot slot = next.fetch_add(1, std::memory_order_relaxed);
  if (slot >= kSlots) throw std::length_error("more manager types than a GameContext has slots");
  return slot;
}

void GameContext::Put(Slot slot, void* object, void (*destroy)(void*)) {
  std::lock_guard<std::mutex> lock(madeLock);
  made_.push_back({slot, destroy});
  slots_[slot].store(object, std::memory_order_release);
}

void GameContext::Clear() {
  for (;;) {
    Owned last;
    void* object = nullptr;
    {
      std::lock_guard<std::mutex> lock(madeLock);
      if (made_.empty()) return;
      last = made_.back();
      made_.pop_back();
      object = slots_[last.slot].exchange(nullptr, std::memory_order_acq_rel);
    }
    // Outside the lock: a manager's destructor may still reach another manager.
    if (object) last.destroy(object);
  }
}
