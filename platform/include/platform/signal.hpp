#pragma once
// Signal: a list of listeners that is safe to change while it is being emitted.
//
// Listeners added during an emission are called from the next emission on; listeners removed
// during an emission are not called again, not even later in the same emission. A listener can
// be tied to a Watch (its owner) and is dropped once that owner has ended. Every call is guarded.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/guard.hpp"
#include "platform/lifetime.hpp"

namespace platform {

using ListenerId = std::uint64_t;

template <class Signature>
class Signal;

template <class R, class... Args>
class Signal<R(Args...)> {
 public:
  using Function = std::function<R(Args...)>;

  explicit Signal(std::string context = "listener") : context_(std::move(context)) {}

  ListenerId add(Function fn, Watch owner = {}) {
    const ListenerId id = ++lastId_;
    const bool owned = !owner.empty();
    slots_.push_back(Slot{id, std::make_shared<Function>(std::move(fn)), std::move(owner), owned});
    return id;
  }

  // Removing an id that is gone already is harmless.
  void remove(ListenerId id) {
    for (auto& slot : slots_) {
      if (slot.id == id) slot.fn = nullptr;
    }
    compact();
  }

  void clear() {
    for (auto& slot : slots_) slot.fn = nullptr;
    compact();
  }

  bool empty() const {
    for (const auto& slot : slots_) {
      if (live(slot)) return false;
    }
    return true;
  }

  std::size_t size() const {
    std::size_t n = 0;
    for (const auto& slot : slots_) n += live(slot) ? 1 : 0;
    return n;
  }

  // Calls every listener.
  void emit(Args... args) {
    forEach([&](Slot& slot) {
      guarded(context_, [&] { (*slot.fn)(args...); });
      return false;
    });
  }

  // Calls listeners in order until one answers true; returns whether one did.
  bool emitUntilHandled(Args... args)
    requires std::is_same_v<R, bool>
  {
    return forEach([&](Slot& slot) { return guarded(context_, [&] { return (*slot.fn)(args...); }); });
  }

  // Calls listeners in order until one's result passes `isResult`; returns that result (or a
  // value-initialised R when none did).
  template <class IsResult>
  R emitUntilResult(IsResult&& isResult, Args... args)
    requires(!std::is_void_v<R>)
  {
    R result{};
    forEach([&](Slot& slot) {
      R value = guarded(context_, [&] { return (*slot.fn)(args...); });
      if (!isResult(value)) return false;
      result = std::move(value);
      return true;
    });
    return result;
  }

 private:
  struct Slot {
    ListenerId id;
    std::shared_ptr<Function> fn;  // shared so an emission can hold it while it runs
    Watch owner;
    bool owned;
  };

  static bool live(const Slot& slot) { return slot.fn && (!slot.owned || slot.owner.alive()); }

  // Iterates over the listeners present when the emission began. Index-based, because
  // listeners may append to slots_ while we iterate.
  template <class Visit>
  bool forEach(Visit&& visit) {
    ++depth_;
    bool stopped = false;
    const std::size_t count = slots_.size();
    for (std::size_t i = 0; i < count && !stopped; ++i) {
      if (!live(slots_[i])) continue;
      // Copy the slot: the listener may remove itself, which clears slot.fn mid-call, or add
      // listeners, which may move slots_.
      Slot slot = slots_[i];
      stopped = visit(slot);
    }
    --depth_;
    compact();
    return stopped;
  }

  void compact() {
    if (depth_ > 0) return;
    std::erase_if(slots_, [](const Slot& slot) { return !live(slot); });
  }

  std::string context_;
  std::vector<Slot> slots_;
  ListenerId lastId_ = 0;
  int depth_ = 0;
};

}  // namespace platform
