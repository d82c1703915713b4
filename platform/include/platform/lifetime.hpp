#pragma once
// Lifetimes and weak references.
//
// A Lifetime is something that can end: a display object when it leaves the display, a screen
// when it closes. Whatever refers to it (a tween, a timer, a listener) holds a Watch and goes
// inert once the lifetime has ended, so no callback ever reaches a removed object.
#include <memory>

namespace platform {

class Watch;

class Lifetime {
 public:
  Lifetime() : state_(std::make_shared<bool>(true)) {}
  ~Lifetime() { end(); }
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  void end() { *state_ = false; }
  bool ended() const { return !*state_; }
  Watch watch() const;

 private:
  std::shared_ptr<bool> state_;
  friend class Watch;
};

// A copyable observer of a Lifetime. An empty Watch (default-constructed) is never alive.
class Watch {
 public:
  Watch() = default;
  explicit Watch(const Lifetime& lifetime) : state_(lifetime.state_) {}

  bool alive() const { return state_ && *state_; }
  bool empty() const { return !state_; }
  // True when both watch the same lifetime.
  bool sameAs(const Watch& other) const { return state_ && state_ == other.state_; }

 private:
  std::shared_ptr<bool> state_;
};

inline Watch Lifetime::watch() const { return Watch(*this); }

// A weak reference to an object with a `lifetime()`: get() is null once that lifetime ended.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T& object) : object_(&object), watch_(object.lifetime().watch()) {}  // NOLINT: implicit on purpose
  Ref(T* object) : object_(object), watch_(object ? object->lifetime().watch() : Watch()) {}  // NOLINT

  template <class U>
  Ref(const Ref<U>& other) : object_(other.get()), watch_(other.watch()) {}  // NOLINT: upcast

  T* get() const { return watch_.alive() ? object_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  const Watch& watch() const { return watch_; }
  void reset() { *this = Ref(); }

 private:
  T* object_ = nullptr;
  Watch watch_;
};

}  // namespace platform
