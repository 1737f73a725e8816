#pragma once
// The event bus, one per game context (see game_context.h): listeners added while a runtime lives
// go with it. A key is a value of an enumeration together with its enumeration type
// (GameEvents::ChangeState and UIEvent::PlayerAddCoin, both 0, are different keys). Each key holds
// listeners of one callback type, fixed by its first listener and forgotten with its last one.
// Broadcasts call the listeners synchronously in registration order; a listener added or removed
// during a broadcast counts from the next one. Main thread only: the bus takes no lock.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "game/core/callback.h"
#include "game/core/game_context.h"

/// Misuse of the bus, carrying its fixed text.
class EventCenterError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace event_center_detail {

/// One callback type: its identity is the address, its name is for error texts.
struct CallBackType {
  std::string (*name)();
};
std::string CallBackTypeName(const std::type_info* const* args, std::size_t count);
template <class... Args>
std::string NameOf() {
  const std::type_info* args[] = {&typeid(void), &typeid(Args)...};
  return CallBackTypeName(args + 1, sizeof...(Args));
}
template <class CB>
struct TypeOf;
template <class... Args>
struct TypeOf<CallBack<Args...>> {
  static constexpr CallBackType value{&NameOf<Args...>};
};
template <class CB>
inline constexpr const CallBackType* kTypeOf = &TypeOf<CB>::value;

/// The listeners of one key. Copy-on-write: a broadcast pins the list it started with, and a
/// change made while it is pinned goes to a fresh copy. Counted by hand, as only the main thread
/// touches it.
struct ListenerListBase {
  explicit ListenerListBase(const CallBackType* t) : type(t) {}
  virtual ~ListenerListBase() = default;
  const CallBackType* type;
  int refs = 1;
};
template <class CB>
struct ListenerList final : ListenerListBase {
  explicit ListenerList(std::vector<CB> l = {}) : ListenerListBase(kTypeOf<CB>), items(std::move(l)) {}
  std::vector<CB> items;
};
inline void Release(ListenerListBase* list) {
  if (--list->refs == 0) delete list;
}
struct Pin {
  explicit Pin(ListenerListBase* l) : list(l) { ++list->refs; }
  ~Pin() { Release(list); }
  Pin(const Pin&) = delete;
  Pin& operator=(const Pin&) = delete;
  ListenerListBase* list;
};

/// A key present in the table; a null list is an empty value.
struct Slot {
  bool present = false;
  ListenerListBase* list = nullptr;
};

/// The keys of one enumeration type: small values index an array, the rest are looked up.
class KeyTable {
 public:
  KeyTable() = default;
  ~KeyTable();
  KeyTable(const KeyTable&) = delete;
  KeyTable& operator=(const KeyTable&) = delete;
  Slot* Find(std::int64_t value) {
    if (static_cast<std::uint64_t>(value) < dense_.size()) {
      Slot& slot = dense_[static_cast<std::size_t>(value)];
      return slot.present ? &slot : nullptr;
    }
    return sparse_.empty() ? nullptr : FindSparse(value);
  }
  /// The key's slot, inserted empty when absent.
  Slot& Insert(std::int64_t value);
  void Erase(std::int64_t value);

 private:
  Slot* FindSparse(std::int64_t value);
  std::vector<Slot> dense_;
  std::vector<std::pair<std::int64_t, Slot>> sparse_;  // sorted by value
};

[[noreturn]] void ThrowAddMismatch(const std::string& key, const CallBackType& stored,
                                   const CallBackType& offered);
[[noreturn]] void ThrowNoKey(const std::string& key);
[[noreturn]] void ThrowNoListener(const std::string& key);
[[noreturn]] void ThrowRemoveMismatch(const std::string& key, const CallBackType& stored,
                                      const CallBackType& offered);
[[noreturn]] void ThrowBroadcastMismatch(const std::string& key);

/// The enumerator's name through an EnumName(E) found next to the enumeration, else its value.
template <class E>
std::string KeyName(E key) {
  if constexpr (requires { EnumName(key); }) {
    return std::string(EnumName(key));
  } else {
    return std::to_string(static_cast<std::underlying_type_t<E>>(key));
  }
}

}  // namespace event_center_detail

