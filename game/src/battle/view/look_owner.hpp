#pragma once
// What owns the battle display's running looks: the groups, post effects, sound loops, timers
// and completions of the calls still in progress. cancelAll (the scene's exit) removes every
// group, ends every post effect and loop and drops every completion still waiting, so nothing
// calls back late; the owner is ready for new looks afterwards.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "fx/post_effects.hpp"
#include "platform/display/group.hpp"
#include "platform/lifetime.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

class LookOwner {
 public:
  LookOwner() = default;
  LookOwner(const LookOwner&) = delete;
  LookOwner& operator=(const LookOwner&) = delete;
  ~LookOwner() { cancelAll(); }

  // Alive until cancelAll: tie timers and steps to it.
  platform::Watch watch() const { return life_->watch(); }
  // The completion, dropped once the looks are cancelled.
  Completion guard(Completion done) const;
  // The same for a plain callback.
  std::function<void()> guard(std::function<void()> step) const;

  // Removed at cancelAll, unless gone by then.
  template <class T>
  T& keep(T& object) {
    objects_.emplace_back(object);
    return object;
  }
  fx::PostEffect& keepEffect(fx::PostEffect& effect) {
    effects_.emplace_back(effect);
    return effect;
  }
  // Runs at cancelAll (a sound loop's stop) unless forgotten first; the id is for forget.
  int onCancel(std::function<void()> stop) {
    stops_.emplace(++lastStop_, std::move(stop));
    return lastStop_;
  }
  void forget(int stop) { stops_.erase(stop); }

  void cancelAll();

 private:
  std::unique_ptr<platform::Lifetime> life_ = std::make_unique<platform::Lifetime>();
  std::vector<platform::Ref<platform::DisplayObject>> objects_;
  std::vector<platform::Ref<fx::PostEffect>> effects_;
  std::map<int, std::function<void()>> stops_;
  int lastStop_ = 0;
};

}  // namespace vostrel::battle
