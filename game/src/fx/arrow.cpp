/*
 * Builds the arrow's group and runs it to its end. The shade, with its hole cut by an iris filter,
 * is added first, then the bubble and the pointer, so those two are drawn over it. A touch on the
 * shade starts the fade-out, whose completion removes the group and then calls onComplete. The
 * returned reference is therefore good only until that removal.
 */
#include "fx/arrow.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/colors.hpp"
#include "core/i18n.hpp"
#include "core/patches_easing.hpp"
#include "ui/animations.hpp"
#include "ui/bubble_text.hpp"

namespace vostrel::fx {
namespace {

constexpr double kDim = 0.5;
constexpr double kSmoothness = 0.1;
constexpr double kBubbleWidth = 340;
constexpr double kBubbleDistance = 150;
constexpr double kBubbleMargin = 10;
constexpr double kPointerSize = 100;
constexpr double kForcedReach = 50;
constexpr double kFadeInMs = 250;
constexpr double kFadeOutMs = 500;
constexpr double kBobMs = 1500;

}  // namespace

ArrowGroup& arrow(Effects& effects, platform::Group& parent, double x, double y,
                  const std::string& message, const ArrowOptions& options) {
  platform::Tweens& tweens = effects.runtime().tweens();
  const platform::Bounds screen = effects.screen();
  const auto [centreX, centreY] = effects.centre();
  auto& group = parent.add<ArrowGroup>();

  auto& shade = group.add<platform::Rect>(screen.width(), screen.height());
  group.shield_ = &shade;
  shade.x = centreX;
  shade.y = centreY;
  shade.setFillColor(platform::Color{0, 0, 0, options.transparent ? 0 : kDim});
  shade.isHitTestable = true;
  shade.blendMode = platform::BlendMode::Multiply;
  // The filter wants the hole's centre as fractions of the shade, measured from the screen's edge,
  // which need not be at 0: with xMin -100 and a width of 1200, x 200 becomes 300 / 1200 = 0.25.
  // The aspect ratio keeps the hole round.
  shade.setFilter(platform::Filter(platform::FilterKind::Iris)
                      .with("centerX", (x - screen.xMin) / screen.width())
                      .with("centerY", (y - screen.yMin) / screen.height())
                      .with("aspectRatio", screen.width() / screen.height())
                      .with("aperture", options.aperture)
                      .with("smoothness", kSmoothness));

  ui::BubbleText& bubble = ui::bubbleText(group, message.empty() ? std::string() : L(message),
                                          {.width = kBubbleWidth});
  const double halfHeight = bubble.height() / 2;
  bubble.x = centreX;
  // The bubble goes to the side with more room: below a point in the upper half, otherwise above.
  // The clamp comes before half the height is taken back toward the point, so y 100 with a bubble
  // 80 high gives 250 - 40 = 210.
  if (y < centreY) {
    bubble.y = std::clamp(y + kBubbleDistance, screen.yMin + kBubbleMargin,
                          screen.yMax - kBubbleMargin) - halfHeight;
  } else {
    bubble.y = std::clamp(y - kBubbleDistance, screen.yMin + kBubbleMargin,
                          screen.yMax - kBubbleMargin) + halfHeight;
  }

  platform::Image& pointer =
      effects.assets().newImage(group, assets::AssetClass::Icons, "missionGo", kPointerSize, kPointerSize);
  pointer.x = x;
  pointer.y = y + options.arrowOffset;
  pointer.anchorX = 0.95;  // the point lies near the picture's right end
  pointer.rotation = 90 + options.rotation;
  pointer.setFillColor(platform::Color::hex(colors::yellow));
  if (options.invert) pointer.xScale = -1;
  // The bob moves the anchor from 0.95 toward 1 instead of x or y, so the pointer slides along its
  // own length, up to 5 of its 100 units, at any rotation.
  ui::makeRepeater(tweens, pointer, {{platform::Property::AnchorX, 1}},
                   {.time = kBobMs, .easing = cosSwing});

  // The listener lives on the shade, so it goes with the group.
  auto dismissed = std::make_shared<bool>(false);
  shade.touch.add([&tweens, &group, x, y, dismissed, forced = options.forced,
                   onComplete = options.onComplete](const platform::TouchEvent& event) {
    if (*dismissed) return true;
    // A touch 30 across and 40 down is exactly 50 away and still counts. One farther off is
    // swallowed without setting dismissed, so the player can try again.
    if (forced && std::hypot(event.x - x, event.y - y) > kForcedReach) return true;
    *dismissed = true;
    tweens.cancel(group);  // a fade-in still running
    // Gone first, then the caller hears of it: its handler may show the next arrow.
    tweens.to(group, {{platform::Property::Alpha, 0}},
              {.time = kFadeOutMs,
               .onComplete = [onComplete](platform::DisplayObject& faded) {
                 faded.removeSelf();
                 if (onComplete) onComplete();
               }});
    return false;  // the control under the point gets this touch too
  });

  group.alpha = 0;
  group.isHitTestable = true;  // catches touches from the start and until it is gone
  tweens.to(group, {{platform::Property::Alpha, 1}}, {.time = kFadeInMs});
  return group;
}

}  // namespace vostrel::fx
