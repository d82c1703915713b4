// The battle display's camera and weather: tweens of the battle layer and of the lower
// foreground strip, and the weather layer's restart.
#include <utility>

#include "battle/view/battle_display_presenter.hpp"
#include "battle/view/weather_layer.hpp"
#include "core/defines_core.hpp"
#include "platform/easing.hpp"

namespace vostrel::battle {
namespace {

using platform::Property;
namespace easing = platform::easing;

}  // namespace

// A value that matches no case leaves the switch and gets linear, so a new CameraEase entry moves
// at constant speed until it has a case here. fadeToken() uses the same mapping for unit tokens.
platform::Easing cameraEasing(CameraEase ease) {
  switch (ease) {
    case CameraEase::QuadOut: return easing::outQuad;
    case CameraEase::CircIn: return easing::inCirc;
    case CameraEase::CircOut: return easing::outCirc;
    case CameraEase::Cosine: return easing::inOutSine;
    case CameraEase::BounceOut: return easing::outBounce;
    case CameraEase::BackOut: return easing::outBack;
  }
  return easing::linear;
}

CameraPoint BattleDisplayPresenter::cameraPosition() const {
  return {layers_.battle->x, layers_.battle->y};
}

void BattleDisplayPresenter::setCameraPosition(CameraPoint at) {
  layers_.battle->x = at.x;
  layers_.battle->y = at.y;
}

// Each stored handle is taken out of its member before it is cancelled, so a second call finds
// empty members and does nothing.
void BattleDisplayPresenter::cancelCameraTweens() {
  platform::Tweens& tweens = uses_.effects.runtime().tweens();
  for (platform::TweenHandle handle : std::exchange(cameraTweens_, {})) tweens.cancel(handle);
  for (platform::TweenHandle handle : std::exchange(stripTweens_, {})) tweens.cancel(handle);
  if (!shakeTween_.empty()) tweens.cancel(std::exchange(shakeTween_, {}));
}

// Stops only the tween held in shakeTween_; scaling camera tweens and the strip's tweens run on.
void BattleDisplayPresenter::cancelShakeTween() {
  if (shakeTween_.empty()) return;
  uses_.effects.runtime().tweens().cancel(std::exchange(shakeTween_, {}));
}

// The layer's position is always tweened, its scale only when tween.scales is set. That flag also
// decides where the handle is kept, and so which cancel reaches it: a scaling tween goes to
// cameraTweens_, a pure move to shakeTween_.
void BattleDisplayPresenter::tweenCamera(const CameraTween& tween, Completion done) {
  platform::TweenValues values{{Property::X, tween.to.x}, {Property::Y, tween.to.y}};
  if (tween.scales) {
    values.emplace_back(Property::XScale, tween.scale);
    values.emplace_back(Property::YScale, tween.scale);
  }
  Completion once = owner_.guard(std::move(done));
  const platform::TweenHandle handle = uses_.effects.runtime().tweens().to(
      *layers_.battle, std::move(values),
      {.time = static_cast<double>(tween.ms),
       .easing = cameraEasing(tween.ease),
       .onComplete = [once](platform::DisplayObject&) { once(); }});
  if (tween.scales) {
    // Handles of finished tweens are dropped before the new one is added, so the list does not
    // grow with each camera move. Those still running stay, so that a later cancel reaches them
    // too.
    std::erase_if(cameraTweens_, [this](platform::TweenHandle h) {
      return !uses_.effects.runtime().tweens().running(h);
    });
    cameraTweens_.push_back(handle);
  } else {
    shakeTween_ = handle;
  }
}

// Does nothing without a background or when the background has no bottom strip. There is no
// completion: a caller that must wait has to time it by ms.
void BattleDisplayPresenter::tweenStrip(double scale, int ms, CameraEase ease) {
  platform::Image* strip = background_ ? background_->bottomStrip() : nullptr;
  if (!strip) return;
  platform::Tweens& tweens = uses_.effects.runtime().tweens();
  std::erase_if(stripTweens_, [&tweens](platform::TweenHandle h) { return !tweens.running(h); });
  stripTweens_.push_back(tweens.to(*strip, {{Property::XScale, scale}, {Property::YScale, scale}},
                                   {.time = static_cast<double>(ms), .easing = cameraEasing(ease)}));
}

// The look is stored before it is applied. With no board attached yet, applyWeather() returns
// early and attachBoard() applies the stored look later.
void BattleDisplayPresenter::restartWeather(const WeatherLook& look) {
  weather_ = look;
  applyWeather();
  // The units take the battle's new light with it.
  if (uses_.refreshLighting) uses_.refreshLighting();
}

void BattleDisplayPresenter::applyWeather() {
  WeatherLayer* layer = background_ ? background_->getWeather() : nullptr;
  if (!layer || !weather_) return;
  // Rendering is stopped while type, darkness and moon change, then started again, so the layer
  // starts with the whole new look rather than a mix of two.
  layer->stopRendering();
  layer->setWeatherType(weather_->weather, weather_->little, weather_->wind);
  // The look carries whether it is dusk, not which one: a dusk naming no entry.
  const std::optional<std::string> dusk =
      weather_->dusk ? std::optional<std::string>(std::string()) : std::nullopt;
  layer->setDark(weather_->dark != 0, weather_->moon, dusk);
  layer->startRendering();
  background_->setDark(weather_->dark != 0, dusk);
}

void BattleDisplayPresenter::startWeather() {
  if (WeatherLayer* layer = background_ ? background_->getWeather() : nullptr) layer->startRendering();
}

void BattleDisplayPresenter::stopWeather() {
  if (WeatherLayer* layer = background_ ? background_->getWeather() : nullptr) layer->stopRendering();
}

// Takes the board apart from the top down: the weather is stopped first because stopWeather()
// finds its layer through background_, which is gone by the end.
void BattleDisplayPresenter::clearBackground() {
  stopWeather();
  gridView_.reset();
  if (background_) {
    if (WeatherLayer* weather = background_->getWeather()) {
      // The weather's three views sit in the action and front layers, so they are taken out one by
      // one while the weather layer that hands them out still exists.
      for (platform::Group* view : {&weather->getFloorView(), &weather->getMiddleView(), &weather->getScreenView()}) {
        view->removeSelf();
      }
    }
    background_->clear();
  }
  background_.reset();
  for (platform::Group* drawn : {layers_.field, layers_.grid, layers_.front}) drawn->removeAll();
}

}  // namespace vostrel::battle
