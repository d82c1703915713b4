/*
 * Builds the button row and turns presses into the menu's outcome. The frame's live buttons go
 * through press(), which scales them, calls back on release and registers the touch handle with
 * the menu's commit record. A main or cancel press must win commit() before its burst plays and
 * the menu answers, so only the first of them counts. Where board damage is forecast, a prompt
 * comes before the main action or the interaction bar; cancelling never asks.
 */
#include "overlays/battle/command_menus/frame_controls.hpp"

#include <string>
#include <utility>

#include "core/colors.hpp"
#include "core/i18n.hpp"
#include "core/patches_easing.hpp"
#include "overlays/battle/command_menus/command_menu_frame.hpp"
#include "platform/easing.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {
namespace {

using platform::Property;

constexpr double kMainSize = 80;
constexpr double kMainPulseSize = 82;
constexpr double kMainPulseMs = 2000;
constexpr double kMainRaise = 3;
constexpr double kTurnDegrees = 180;
constexpr double kTurnMs = 15000;
constexpr double kRockDegrees = 3;
constexpr double kRockMs = 5000;
constexpr double kSideButtonSize = 50;
constexpr double kSideButtonOffset = 120;
constexpr double kDisabledAlpha = 0.5;
constexpr double kPressedScale = 0.9;
constexpr double kPressMs = 150;
constexpr double kMainLight = 120;
constexpr double kSideLight = 90;
constexpr const char* kInteractionImage = "hand-button";
constexpr const char* kCancelImage = "x-button";
constexpr const char* kDamageWarning = "You will take damage at this position";
constexpr const char* kLosesTurnLine = "\nand will lose your turn";

platform::Color tintOf(bool hurts) { return hexColor(hurts ? colors::red : colors::green); }

void scaleTo(platform::Tweens& tweens, platform::DisplayObject& button, double scale) {
  tweens.to(button, {{Property::XScale, scale}, {Property::YScale, scale}}, {.time = kPressMs});
}

}  // namespace

void FrameControls::buildButtonRow() {
  platform::Group& row = menu_.view().add<platform::Group>();
  row.x = menu_.layout().centre;
  row.y = menu_.layout().rowY;
  row_ = row;
  // The menu is offered each slot first, and the frame builds its own button only on false. When
  // the menu takes a slot, main_ or interaction_ stays empty, so code that reads them has to
  // expect null.
  if (!menu_.buildMainButton(row)) buildMainButton(row);
  if (!menu_.buildRightButton(row)) buildInteractionButton(row);
  buildCancelButton(row);
}

void FrameControls::buildMainButton(platform::Group& row) {
  const MainAction action = menu_.mainAction();
  platform::Image& button =
      menu_.assets().newImageRect(row, assets::AssetClass::Icons, action.image, kMainSize, kMainSize);
  button.y = -kMainRaise;
  main_ = button;
  // A disabled button returns before any animation or touch handler is set up, so it stands still
  // and pressMain cannot be reached from it.
  if (!action.enabled) {
    button.setFillColor(hexColor(colors::greyMid));
    button.blendMode = platform::BlendMode::Screen;
    return;
  }
  platform::Tweens& tweens = menu_.runtime().tweens();
  button.setFillColor(tintOf(menu_.forecast().hurts));
  button.blendMode = platform::BlendMode::Add;
  if (menu_.variant().neon) ui::makeNeon(tweens, button, menu_.random());
  // The pulse changes width and height, the idle motion rotation, and a press the x and y scale.
  // Keeping to separate properties lets all three run on one button without overwriting each
  // other.
  ui::makeRepeater(tweens, button, {{Property::Width, kMainPulseSize}, {Property::Height, kMainPulseSize}},
                   {.time = kMainPulseMs, .easing = cosSwing});
  switch (menu_.variant().idle) {
    case MenuIdle::Turn:
      ui::makeRepeater(tweens, button, {{Property::Rotation, kTurnDegrees}},
                       {.time = kTurnMs, .easing = platform::easing::inOutBack});
      break;
    case MenuIdle::Rock:
      ui::makeRepeater(tweens, button, {{Property::Rotation, kRockDegrees}},
                       {.time = kRockMs, .easing = cosSwing});
      break;
    case MenuIdle::PulseOnly:
      break;
  }
  pressable(button, [this] { pressMain(); });
}

void FrameControls::buildInteractionButton(platform::Group& row) {
  platform::Image& button = menu_.assets().newImageRect(
      row, assets::AssetClass::Icons, kInteractionImage, kSideButtonSize, kSideButtonSize);
  button.x = kSideButtonOffset;
  // Kept before the enabled test, so the ref also holds a button that is greyed out.
  interaction_ = button;
  const OverlayUnit& hero = menu_.hero();
  const OverlayUnit& target = menu_.target();
  // A pull reaches a target outside the zone of control, so it opens the bar on its own.
  const bool enabled =
      (interactions_ > 0 && hero.canInteract() && hero.withinZoc(target)) || hero.canPull(target);
  if (!enabled) {
    button.setFillColor(hexColor(colors::grey));
    button.alpha = kDisabledAlpha;
    return;
  }
  button.setFillColor(tintOf(menu_.forecast().hurts));
  button.blendMode = platform::BlendMode::Add;
  ui::makeNeon(menu_.runtime().tweens(), button, menu_.random());
  // Opening a bar does not end the menu, so this press only tests the commit state and never sets
  // it; an open bar also blocks it.
  press(button, [this] {
    platform::DisplayObject* opener = interaction_.get();
    if (!opener || menu_.commit().committed() || menu_.commit().barOpen()) return;
    // May run later, from the prompt, so it looks the button up again instead of keeping the
    // pointer tested above.
    const auto open = [this] {
      if (platform::DisplayObject* from = interaction_.get()) openBar(*from, interactionBar());
    };
    if (menu_.forecast().hurts) return warnOfBoardDamage(menu_.forecast(), open);
    open();
  }, true);
}

