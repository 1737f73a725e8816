#pragma once
// Lifetime tokens: anything that outlives a frame (a task, a tween, a callback) holds a Ref and
// checks it before touching the object.
#include <memory>

namespace engine {

struct LifeToken {};

/// Base of scene objects and components: owns a token that dies with the object.
class Object {
 public:
  Object() : token_(std::make_shared<LifeToken>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  std::weak_ptr<LifeToken> lifeToken() const { return token_; }
  bool isAlive() const { return token_ != nullptr; }

 protected:
  /// Called when the object is destroyed: every Ref to it turns empty at once.
  void KillToken() { token_.reset(); }

 private:
  std::shared_ptr<LifeToken> token_;
};

/// A non-owning handle that turns null when its object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object) {
    if (object) token_ = object->lifeToken();
  }
  Ref(T& object) : Ref(&object) {}

  T* get() const { return (ptr_ && !token_.expired()) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  std::weak_ptr<LifeToken> token() const { return token_; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<LifeToken> token_;
};

}  // namespace engine
