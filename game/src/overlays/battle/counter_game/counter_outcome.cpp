// The looks of a resolved tap. Every tween with a completion runs on the overlay's visit, so no
// completion of a look (and no close it asks for) comes after the exit.
#include "overlays/battle/counter_game/counter_outcome.hpp"

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "fx/flashes.hpp"
#include "overlays/battle/counter_game/counter_game_overlay.hpp"
#include "overlays/battle/counter_game/counter_popup.hpp"
#include "platform/display/sprite.hpp"
#include "platform/easing.hpp"
#include "platform/runtime.hpp"

namespace vostrel::overlays {
namespace {

using platform::BlendMode;
using platform::Property;

// missCue() picks one of these first two by the overlay's mode, so early and late taps sound alike
// within a mode.
constexpr const char* kDefenceMissCue = "playFail";
constexpr const char* kAttackMissCue = "playBoostMiss";
constexpr const char* kRefusedCue = "playBoostFail";
constexpr const char* kScoreCue = "playBoostTouch";
constexpr const char* kPerfectCue = "playBoostGreat";

// The marker's turn: a full flip (there and back) every two flips of 300 ms.
constexpr double kFlipRoundMs = 600;
constexpr double kTurnMs = 2000;
constexpr double kMissScale = 0.75, kScoreScale = 1.5;

constexpr int kMarkerSheet = 18;
constexpr double kSheetBack = 15;  // towards where the marker came from
constexpr int kPortraitSheet = 40;

struct Flash {
  ColorValue colour;
  double inMs, outMs;
};
// Each entry is colour, fade-in ms, fade-out ms. flash() starts the entries of a row together,
// without a delay between them, so the differing times alone set them apart.
constexpr Flash kMissFlashes[] = {{colors::white, 50, 700}, {colors::blue, 100, 500}};
constexpr Flash kFailFlashes[] = {{colors::red, 50, 700}, {colors::red, 100, 500}};
constexpr Flash kScoreFlashes[] = {{colors::cyan, 50, 300}, {colors::white, 75, 100}};

// Each on a shield of its own; touches pass through to the overlay.
template <std::size_t N>
void flash(CounterGameOverlay& overlay, const Flash (&flashes)[N]) {
  for (const Flash& one : flashes) {
    fx::fadeInOut(overlay.effects(), overlay.ui(),
                  {.color = one.colour, .preTime = one.inMs, .postTime = one.outMs,
                   .ignoreTouch = true});
  }
}

// The close-up of a scoring attacker: in left of the centre, drifting up to the right, then
// swelling as it fades.
constexpr double kCloseupScale = 1.5;
constexpr double kCloseupLeft = 100;
constexpr double kCloseupInMs = 200;
constexpr double kDriftX = 100, kDriftY = -50;
constexpr double kDriftMs = 2000;
constexpr double kCloseupLeaveAfterMs = 1000;
constexpr double kCloseupLeaveMs = 500;
constexpr double kCloseupLeaveScale = 1.7;

// What the flip and the size tweens share: the marker's scales are their product.
struct MarkerTurn {
  // Read once when the turn starts; flip and size are the two values that the tweens move
  // afterwards.
  double base = 1;    // the marker's size before the turn
  double mirror = 1;  // -1: drawn mirrored
  double flip = 1;    // 1 -> -1 -> 1, endlessly
  double size = 1;    // 1 -> the scale asked for
};

}  // namespace

// Hands `close` on to the one outcome that fits. Ignored, Refused and Spent fall to the default,
// which drops it uncalled, so a caller must not wait for an answer to those kinds.
void CounterOutcome::show(const CounterTap& tap, CounterCloseRequest close) {
  switch (tap.kind) {
    case CounterTapKind::Early: return early(std::move(close));
    case CounterTapKind::Late: return late(std::move(close));
    case CounterTapKind::Block:
    case CounterTapKind::Counter: return defended(tap, std::move(close));
    case CounterTapKind::Pierce:
    case CounterTapKind::Critical: return pierced(tap, std::move(close));
    default: return;
  }
}

void CounterOutcome::refused() { overlay_.audio().play(kRefusedCue); }

// Asks for the close at once, inside the call to show(), with the default wait; nothing in this
// look has to finish first.
void CounterOutcome::early(CounterCloseRequest close) {
  const bool defence = overlay_.defence();
  missCue();
  turnMarker(kMissScale);
  sheetAtMarker(BlendMode::Screen, defence ? colors::red : colors::white);
  // In defence missFlashes() would pick the two red flashes of a late tap, so an early defence
  // shows the red sheet without them.
  if (!defence) missFlashes();
  if (close) close(std::nullopt);
}

void CounterOutcome::late(CounterCloseRequest close) {
  const bool defence = overlay_.defence();
  missCue();
  platform::Image* marker = overlay_.rail().marker();
  // Only an attack's marker is tinted here; a late defence keeps its colour and shows the miss
  // through the red sheet and flashes.
  if (marker && !defence) marker->setFillColor(hexColor(colors::orange));
  turnMarker(kMissScale);
  sheetAtMarker(BlendMode::Screen, defence ? colors::red : colors::orange);
  missFlashes();
  openBanner(defence ? CounterBanner::Failed : CounterBanner::Weak);
  // Also asked inside the call: the banner gets no callback, so the wait counts from now and not
  // from the banner's end.
  if (close) close(kAfterLateMs);
}

// Block and Counter share the portrait's sheet, the flashes and the blue, growing marker. They
// part at the sound: a Block goes on to its pop-up and asks for the close, while a Counter leaves
// both to the duel.
void CounterOutcome::defended(const CounterTap& tap, CounterCloseRequest close) {
  CounterGameOverlay& o = overlay_;
  // Without a portrait just this sheet is left out; the rest of the look still runs.
  if (platform::Group* portrait = o.cutin().portrait()) {
    platform::Sprite& sheet =
        o.effects().spriteSheet(o.playLayer(), kPortraitSheet, {.loop = 1, .cleanUp = true});
    // The sheet is a child of the play layer, so the portrait's origin is converted into that
    // layer's coordinates. This is done once, so the sheet does not follow the portrait; a scoring
    // defence tap reports stopsCrossing(), which holds the portrait in place.
    const platform::Point at = o.playLayer().contentToLocal(portrait->localToContent({0, 0}));
    sheet.x = at.x;
    sheet.y = at.y;
    sheet.setFillColor(hexColor(colors::red));
    sheet.play();
  }
  scoreFlashes();
  if (platform::Image* marker = o.rail().marker()) marker->setFillColor(hexColor(colors::blue));
  turnMarker(kScoreScale);
  // The return drops `close` uncalled. A perfect tap also carries no per cent (shownPercent stays
  // 0), so going on to the pop-up would show "0%".
  if (tap.kind == CounterTapKind::Counter) {
    o.audio().play(kPerfectCue);
    return;  // the duel follows and closes the play
  }
  o.audio().play(kScoreCue);
  sheetAtMarker(BlendMode::Add, colors::blue);
  // `close` moves into the callback because it has to outlive this call: the pop-up runs it once
  // grown, 250 ms later. With the 1000 ms asked for there, the play closes about 1250 ms after the
  // tap, as the pop-up finishes leaving.
  showPopup(tap, [close = std::move(close)] {
    if (close) close(kAfterPopupMs);
  });
}

void CounterOutcome::pierced(const CounterTap& tap, CounterCloseRequest close) {
  scoreFlashes();
  turnMarker(kScoreScale);
  sheetAtMarker(BlendMode::Add, colors::white);
  showCloseup();
  if (tap.kind == CounterTapKind::Critical) {
    overlay_.audio().play(kPerfectCue);
    // The close hangs on the banner's end here, with the default wait. There is no pop-up, since a
    // Critical has no per cent to show.
    openBanner(CounterBanner::Perfect, [close = std::move(close)] {
      if (close) close(std::nullopt);
    });
    return;
  }
  overlay_.audio().play(kScoreCue);
  showPopup(tap, [close = std::move(close)] {
    if (close) close(kAfterPopupMs);
  });
}

void CounterOutcome::missCue() {
  overlay_.audio().play(overlay_.defence() ? kDefenceMissCue : kAttackMissCue);
}

// Runs two tweens side by side on one shared state, because both affect xScale: tweening the
// marker's scales directly would let the flip and the growth overwrite each other.
void CounterOutcome::turnMarker(double scale) {
  platform::Image* marker = overlay_.rail().marker();
  if (!marker) return;
  platform::Tweens& tweens = overlay_.runtime().tweens();
  // The sign of xScale becomes `mirror` and the size is read from yScale, so both axes are taken
  // to have the same magnitude. A marker at (-0.5, 0.5) gives base 0.5 and mirror -1, and the
  // first apply() starts from that same look. The state is shared since both tweens use it after
  // this method has returned.
  auto turn = std::make_shared<MarkerTurn>(
      MarkerTurn{.base = std::abs(marker->yScale), .mirror = marker->xScale < 0 ? -1.0 : 1.0});
  // The tweens drop with the marker, so the raw pointer is never used after it has gone.
  const auto apply = [marker, turn] {
    // Half-way through a flip, with mirror -1, flip -1, size 1.5 and base 0.5, this gives 0.75.
    // yScale takes neither sign, so the marker turns sideways and stays upright.
    marker->xScale = turn->mirror * turn->flip * turn->size * turn->base;
    marker->yScale = turn->size * turn->base;
  };
  // Zero iterations means no end: the flip runs on after the size tween has finished, for as long
  // as the marker exists.
  tweens.toValues(*marker,
                  {{.get = [turn] { return turn->flip; },
                    .set = [turn, apply](double v) { turn->flip = v; apply(); },
                    .target = -1}},
                  {.time = kFlipRoundMs, .easing = platform::easing::continuousLoop,
                   .iterations = 0});
  tweens.toValues(*marker,
                  {{.get = [turn] { return turn->size; },
                    .set = [turn, apply](double v) { turn->size = v; apply(); },
                    .target = scale}},
                  {.time = kTurnMs});
}

platform::Point CounterOutcome::markerInLayer() const {
  const platform::Image* marker = overlay_.rail().marker();
  // A default point stands for "no marker". sheetAtMarker() checks for the marker itself before it
  // asks, while showPopup() uses the point as it comes.
  if (!marker) return {};
  return overlay_.playLayer().contentToLocal(marker->localToContent({0, 0}));
}

void CounterOutcome::sheetAtMarker(BlendMode blend, ColorValue colour) {
  if (!overlay_.rail().marker()) return;
  const bool defence = overlay_.defence();
  platform::Sprite& sheet =
      overlay_.effects().spriteSheet(overlay_.playLayer(), kMarkerSheet, {.loop = 1, .cleanUp = true});
  const platform::Point at = markerInLayer();
  // The marker travels leftwards in defence and rightwards in attack, so "back" is +15 or -15: at
  // x 200 the sheet sits at 215 or 185. The mirroring below follows the same direction.
  sheet.x = at.x + (defence ? kSheetBack : -kSheetBack);
  sheet.y = at.y;
  sheet.xScale = defence ? 1 : -1;
  sheet.blendMode = blend;
  sheet.setFillColor(hexColor(colour));
  sheet.play();
}

void CounterOutcome::missFlashes() {
  if (overlay_.defence()) return flash(overlay_, kFailFlashes);
  flash(overlay_, kMissFlashes);
}

void CounterOutcome::scoreFlashes() { flash(overlay_, kScoreFlashes); }

void CounterOutcome::showCloseup() {
  CounterGameOverlay& o = overlay_;
  platform::Group& layer = o.playLayer();
  platform::Group& closeup = o.attacker().renderFullCloseup(layer);
  // Behind the rail, so the marker and its sheets stay in sight.
  layer.insert(0, closeup);
  const platform::Point centre = layer.contentToLocal(o.effects().centre());
  closeup.x = centre.x - kCloseupLeft;
  closeup.y = centre.y;
  closeup.xScale = closeup.yScale = kCloseupScale;
  // Has to be set before the fade-in tween, which runs from the present alpha to 1.
  closeup.alpha = 0;
  o.tweenTo(closeup, {{Property::Alpha, 1}}, {.time = kCloseupInMs});
  // Planned for 2000 ms, but the leaving tween below ends at 1000 + 500 = 1500 ms and cleans the
  // close-up up, so the drift is cut short while it is still moving.
  o.tweenTo(closeup, {{Property::X, closeup.x + kDriftX}, {Property::Y, closeup.y + kDriftY}},
            {.time = kDriftMs});
  // The delay keeps the two alpha tweens apart: the fade-in ends at 200 ms and this one starts at
  // 1000 ms.
  o.tweenTo(closeup,
            {{Property::Alpha, 0},
             {Property::XScale, kCloseupLeaveScale},
             {Property::YScale, kCloseupLeaveScale}},
            {.time = kCloseupLeaveMs, .delay = kCloseupLeaveAfterMs, .cleanUp = true});
  closeup_ = closeup;
}

void CounterOutcome::showPopup(const CounterTap& tap, std::function<void()> grown) {
  // The marker's place is read once, now, so the number rises from where the tap was judged. A
  // shownPercent of 25 reads "25%".
  popup_ = popupNumber(overlay_, overlay_.playLayer(), std::to_string(tap.shownPercent) + "%",
                       markerInLayer(), std::move(grown));
}

void CounterOutcome::openBanner(CounterBanner banner, std::function<void()> gone) {
  banner_ = showBanner(overlay_, overlay_.playLayer(), banner, std::move(gone));
}

}  // namespace vostrel::overlays
