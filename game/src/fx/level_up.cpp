/*
 * Assembles the burst in one group and starts its animations at once, leaving nothing for the
 * caller to start. The flash and the sprites clean up after themselves, while the label is the
 * part that remains.
 */
#include "fx/level_up.hpp"

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/easing.hpp"
#include "ui/animations.hpp"

namespace vostrel::fx {
namespace {

constexpr int kBurstSheet = 29;
constexpr double kFlashSize = 60;

}  // namespace

platform::Group& levelUp(Effects& effects, platform::Group& parent, Random& random) {
  platform::Tweens& tweens = effects.runtime().tweens();
  platform::Group& group = parent.add<platform::Group>();
  using platform::Property;

  auto& flash = group.add<platform::Rect>(kFlashSize, kFlashSize);
  flash.setFillColor(platform::Color::hex(colors::yellow));
  flash.alpha = 0;
  tweens.to(flash, {{Property::Alpha, 0.8}}, {.time = 100});
  // Both flash tweens are queued now: it is brightest at 100 ms, starts to fade at 150 and is
  // removed at 350.
  tweens.to(flash, {{Property::Alpha, 0}}, {.time = 200, .delay = 150, .cleanUp = true});

  // The negative scale turns the second play upside down, which makes it the mirror image of the
  // first.
  for (double yScale : {0.35, -0.35}) {
    // A single pass has to be asked for: the default plays without end, and cleanUp would then
    // never come.
    platform::Sprite& burst =
        effects.spriteSheet(group, kBurstSheet, {.loop = 1, .cleanUp = true});
    burst.xScale = 0.2;
    burst.yScale = yScale;
    burst.setFillColor(platform::Color::hex(colors::yellow));
    ui::makeNeon(tweens, burst, random);
    burst.play();
  }

  auto& label = group.add<platform::Text>(platform::TextOptions{
      .text = "Level UP",
      .font = std::string(fonts().calculator),
      .fontSize = 16,
      .align = platform::TextAlign::Center,
      .embossed = true});
  label.setFillColor(platform::Color::hex(colors::yellowDark));
  label.setEmbossColor(platform::Color::black(), platform::Color::black());
  label.alpha = 0;
  label.xScale = 0.4;
  label.yScale = 0.3;
  label.y = 25;
  // The label starts small, flat and 25 below the origin, and ends 10 above it at nine tenths of
  // its height.
  tweens.to(label,
            {{Property::Alpha, 1}, {Property::XScale, 1}, {Property::YScale, 0.9},
             {Property::Y, -10}},
            {.time = 500, .easing = platform::easing::inBounce});
  return group;
}

}  // namespace vostrel::fx
