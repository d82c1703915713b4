/*
 * Shows an amount of cash rolling up in the middle of the screen, then closes itself. The shield
 * and the key trap go up at the start and come down in onClosed, so input stays blocked for the
 * popup's whole life. A shared PopupRun carries the group, the picture and onClosed from here to
 * the closing step, which the counter starts when its roll ends.
 */
#include "fx/cash_popup.hpp"

#include <memory>
#include <utility>

#include "core/fonts.hpp"
#include "fx/counter.hpp"
#include "fx/popup_frame.hpp"
#include "platform/display/text.hpp"
#include "util/util_format.hpp"

namespace vostrel::fx {
namespace {

using platform::Property;

constexpr double kShadeSize = 300;
constexpr double kLabelShadeWidth = 200;
constexpr double kLabelShadeHeight = 50;
constexpr double kLabelShadeY = 50;
constexpr double kGroupFadeMs = 300;
constexpr double kIconSize = 128;
constexpr double kIconY = -10;
constexpr double kIconRise = 200;
constexpr double kEntranceMs = 300;
constexpr double kTextY = 55;
constexpr double kTextWidth = 150;
constexpr double kTextHeight = 30;
constexpr double kTextSize = 20;
constexpr double kDefaultRollMs = 2000;
constexpr double kCueEveryMs = 500;
constexpr int kRepeatedCues = 4;
constexpr double kHoldMs = 500;

void playCash(ui::Ui& ui) { ui.services().audio.playCash(); }

}  // namespace

platform::Group& cash(Effects& effects, ui::Ui& ui, CashOptions options) {
  platform::Tweens& tweens = effects.runtime().tweens();
  const auto [centreX, centreY] = effects.centre();

  // Paired with the hideShield() in onClosed.
  ui.showShield();
  auto run = std::make_shared<detail::PopupRun>(effects, ui);
  platform::Group& group = effects.runtime().stage().add<platform::Group>();
  group.x = centreX;
  group.y = centreY;
  run->group = group;
  run->fading = group;
  detail::addTouchCatcher(run, centreX, centreY);

  // The shades fade in over the tweens' own default time.
  const double shadeFadeMs = platform::TweenOptions{}.time;
  detail::addShade(run, kShadeSize, kShadeSize, shadeFadeMs);
  detail::addShade(run, kLabelShadeWidth, kLabelShadeHeight, shadeFadeMs).y = kLabelShadeY;
  group.alpha = 0;
  tweens.to(group, {{Property::Alpha, 1}}, {.time = kGroupFadeMs});

  platform::Image& icon =
      effects.assets().newImage(group, assets::AssetClass::Icons, "cash", kIconSize, kIconSize);
  icon.y = kIconY;
  run->picture = icon;
  // Starts the icon at y 190, unseen, and brings it up to its place at -10.
  tweens.from(icon, {{Property::Alpha, 0}, {Property::Y, kIconY + kIconRise}},
              {.time = kEntranceMs});

  const double initial = options.init.value_or(0);
  auto& label =
      group.add<platform::Text>(platform::TextOptions{.text = util::formatCash(initial),
                                                      .font = std::string(fonts().calculator),
                                                      .fontSize = kTextSize,
                                                      .width = kTextWidth,
                                                      .height = kTextHeight,
                                                      .align = platform::TextAlign::Center});
  label.y = kTextY;

  // Both keys do nothing while it is up.
  ui.services().keys.trapBackAndConfirmButton([] {});
  // Captures the group's reference and not run itself: run holds this function, so the two would
  // keep each other alive. The group may already be gone, yet the shield and the keys are still
  // released. The caller's onComplete comes last, so it can open another popup without this one's
  // cleanup undoing it.
  run->onClosed = [&ui, groupRef = run->group, onComplete = std::move(options.onComplete)] {
    if (platform::Group* g = groupRef.get()) g->removeSelf();
    ui.hideShield();
    ui.services().keys.releaseBackAndConfirmButton();
    if (onComplete) onComplete();
  };

  playCash(ui);
  if (options.time) {
    // Up to four more cues follow the first at 500 ms steps, as long as they fall within the given
    // time: 1200 ms gets them at 500 and 1000, while 1500 is too late. Without a given time there
    // is just the first cue, though the roll still takes its default 2000 ms. The timers watch the
    // group's lifetime, so none plays after it is gone.
    for (int k = 1; k <= kRepeatedCues && k * kCueEveryMs <= *options.time; ++k) {
      effects.runtime().timers().start(
          k * kCueEveryMs, [&ui](const platform::TimerEvent&) { playCash(ui); }, 1,
          group.lifetime().watch());
    }
  }

  // Rolls from the initial amount to that amount plus the cash, so 100 and 50 end at 150. The
  // completion holds its own share of run, which keeps that state alive until the roll is over.
  counter(effects,
          {.text = label,
           .initial = initial,
           .final = initial + options.cash.value,
           .time = options.time.value_or(kDefaultRollMs),
           .format = [](double value) { return util::formatCash(value); },
           .onComplete =
               [run, touch = options.touch] { detail::waitThenClose(run, touch, kHoldMs, {}); }});
  return group;
}

}  // namespace vostrel::fx
