/*
 * Builds the start button and runs it through spring, glow, press and release. The constructor
 * starts the spring tween, whose end starts the repeating glow; touches come in through touched(),
 * which passes on the first press and the end that follows it. pressed_ and released_ are set once
 * and not cleared, so the button works for one press only. uses_.introDone splits the path: when
 * false, a timer set by the press moves on; when true, the press types the agent line and the
 * release moves on.
 */
#include "scenes/title/start_button.hpp"

#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "platform/easing.hpp"
#include "platform/filters/filter.hpp"
#include "platform/input.hpp"
#include "platform/runtime.hpp"
#include "ui/animations.hpp"
#include "ui/typer_text.hpp"

namespace vostrel::scenes::title {
namespace {

using assets::AssetClass;
using platform::Property;

constexpr const char* kPicture = "phaseBannerStart";

}  // namespace

StartButton::StartButton(StartButtonUses uses, platform::Group& parent,
                         const platform::Bounds& screen)
    : uses_(std::move(uses)) {
  group_ = &parent.add<platform::Group>();
  group_->name = "startButton";
  group_->x = screen.centre().x;
  group_->y = screen.yMax - kAboveBottom;
  fx::banner(uses_.effects, uses_.ui, *group_, kBannerHeight);

  assets::AssetManager& assets = uses_.effects.assets();
  glow_ = &assets.newImageRect(*group_, AssetClass::Base, kPicture, kWidth, kHeight);
  glow_->setFilter(platform::Filter(platform::FilterKind::Blur));
  glow_->alpha = 0;
  button_ = &assets.newImageRect(*group_, AssetClass::Base, kPicture, kWidth, kHeight);
  // The picture starts 1120 wide and 12 high, four times and a tenth of its size, and springs to
  // 280 by 120.
  button_->xScale = kSquashWidth;
  button_->yScale = kSquashHeight;
  // The handle is kept only while the spring runs: press() cancels through it, and the end clears
  // it so that no finished tween gets cancelled.
  spring_ = uses_.screen.tweenTo(*button_, {{Property::XScale, 1}, {Property::YScale, 1}},
                                 {.time = kSpringMs,
                                  .easing = platform::easing::inQuad,
                                  .onComplete = [this](platform::DisplayObject&) {
                                    spring_.reset();
                                    glow();
                                  }});
  ui::makeNeon(uses_.screen.runtime().tweens(), *button_, uses_.ui.services().random);
  button_->touch.add([this](const platform::TouchEvent& event) { return touched(event); },
                     lifetime_.watch());
}

void StartButton::glow() {
  if (pressed_) return;
  glow_->alpha = kGlowAlpha;
  // Each round grows the glow from 280 by 120 to 322 by 126 while it fades from 0.5 to 0.
  ui::makeRepeater(uses_.screen.runtime().tweens(), *glow_,
                   {{Property::XScale, kGlowWidth}, {Property::YScale, kGlowHeight}, {Property::Alpha, 0}},
                   {.time = kGlowMs, .easing = platform::easing::inQuad});
}

bool StartButton::touched(const platform::TouchEvent& event) {
  switch (event.phase) {
    case platform::TouchPhase::Began:
      if (!pressed_) press(event);
      break;
    case platform::TouchPhase::Ended:
    case platform::TouchPhase::Cancelled:
      // An end counts only after a counted press, so a finger that slid in from outside and lifts
      // here starts nothing.
      if (pressed_ && !released_) release(event);
      break;
    case platform::TouchPhase::Moved:
      break;
  }
  return true;
}

void StartButton::press(const platform::TouchEvent& event) {
  pressed_ = true;
  uses_.ui.services().audio.play("playStart");
  platform::Tweens& tweens = uses_.screen.runtime().tweens();
  // The repeater must stop first, or it would go on driving the alpha that the next tween fades to
  // 0.
  tweens.cancel(*glow_);
  uses_.screen.tweenTo(*glow_, {{Property::Alpha, 0}}, {.time = kPressMs});
  // A press during the spring: it grows from wherever the spring had got to.
  if (spring_) tweens.cancel(*std::exchange(spring_, std::nullopt));
  uses_.screen.tweenTo(*button_, {{Property::XScale, kPressedScale}, {Property::YScale, kPressedScale}},
                       {.time = kPressMs, .easing = platform::easing::outCirc});
  uses_.screen.runtime().touches().setFocus(button_, event.id);
  if (!uses_.introDone) {
    uses_.screen.startTimer(kPressMs, [this](const platform::TimerEvent&) {
      if (uses_.next) uses_.next();
    });
    return;
  }
  fx::BannerStrip& line = fx::banner(uses_.effects, uses_.ui, *group_, kLineBannerHeight);
  line.y = -kLineAbove;
  line.expand(kLineOpenMs, [this, alive = uses_.screen.watch()] {
    if (alive.alive()) typeAgentLine();
  });
}

void StartButton::typeAgentLine() {
  platform::Timers& timers = uses_.screen.runtime().timers();
  const auto layer = [&](std::uint32_t colour) {
    ui::TyperText typing =
        ui::typer(timers, *group_,
                  ui::TypedTextOptions{.y = -kLineAbove,
                                       .font = std::string(fonts().calculator),
                                       .fontSize = kLineSize,
                                       .width = kLineWidth,
                                       .align = platform::TextAlign::Center,
                                       .color = colour},
                  ui::TypingOptions{.text = std::string(kValidAgentId), .time = kTypingMs});
    platform::Text* text = typing.text();
    if (text) text->alpha = kLineOpacity;
    return text;
  };
  // Yellow goes in first and white over it at the same spot; only the white one flickers and is
  // kept for typedLine().
  layer(colors::yellow);
  typed_ = layer(colors::white);
  if (typed_) ui::makeNeon(uses_.screen.runtime().tweens(), *typed_, uses_.ui.services().random);
}

void StartButton::release(const platform::TouchEvent& event) {
  released_ = true;
  platform::TouchInput& touches = uses_.screen.runtime().touches();
  // Gives the focus back only while this button still holds it for the touch.
  if (touches.focus(event.id) == button_) touches.setFocus(nullptr, event.id);
  // For a new player the timer set in press() moves on, so going on here too would call next
  // twice.
  if (!uses_.introDone) return;
  if (uses_.next) uses_.next();
  uses_.ui.services().audio.playBoostTouch();
}

}  // namespace vostrel::scenes::title
