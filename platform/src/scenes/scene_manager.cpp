/*
 * Queues scene and overlay requests and carries them out in order from the frame event, one
 * transition at a time. The public calls that ask for a change merely add to the queue; step()
 * takes from it while no transition runs, and carryOut() passes each request to the code that
 * changes, opens, closes or removes. That code hands a fade and an end function to
 * startTransition(), and the end function finishes the work once the fade is over. Destroyed
 * scenes wait in released_ until a later step, as their own code may still be on the call stack.
 */
#include "platform/scenes/scene_manager.hpp"

#include <algorithm>

#include "platform/log.hpp"
#include "platform/runtime.hpp"
#include "scenes/view_fade.hpp"

namespace platform {
namespace {

// Three times the content area around it, so that letterbox margins are covered as well.
Rect& addTouchBlocker(Group& parent, const RuntimeOptions& options, const char* name) {
  const double w = options.contentWidth;
  const double h = options.contentHeight;
  Rect& blocker = parent.add<Rect>(3 * w, 3 * h);
  // Centred on the content: for a width of 320 the blocker is 960 wide and reaches from -320 to
  // 640.
  blocker.x = w / 2;
  blocker.y = h / 2;
  blocker.name = name;
  blocker.isVisible = false;
  blocker.isHitTestable = false;  // switched on while it blocks
  blocker.touch.add([](const TouchEvent&) { return true; });
  blocker.tap.add([](const TapEvent&) { return true; });
  return blocker;
}

}  // namespace

// A fade under way and what to do after it; while one exists, step() starts no further request.
struct SceneManager::RunningTransition {
  std::unique_ptr<ViewFade> fade;
  std::function<void()> onEnd;
};

// The order of creation is the stacking order. The modal blocker is the overlay layer's first
// child, so overlays added later lie above it and scenes below; the transition blocker comes last
// and covers both layers.
SceneManager::SceneManager(Runtime& runtime)
    : runtime_(runtime),
      layer_(runtime.stage().add<Group>()),
      sceneLayer_(layer_.add<Group>()),
      overlayLayer_(layer_.add<Group>()),
      modalBlocker_(addTouchBlocker(overlayLayer_, runtime.options(), "modal overlay blocker")),
      transitionBlocker_(addTouchBlocker(layer_, runtime.options(), "scene transition blocker")) {
  layer_.name = "scenes";
  runtime_.events().frame.add([this](const FrameEvent& e) { step(e.timeMs); }, lifetime_.watch());
}

SceneManager::~SceneManager() {
  // Ends the frame subscription first. Requests, the transition and the completion are then
  // dropped uncalled, so that the teardown below runs nothing but the scenes' own closing
  // handlers.
  lifetime_.end();
  requests_.clear();
  transition_.reset();
  completion_ = nullptr;
  closeAtOnce(true);
  std::vector<Scene*> all;
  for (const auto& scene : scenes_) all.push_back(scene.get());
  for (Scene* scene : all) removeNow(*scene);
  released_.clear();
  layer_.removeSelf();
}

void SceneManager::registerScene(std::string name, Factory factory) {
  // A name registered again gets the new factory; scenes already made from the old one stay.
  factories_[std::move(name)] = std::move(factory);
}

void SceneManager::unregisterScene(std::string_view name) {
  if (const auto it = factories_.find(name); it != factories_.end()) factories_.erase(it);
}

bool SceneManager::isRegistered(std::string_view name) const {
  return factories_.find(name) != factories_.end();
}

bool SceneManager::goTo(const std::string& name, GoToOptions options) {
  if (!isRegistered(name)) {
    print("WARN", "scenes", "no scene is registered as", name);
    return false;
  }
  // True means queued, not done: make() looks the name up again, as it may be unregistered before
  // its turn.
  requests_.push_back(GoToRequest{name, std::move(options)});
  return true;
}

bool SceneManager::openOverlay(const std::string& name, OverlayOptions options) {
  if (!isRegistered(name)) {
    print("WARN", "scenes", "no overlay is registered as", name);
    return false;
  }
  requests_.push_back(OpenRequest{name, std::move(options)});
  return true;
}

void SceneManager::closeOverlay(CloseOverlayOptions options) {
  requests_.push_back(CloseRequest{std::move(options)});
}

void SceneManager::removeScene(const std::string& name) {
  requests_.push_back(RemoveRequest{Removal::One, name});
}

void SceneManager::removeOtherScenes() { requests_.push_back(RemoveRequest{Removal::Others, {}}); }

void SceneManager::removeAllScenes() { requests_.push_back(RemoveRequest{Removal::All, {}}); }

std::string SceneManager::currentSceneName() const {
  const Scene* scene = current_.get();
  return scene ? scene->name() : std::string();
}

// Searches the ordinary scenes; the overlay is held apart and is not found here.
Scene* SceneManager::findScene(std::string_view name) const {
  for (const auto& scene : scenes_) {
    if (scene->name() == name) return scene.get();
  }
  return nullptr;
}

Scene* SceneManager::overlay() const { return overlayOpen_ ? overlay_.get() : nullptr; }

std::string SceneManager::overlayName() const {
  const Scene* open = overlay();
  return open ? open->name() : std::string();
}

std::vector<std::string> SceneManager::sceneNames() const {
  std::vector<std::string> names;
  for (const auto& scene : scenes_) names.push_back(scene->name());
  return names;
}

void SceneManager::step(double nowMs) {
  // A handler that leads back here must not start a second pass over the same queue.
  if (stepping_) return;
  stepping_ = true;
  struct Unflag {
    bool& flag;
    ~Unflag() { flag = false; }
  } unflag{stepping_};
  // Scenes destroyed at an earlier step: none of their code can be running now.
  released_.clear();
  // Comes before the queue, so a fade that ends now lets the next request start in this same step.
  advanceTransition(nowMs);
  while (!transition_ && !requests_.empty()) {
    // Moved out before it is carried out, since handlers may add requests to the queue meanwhile.
    Request request = std::move(requests_.front());
    requests_.pop_front();
    carryOut(request, nowMs);
    // Ends an instant transition at once, so several such requests can go through in one step; one
    // with a real fade stops the loop.
    advanceTransition(nowMs);
  }
  updateBlockers();
}

void SceneManager::carryOut(Request& request, double nowMs) {
  if (auto* go = std::get_if<GoToRequest>(&request)) {
    changeScene(*go, nowMs);
  } else if (auto* open = std::get_if<OpenRequest>(&request)) {
    beginOpen(*open, nowMs);
  } else if (auto* close = std::get_if<CloseRequest>(&request)) {
    beginClose(std::move(close->options), nowMs);
  } else if (auto* removal = std::get_if<RemoveRequest>(&request)) {
    remove(*removal);
  }
}

void SceneManager::startTransition(std::unique_ptr<ViewFade> fade, std::function<void()> onEnd) {
  transition_ = std::make_unique<RunningTransition>(RunningTransition{std::move(fade), std::move(onEnd)});
}

void SceneManager::advanceTransition(double nowMs) {
  if (!transition_ || !transition_->fade->step(nowMs)) return;
  std::function<void()> onEnd = std::move(transition_->onEnd);
  // Cleared before the end function runs, so its handlers see no transition and the function is
  // not destroyed while running.
  transition_.reset();
  if (onEnd) onEnd();
}

void SceneManager::updateBlockers() {
  transitionBlocker_.isHitTestable = transition_ != nullptr;
  // Tests overlay_ and not overlayOpen_, so the scene beneath stays blocked through the closing
  // fade.
  modalBlocker_.isHitTestable = overlay_ != nullptr && overlayModal_;
}

std::unique_ptr<Scene> SceneManager::make(const std::string& name, bool asOverlay, Group& parent) {
  auto it = factories_.find(name);
  if (it == factories_.end()) return nullptr;
  const Factory factory = it->second;  // a copy: the factory may register scenes itself
  std::unique_ptr<Scene> scene =
      guarded("scene factory " + name, [&] { return factory ? factory() : nullptr; });
  if (!scene) {
    print("ERROR", "scenes", name, "was not made: its factory gave nothing");
    return nullptr;
  }
  scene->name_ = name;
  scene->isOverlay_ = asOverlay;
  // Attached after the factory returns: view(), scenes() and runtime() work from onCreate on, but
  // throw in the scene's constructor.
  scene->manager_ = this;
  scene->runtime_ = &runtime_;
  Group& view = parent.add<Group>();
  view.name = name;
  scene->view_ = view;
  return scene;
}

void SceneManager::destroy(std::unique_ptr<Scene> scene) {
  Scene& s = *scene;
  // The handler comes first, while the view and runtime are still there. Timers are cancelled
  // after it, so those it starts on the scene go too.
  call(s, "onDestroy", [&] { s.onDestroy(); });
  runtime_.timers().cancelOwnedBy(s.watch());
  if (Group* view = s.view_.get()) {
    runtime_.tweens().cancel(*view);
    view->removeSelf();
  }
  s.lifetime_.end();
  // Kept until a later step clears it, because this may be running inside one of the scene's own
  // handlers.
  released_.push_back(std::move(scene));
}

void SceneManager::call(Scene& scene, std::string_view handler, const std::function<void()>& fn) {
  beforeHandler.emit(scene, handler);
  // For a scene "menu" and its onEnter, the context reads "scene menu onEnter".
  std::string context = "scene ";
  context.append(scene.name()).append(" ").append(handler);
  guarded(context, fn);
}

}  // namespace platform
