#pragma once
// The callback an asynchronous step calls when it is done. It runs at most once: a second call
// is a fault of the caller, logged as "ERROR" and ignored. An error raised inside it is logged
// through protectedCall and goes no further. Copies share the mark, so a completion handed on
// through several steps still runs once. An empty completion is skipped.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/log.hpp"
#include "util/patches_assert.hpp"

namespace vostrel {

template <class... Args>
class BasicCompletion {
 public:
  BasicCompletion() = default;
  BasicCompletion(std::nullptr_t) {}  // NOLINT: an absent completion reads as nullptr
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, BasicCompletion> &&
             std::is_invocable_v<F&, Args...>)
  BasicCompletion(F f)  // NOLINT: lambdas convert, as they did to std::function
      : state_(std::make_shared<State>(std::function<void(Args...)>(std::move(f)))) {}

  void operator()(Args... args) const {
    if (!state_) return;
    if (state_->called) {
      if (state_->repeat) {
        protectedCall(state_->repeat);
      } else {
        platform::log("ERROR", "completion called a second time; ignored");
      }
      return;
    }
    state_->called = true;
    protectedCall(state_->fn, std::move(args)...);
  }

  // What a second call does instead of the generic log line, for a caller that names the
  // fault itself; the second call is ignored either way.
  BasicCompletion& onRepeat(std::function<void()> report) {
    if (state_) state_->repeat = std::move(report);
    return *this;
  }

  explicit operator bool() const { return state_ && state_->fn; }
  // Whether it has run (or been refused for running twice).
  bool called() const { return state_ && state_->called; }

 private:
  struct State {
    explicit State(std::function<void(Args...)> f) : fn(std::move(f)) {}
    std::function<void(Args...)> fn;
    std::function<void()> repeat;
    bool called = false;
  };
  std::shared_ptr<State> state_;
};

using Completion = BasicCompletion<>;

}  // namespace vostrel