template <class E>
concept EventKey = std::is_enum_v<E>;

/// One listener on the bus, for as long as this lives: destroyed, reset or assigned over, it
/// removes its listener from the bus it was added to. Move-only. Removal through it never
/// throws: a bus already torn down, or a listener already removed by hand, leaves nothing to do.
class Subscription {
 public:
  Subscription() = default;
  Subscription(Subscription&&) noexcept = default;
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      removal_ = std::move(other.removal_);
    }
    return *this;
  }
  ~Subscription() { Reset(); }

  /// Removes the listener now.
  void Reset() {
    if (auto removal = std::move(removal_)) removal->Remove();
  }
  /// Leaves the listener on the bus: for good, or for a RemoveListener by hand.
  void Release() { removal_.reset(); }
  /// Still holds a listener.
  explicit operator bool() const { return removal_ != nullptr; }

  struct Removal {
    virtual ~Removal() = default;
    virtual void Remove() = 0;
  };
  explicit Subscription(std::unique_ptr<Removal> removal) : removal_(std::move(removal)) {}

 private:
  std::unique_ptr<Removal> removal_;
};

/// Several subscriptions that end together, as a component's in its OnDestroy.
class Subscriptions {
 public:
  Subscriptions& operator+=(Subscription subscription) {
    items_.push_back(std::move(subscription));
    return *this;
  }
  /// Removes every listener, newest first.
  void Clear() {
    while (!items_.empty()) items_.pop_back();
  }
  ~Subscriptions() { Clear(); }

 private:
  std::vector<Subscription> items_;
};

class EventCenter {
 public:
  EventCenter() = delete;

  /// Appends `callback` under `key` (twice added, twice called) for as long as the returned
  /// subscription lives; an empty callback adds nothing. Throws when the key already holds
  /// listeners of another callback type, which stay as they were.
  template <EventKey E, class... Args>
  [[nodiscard]] static Subscription AddListener(E key, CallBack<Args...> callback) {
    using CB = CallBack<Args...>;
    event_center_detail::Slot& slot = OnListenerAdding(key, callback);
    if (!callback) return {};
    Writable<CB>(slot).items.push_back(callback);
    GameContext& context = GameContext::Current();
    return Subscription(
        std::make_unique<Removal<E, CB>>(context.lifetime(), context, key, std::move(callback)));
  }

  /// Removes the last registered listener equal to `callback`; nothing when none is equal.
  /// Throws when the key is absent, empty or of another callback type. For a listener added
  /// without keeping its subscription (AddListener(...).Release()).
  template <EventKey E, class... Args>
  static void RemoveListener(E key, const CallBack<Args...>& callback) {
    using CB = CallBack<Args...>;
    event_center_detail::Slot& slot = OnListenerRemoving(key, callback);
    RemoveFrom<E, CB>(*FindTable<E>(), slot, key, callback);
  }

  /// Calls every listener of `key` with `args`; silent when nobody listens. The argument types
  /// pick the callback type expected (Broadcast<float>(key, 0.5) to say it); another one throws
  /// and calls nobody. A listener's error leaves through here and skips the listeners after it.
  template <class... Ts, EventKey E>
  static void Broadcast(E key, const Ts&... args) {
    using CB = CallBack<std::decay_t<Ts>...>;
    event_center_detail::KeyTable* table = FindTable<E>();
    event_center_detail::Slot* slot = table ? table->Find(Value(key)) : nullptr;
    if (!slot) return;
    event_center_detail::ListenerListBase* list = slot->list;
    if (!list || list->type != event_center_detail::kTypeOf<CB>)
      event_center_detail::ThrowBroadcastMismatch(event_center_detail::KeyName(key));
    event_center_detail::Pin pin(list);
    for (const CB& listener : static_cast<event_center_detail::ListenerList<CB>*>(list)->items)
      listener(args...);
  }

