// Scenes and overlays: opening, replacing and closing them, and the completion that carries an
// overlay's result back to its opener.
#include <utility>

#include "model/game.hpp"
#include "util/patches_assert.hpp"
#include "platform/log.hpp"

namespace vostrel {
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

bool Game::gotoScene(const std::string& sceneName, SceneOptions options) {
  clearTouchFocus();
  // Paused from here until the new scene is on its way; closing the overlay below must not
  // end that early.
  changingScene_ = true;
  pause();
  fadeOverlay();
  services_.ui.showShield(nullptr, {
      .name = kSceneShield,
      .color = options.color,
      .blendMode = platform::BlendMode::Normal,
      .alpha = 1,
      .time = kSceneShieldInMs,
      .onComplete = whileAlive(
          [this, sceneName, options = std::move(options)] {
            services_.ui.hideShield({.name = kSceneShield, .time = kSceneShieldOutMs});
            platform::GoToOptions goTo{.transition = options.effect,
                                       .timeMs = kSceneTransitionMs,
                                       .params = {options.data, this}};
            if (!services_.scenes.goTo(sceneName, std::move(goTo))) {
              platform::print("WARN", "Game", "gotoScene: no scene named", sceneName);
            }
            services_.scenes.removeOtherScenes();
            services_.analytics.logFlow("start:scene:" + sceneName);
            changingScene_ = false;
            unpause();
          }),
  });
  return true;
}

bool Game::showOverlay(const std::string& overlayName, OverlayOpener opener, double /*time*/) {
  return open(overlayName, std::move(opener),
              {.delayMs = kOverlayDelayMs, .fadeMs = kOverlayFadeMs, .reveal = false});
}

bool Game::revealOverlay(const std::string& overlayName, OverlayOpener opener, double time) {
  return open(overlayName, std::move(opener), {.delayMs = time, .fadeMs = time, .reveal = true});
}

bool Game::open(const std::string& overlayName, OverlayOpener opener, Opening how) {
  pause();
  if (!how.reveal) services_.cues.muffleMusic();
  clearTouchFocus();
  prepareStillShot();
  platform::Group* view = getCurrentView();
  if (view) view->isVisible = false;
  // Already shown while one overlay hands over to the next: the same shield, a new completion.
  ui::Shield& shield = services_.ui.showShield(view, {.name = kOverlayShield});
  OverlayParamsRef params = paramsFrom(std::move(opener));
  shield.userData = params->onComplete;
  params->game = this;
  if (how.reveal) services_.cues.playDimension();

  after(how.delayMs, [this, overlayName, params, how] {
    if (!how.reveal) services_.cues.playButtonPressClick();
    params->data["overlayName"] = overlayName;
    if (how.reveal) params->data["_fromFade"] = true;
    platform::OverlayOptions shown{.transition = platform::Transition::Fade,
                                   .timeMs = how.fadeMs,
                                   .params = {params->data, params}};
    if (!services_.scenes.openOverlay(overlayName, std::move(shown))) {
      platform::print("WARN", "Game", "showOverlay: no overlay named", overlayName);
    }
    if (platform::Group* shot = stillShot_.get()) shot->toBack();
    services_.analytics.setSubArea(overlayName);
    services_.analytics.logFlow("start:overlay:" + overlayName);
  });
  return true;
}

bool Game::hideOverlay(OverlayResult result) {
  return close(std::move(result), {.fadeMs = kHideFadeMs, .loud = true});
}

bool Game::fadeOverlay(OverlayResult result) {
  return close(std::move(result), {.fadeMs = kFadeCloseMs, .loud = false});
}

bool Game::close(OverlayResult result, Closing how) {
  if (how.loud) services_.cues.unmuffleMusic();
  // Closing with nothing open is harmless: the rest still clears the still shot and unpauses.
  (void)protectedCall([this, &how] {
    services_.scenes.closeOverlay(
        {.transition = platform::Transition::Fade, .timeMs = how.fadeMs});
  });
  // Only the shield being hidden now holds a completion to call: one already hiding has given
  // its own up, so a second close calls nothing.
  OverlayCompletion completion;
  if (ui::Shield* shield =
          services_.ui.hideShield({.name = kOverlayShield, .time = kShieldOutMs})) {
    if (auto* held = std::any_cast<OverlayCompletion>(&shield->userData)) {
      completion = std::move(*held);
    }
    shield->userData.reset();
  }
  if (how.loud) services_.cues.playButtonPressClick();
  if (platform::Group* view = getCurrentView()) view->isVisible = true;

  clearStillShot([this, completion = std::move(completion), result = std::move(result)] {
    services_.analytics.clearSubArea();
    if (!changingScene_) unpause();
    after(kCompletionDelayMs, [completion, result] {
      if (completion) completion(result);
    });
  });
  return true;
}

OverlayParamsRef Game::prepareHandOver(OverlayParamsRef data) {
  clearTouchFocus();
  if (!data) data = makeOverlayParams();
  data->game = this;
  services_.cues.playButtonPressClick();
  if (platform::Group* shot = stillShot_.get()) shot->toBack();
  return data;
}

void Game::handOver(double fadeMs, std::function<void()> next) {
  services_.scenes.closeOverlay({.transition = platform::Transition::Fade,
                                 .timeMs = fadeMs,
                                 .quiet = true,
                                 .onClosed = whileAlive(std::move(next))});
}

bool Game::changeOverlay(const std::string& overlayName, OverlayParamsRef data) {
  data = prepareHandOver(std::move(data));
  handOver(kChangeMs, [this, overlayName, data] {
    if (!showOverlay(overlayName, data)) {
      platform::print("WARN", "Game", "changeOverlay: could not show", overlayName);
    }
  });
  return true;
}

bool Game::crossFadeOverlay(const std::string& overlayName, OverlayParamsRef data) {
  data = prepareHandOver(std::move(data));
  if (services_.safeScenes.getCurrentOverlayName() == overlayName) {
    // The open overlay rebuilt from its own record.
    handOver(kRebuildHideMs, [this, overlayName, data] {
      revealOverlay(overlayName, data, kRebuildRevealMs);
    });
    return true;
  }
  const double hideMs = transitionTime(data->data, kChangeMs);
  data->data["_fromFade"] = true;
  handOver(hideMs, [this, overlayName, data] { revealOverlay(overlayName, data); });
  return true;
}

}  // namespace vostrel
