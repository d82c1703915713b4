/*
 * A repeating timer drives everything here: its firing count picks the picture and the side, and
 * flySilhouette turns that into one image with its own tween. A flight takes 5000 ms and the timer
 * 5001, so one ends before the next begins.
 */
#include "scenes/credits/credits_silhouettes.hpp"

#include <string>

#include "core/color_transition.hpp"
#include "core/colors.hpp"
#include "platform/easing.hpp"
#include "platform/runtime.hpp"
#include "platform/tween.hpp"

namespace vostrel::scenes::credits {

using platform::Property;

// Count 8 gives (7 % 8 + 1) × 10 = 80 and count 9 gives 10 again. Eight is even, so a picture
// keeps its side in every round: 10 is always from the right, 20 from the left.
int silhouettePicture(int count) { return ((count - 1) % kSilhouettePictures + 1) * kSilhouetteIdStep; }

bool silhouetteFromRight(int count) { return count % 2 != 0; }

platform::Image& flySilhouette(const SilhouetteUses& uses, int count) {
  const platform::Bounds& bounds = uses.bounds;
  const int picture = silhouettePicture(count);
  platform::Image& shadow = uses.assets.newImageRect(uses.layer, assets::AssetClass::Profiles, picture,
                                                     kSilhouetteWidth, kSilhouetteHeight);
  shadow.name = "silhouette" + std::to_string(picture);
  const bool fromRight = silhouetteFromRight(count);
  // Mirrored when it comes from the right, so that it faces the way it flies.
  const double facing = fromRight ? -1 : 1;
  shadow.x = fromRight ? bounds.xMax : bounds.xMin;
  shadow.y = static_cast<double>(uses.random.integer(static_cast<long>(bounds.yMin - kSilhouetteBeyondEdge),
                                                     static_cast<long>(bounds.yMax + kSilhouetteBeyondEdge)));
  shadow.xScale = facing * kSilhouetteScale;
  shadow.yScale = kSilhouetteScale;
  shadow.alpha = kSilhouetteAlpha;
  shadow.setFillColor(hexColor(colors::black));
  transitionFillColor(uses.screen.runtime().timers(), shadow, colors::black, colors::white,
                      kSilhouetteBrightenMs);
  const platform::Point centre = bounds.centre();
  // The end scale carries the same sign as the start. From -1.7 to a plain 0.3 the image would
  // pass through zero width and flip over in flight.
  uses.screen.tweenTo(shadow,
                      {{Property::X, centre.x},
                       {Property::Y, centre.y},
                       {Property::XScale, facing * kSilhouetteEndScale},
                       {Property::YScale, kSilhouetteEndScale},
                       {Property::Alpha, 0}},
                      {.time = kSilhouetteFlyMs, .easing = platform::easing::inQuad, .cleanUp = true});
  return shadow;
}

// Left untouched, the credits ask to leave after about 6000 + 7510 = 13510 ms, so just the
// silhouettes at 5001 and 10002 ms set out; the full 32 would take 160032 ms.
void startSilhouettes(const SilhouetteUses& uses) {
  uses.screen.startTimer(
      kSilhouetteEveryMs, [uses](const platform::TimerEvent& event) { flySilhouette(uses, event.count); },
      kSilhouetteCount);
}

}  // namespace vostrel::scenes::credits
