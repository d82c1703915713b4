/*
 * Builds the home map's scenery into the given view and keeps plain pointers to the pictures that
 * later calls move or fade. The background group can be flattened into one captured picture, while
 * the spinner stays as separate images because its spindles turn at their own rates. One frame
 * listener turns them. The backdrop owns that listener until fadeOut hands it to a tween, and
 * whichever of the two holds it at the end removes it.
 */
#include "scenes/home_map/home_backdrop.hpp"

#include <optional>
#include <string>
#include <utility>

#include "core/colors.hpp"
#include "platform/display/capture_image.hpp"
#include "platform/filters/filter.hpp"

namespace vostrel::scenes::home {
namespace {

using assets::AssetClass;
using platform::BlendMode;

constexpr double kOversize = 1.1;  // the map's backdrop and filter overhang the screen
constexpr double kFilterAlpha = 0.3;
constexpr double kGrungeAlpha = 0.8;
constexpr double kLogoSize = 250;
constexpr double kLogoAbove = 75;
constexpr double kLogoAlpha = 0.7;

constexpr double kSpindleSize = 520;
constexpr double kSpindleAlpha = 0.5;
constexpr platform::Point kSpinnerOffset{20, 28};  // from the top-left corner

constexpr double kCrossSize = 500;
constexpr double kCrossFromRight = 100;
constexpr double kCrossAlpha = 0.5;
constexpr double kCrossTintAlpha = 0.5;

constexpr double kSkylineHeight = 250;
constexpr double kSkylineShadeAlpha = 0.5;

constexpr double kFadeDelayMs = 200;
constexpr double kFadeMs = 200;
constexpr double kScaleMs = 300;
constexpr double kGrownScale = 1.2;
constexpr double kShrunkScale = 0.7;

// Returns the same image it places, so a picture can be created, placed and kept in one
// expression.
platform::Image& centred(platform::Image& image, double x, double y) {
  image.x = x;
  image.y = y;
  return image;
}

}  // namespace

// Works once: a null backdrop_ marks the group as already baked, and a later call returns here.
void HomeBackdrop::bakeBackground(platform::Renderer& renderer, int scale) {
  if (!backdrop_) return;
  // The backdrop covers every other picture of the group wherever the tilt shows them.
  const platform::Bounds area = backdrop_->contentBounds();
  std::optional<platform::Capture> shot = renderer.capture(*background_, area, scale);
  // Without a capture the original pictures stay as they are, which is why they are removed only
  // after this test.
  if (!shot) return;
  // The group's pictures go, the one behind backdrop_ among them, so the pointer is cleared before
  // anything can read it again.
  background_->removeAll();
  backdrop_ = nullptr;
  platform::placeCapture(*background_, *shot);
}

HomeBackdrop::HomeBackdrop(assets::AssetManager& assets, platform::Events& events,
                           platform::Group& view, const platform::Bounds& screen)
    : events_(events) {
  const platform::Point mid = screen.centre();
  const double w = screen.width();
  const double h = screen.height();

  background_ = &view.add<platform::Group>();
  background_->name = "background";
  // The overhang leaves room for the tilt: on a screen 1000 units wide the picture is 1100 wide
  // and reaches 50 past either side.
  backdrop_ = &centred(
      assets.newImageRect(*background_, AssetClass::Menu, "bg", w * kOversize, h * kOversize),
      mid.x, mid.y);
  auto& map = centred(assets.newImageRect(*background_, AssetClass::Base, "map", w, w), mid.x, mid.y);
  map.blendMode = BlendMode::Multiply;
  auto& filter = centred(
      assets.newImageRect(*background_, AssetClass::Base, "filter", w * kOversize, h * kOversize),
      mid.x, mid.y);
  filter.alpha = kFilterAlpha;
  auto& grunge = centred(assets.newImageRect(*background_, AssetClass::Base, "grunge", w, h), mid.x, mid.y);
  grunge.alpha = kGrungeAlpha;
  grunge.blendMode = BlendMode::Multiply;
  auto& logo = centred(
      assets.newImageRect(*background_, AssetClass::Logo, "logo-off-256", kLogoSize, kLogoSize),
      mid.x, mid.y - kLogoAbove);
  logo.blendMode = BlendMode::Multiply;
  logo.alpha = kLogoAlpha;

  spinner_ = &view.add<platform::Group>();
  spinner_->name = "spinner";
  spinner_->x = screen.xMin + kSpinnerOffset.x;
  spinner_->y = screen.yMin + kSpinnerOffset.y;
  for (int k = 0; k < kSpindles; ++k) {
    // The asset names count from 1 and the array from 0, so k = 0 loads "spindle1".
    auto& spindle = assets.newImageRect(*spinner_, AssetClass::Menu, "spindle" + std::to_string(k + 1),
                                        kSpindleSize, kSpindleSize);
    spindle.alpha = kSpindleAlpha;
    spindle.blendMode = BlendMode::Screen;
    spindle.setFillColor(hexColor(colors::yellow));
    spindles_[static_cast<std::size_t>(k)] = &spindle;
  }
  spinnerAlive_ = spinner_->lifetime().watch();
  // The listener captures copies of the image pointers and of the watch, not `this`, so it can go
  // on turning the spindles during the fade, after the backdrop itself is gone.
  turning_ = events_.frame.add(
      [spindles = spindles_, alive = spinnerAlive_](const platform::FrameEvent&) {
        if (!alive.alive()) return;
        // The step is per frame, not per unit of time: at 60 frames a second -0.2 makes -12
        // degrees a second.
        for (std::size_t k = 0; k < spindles.size(); ++k) spindles[k]->rotation += kSpinPerFrame[k];
      },
      spinnerAlive_);

  cross_ = &centred(assets.newImageRect(view, AssetClass::Icons, "x-button", kCrossSize, kCrossSize),
                    screen.xMax - kCrossFromRight, mid.y);
  cross_->name = "cross";
  cross_->blendMode = BlendMode::Screen;
  cross_->alpha = kCrossAlpha;
  cross_->setFillColor(hexColor(colors::purple, kCrossTintAlpha));

  particles_ = &view.add<platform::Group>();
  particles_->name = "particles";

  const double skylineY = screen.yMax - kSkylineHeight / 2;
  // The same skyline is drawn twice in one place, a blurred copy that adds light and a half-opaque
  // one multiplied over it. Both are centred 125 units above the bottom edge, half their height.
  auto& glow = centred(assets.newImageRect(view, AssetClass::Menu, "skyline", w, kSkylineHeight),
                       mid.x, skylineY);
  glow.setFilter(platform::Filter(platform::FilterKind::Blur));
  glow.blendMode = BlendMode::Add;
  auto& shade = centred(assets.newImageRect(view, AssetClass::Menu, "skyline", w, kSkylineHeight),
                        mid.x, skylineY);
  shade.blendMode = BlendMode::Multiply;
  shade.alpha = kSkylineShadeAlpha;
}

HomeBackdrop::~HomeBackdrop() {
  // After fadeOut turning_ is empty, so the listener is left to the fade and the spindles keep
  // turning while they vanish.
  if (turning_) events_.frame.remove(*turning_);
}

void HomeBackdrop::fadeOut(platform::Tweens& tweens) {
  // A second call, or one after the spinner has gone, does nothing.
  if (!turning_ || !spinnerAlive_.alive()) return;
  // The fade outlives the backdrop: it takes the listener over.
  const platform::ListenerId listener = *turning_;
  turning_.reset();
  // The tween's completion can run when this object no longer exists, so it gets its own copies of
  // these and never reads a member.
  platform::Events* events = &events_;
  platform::Group* spinner = spinner_;
  platform::Watch alive = spinnerAlive_;
  for (int k = 0; k < kSpindles; ++k) {
    platform::Image& spindle = *spindles_[static_cast<std::size_t>(k)];
    tweens.to(spindle, {{platform::Property::Alpha, 0}}, {.time = kFadeMs, .delay = kFadeDelayMs});
    const double scale = k == 0 ? kShrunkScale : kGrownScale;
    platform::TweenOptions grow{.time = kScaleMs};
    // Only the first spindle's tween carries the completion, so the listener and the group are
    // removed once and not four times.
    if (k == 0) {
      grow.onComplete = [events, listener, spinner, alive](platform::DisplayObject&) {
        events->frame.remove(listener);
        if (alive.alive()) spinner->removeSelf();
      };
    }
    tweens.to(spindle, {{platform::Property::XScale, scale}, {platform::Property::YScale, scale}},
              std::move(grow));
  }
}

}  // namespace vostrel::scenes::home