 private:
  template <class E, class CB>
  struct Removal final : Subscription::Removal {
    Removal(std::weak_ptr<void> alive, GameContext& c, E k, CB cb)
        : contextAlive(std::move(alive)), context(c), key(k), callback(std::move(cb)) {}
    void Remove() override {
      if (contextAlive.expired()) return;
      event_center_detail::KeyTable* table = FindTable<E>(context);
      event_center_detail::Slot* slot = table ? table->Find(Value(key)) : nullptr;
      if (!slot || !slot->list || slot->list->type != event_center_detail::kTypeOf<CB>) return;
      RemoveFrom<E, CB>(*table, *slot, key, callback);
    }
    std::weak_ptr<void> contextAlive;
    GameContext& context;
    E key;
    CB callback;
  };

  /// Takes the last listener equal to `callback` out of the key's list, and the key out of the
  /// table once its list is empty.
  template <class E, class CB>
  static void RemoveFrom(event_center_detail::KeyTable& table, event_center_detail::Slot& slot, E key,
                         const CB& callback) {
    auto* list = static_cast<event_center_detail::ListenerList<CB>*>(slot.list);
    const std::vector<CB>& items = list->items;
    std::size_t index = items.size();
    while (index > 0 && !(items[index - 1] == callback)) --index;
    if (index == 0) return;
    if (items.size() == 1) {
      slot.list = nullptr;
      event_center_detail::Release(list);
      table.Erase(Value(key));
    } else {
      auto& writable = Writable<CB>(slot).items;
      writable.erase(writable.begin() + static_cast<std::ptrdiff_t>(index - 1));
    }
  }

  template <class E>
  static std::int64_t Value(E key) {
    return static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(key));
  }

  template <class E, class CB>
  static event_center_detail::Slot& OnListenerAdding(E key, const CB&) {
    event_center_detail::Slot& slot = Table<E>().Insert(Value(key));
    if (slot.list && slot.list->type != event_center_detail::kTypeOf<CB>)
      event_center_detail::ThrowAddMismatch(event_center_detail::KeyName(key), *slot.list->type,
                                            *event_center_detail::kTypeOf<CB>);
    return slot;
  }

  template <class E, class CB>
  static event_center_detail::Slot& OnListenerRemoving(E key, const CB&) {
    event_center_detail::KeyTable* table = FindTable<E>();
    event_center_detail::Slot* slot = table ? table->Find(Value(key)) : nullptr;
    if (!slot) event_center_detail::ThrowNoKey(event_center_detail::KeyName(key));
    if (!slot->list) event_center_detail::ThrowNoListener(event_center_detail::KeyName(key));
    if (slot->list->type != event_center_detail::kTypeOf<CB>)
      event_center_detail::ThrowRemoveMismatch(event_center_detail::KeyName(key), *slot->list->type,
                                               *event_center_detail::kTypeOf<CB>);
    return *slot;
  }

  /// The key's list, ready to change without disturbing a broadcast that pinned it.
  template <class CB>
  static event_center_detail::ListenerList<CB>& Writable(event_center_detail::Slot& slot) {
    using List = event_center_detail::ListenerList<CB>;
    auto* list = static_cast<List*>(slot.list);
    if (!list) {
      list = new List();
      slot.list = list;
    } else if (list->refs > 1) {
      auto* copy = new List(list->items);
      event_center_detail::Release(list);
      slot.list = list = copy;
    }
    return *list;
  }

  // The event tables, one per enumeration type (which is what keeps equal values of different
  // enumerations apart), held by the current game context.
  template <class E>
  static GameContext::Slot TableSlot() {
    static const GameContext::Slot slot = GameContext::NewSlot();
    return slot;
  }
  template <class E>
  static event_center_detail::KeyTable* FindTable(GameContext& context = GameContext::Current()) {
    return static_cast<event_center_detail::KeyTable*>(context.Get(TableSlot<E>()));
  }
  template <class E>
  static event_center_detail::KeyTable& Table() {
    if (event_center_detail::KeyTable* table = FindTable<E>()) return *table;
    auto* table = new event_center_detail::KeyTable();
    GameContext::Current().Put(TableSlot<E>(), table,
                               [](void* made) { delete static_cast<event_center_detail::KeyTable*>(made); });
    return *table;
  }
};
