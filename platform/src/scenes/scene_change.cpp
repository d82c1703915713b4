// Going from one scene to another, and removing scenes.
#include <algorithm>

#include "platform/log.hpp"
#include "platform/runtime.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "scenes/view_fade.hpp"

namespace platform {

void SceneManager::changeScene(GoToRequest& request, double nowMs) {
  const std::string& name = request.name;
  // Such a request is dropped whole: its params are not delivered and an open overlay stays.
  if (current_ && current_->name() == name) {
    print("INFO", "scenes", name, "is on screen already");
    return;
  }
  // Leaving the scene ends any overlay chain over it.
  closeAtOnce(false);

  // A scene visited before and not removed is used again, with its state; only a fresh one gets
  // onCreate below.
  Scene* next = findScene(name);
  const bool fresh = next == nullptr;
  if (fresh) {
    std::unique_ptr<Scene> made = make(name, false, sceneLayer_);
    // When the factory gives nothing, the old scene stays current.
    if (!made) return;
    next = made.get();
    scenes_.push_back(std::move(made));
  }
  // A finger on the old scene must not drag on into the new one.
  runtime_.touches().cancelAll(nowMs);

  const Ref<Scene> previous = current_;
  // Switched before the handlers and the fade, so currentSceneName() names the new scene from here
  // on.
  current_ = *next;
  next->params_ = std::move(request.options.params);

  const GoToOptions& options = request.options;
  const Transition kind = options.timeMs > 0 ? options.transition : Transition::None;
  auto fade = std::make_unique<ViewFade>(nowMs, kind == Transition::None ? 0 : options.timeMs);
  Group* oldView = previous ? previous->view_.get() : nullptr;
  if (Group* newView = next->view_.get()) {
    newView->toFront();
    newView->isVisible = true;
    if (kind == Transition::None) {
      fade->add(*newView, 1, 1);
    } else if (kind == Transition::Fade && oldView) {
      // One after the other: over 400 ms the old view goes from 1 to 0 in the first 200 and the
      // new one from 0 to 1 in the rest. At 100 ms the old is at 0.5 and the new still at 0.
      fade->add(*oldView, 1, 0, 0, 0.5);
      fade->add(*newView, 0, 1, 0.5, 1);
    } else {
      // Both run over the whole span here; a Fade with no old view also comes this way, so the new
      // view does not wait half the time.
      if (oldView) fade->add(*oldView, 1, 0);
      fade->add(*newView, 0, 1);
    }
  }

  if (fresh) call(*next, "onCreate", [next] { next->onCreate(next->params_); });
  if (Scene* old = previous.get()) call(*old, "onExit", [old] { old->onExit(); });
  startTransition(std::move(fade), [this, previous, incoming = Ref<Scene>(*next)] {
    finishChange(previous, incoming);
  });
}

void SceneManager::finishChange(const Ref<Scene>& previous, const Ref<Scene>& next) {
  if (Scene* old = previous.get()) {
    if (Group* view = old->view_.get()) {
      // The old scene is hidden, not destroyed: it stays in scenes_ until a removal asks for it.
      view->isVisible = false;
      view->alpha = 1;  // ready for its next visit
    }
  }
  Scene* scene = next.get();
  if (!scene) return;
  if (Group* view = scene->view_.get()) view->alpha = 1;
  call(*scene, "onEnter", [scene] { scene->onEnter(scene->params_); });
}

void SceneManager::remove(const RemoveRequest& request) {
  // Gathered first, because removeNow() erases from scenes_ and would upset a loop over it.
  std::vector<Scene*> doomed;
  switch (request.which) {
    case Removal::One:
      if (Scene* scene = findScene(request.name)) {
        doomed.push_back(scene);
      } else {
        print("INFO", "scenes", "nothing to remove under", request.name);
      }
      break;
    case Removal::Others:
      for (const auto& scene : scenes_) {
        // With no current scene, every scene in the list matches.
        if (scene.get() != current_.get()) doomed.push_back(scene.get());
      }
      break;
    case Removal::All:
      // Everything goes: the overlay's opener is not called back into a teardown.
      completion_ = nullptr;
      closeAtOnce(true);
      for (const auto& scene : scenes_) doomed.push_back(scene.get());
      break;
  }
  for (Scene* scene : doomed) removeNow(*scene);
}

void SceneManager::removeNow(Scene& scene) {
  if (current_.get() == &scene) {
    // Called while the scene is still current, so its handler can still find itself through the
    // manager.
    call(scene, "onExit", [&scene] { scene.onExit(); });
    current_.reset();
  }
  auto it = std::find_if(scenes_.begin(), scenes_.end(),
                         [&scene](const auto& owned) { return owned.get() == &scene; });
  if (it == scenes_.end()) return;
  // Out of the list before it is destroyed, so findScene() no longer gives it while onDestroy
  // runs.
  std::unique_ptr<Scene> owned = std::move(*it);
  scenes_.erase(it);
  destroy(std::move(owned));
}

}  // namespace platform
