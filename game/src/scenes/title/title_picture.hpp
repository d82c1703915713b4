#pragma once
// The title's picture, from back to front: the backdrop with its zooming map, the globe (a grey
// copy multiplied and a flickering yellow one), the drifting hearts, a texture over everything,
// the logo, the old-film overlay, the system strip and the maker's rights notice. Built at the
// title's creation; the tilt moves the map and the logo.
#include <cstdint>
#include <memory>
#include <string>

#include "fx/effects.hpp"
#include "nav/scene_screen.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "platform/geometry.hpp"
#include "platform/particles/particles.hpp"
#include "scenes/map_backdrop.hpp"
#include "scenes/title/system_strip.hpp"
#include "scenes/title/title_logo.hpp"
#include "ui/ui.hpp"

namespace vostrel::scenes::title {

struct TitlePictureUses {
  nav::SceneScreen& screen;
  ui::Ui& ui;
  fx::Effects& effects;
  platform::Particles* particles = nullptr;  // none: no hearts and no beams
  std::string version{};                     // the build's, as texts show it
  std::int64_t playerId = 0;
  SystemStripTaps taps{};
};

class TitlePicture {
 public:
  static constexpr double kGlobeSize = 250;
  static constexpr double kFilterAlpha = 0.3;
  static constexpr double kRightsSize = 12;
  static constexpr double kRightsBelowTop = 8;

  TitlePicture(const TitlePictureUses& uses, platform::Group& view, const platform::Bounds& screen);

  // A shaped reading: the map and the logo follow it, while the beams exist.
  void tilt(const ShapedTilt& tilt);

  MapBackdrop& backdrop() { return backdrop_; }
  TitleLogo& logo() { return *logo_; }
  SystemStrip& strip() { return *strip_; }
  platform::Group& weatherVisualGroup() const { return *weather_; }
  platform::Text& rights() const { return *rights_; }

 private:
  MapBackdrop backdrop_;
  platform::Group* weather_ = nullptr;
  std::unique_ptr<TitleLogo> logo_;
  std::unique_ptr<SystemStrip> strip_;
  platform::Text* rights_ = nullptr;
};

}  // namespace vostrel::scenes::title
