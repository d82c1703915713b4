/*
 * Animates a bottom drawer between closed and open and turns touches on its holder into those
 * moves. attach supplies the parts, onTouch decides on a tap or drag, and reveal and hide start
 * the tweens. moving_ blocks a new move until the current one reports its end, and showing_ tells
 * onTouch which way the next gesture goes. Parts and callbacks are held through references that
 * are checked before use, as the display objects can go first.
 */
#include "overlays/frame/base_drawer.hpp"

#include <algorithm>
#include <utility>

#include "platform/easing.hpp"
#include "platform/tween.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {
namespace {

using platform::Property;

constexpr double kRayRestY = 45;  // above the bottom edge while closed
constexpr double kBadgeRestY = 47;
constexpr double kBadgeAboveRay = 2;
constexpr double kIconRestAlpha = 0.3;

}  // namespace

// Too small a height is raised to kMinHeight, so the open position stays above the closed one.
Drawer::Drawer(platform::Runtime& runtime, Random& random, double bottom, double extraHeight)
    : runtime_(runtime),
      random_(random),
      bottom_(bottom),
      extraHeight_(std::max(extraHeight, kMinHeight)) {}

void Drawer::attach(const Parts& parts) {
  back_ = parts.back;
  holder_ = parts.holder;
  ray_ = parts.ray;
  badge_ = parts.badge;
  badgeIcon_ = parts.badgeIcon;
  if (platform::Group* holder = holder_.get()) {
    holder->touch.add([this](const platform::TouchEvent& event) { return onTouch(event); },
                      lifetime().watch());
  }
}

bool Drawer::onTouch(const platform::TouchEvent& event) {
  platform::TouchInput& touches = runtime_.touches();
  switch (event.phase) {
    case platform::TouchPhase::Began:
      // Focus brings the rest of this touch here even when the finger leaves the holder; it is
      // released on both Ended and Cancelled.
      touches.setFocus(holder_.get(), event.id);
      pressY_ = event.y;
      break;
    case platform::TouchPhase::Moved:
      break;
    case platform::TouchPhase::Ended: {
      touches.setFocus(nullptr, event.id);
      if (!pressY_) break;  // pressed elsewhere and lifted here: no gesture of ours
      // A tap toggles; an upward drag can only open and a downward one only close.
      const double up = *std::exchange(pressY_, std::nullopt) - event.y;
      if (showing_) {
        if (up < kDragDistance) hide();
      } else if (-up < kDragDistance) {
        reveal();
      }
      break;
    }
    case platform::TouchPhase::Cancelled:
      // Taken away (another screen came up): no gesture to answer.
      touches.setFocus(nullptr, event.id);
      pressY_.reset();
      break;
  }
  return true;
}

void Drawer::reveal() {
  // A request during a move is dropped, not queued.
  if (moving_) return;
  moving_ = true;
  platform::Tweens& tweens = runtime_.tweens();
  const platform::TweenOptions slide{.time = kRevealMs, .easing = platform::easing::inCubic};
  if (platform::Image* back = back_.get()) {
    tweens.to(*back, {{Property::Height, extraHeight_}}, slide);
  }
  if (platform::DisplayObject* icon = badgeIcon_.get()) {
    tweens.cancel(*icon);  // its flicker would fight the fade
    tweens.to(*icon, {{Property::Alpha, 1}}, slide);
  }
  if (platform::Group* badge = badge_.get()) {
    // With a height of 100 the ray ends at bottom_ - 100 and the badge at bottom_ - 102, the same
    // 2 apart as when closed.
    tweens.to(*badge, {{Property::Y, bottom_ - extraHeight_ - kBadgeAboveRay}}, slide);
  }
  platform::Ref<Drawer> self(*this);
  // Runs when the slide ends: the flicker restarts only now, since it would fight the ray's and
  // icon's tweens, and the content fades in. Only after that fade does the drawer count as open
  // and accept gestures.
  auto opened = [self, &tweens](platform::DisplayObject&) {
    Drawer* drawer = self.get();
    if (!drawer) return;
    drawer->flicker();
    tweens.to(*drawer, {{Property::Alpha, 1}},
              {.time = kFadeInMs, .onComplete = [self](platform::DisplayObject&) {
                 if (Drawer* d = self.get()) {
                   d->showing_ = true;
                   d->moving_ = false;
                 }
               }});
  };
  if (platform::DisplayObject* ray = ray_.get()) {
    tweens.cancel(*ray);
    platform::TweenOptions rayOptions = slide;
    rayOptions.onComplete = opened;
    tweens.to(*ray, {{Property::Y, bottom_ - extraHeight_}, {Property::Alpha, 1}}, rayOptions);
  } else {
    // Without a ray no slide reports its end, so the second stage starts directly; otherwise
    // moving_ would stay set and the drawer would stop answering.
    opened(*this);
  }
}

void Drawer::hide() {
  if (moving_) return;
  moving_ = true;
  showing_ = false;
  platform::Tweens& tweens = runtime_.tweens();
  const platform::TweenOptions slide{.time = kHideMs, .easing = platform::easing::inCubic};
  if (platform::Image* back = back_.get()) {
    tweens.to(*back, {{Property::Height, kClosedHeight}}, slide);
  }
  tweens.to(*this, {{Property::Alpha, 0}}, {.time = kFadeOutMs});
  if (platform::DisplayObject* icon = badgeIcon_.get()) {
    tweens.cancel(*icon);
    // The cancelled flicker may have stopped at any brightness; starting from 1 makes each closing
    // fade look the same.
    icon->alpha = 1;
    tweens.to(*icon, {{Property::Alpha, kIconRestAlpha}}, slide);
  }
  if (platform::Group* badge = badge_.get()) {
    tweens.to(*badge, {{Property::Y, bottom_ - kBadgeRestY}}, slide);
  }
  platform::Ref<Drawer> self(*this);
  // The ray's slide, not the content's fade, decides when the drawer accepts gestures again.
  auto closed = [self](platform::DisplayObject&) {
    if (Drawer* drawer = self.get()) {
      drawer->flicker();
      drawer->moving_ = false;
    }
  };
  if (platform::DisplayObject* ray = ray_.get()) {
    tweens.cancel(*ray);
    ray->alpha = 1;
    platform::TweenOptions rayOptions = slide;
    rayOptions.onComplete = closed;
    tweens.to(*ray, {{Property::Y, bottom_ - kRayRestY}, {Property::Alpha, kIconRestAlpha}},
              rayOptions);
  } else {
    closed(*this);
  }
}

void Drawer::flicker() {
  platform::Tweens& tweens = runtime_.tweens();
  if (platform::DisplayObject* ray = ray_.get()) ui::makeNeon(tweens, *ray, random_);
  if (platform::DisplayObject* icon = badgeIcon_.get()) ui::makeNeon(tweens, *icon, random_);
}

}  // namespace vostrel::overlays
