#pragma once
// The horizontal banner strip that frames a line of the title screen, the loading tips and a
// few overlays: a dark bar between two flickering rays, all centred on the group's origin.
#include <functional>

#include "fx/effects.hpp"
#include "platform/display/image.hpp"
#include "ui/ui.hpp"

namespace vostrel::fx {

class BannerStrip : public platform::Group {
 public:
  explicit BannerStrip(platform::Tweens& tweens) : tweens_(tweens) {}

  // Opens the strip from its middle line: over `timeMs` (quadratic ease-in) the rays move out
  // from y 0 to their places and the bar grows from height 0 to its own. `onComplete` comes
  // when the bar has grown.
  void expand(double timeMs, std::function<void()> onComplete = {});

  // Children in this order: the bar (callers may restyle it), the top ray, the bottom ray.
  platform::Image& bar() const { return *bar_; }
  platform::Image& topRay() const { return *topRay_; }
  platform::Image& bottomRay() const { return *bottomRay_; }

 private:
  friend BannerStrip& banner(Effects&, ui::Ui&, platform::Group&, double);
  platform::Tweens& tweens_;
  double height_ = 0;
  platform::Image* bar_ = nullptr;
  platform::Image* topRay_ = nullptr;
  platform::Image* bottomRay_ = nullptr;
};

// A strip `height` high and 1.2 screens wide, at the origin of a new group on top of `parent`.
// The rays flicker as neon, drawn from the toolkit's generator.
BannerStrip& banner(Effects& effects, ui::Ui& ui, platform::Group& parent, double height);

}  // namespace vostrel::fx
