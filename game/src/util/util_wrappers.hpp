#pragma once
// Wrappers of functions: one that runs at most once, and one that remembers its results.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace vostrel::util {

// A wrapper that calls `f` on its first call only and returns f's result as an optional,
// nothing from the second call on (a void f gives void). It counts itself used before calling f, so a first call
// that throws is still the one call. Copies share f and the mark, so a wrapper copied into
// several callbacks still runs f once.
template <class F>
auto once(F f) {
  struct State {
    F f;
    bool used = false;
  };
  return [state = std::make_shared<State>(State{std::move(f)})]<class... Args>(Args&&... args) {
    using R = std::invoke_result_t<F&, Args...>;
    if constexpr (std::is_void_v<R>) {
      if (state->used) return;
      state->used = true;
      std::invoke(state->f, std::forward<Args>(args)...);
    } else {
      using Result = std::optional<std::remove_cvref_t<R>>;
      if (state->used) return Result{};
      state->used = true;
      return Result(std::invoke(state->f, std::forward<Args>(args)...));
    }
  };
}

// A function whose results are kept by argument list: a second call with equal arguments
// returns the kept result without calling the function again. The entries last as long as the
// wrapper; callers give it arguments of few distinct values (days, places).
template <class R, class... Args>
class Memoized {
 public:
  explicit Memoized(std::function<R(Args...)> f) : f_(std::move(f)) {}

  R operator()(const std::remove_cvref_t<Args>&... args) {
    Key key(args...);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    R result = f_(args...);
    cache_.emplace(std::move(key), result);
    return result;
  }

 private:
  using Key = std::tuple<std::remove_cvref_t<Args>...>;
  std::function<R(Args...)> f_;
  std::map<Key, R> cache_;
};

template <class R, class... Args>
Memoized(std::function<R(Args...)>) -> Memoized<R, Args...>;

template <class F>
auto memoize(F f) {
  return Memoized(std::function(std::move(f)));
}

}  // namespace vostrel::util
