#pragma once
// The game's logo over the title: its shadow, the turning beams, the unlit and the lit letters
// and their glow, in one group at the screen centre. The group grows in from twice its size;
// once it stands the letters light up, the glow flickers, the beams start, and a bright layer
// pulses for as long as the title shows. The tilt moves the group and the beams inside it.
#include "assets/asset_manager.hpp"
#include "core/random.hpp"
#include "fx/effects.hpp"
#include "fx/shining.hpp"
#include "nav/scene_screen.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/geometry.hpp"
#include "platform/particles/particles.hpp"
#include "scenes/map_backdrop.hpp"

namespace vostrel::scenes::title {

struct TitleLogoUses {
  nav::SceneScreen& screen;  // the arrival's tweens end with the visit
  fx::Effects& effects;
  Random& random;                            // the glow's flicker
  platform::Particles* particles = nullptr;  // none: no beams
};

class TitleLogo {
 public:
  static constexpr double kArriveMs = 750;
  static constexpr double kArriveFromScale = 2;
  static constexpr double kArrivedAlpha = 0.9;
  static constexpr double kLightUpMs = 1000;
  static constexpr double kPulseDelayMs = 3000;
  static constexpr double kPulseMs = 3000;
  static constexpr double kPulseAlpha = 0.5;
  // Where a tilt leaves the group: above the centre, and this far aside at a full tilt.
  static constexpr double kTiltRest = 20;
  static constexpr double kTiltAside = 10;
  static constexpr double kTiltUp = 20;
  static constexpr double kBeamTilt = 15;

  TitleLogo(const TitleLogoUses& uses, platform::Group& parent, platform::Point centre);

  void tilt(const ShapedTilt& tilt);

  platform::Group& group() const { return *group_; }
  // Null without a particle system.
  fx::ShiningLayer* beams() const { return beams_; }

 private:
  void arrive(const TitleLogoUses& uses);

  platform::Point centre_;
  platform::Group* group_ = nullptr;
  fx::ShiningLayer* beams_ = nullptr;
  platform::Image* black_ = nullptr;
  platform::Image* bright_ = nullptr;
  platform::Image* glow_ = nullptr;
};

}  // namespace vostrel::scenes::title
