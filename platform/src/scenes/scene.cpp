/*
 * Gives a scene checked access to its view, manager and runtime, which throws until the manager
 * has attached them.
 */
#include "platform/scenes/scene.hpp"

#include <stdexcept>

#include "platform/runtime.hpp"

namespace platform {

Group& Scene::view() const {
  Group* view = view_.get();
  if (!view) throw std::logic_error("scene '" + name_ + "': view used before create or after destroy");
  return *view;
}

SceneManager& Scene::scenes() const {
  if (!manager_) throw std::logic_error("scene used before the manager attached it");
  return *manager_;
}

Runtime& Scene::runtime() const {
  if (!runtime_) throw std::logic_error("scene used before the manager attached it");
  return *runtime_;
}

TimerHandle Scene::startTimer(double delayMs, TimerListener listener, int iterations) {
  // The scene's own watch makes it the timer's owner, so the timer ends with the scene.
  return runtime().timers().start(delayMs, std::move(listener), iterations, watch());
}

}  // namespace platform
