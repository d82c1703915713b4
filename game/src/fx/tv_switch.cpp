/*
 * Plays the two TV animations on a centred group, with each step scheduled up front against the
 * moment of the call. Turning on chains delayed tweens on one small noise image, while two timers
 * tied to the group's lifetime run the callback and then the clean-up. Turning off needs no
 * timers: the last tween of its band runs the callback, and the group is left on the stage. Both
 * functions return the group without waiting for the animation.
 */
#include "fx/tv_switch.hpp"

#include <utility>

#include "fx/post_effects.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"

namespace vostrel::fx {
namespace {

using platform::Property;

// Switching on, in ms from the call.
constexpr double kGlowAt = 500;
// From here to the flood, a mark is also the end of the step before it, so moving one changes two
// steps. The swell, for example, lasts 1200 - 1000 = 200 ms.
constexpr double kSwellAt = 1000;
constexpr double kLineAt = 1200;
constexpr double kBandAt = 1300;
constexpr double kDropAt = 1400;
constexpr double kSinkAt = 1475;
constexpr double kFloodAt = 1550;
constexpr double kFloodMs = 300;
constexpr double kFadeAt = 1700;
constexpr double kOnCompleteAt = 1750;

constexpr double kBlobSize = 2;
constexpr double kBandDrop = 60;
constexpr double kFlood = 1000;  // scale that covers the screen many times over

// Switching off.
constexpr double kOffBandWidth = 1000;
constexpr double kOffBandHeight = 40;
constexpr double kWhiteOutMs = 100;
constexpr double kCollapseMs = 200;
constexpr double kVanishAt = kWhiteOutMs + kCollapseMs;
constexpr double kVanishMs = 1;

platform::Group& centredGroup(Effects& effects) {
  platform::Group& group = effects.runtime().stage().add<platform::Group>();
  const platform::Point centre = effects.centre();
  group.x = centre.x;
  group.y = centre.y;
  return group;
}

// Runs `fn` once after `delayMs`, unless the group has gone by then.
void after(Effects& effects, const platform::Group& group, double delayMs,
           std::function<void()> fn) {
  effects.runtime().timers().start(
      delayMs, [fn = std::move(fn)](const platform::TimerEvent&) { fn(); }, 1,
      group.lifetime().watch());
}

}  // namespace

platform::Group& turnOnTvEffect(Effects& effects, std::function<void()> onComplete) {
  platform::Tweens& tweens = effects.runtime().tweens();
  platform::Group& group = centredGroup(effects);
  PostEffect& tv = startTVPostEffect(effects, &group);
  tv.x = 0;
  tv.y = 0;

  platform::Image& noise =
      effects.assets().newImage(group, assets::AssetClass::Fx, "staticBlur", kBlobSize, kBlobSize);
  noise.setFillColor(platform::Color::white());
  noise.blendMode = platform::BlendMode::Add;
  noise.alpha = 0;

  // The centre's y taken as a distance below the group's origin: the band sinks to the
  // bottom edge before it floods the screen.
  const double bottom = effects.centre().y;
  tweens.to(noise, {{Property::Alpha, 1}}, {.delay = kGlowAt});
  tweens.to(noise, {{Property::XScale, 20}, {Property::YScale, 30}},
            {.time = kLineAt - kSwellAt, .delay = kSwellAt});
  tweens.to(noise, {{Property::XScale, kFlood}, {Property::YScale, 0.5}},
            {.time = kBandAt - kLineAt, .delay = kLineAt});
  tweens.to(noise, {{Property::XScale, kFlood}, {Property::YScale, 40}},
            {.time = kDropAt - kBandAt, .delay = kBandAt});
  tweens.to(noise, {{Property::Y, kBandDrop}}, {.time = kSinkAt - kDropAt, .delay = kDropAt});
  tweens.to(noise, {{Property::Y, bottom}}, {.time = kFloodAt - kSinkAt, .delay = kSinkAt});
  tweens.to(noise, {{Property::XScale, kFlood}, {Property::YScale, kFlood}, {Property::Y, 0}},
            {.time = kFloodMs, .delay = kFloodAt});
  // The fade overlaps the flood: it runs from 1700 to 1800 ms while the noise keeps growing until
  // 1850.
  tweens.to(noise, {{Property::Alpha, 0}}, {.time = 100, .delay = kFadeAt});

  // The timer is tied to the group, so if the group is removed before 1750 ms, onComplete does not
  // run.
  after(effects, group, kOnCompleteAt, [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
  // This falls at 1550 + 300 = 1850 ms, as the flood tween ends, so the clean-up cuts no step
  // short.
  after(effects, group, kFloodAt + kFloodMs,
        [tv = platform::Ref<PostEffect>(tv), group = platform::Ref<platform::Group>(group)] {
          if (PostEffect* effect = tv.get()) endPostEffect(*effect);
          if (platform::Group* g = group.get()) g->removeSelf();
        });
  return group;
}

platform::Group& turnOffTvEffect(Effects& effects, std::function<void()> onComplete) {
  platform::Tweens& tweens = effects.runtime().tweens();
  platform::Group& group = centredGroup(effects);
  const platform::Bounds screen = effects.screen();
  auto& black = group.add<platform::Rect>(screen.width(), screen.height());
  black.setFillColor(platform::Color::black());

  platform::Image& noise = effects.assets().newImage(group, assets::AssetClass::Fx, "staticBlur",
                                                     kOffBandWidth, kOffBandHeight);
  noise.setFillColor(platform::Color::white());
  tweens.to(noise, {{Property::XScale, 1000}, {Property::YScale, 10}}, {.time = kWhiteOutMs});
  // From 1000 by 40, these scales leave a speck 25 wide and 0.8 high.
  tweens.to(noise, {{Property::XScale, 0.025}, {Property::YScale, 0.02}},
            {.time = kCollapseMs, .delay = kWhiteOutMs});
  // A fade of 1 ms works as a switch: the speck goes at 100 + 200 = 300 ms, and the end of the
  // tween runs the callback.
  tweens.to(noise, {{Property::Alpha, 0}},
            {.time = kVanishMs,
             .delay = kVanishAt,
             .onComplete = [onComplete = std::move(onComplete)](platform::DisplayObject&) {
               if (onComplete) onComplete();
             }});
  return group;
}

}  // namespace vostrel::fx
