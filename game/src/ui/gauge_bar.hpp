#pragma once
// The gauge bar: a black back with a coloured ray over it that fills from its right end. Health
// bars, the battle menus, the result screens and the start-up download all show one; callers
// mirror it with an xScale of -1 to fill it from the left.
#include <cstdint>
#include <optional>

#include "assets/asset_manager.hpp"
#include "core/colors.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/tween.hpp"

namespace vostrel::ui {

// What makeBar sets on the bar's group after placing it at x = -length / 2.
// Every field is initialised, so designated initialisers may leave any of them out.
struct BarOptions {
  std::optional<double> x{}, y{}, xScale{}, yScale{}, rotation{}, alpha{};
  std::optional<platform::BlendMode> blendMode{};
  std::optional<ColorValue> color{};  // a fixed colour instead of the colours by ratio
};

// The colour of a bar that shows `ratio` and has no fixed colour.
std::uint32_t gaugeColor(double ratio);

class GaugeBar : public platform::Group {
 public:
  // Use makeBar; the ray and the back come from the asset loader, the tweens move the ray.
  GaugeBar(assets::AssetManager& assets, platform::Tweens& tweens, double length, double ratio,
           const BarOptions& options);

  // Moves the ray to length x ratio (capped at 1) over timeMs (0: at once), then colours it. A
  // running move stops where it is, without its colour; a ratio the ray already shows changes
  // nothing, not even the colour.
  void setRatio(double ratio = 1, double timeMs = 500);

  double length() const { return length_; }
  platform::Image& back() { return *back_; }
  platform::Image& ray() { return *ray_; }

  // A fixed colour wins over the colours by ratio from the next colouring on.
  std::optional<ColorValue> color;
  // The running width tween; empty when none ever ran.
  platform::TweenHandle transId;

 private:
  void colorRay(double ratio);

  platform::Tweens& tweens_;
  double length_;
  platform::Image* back_;
  platform::Image* ray_;
};

// A bar of that length on top of `parent`, showing ratio (capped at 1). At creation the ray
// takes only a fixed colour; the colours by ratio come with the first setRatio that moves it.
GaugeBar& makeBar(platform::Group& parent, assets::AssetManager& assets, platform::Tweens& tweens,
                  double length, double ratio = 1, const BarOptions& options = {});

}  // namespace vostrel::ui
