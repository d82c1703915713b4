#include "scenes/home_map/home_pulse.hpp"

namespace vostrel::scenes::home {
namespace {

struct Pulse {
  nav::SceneScreen* screen;
  double halfMs;
  double alpha;

  void fade(platform::DisplayObject& glow, double to, double next) const {
    // The tween's target keeps it alive; once the visit ends the screen cancels it.
    screen->tweenTo(glow, {{platform::Property::Alpha, to}},
                    {.time = halfMs,
                     .onComplete = [self = *this, next, to](platform::DisplayObject& g) {
                       self.fade(g, next, to);
                     }});
  }
};

constexpr double kHalf = 0.5;

}  // namespace

void pulse(nav::SceneScreen& screen, platform::DisplayObject& glow, double periodMs) {
  const Pulse p{&screen, periodMs * kHalf, glow.alpha};
  p.fade(glow, 0, p.alpha);
}

}  // namespace vostrel::scenes::home
