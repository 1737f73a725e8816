#include "engine/core/context.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace engine {
namespace {

std::atomic<Context*> current{nullptr};
std::mutex madeLock;         // guards every context's list of made objects
std::mutex liveLock;         // guards `live`
std::vector<Context*> live;  // every live context, for unlinking one that dies out of order

}  // namespace

Context::Context() : previous_(current.exchange(this, std::memory_order_acq_rel)) {
  std::lock_guard lock(liveLock);
  live.push_back(this);
}

Context::~Context() {
  Clear();
  std::lock_guard lock(liveLock);
  live.erase(std::find(live.begin(), live.end(), this));
  // Whoever came back to this one comes back to the one before it instead.
  for (Context* other : live)
    if (other->previous_ == this) other->previous_ = previous_;
  Context* self = this;
  current.compare_exchange_strong(self, previous_, std::memory_order_acq_rel);
}

Context& Context::Current() {
  if (Context* context = current.load(std::memory_order_acquire)) return *context;
  throw std::logic_error("no context is live: make the runtime first");
}

bool Context::Any() { return current.load(std::memory_order_acquire) != nullptr; }

Context::Scope::Scope(Context& context) : previous_(current.exchange(&context, std::memory_order_acq_rel)) {}

Context::Scope::~Scope() { current.store(previous_, std::memory_order_release); }

Context::Slot Context::NewSlot() {
  static std::atomic<Slot> next{0};
  Slot slot = next.fetch_add(1, std::memory_order_relaxed);
  if (slot >= kSlots) throw std::length_error("more types than a Context has slots");
  return slot;
}

void Context::Put(Slot slot, void* object, void (*destroy)(void*)) {
  std::lock_guard<std::mutex> lock(madeLock);
  made_.push_back({slot, destroy});
  slots_[slot].store(object, std::memory_order_release);
}

void Context::Clear() {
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
    // Outside the lock: a destructor may still reach another object of the context.
    if (object) last.destroy(object);
  }
}

}  // namespace engine
