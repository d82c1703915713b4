/*
 * Catches the touches of a reward pop-up, darkens what lies behind it and closes it. The steps
 * share one PopupRun, which the callbacks of the catcher, the timer and the tweens hold.
 * waitThenClose either arms the catcher, whose next ended touch calls close, or starts a one-shot
 * timer that does. close then chains two fades and ends in onClosed, so the run's picture and
 * fading part must be set before it.
 */
#include "fx/popup_frame.hpp"

#include "platform/easing.hpp"

namespace vostrel::fx::detail {
namespace {

using platform::Property;

constexpr double kShadeAlpha = 0.5;
constexpr double kPictureCloseMs = 300;
constexpr double kFadeCloseMs = 150;
constexpr double kPictureCloseScale = 1.4;
constexpr double kGlowCloseScale = 1.5;

}  // namespace

// The middle of the screen is converted to the group's coordinates: with a screen from -20 to 340
// and originX 100, x becomes 160 - 100 = 60.
platform::Rect& addTouchCatcher(const Run& run, double originX, double originY) {
  const platform::Bounds screen = run->effects.screen();
  auto& catcher = run->group->add<platform::Rect>(screen.width(), screen.height());
  catcher.x = (screen.xMin + screen.xMax) / 2 - originX;
  catcher.y = (screen.yMin + screen.yMax) / 2 - originY;
  catcher.isVisible = false;
  catcher.isHitTestable = true;
  catcher.touch.add([run](const platform::TouchEvent& event) {
    if (run->tapAwaited && event.phase == platform::TouchPhase::Ended) {
      // Cleared before the close, so a second finger lifting does not ask for it again.
      run->tapAwaited = false;
      close(run);
    }
    return run->swallowTouches || run->tapMode;
  });
  // The tap that follows the closing touch must not reach a control beneath either.
  catcher.tap.add([run](const platform::TapEvent&) { return run->swallowTouches || run->tapMode; });
  return catcher;
}

platform::Image& addShade(const Run& run, double width, double height, double fadeMs) {
  platform::Image& shade =
      run->effects.assets().newImage(*run->group, assets::AssetClass::Menu, "shade", width, height);
  shade.blendMode = platform::BlendMode::Multiply;
  shade.alpha = 0;
  run->effects.runtime().tweens().to(shade, {{Property::Alpha, kShadeAlpha}}, {.time = fadeMs});
  return shade;
}

void waitThenClose(const Run& run, bool touch, double holdMs,
                   const std::function<void()>& onTapWait) {
  if (!run->group || run->closing) return;  // onMid may have taken it away already
  if (touch) {
    run->tapMode = true;
    run->tapAwaited = true;
    if (onTapWait) onTapWait();
    return;
  }
  // Bound to the group's lifetime, so a pop-up removed during the hold starts no close.
  run->effects.runtime().timers().start(
      holdMs, [run](const platform::TimerEvent&) { close(run); }, 1,
      run->group->lifetime().watch());
}

void close(const Run& run) {
  if (run->closing || !run->group || !run->picture) return;
  // Set before any tween starts and not cleared here, so the sound and the fades start once for
  // each run.
  run->closing = true;
  run->ui.services().audio.playBoostGreat();
  platform::Tweens& tweens = run->effects.runtime().tweens();
  if (platform::DisplayObject* glow = run->glow.get()) {
    tweens.to(*glow,
              {{Property::XScale, kGlowCloseScale},
               {Property::YScale, kGlowCloseScale},
               {Property::Alpha, 0}},
              {.time = kPictureCloseMs});
  }
  // Runs when the picture's tween ends, 300 ms into the close; the fade it starts calls onClosed
  // at 450 ms.
  auto fadeLast = [run](platform::DisplayObject&) {
    platform::DisplayObject* fading = run->fading.get();
    if (!fading) return;
    run->effects.runtime().tweens().to(
        *fading, {{Property::Alpha, 0}},
        {.time = kFadeCloseMs, .onComplete = [run](platform::DisplayObject&) {
           if (run->onClosed) run->onClosed();
         }});
  };
  tweens.to(*run->picture,
            {{Property::XScale, kPictureCloseScale},
             {Property::YScale, kPictureCloseScale},
             {Property::Alpha, 0}},
            {.time = kPictureCloseMs,
             .easing = platform::easing::inBounce,
             .onComplete = std::move(fadeLast),
             .cleanUp = true});
}

}  // namespace vostrel::fx::detail
