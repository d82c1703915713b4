// The tap duel's looks. Every tween with a completion runs on the overlay's visit, so no
// completion of a look comes after the exit.
#include "overlays/battle/counter_game/duel_stage.hpp"

#include <string>
#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "fx/flashes.hpp"
#include "overlays/battle/counter_game/counter_game_overlay.hpp"
#include "platform/easing.hpp"
#include "platform/runtime.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {
namespace {

using assets::AssetClass;
using platform::BlendMode;
using platform::Property;

// The large mark on the target icon.
constexpr const char* kMark = "attackMark";
constexpr double kMarkSide = 200, kMarkGrownSide = 300;
constexpr double kMarkAlpha = 0.1;

// The opening's three sheets: a burst left of and below the centre, a turned one on the icon
// and sheet 18 just right of it.
constexpr int kBurstSheet = 24;
// Offsets from the effects' centre in the play layer's units; y grows downwards, so "below" is
// added.
constexpr double kBurstLeft = 75, kBurstBelow = 40;
constexpr double kBurstScale = 2.5;
constexpr int kTurnedSheet = 19;
constexpr double kTurnedRotation = 90;
constexpr double kTurnedAlpha = 0.8;
constexpr int kIconSheet = 18;
constexpr double kIconSheetRight = 15;

// The close-ups dashing past: at rest 100 in from their edge and 50 above the centre line,
// in from 75 further out and 50 lower, out 150 further out and 70 higher.
constexpr double kDashFromEdge = 100, kDashAboveCentre = 50;
constexpr double kDashInFurther = 75, kDashInLower = 50;
constexpr double kDashInMs = 100;
constexpr double kDashStayMs = 150;
constexpr double kDashOutFurther = 150, kDashOutHigher = 70;
constexpr double kDashOutMs = 500;
constexpr int kCrossSheet = 14;
constexpr double kCrossSheetScale = 2.5;

constexpr const char* kPrompt = "Tap the screen!";
constexpr double kPromptSize = 30, kPromptWidth = 400;
constexpr double kPromptBelowTop = 40;
constexpr double kPromptBlinkMs = 200;

// A zone change's flashes: the zone's colour, then white.
constexpr double kZoneFlashInMs = 50, kZoneFlashOutMs = 200;
constexpr double kWhiteFlashInMs = 75, kWhiteFlashOutMs = 75;

// The counter's close-up of the winner, left of the centre, rising as it grows in.
constexpr double kWinnerLeft = 50;
constexpr double kWinnerScale = 1.2, kWinnerGrownScale = 2;
constexpr double kWinnerRise = 50;
constexpr double kWinnerMs = 500;
constexpr double kEndFlashAfterMs = 100;
constexpr double kEndFlashInMs = 450, kEndFlashOutMs = 300;

// The colour the backdrop's speed lines take in a zone. The return after the switch covers a value
// outside the enum, so every path yields a colour.
ColorValue zoneColour(DuelZone zone) {
  switch (zone) {
    case DuelZone::Player: return colors::green;
    case DuelZone::Enemy: return colors::red;
    case DuelZone::Normal: return colors::pink;
  }
  return colors::pink;
}

// The player's zone flashes yellow, where its speed lines turn green.
ColorValue zoneFlashColour(DuelZone zone) {
  return zone == DuelZone::Player ? ColorValue(colors::yellow) : zoneColour(zone);
}

// Starts a sheet that plays once on the play layer, adding its light to what lies beneath unless
// another blend is given. Callers adjust the returned sprite at once (a rotation, a mirroring) and
// keep no reference to it, since it is set to clean itself up.
platform::Sprite& playSheet(CounterGameOverlay& o, int number, platform::Point at,
                            ColorValue colour, double scale = 1, BlendMode blend = BlendMode::Add) {
  platform::Sprite& sheet =
      o.effects().spriteSheet(o.playLayer(), number, {.loop = 1, .cleanUp = true});
  sheet.x = at.x;
  sheet.y = at.y;
  sheet.xScale = sheet.yScale = scale;
  sheet.blendMode = blend;
  sheet.setFillColor(hexColor(colour));
  sheet.play();
  return sheet;
}

}  // namespace

