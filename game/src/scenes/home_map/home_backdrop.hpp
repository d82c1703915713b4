#pragma once
// The home map's scenery: the background group that tilts (the city map under its filters and
// the logo's shadow), the corner spinner, the cross mark, the layer the particles rise in and
// the skyline over them. The spinner turns through one frame listener of its own, tied to its
// group; fadeOut ends it.
#include <array>
#include <optional>

#include "assets/asset_manager.hpp"
#include "platform/display/group.hpp"
#include "platform/render/renderer.hpp"
#include "platform/display/image.hpp"
#include "platform/events.hpp"
#include "platform/geometry.hpp"
#include "platform/signal.hpp"
#include "platform/tween.hpp"

namespace vostrel::scenes::home {

class HomeBackdrop {
 public:
  static constexpr int kSpindles = 4;
  // Degrees a frame, spindle 1 to 4.
  static constexpr std::array<double, kSpindles> kSpinPerFrame{-0.2, -0.4, 0.6, -0.4};
  static constexpr double kBackgroundScale = 1.25;  // while the tilt moves it

  // Builds everything in `view`, bottom to top, and starts the spinner.
  HomeBackdrop(assets::AssetManager& assets, platform::Events& events, platform::Group& view,
               const platform::Bounds& screen);
  HomeBackdrop(const HomeBackdrop&) = delete;
  HomeBackdrop& operator=(const HomeBackdrop&) = delete;
  ~HomeBackdrop();

  // The background's pictures never change, only where the tilt puts them: they are drawn once
  // into one picture at `scale` pixels a unit, which stands in for them from then on.
  void bakeBackground(platform::Renderer& renderer, int scale);

  platform::Group& background() const { return *background_; }
  platform::Image& cross() const { return *cross_; }
  platform::Group& particleLayer() const { return *particles_; }
  // Null once the exit's fade has removed it.
  platform::Group* spinner() const { return spinnerAlive_.alive() ? spinner_ : nullptr; }
  platform::Image& spindle(int k) const { return *spindles_[static_cast<std::size_t>(k)]; }

  // The exit's fade: each spindle to alpha 0 over 200 ms after 200 ms, spindles 2 to 4 growing
  // to 1.2, spindle 1 shrinking to 0.7 over 300 ms; after which the frame listener stops and
  // the spinner goes. On the runtime's own tweens, as the screen's end at its exit.
  void fadeOut(platform::Tweens& tweens);

 private:
  platform::Events& events_;
  platform::Group* background_ = nullptr;
  platform::Image* backdrop_ = nullptr;  // the group's first picture, until baked
  platform::Group* spinner_ = nullptr;
  std::array<platform::Image*, kSpindles> spindles_{};
  platform::Image* cross_ = nullptr;
  platform::Group* particles_ = nullptr;
  std::optional<platform::ListenerId> turning_;
  platform::Watch spinnerAlive_;
};

}  // namespace vostrel::scenes::home
