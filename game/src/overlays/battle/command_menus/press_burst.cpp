// The flash a committing press leaves at its button: a light fading in under a one-shot burst,
// both gone when the burst has played.
#include <utility>

#include "core/colors.hpp"
#include "overlays/battle/command_menus/command_menu_frame.hpp"
#include "overlays/battle/command_menus/frame_controls.hpp"
#include "platform/display/sprite.hpp"

namespace vostrel::overlays {
namespace {

using platform::Property;

constexpr const char* kLightImage = "light";
constexpr int kBurstSheet = 9;
constexpr double kBurstSpeed = 1.2;
constexpr double kBurstScale = 0.7;
// 360 would be the same turn as 0 and make that angle twice as likely.
constexpr long kLastDegree = 359;
constexpr double kBurstMs = 500;
constexpr double kFadedButtonScale = 2;

}  // namespace

void FrameControls::pressBurst(platform::DisplayObject& button, double lightSize, BurstTint tint,
                               bool fadeButton) {
  platform::Group& view = menu_.view();
  platform::Tweens& tweens = menu_.runtime().tweens();
  // The button may sit in a nested group such as the row, so its origin goes through content
  // coordinates into the view's, where the light and burst are placed.
  const platform::Point at = view.contentToLocal(button.localToContent(platform::Point{0, 0}));
  if (fadeButton) {
    // Its pulse, turn, flicker and press would fight the fade.
    tweens.cancel(button);
    // Leaves the button at double size and fully transparent; for the bar's opener, closeBar
    // restores both.
    tweens.to(button,
              {{Property::XScale, kFadedButtonScale}, {Property::YScale, kFadedButtonScale},
               {Property::Alpha, 0}},
              {.time = kBurstMs});
  }

  platform::Image& light =
      menu_.assets().newImageRect(view, assets::AssetClass::Fx, kLightImage, lightSize, lightSize);
  light.x = at.x;
  light.y = at.y;
  light.alpha = 0;
  tweens.to(light, {{Property::Alpha, 1}}, {.time = kBurstMs});

  // The light has no timer of its own: the burst's completion removes it, which is why the burst
  // plays one loop and not endlessly. The reference covers a light that has already gone by then.
  platform::Ref<platform::DisplayObject> lightRef(light);
  platform::Sprite& burst = menu_.effects().spriteSheet(
      view, kBurstSheet,
      {.speed = kBurstSpeed, .loop = 1, .onComplete = [lightRef](const platform::SpriteEvent&) {
         if (platform::DisplayObject* shown = lightRef.get()) shown->removeSelf();
       },
       .cleanUp = true});
  burst.x = at.x;
  burst.y = at.y;
  burst.xScale = burst.yScale = kBurstScale;
  burst.rotation = static_cast<double>(menu_.random().integer(0, kLastDegree));
  // The tint goes on the burst alone; the light keeps its picture's own colour.
  burst.setFillColor(hexColor(tint == BurstTint::Green ? colors::green : colors::red));
  burst.play();
}

}  // namespace vostrel::overlays