void DuelStage::open() {
  CounterGameOverlay& o = overlay_;
  platform::Group& layer = o.playLayer();
  // The rail gives the icon's place on the screen, but the mark and the sheets are children of the
  // play layer, so the point is converted to that layer's coordinates first.
  const platform::Point icon = layer.contentToLocal(o.rail().iconOnScreen());
  platform::Image& mark =
      o.assets().newImageRect(layer, AssetClass::Icons, kMark, kMarkSide, kMarkSide);
  mark.x = icon.x;
  mark.y = icon.y;
  mark.setFillColor(hexColor(colors::blue));
  mark.alpha = kMarkAlpha;
  mark.blendMode = BlendMode::Add;
  mark_ = mark;

  const platform::Point centre = layer.contentToLocal(o.effects().centre());
  playSheet(o, kBurstSheet, {centre.x - kBurstLeft, centre.y + kBurstBelow}, colors::blue,
            kBurstScale);
  playSheet(o, kTurnedSheet, icon, {colors::white, kTurnedAlpha}).rotation = kTurnedRotation;
  playSheet(o, kIconSheet, {icon.x + kIconSheetRight, icon.y}, colors::white);
}

// `grown` must hold a callable: it is called without a test, unlike the callbacks of layOut() and
// dash().
void DuelStage::growMark(std::function<void()> grown) {
  if (!mark_) {
    // With the mark gone there is nothing to tween, so a timer of the same length calls `grown`
    // instead; without it the duel would never get past its opening.
    overlay_.startTimer(kDuelMarkGrowMs,
                        [grown = std::move(grown)](const platform::TimerEvent&) { grown(); });
    return;
  }
  overlay_.tweenTo(
      *mark_,
      {{Property::Width, kMarkGrownSide}, {Property::Height, kMarkGrownSide}, {Property::Alpha, 1}},
      {.time = kDuelMarkGrowMs,
       .easing = platform::easing::inQuad,
       .onComplete = [grown = std::move(grown)](platform::DisplayObject&) { grown(); }});
}

// Starts everything side by side: the fades, both dashes, the prompt, the bar and the clock all
// begin in this call, and only `folded` waits, for the cut-in frame's 200 ms.
void DuelStage::layOut(std::function<void()> folded) {
  CounterGameOverlay& o = overlay_;
  o.rail().fadeOut(kDuelRailFadeMs);
  if (mark_) o.tweenTo(*mark_, {{Property::Alpha, 0}}, {.time = kDuelRailFadeMs});

  defenderDash_ = dash(o.defender(), -1, {});
  // The yellow sheet waits for the attacker's arrival, 100 ms in; the defender's dash has no such
  // follow-up and passes an empty callback.
  attackerDash_ = dash(o.attacker(), 1, [this] {
    CounterGameOverlay& shown = overlay_;
    const platform::Point centre = shown.playLayer().contentToLocal(shown.effects().centre());
    platform::Sprite& sheet =
        playSheet(shown, kCrossSheet, centre, colors::yellow, kCrossSheetScale, BlendMode::Normal);
    // playSheet() has set both scales to 2.5; negating one gives -2.5 by 2.5, a mirror image of
    // the same size.
    sheet.xScale = -sheet.xScale;  // mirrored, as the attacker's close-up is
  });
  showPrompt();
  bar_.build(o.playLayer());
  clock_.build(o.playLayer());

  o.cutin().fold(kDuelFoldMs, [this, folded = std::move(folded)] {
    overlay_.rail().removeTapParts();
    if (folded) folded();
  });
}

// Two chained tweens, in and then out. For the right side with the screen's edge at x 480, and
// local units equal to the screen's, the close-up starts at 455, rests at 380 and leaves towards
// 530; vertically it goes from the centre line to 50 above it, then to 120 above it while fading
// out. `side` flips the horizontal offsets only.
platform::Group& DuelStage::dash(const OverlayUnit& unit, double side,
                                 std::function<void()> entered) {
  CounterGameOverlay& o = overlay_;
  platform::Group& layer = o.playLayer();
  const platform::Bounds screen = o.runtime().screenBounds();
  const double edge = side < 0 ? screen.xMin : screen.xMax;
  const platform::Point rest =
      layer.contentToLocal({edge - side * kDashFromEdge, screen.centre().y - kDashAboveCentre});
  // Plain copies for the completion below, which runs after this method has returned and its
  // locals are gone.
  const double restX = rest.x, restY = rest.y;
  platform::Group& closeup = unit.renderFullCloseup(layer);
  // Negated rather than set to -1, so the scale the close-up was rendered at is kept.
  if (side > 0) closeup.xScale = -closeup.xScale;  // the attacker's faces the hero
  closeup.x = restX + side * kDashInFurther;
  closeup.y = restY + kDashInLower;
  o.tweenTo(closeup, {{Property::X, restX}, {Property::Y, restY}},
            {.time = kDashInMs,
             .easing = platform::easing::outCirc,
             .onComplete = [this, restX, restY, side, entered = std::move(entered)](
                               platform::DisplayObject& arrived) {
               // Started on arrival, with the rest as its delay: the close-up stands still for 150
               // ms, then takes 500 ms to leave.
               overlay_.tweenTo(arrived,
                                {{Property::X, restX + side * kDashOutFurther},
                                 {Property::Y, restY - kDashOutHigher},
                                 {Property::Alpha, 0}},
                                {.time = kDashOutMs,
                                 .delay = kDashStayMs,
                                 .easing = platform::easing::inCirc,
                                 .cleanUp = true});
               // Called as the rest begins, not when the close-up has left.
               if (entered) entered();
             }});
  return closeup;
}