// This button has no disabled state: whatever the hero can do, the menu can be left.
void FrameControls::buildCancelButton(platform::Group& row) {
  platform::Image& button = menu_.assets().newImageRect(
      row, assets::AssetClass::Icons, kCancelImage, kSideButtonSize, kSideButtonSize);
  button.x = -kSideButtonOffset;
  cancel_ = button;
  button.setFillColor(hexColor(colors::red));
  button.blendMode = platform::BlendMode::Add;
  if (menu_.variant().neon) ui::makeNeon(menu_.runtime().tweens(), button, menu_.random());
  pressable(button, [this] { pressCancel(); });
}

void FrameControls::pressMain() {
  if (menu_.commit().committed()) return;
  // Some variants ask the hero again at the press, so the warning can differ from the button's
  // tint, which was fixed from the forecast made at creation.
  const battle::BoardDamageForecast forecast =
      menu_.variant().forecastAtPress ? menu_.hero().willGetBoardDamage() : menu_.forecast();
  // Commits only when the action really goes ahead. Declining the prompt therefore leaves the menu
  // usable, and if another button committed in the meantime this one stops without a burst.
  const auto go = [this](bool warned) {
    platform::DisplayObject* button = main_.get();
    if (!button || !menu_.commit().commit()) return;
    // Only an attack made without a warning fades here; after a warning, and in the other menus,
    // the burst is told not to.
    const bool fade = menu_.variant().kind == MenuKind::Attack && !warned;
    pressBurst(*button, kMainLight, warned ? BurstTint::Red : BurstTint::Green, fade);
    menu_.accept(warned);
  };
  // `go` is copied into the callback, because the prompt is answered after pressMain has returned
  // and a reference to the local would dangle.
  if (forecast.hurts) return warnOfBoardDamage(forecast, [go] { go(true); });
  go(false);
}

void FrameControls::pressCancel() {
  platform::DisplayObject* button = cancel_.get();
  if (!button || !menu_.commit().commit()) return;
  pressBurst(*button, kSideLight, BurstTint::Red, true);
  menu_.answer(false);
}

// Leaves the button's running tweens alone, so the main button keeps its pulse and rotation
// through a press.
ui::Touchable FrameControls::pressable(platform::DisplayObject& button,
                                       std::function<void()> released) {
  return press(button, std::move(released), false);
}

// `released` runs when the touch ends, while the scaling follows focus separately. With
// `resetFirst`, each change of focus first cancels the button's tweens and puts it back to full
// size.
ui::Touchable FrameControls::press(platform::DisplayObject& button, std::function<void()> released,
                                   bool resetFirst) {
  platform::Tweens& tweens = menu_.runtime().tweens();
  ui::Touchable handle = menu_.ui().touchable(
      button,
      {.onClick = [released = std::move(released)](const platform::TouchEvent& event) -> ui::TouchAnswer {
         // Only the end of a touch acts, but each phase returns true, so the button claims the
         // touch from its start.
         if (event.phase == platform::TouchPhase::Ended && released) released();
         return true;
       },
       .onFocus = [&tweens, resetFirst, target = platform::Ref<platform::DisplayObject>(button)](
                      const platform::TouchEvent&, bool down) -> ui::TouchAnswer {
         // The handler holds a ref, not the object, so a focus change after the button's removal
         // does nothing.
         platform::DisplayObject* object = target.get();
         if (!object) return std::nullopt;
         if (resetFirst) {
           // Without this a quick second press would start from wherever the last one had got to,
           // such as 0.95, instead of 1.
           tweens.cancel(*object);
           object->xScale = object->yScale = 1;
         }
         scaleTo(tweens, *object, down ? kPressedScale : 1);
         return std::nullopt;
       }});
  // Registered with the commit record, through which removeTouches() is called when an item is
  // used.
  menu_.commit().add(handle);
  return handle;
}

// Reads the forecast before returning and does not keep it, so a caller may pass a local. `ok`
// runs only on yes and only while the menu's visit is alive; a no changes nothing.
void FrameControls::warnOfBoardDamage(const battle::BoardDamageForecast& forecast,
                                      std::function<void()> ok) {
  std::string text = L(kDamageWarning);
  if (forecast.losesTurn) text += kLosesTurnLine;
  menu_.ui().confirm(text, [ok = std::move(ok), visit = menu_.watch()](bool yes) {
    if (yes && visit.alive() && ok) ok();
  });
}

}  // namespace vostrel::overlays
