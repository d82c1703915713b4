#pragma once
// The game's logo at the end of the montage: a blurred purple shadow, the black logo under a
// zoom blur, a bright layer and an additive glow. The black logo and the glow slam in, the glow
// flickers, the shadow and the bright layer fade in and the bright one pulses; then the glow
// goes and the whole logo spins away, growing.
#include <functional>

#include "core/random.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/lifetime.hpp"
#include "scenes/intro/intro_stage.hpp"

namespace vostrel::scenes::intro {

class IntroLogo {
 public:
  // In ms from the montage's start.
  static constexpr double kSlamAtMs = 5500;
  static constexpr double kSlamMs = 100;
  static constexpr double kSlamScale = 5;
  static constexpr double kGlowsInAtMs = 5600;
  static constexpr double kGlowsInMs = 500;
  static constexpr double kBrightAlpha = 0.2;
  static constexpr double kPulseMs = 2000;
  static constexpr double kPulseReach = 0.1;  // the bright layer pulses 0.1 either side
  static constexpr double kSpinMs = 150;
  static constexpr double kSpinTurn = -20;
  static constexpr double kSpinScale = 5;
  static constexpr double kSpinAlpha = 0.8;

  static constexpr double kLogoSide = 300;
  static constexpr double kBrightSide = 305;
  static constexpr double kShadowScale = 1.22;
  static constexpr double kLogoScale = 1.2;
  static constexpr double kShadowTintAlpha = 0.8;
  static constexpr double kShadowBlur = 4;
  static constexpr double kZoomBlur = 0.3;

  // The logo group at the screen's centre on top of `parent`, every layer hidden; the slam and
  // the fades run on their own times.
  IntroLogo(const StageUses& uses, platform::Group& parent, Random& random);

  // Removes the glow and spins the logo away; `spun` runs once the spin has ended.
  void spin(std::function<void()> spun);

  platform::Group* group() const { return group_.get(); }

 private:
  void slam();
  void glowIn();

  StageUses uses_;
  Random& random_;
  platform::Ref<platform::Group> group_;
  platform::Ref<platform::Image> shadow_, black_, bright_, glow_;
};

}  // namespace vostrel::scenes::intro
