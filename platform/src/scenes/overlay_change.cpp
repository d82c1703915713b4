// Opening and closing the one overlay, and its completion callback.
#include "platform/log.hpp"
#include "platform/runtime.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "scenes/view_fade.hpp"

namespace platform {

// The scene is made, created and announced to the one beneath before the fade starts; onEnter
// waits for the fade's end. With no fade that end comes within the same manager step.
void SceneManager::beginOpen(OpenRequest& request, double nowMs) {
  OverlayOptions& options = request.options;
  // Opening over an open overlay replaces it, as a hand-over would.
  closeAtOnce(true);
  // The quiet close above did not run the completion that was waiting, so this assignment drops it
  // uncalled.
  completion_ = std::move(options.onComplete);

  std::unique_ptr<Scene> made = make(request.name, true, overlayLayer_);
  if (!made) {
    // Nothing will ever close it: the opener hears at once.
    runCompletion(OverlayResult{});
    return;
  }
  overlay_ = std::move(made);
  overlayOpen_ = true;
  overlayModal_ = options.modal;
  Scene* opened = overlay_.get();
  opened->params_ = std::move(options.params);
  // A finger already down on the scene beneath must not go on reaching it.
  if (options.modal) runtime_.touches().cancelAll(nowMs);

  const bool instant = options.transition == Transition::None || options.timeMs <= 0;
  auto fade = std::make_unique<ViewFade>(nowMs, instant ? 0 : options.timeMs);
  if (Group* view = opened->view_.get()) fade->add(*view, instant ? 1 : 0, 1);

  call(*opened, "onCreate", [opened] { opened->onCreate(opened->params_); });
  if (Scene* beneath = current_.get()) {
    call(*beneath, "onOverlayOpened", [beneath, opened] { beneath->onOverlayOpened(opened->name()); });
  }
  // Held as a Ref, so that a scene gone by the end of the fade is skipped.
  startTransition(std::move(fade), [this, ref = Ref<Scene>(*opened)] {
    Scene* scene = ref.get();
    if (!scene) return;
    if (Group* view = scene->view_.get()) view->alpha = 1;
    call(*scene, "onEnter", [scene] { scene->onEnter(scene->params_); });
  });
}

void SceneManager::beginClose(CloseOverlayOptions options, double nowMs) {
  if (!overlay_) {
    print("INFO", "scenes", "close of the overlay with none open");
    // Even with nothing to close, a waiting opener gets its result unless the close is quiet.
    if (!options.quiet) runCompletion(options.result);
    if (options.onClosed) guarded("overlay onClosed", options.onClosed);
    return;
  }
  leaveOverlay(options.quiet);
  const bool instant = options.transition == Transition::None || options.timeMs <= 0;
  auto fade = std::make_unique<ViewFade>(nowMs, instant ? 0 : options.timeMs);
  // Starts from the alpha the view has now: one at 0.6 fades from 0.6 and does not jump to 1
  // first.
  if (Group* view = overlay_->view_.get()) fade->add(*view, view->alpha, 0);
  startTransition(std::move(fade), [this, options = std::move(options)] { finishClose(options); });
}

void SceneManager::leaveOverlay(bool quiet) {
  Scene* closing = overlay_.get();
  // Cleared before the handlers, so overlay() already gives null in them, though overlay_ holds
  // the scene until the fade is over.
  overlayOpen_ = false;
  call(*closing, "onExit", [closing] { closing->onExit(); });
  if (quiet) return;
  if (Scene* beneath = current_.get()) {
    call(*beneath, "onOverlayClosed", [beneath, closing] { beneath->onOverlayClosed(closing->name()); });
  }
}

void SceneManager::finishClose(const CloseOverlayOptions& options) {
  // Destroyed before the callbacks below, so they find no overlay left.
  if (overlay_) destroy(std::move(overlay_));
  overlay_.reset();
  if (!options.quiet) runCompletion(options.result);
  if (options.onClosed) guarded("overlay onClosed", options.onClosed);
}

void SceneManager::closeAtOnce(bool quiet) {
  if (!overlay_) {
    // A quiet close leaves its completion waiting; a later close that is not quiet answers it here
    // with a default result.
    if (!quiet) runCompletion(OverlayResult{});
    return;
  }
  // An overlay caught in its closing fade has had its onExit already and must not get a second.
  if (overlayOpen_) leaveOverlay(quiet);
  CloseOverlayOptions options;
  options.quiet = quiet;
  finishClose(options);
}

void SceneManager::runCompletion(const OverlayResult& result) {
  // Taken out of the member before the call, so one completion cannot be run twice.
  OverlayCompletion completion = std::move(completion_);
  completion_ = nullptr;
  if (completion) guarded("overlay completion", [&] { completion(result); });
}

}  // namespace platform