void DuelStage::showPrompt() {
  CounterGameOverlay& o = overlay_;
  const platform::Bounds screen = o.runtime().screenBounds();
  platform::Text& prompt = o.playLayer().add<platform::Text>(
      platform::TextOptions{.text = L(kPrompt),
                            .font = std::string(fonts().calculator),
                            .fontSize = kPromptSize,
                            .width = kPromptWidth,
                            .align = platform::TextAlign::Center});
  prompt.x = screen.centre().x;
  prompt.y = screen.yMin + kPromptBelowTop;
  prompt.setFillColor(hexColor(colors::yellow));
  // The blink has no completion that acts on the duel, so it runs on the runtime's tweens and not
  // through the overlay's tweenTo().
  ui::blinker(o.runtime().tweens(), prompt, kPromptBlinkMs);
  prompt_ = prompt;
}

void DuelStage::showPush(const DuelPush& push) { bar_.show(push); }

// For the player's zone the speed lines turn green while the flash is yellow; the other zones use
// one colour for both.
void DuelStage::flashZone(DuelZone zone) {
  CounterGameOverlay& o = overlay_;
  o.backdrop().tintSpeedLines(zoneColour(zone));
  // Without ignoreTouch: while a flash shows, it takes the touches (the taps are lost).
  fx::fadeInOut(o.effects(), o.ui(),
                {.color = zoneFlashColour(zone), .preTime = kZoneFlashInMs, .postTime = kZoneFlashOutMs});
  // Started together with the coloured flash, not after it: white peaks at 75 ms and is gone at
  // 150, while the colour peaks at 50 and lasts until 250, which is also how long taps are lost.
  fx::fadeInOut(o.effects(), o.ui(),
                {.color = colors::white, .preTime = kWhiteFlashInMs, .postTime = kWhiteFlashOutMs});
}

void DuelStage::showClock(double remainingMs) { clock_.show(remainingMs); }

// Without a counter no close-up appears and the flash is red instead of yellow.
void DuelStage::showEnd(bool counter) {
  CounterGameOverlay& o = overlay_;
  if (counter) {
    platform::Group& layer = o.playLayer();
    platform::Group& winner = o.defender().renderFullCloseup(layer);
    const platform::Point centre = layer.contentToLocal(o.effects().centre());
    winner.x = centre.x - kWinnerLeft;
    winner.y = centre.y;
    // The growth multiplies the scale the close-up came with, so its proportions hold: a base of
    // 0.5 starts at 0.6 and ends at 1.
    const double baseX = winner.xScale, baseY = winner.yScale;
    winner.xScale = baseX * kWinnerScale;
    winner.yScale = baseY * kWinnerScale;
    winner.alpha = 0;
    // The rise is worked out from the y set above, so the close-up has to be placed before this
    // tween is made.
    o.tweenTo(winner,
              {{Property::XScale, baseX * kWinnerGrownScale},
               {Property::YScale, baseY * kWinnerGrownScale},
               {Property::Alpha, 1},
               {Property::Y, winner.y - kWinnerRise}},
              {.time = kWinnerMs, .easing = platform::easing::outCirc, .cleanUp = true});
    winner_ = winner;
  }
  const ColorValue colour = counter ? ColorValue(colors::yellow) : ColorValue(colors::red);
  // The flash overlaps the close-up's growth: it starts at 100 ms, peaks at 550, just after the
  // 500 ms growth ends, and has faded by 850.
  o.startTimer(kEndFlashAfterMs, [&o, colour](const platform::TimerEvent&) {
    fx::fadeInOut(o.effects(), o.ui(), {.color = colour, .preTime = kEndFlashInMs, .postTime = kEndFlashOutMs});
  });
}

}  // namespace vostrel::overlays
