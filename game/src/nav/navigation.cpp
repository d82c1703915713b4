// Scenes and overlays: opening, replacing and closing them, and the completion that carries an
// overlay's result back to its opener.
#include "nav/navigation.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/log.hpp"
#include "util/patches_assert.hpp"

namespace vostrel::nav {
namespace {

// The record an overlay is shown with. A completion given alone goes into a new record as its
// onComplete, so that it travels with the record like any other: an overlay that leads to
// another and back brings it along instead of dropping it.
OverlayParamsRef paramsFrom(OverlayOpener opener) {
  if (auto* record = std::get_if<OverlayParamsRef>(&opener); record && *record) return *record;
  OverlayParamsRef params = makeOverlayParams();
  if (auto* completion = std::get_if<OverlayCompletion>(&opener)) {
    params->onComplete = std::move(*completion);
  }
  return params;
}

double transitionTime(const platform::Json& data, double fallback) {
  const auto it = data.find("transitionTime");
  return it != data.end() && it->is_number() ? it->get<double>() : fallback;
}

}  // namespace

Navigation::Navigation(Game& game, NavigationUses uses)
    : game_(game), uses_(uses), stillShot_(uses_.runtime, uses_.assets) {}

Navigation::~Navigation() { stillShot_.remove(); }

void Navigation::pause() {
  if (paused_) {
    platform::print("DEBUG", "Game", "pause: paused already");
    return;
  }
  paused_ = true;
  uses_.runtime.events().dispatchSystem("pause");
}

void Navigation::unpause() {
  if (!paused_) {
    platform::print("DEBUG", "Game", "unpause: not paused");
    return;
  }
  paused_ = false;
  uses_.runtime.events().dispatchSystem("unpause");
}

platform::Scene* Navigation::getCurrentScene() const { return uses_.scenes.currentScene(); }

platform::Group* Navigation::getCurrentView() const {
  platform::Scene* scene = getCurrentScene();
  return scene ? &scene->view() : nullptr;
}

platform::Scene* Navigation::getCurrentOverlay() const {
  const auto& name = uses_.safeScenes.getCurrentOverlayName();
  if (!name) return nullptr;
  platform::Scene* overlay = uses_.scenes.overlay();
  return overlay && overlay->name() == *name ? overlay : nullptr;
}

GameHooks* Navigation::sceneHooks() const { return dynamic_cast<GameHooks*>(getCurrentScene()); }

GameHooks* Navigation::overlayHooks() const {
  return dynamic_cast<GameHooks*>(getCurrentOverlay());
}

void Navigation::clearTouchFocus() {
  // The platform gives a touch back to hit testing only by ending it: a finger held on the
  // screen beneath must not go on driving it once it is covered.
  uses_.runtime.touches().cancelAll(uses_.runtime.now());
}

void Navigation::after(double ms, std::function<void()> fn) {
  uses_.runtime.timers().start(
      ms, [fn = std::move(fn)](const platform::TimerEvent&) { fn(); }, 1, lifetime_.watch());
}

std::function<void()> Navigation::whileAlive(std::function<void()> fn) const {
  return [alive = lifetime_.watch(), fn = std::move(fn)] {
    if (alive.alive()) fn();
  };
}

void Navigation::gotoScene(const std::string& sceneName, SceneOptions options) {
  clearTouchFocus();
  // Paused from here until the new scene is on its way; closing the overlay below must not
  // end that early.
  changingScene_ = true;
  pause();
  fadeOverlay();
  uses_.ui.showShield(nullptr, {
      .name = kSceneShield,
      .color = options.color,
      .blendMode = platform::BlendMode::Normal,
      .alpha = 1,
      .time = kSceneShieldInMs,
      .onComplete = whileAlive(
          [this, sceneName, options = std::move(options)] {
            uses_.ui.hideShield({.name = kSceneShield, .time = kSceneShieldOutMs});
            platform::GoToOptions goTo{.transition = options.effect,
                                       .timeMs = kSceneTransitionMs,
                                       .params = {options.data, &game_}};
            if (uses_.scenes.goTo(sceneName, std::move(goTo))) {
              uses_.scenes.removeOtherScenes();
              uses_.analytics.logFlow("start:scene:" + sceneName);
              // The scene manager makes the new scene later in this frame: the unpause waits
              // for the next, so that it reaches the new scene and not the one that left.
              after(0, [this] {
                changingScene_ = false;
                unpause();
              });
              return;
            }
            // The scene on screen stays, and the game goes on in it.
            platform::print("ERROR", "Game", "gotoScene: no scene named", sceneName);
            changingScene_ = false;
            unpause();
          }),
  });
}

void Navigation::showOverlay(const std::string& overlayName, OverlayOpener opener,
                             double /*time*/) {
  open(overlayName, std::move(opener),
       {.delayMs = kOverlayDelayMs, .fadeMs = kOverlayFadeMs, .reveal = false});
}

void Navigation::revealOverlay(const std::string& overlayName, OverlayOpener opener,
                               double time) {
  open(overlayName, std::move(opener), {.delayMs = time, .fadeMs = time, .reveal = true});
}

void Navigation::open(const std::string& overlayName, OverlayOpener opener, Opening how) {
  pause();
  if (!how.reveal) uses_.audio.muffleMusic();
  clearTouchFocus();
  prepareStillShot();
  platform::Group* view = getCurrentView();
  if (view) view->isVisible = false;
  // Already shown while one overlay hands over to the next: the same shield, a new completion.
  ui::Shield& shield = uses_.ui.showShield(view, {.name = kOverlayShield});
  OverlayParamsRef params = paramsFrom(std::move(opener));
  shield.userData = params->onComplete;
  params->game = &game_;
  if (how.reveal) uses_.audio.playDimension();

  after(how.delayMs, [this, overlayName, params, how] {
    if (!how.reveal) uses_.audio.playButtonPressClick();
    params->data["overlayName"] = overlayName;
    if (how.reveal) params->data["_fromFade"] = true;
    platform::OverlayOptions shown{.transition = platform::Transition::Fade,
                                   .timeMs = how.fadeMs,
                                   .params = {params->data, params}};
    if (!uses_.scenes.openOverlay(overlayName, std::move(shown))) {
      platform::print("ERROR", "Game", how.reveal ? "revealOverlay:" : "showOverlay:",
                      "no overlay named", overlayName);
      abandon(params);
      return;
    }
    if (platform::Group* shot = stillShot_.get()) shot->toBack();
    uses_.analytics.setSubArea(overlayName);
    uses_.analytics.logFlow("start:overlay:" + overlayName);
  });
}

void Navigation::hideOverlay(OverlayResult result) {
  close(std::move(result), {.fadeMs = kHideFadeMs, .unmuffle = true, .click = true});
}

void Navigation::fadeOverlay(OverlayResult result) {
  close(std::move(result), {.fadeMs = kFadeCloseMs, .unmuffle = false, .click = false});
}

void Navigation::abandon(const OverlayParamsRef& params) {
  // A record that only knows its way back ends the chain it came by: whoever opened the chain
  // is still waiting, and would otherwise wait for good. A record may be led back to from the
  // one it leads to, so the walk stops where it has been.
  OverlayCompletion first;
  std::vector<const OverlayParams*> walked;
  for (OverlayParamsRef at = params;
       at && !first && std::ranges::find(walked, at.get()) == walked.end(); at = at->fromParams) {
    walked.push_back(at.get());
    first = at->onComplete;
  }
  close({}, {.fadeMs = kHideFadeMs, .unmuffle = true, .click = false}, std::move(first));
}

void Navigation::close(OverlayResult result, Closing how, OverlayCompletion orElse) {
  if (how.unmuffle) uses_.audio.unmuffleMusic();
  // Closing with nothing open is harmless: the rest still clears the still shot and unpauses.
  (void)protectedCall([this, &how] {
    uses_.scenes.closeOverlay({.transition = platform::Transition::Fade, .timeMs = how.fadeMs});
  });
  // Only the shield being hidden now holds a completion to call: one already hiding has given
  // its own up, so a second close calls nothing.
  OverlayCompletion completion;
  if (ui::Shield* shield = uses_.ui.hideShield({.name = kOverlayShield, .time = kShieldOutMs})) {
    if (auto* held = std::any_cast<OverlayCompletion>(&shield->userData)) {
      completion = std::move(*held);
    }
    shield->userData.reset();
    if (!completion) completion = std::move(orElse);
  }
  if (how.click) uses_.audio.playButtonPressClick();
  if (platform::Group* view = getCurrentView()) view->isVisible = true;

  clearStillShot([this, completion = std::move(completion), result = std::move(result)] {
    uses_.analytics.clearSubArea();
    if (!changingScene_) unpause();
    after(kCompletionDelayMs, [completion, result] {
      if (completion) completion(result);
    });
  });
}

OverlayParamsRef Navigation::prepareHandOver(OverlayParamsRef data) {
  clearTouchFocus();
  if (!data) data = makeOverlayParams();
  data->game = &game_;
  uses_.audio.playButtonPressClick();
  if (platform::Group* shot = stillShot_.get()) shot->toBack();
  return data;
}

void Navigation::handOver(double fadeMs, std::function<void()> next) {
  uses_.scenes.closeOverlay({.transition = platform::Transition::Fade,
                             .timeMs = fadeMs,
                             .quiet = true,
                             .onClosed = whileAlive(std::move(next))});
}

void Navigation::changeOverlay(const std::string& overlayName, OverlayParamsRef data) {
  data = prepareHandOver(std::move(data));
  handOver(kChangeMs, [this, overlayName, data] { showOverlay(overlayName, data); });
}

void Navigation::crossFadeOverlay(const std::string& overlayName, OverlayParamsRef data) {
  data = prepareHandOver(std::move(data));
  if (uses_.safeScenes.getCurrentOverlayName() == overlayName) {
    // The open overlay rebuilt from its own record.
    handOver(kRebuildHideMs, [this, overlayName, data] {
      revealOverlay(overlayName, data, kRebuildRevealMs);
    });
    return;
  }
  const double hideMs = transitionTime(data->data, kChangeMs);
  data->data["_fromFade"] = true;
  handOver(hideMs, [this, overlayName, data] { revealOverlay(overlayName, data); });
}

platform::Group& Navigation::prepareStillShot(double /*time*/) {
  return stillShot_.prepare(getCurrentView());
}

void Navigation::clearStillShot(std::function<void()> onComplete) {
  stillShot_.clear(std::move(onComplete));
}

void Navigation::refreshStillShot() {
  // Android drops the captured textures while the app sleeps; elsewhere the shot survives.
  if (!uses_.isAndroid || !stillShot_.get()) return;
  stillShot_.remove();
  if (platform::Group* view = getCurrentView()) view->isVisible = true;
  after(kRefreshShotMs, [this] {
    platform::Scene* overlay = uses_.scenes.overlay();
    if (!overlay || stillShot_.get()) return;
    overlay->view().insert(0, prepareStillShot());
  });
}

}  // namespace vostrel::nav
