#pragma once
// The listener types of the EventCenter: CallBack<> takes no argument, CallBack<T> to
// CallBack<T, X, Y, Z, W> one to five. A callback is identified by its target and handler, so
// a component removes the listener it added by making the same callback again:
//
//   EventCenter::AddListener(UIEvent::AddLevelCoin, CallBack<int>(this, &GameRunningPanel::AddLevelCoin));
//   EventCenter::RemoveListener(UIEvent::AddLevelCoin, CallBack<int>(this, &GameRunningPanel::AddLevelCoin));
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

/// How a callback receives each argument: small values by value, the rest by const reference.
template <class T>
using CallBackParam = std::conditional_t<std::is_scalar_v<T>, T, const T&>;

template <class... Args>
class CallBack;

namespace callback_detail {
template <class M>
struct MemberClass;
template <class F, class C>
struct MemberClass<F C::*> {
  using type = C;
};
template <class T>
inline constexpr bool kIsCallBack = false;
template <class... A>
inline constexpr bool kIsCallBack<CallBack<A...>> = true;
}  // namespace callback_detail

template <class... Args>
class CallBack {
 public:
  /// Empty: calls nothing and adds no listener.
  CallBack() = default;

  /// `handler` called on `target`. Equal to every callback made from the same object and member
  /// function. A null target or handler gives an empty callback.
  template <class Target, class Handler>
  requires std::is_member_function_pointer_v<Handler> &&
      std::is_invocable_v<Handler, Target*, CallBackParam<Args>...>
      CallBack(Target* target, Handler handler) {
    using Class = typename callback_detail::MemberClass<Handler>::type;
    using Self = std::conditional_t<std::is_const_v<Target>, const Class, Class>;
    static_assert(sizeof(Handler) <= sizeof(handler_), "member function pointers of this ABI are wider");
    if (!target || !handler) return;
    Self* self = target;  // the handler's own class, so a base and a derived pointer agree
    target_ = self;
    std::memcpy(handler_, &handler, sizeof(Handler));
    invoke_ = &InvokeMember<Self, Handler>;
  }

  /// A free function (equal to every callback of the same function) or any other callable, such
  /// as a lambda (equal only to copies of this callback).
  template <class F>
  requires(!callback_detail::kIsCallBack<std::remove_cvref_t<F>> &&
           std::is_invocable_v<std::decay_t<F>&, CallBackParam<Args>...>) explicit CallBack(F&& function) {
    using Fn = std::decay_t<F>;
    if constexpr (std::is_pointer_v<Fn> && std::is_function_v<std::remove_pointer_t<Fn>>) {
      if (!function) return;
      Fn pointer = function;
      std::memcpy(handler_, &pointer, sizeof(Fn));
      invoke_ = &InvokeFunction<Fn>;
    } else {
      auto state = std::make_shared<Fn>(std::forward<F>(function));
      target_ = state.get();
      owned_ = std::move(state);
      invoke_ = &InvokeClosure<Fn>;
    }
  }

  void operator()(CallBackParam<Args>... args) const { invoke_(*this, args...); }
  explicit operator bool() const { return invoke_ != nullptr; }

  friend bool operator==(const CallBack& a, const CallBack& b) {
    return a.invoke_ == b.invoke_ && a.target_ == b.target_ &&
           std::memcmp(a.handler_, b.handler_, sizeof(handler_)) == 0;
  }

 private:
  using Invoker = void (*)(const CallBack&, CallBackParam<Args>...);

  template <class Self, class Handler>
  static void InvokeMember(const CallBack& cb, CallBackParam<Args>... args) {
    Handler handler;
    std::memcpy(&handler, cb.handler_, sizeof(Handler));
    (static_cast<Self*>(const_cast<void*>(cb.target_))->*handler)(args...);
  }
  template <class Fn>
  static void InvokeFunction(const CallBack& cb, CallBackParam<Args>... args) {
    Fn function;
    std::memcpy(&function, cb.handler_, sizeof(Fn));
    function(args...);
  }
  template <class Fn>
  static void InvokeClosure(const CallBack& cb, CallBackParam<Args>... args) {
    (*static_cast<Fn*>(const_cast<void*>(cb.target_)))(args...);
  }

  // The invoker tells how to read the other fields; together they are the callback's identity.
  Invoker invoke_ = nullptr;
  const void* target_ = nullptr;                                  // object or closure
  alignas(void*) unsigned char handler_[2 * sizeof(void*)] = {};  // member or free function bits
  std::shared_ptr<void> owned_;                                   // keeps a closure alive
};
