/*
 * Builds one hero's column of the result and plays its animations when told to. Everything sits in
 * one group whose origin is the portrait's centre, so offsets are relative to the portrait and the
 * group's position moves the whole column. stampIn, countMultiplier, settleBar and flySkillPoints
 * only start tweens, timers and counters and return at once; their order and spacing are the
 * caller's. Delayed steps capture the row itself and fetch the display objects again through refs,
 * skipping the work when an object is gone.
 */
#include "overlays/battle/mission_result/result_hero_row.hpp"

#include <utility>

#include "core/colors.hpp"
#include "core/defines_progress.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "fx/counter.hpp"
#include "fx/level_up.hpp"
#include "platform/display/shapes.hpp"
#include "platform/easing.hpp"
#include "platform/filters/filter.hpp"
#include "util/util_format.hpp"

namespace vostrel::overlays {
namespace {

using assets::AssetClass;
using platform::Property;

constexpr double kPortraitSize = 60;
constexpr double kSquareAlpha = 0.5;
constexpr double kSquareOutline = 2;
constexpr double kKoDesaturation = 0.8;

constexpr double kBarLength = 60;
// Half the portrait plus a gap, 30 + 6 = 36 below the centre; the skill icons build on this and
// sit at 50.
constexpr double kBarBelowCentre = kPortraitSize / 2 + 6;
constexpr double kBarBackHeight = 8;

// The experience line and, under it on its grey band, the level label, both above the portrait.
constexpr double kXpLineAboveCentre = 46;
constexpr double kXpLineSize = 11;
constexpr double kLevelAboveCentre = 36;
constexpr double kLevelBandHeight = 11;
constexpr double kLevelSize = 10;
constexpr const char* kXpText = "%(xp)d";
constexpr const char* kMultiplierText = "x%(bonus)d%";
constexpr const char* kLevelText = "Level: %(levelText)";

constexpr double kSkillIconSize = 24;
constexpr double kSkillIconStep = 12;
constexpr double kSkillIconsBelowCentre = kBarBelowCentre + 14;
constexpr double kSkillGreyAlpha = 0.8;

constexpr const char* kStampText = "HALF";
constexpr double kStampSize = 30;
constexpr double kStampTurn = -30;
constexpr double kStampComingScale = 2;
constexpr double kStampMs = 1000;
constexpr double kStampCopyOffset = 1;  // the red copy sits this far up-left of the white

// The experience phase: the labels swell and shrink back while the beep loops.
constexpr double kSwellWidth = 1.2;
constexpr double kSwellHeight = 1.5;
constexpr double kSwellMs = 1000;
constexpr double kShrinkMs = 500;
constexpr double kMultiplierCountMs = 1000;

// The bar: a level-up fills it, bursts and drops it, then it moves within the new level.
constexpr double kFillMs = 480;
// Has to be longer than kFillMs: at 500 the fill has been complete for 20 ms, so the bar is seen
// full before levelUp() empties it.
constexpr double kBurstAfterMs = 500;
constexpr double kRefillAfterMs = 20;
constexpr double kMoveMs = 500;

// Skill point s leaves s × 200 ms after the phase, grows into the portrait, bursts and fades.
constexpr double kFlyStepMs = 200;
constexpr double kFlyMs = 600;
constexpr double kFlyScale = 3;
constexpr double kBurstScale = 5;
constexpr double kBurstMs = 200;
constexpr double kFadeAfterMs = 400;
constexpr double kFadeMs = 300;
constexpr double kFadeTurn = 90;

std::string multiplierWords(int percent) { return L(kMultiplierText, {{"bonus", percent}}); }
std::string levelWords(const std::string& level) { return L(kLevelText, {{"levelText", level}}); }

platform::Text& addText(platform::Group& parent, const std::string& words, double size,
                        std::uint32_t colour, bool embossed = false) {
  auto& text = parent.add<platform::Text>(platform::TextOptions{
      .text = words, .font = std::string(fonts().text), .fontSize = size, .embossed = embossed});
  text.setFillColor(hexColor(colour));
  return text;
}

}  // namespace

ResultHeroRow::ResultHeroRow(const HeroRowUses& uses, const ResultHero& hero, bool failure,
                             int trainingBonus, double x, double y)
    : uses_(uses), hero_(hero), trainingBonus_(trainingBonus) {
  auto& group = uses.parent.add<platform::Group>();
  group.x = x;
  group.y = y;
  group_ = group;

  auto& square = group.add<platform::Rect>(kPortraitSize, kPortraitSize);
  square.setFillColor(hexColor(colors::black, kSquareAlpha));
  square.strokeWidth = kSquareOutline;
  square.setStrokeColor(hexColor(colors::greyMid));
  auto& portrait = uses.assets.newImageRect(group, AssetClass::Portraits, hero.visualId,
                                            kPortraitSize, kPortraitSize);
  // A knocked-out hero gets a grey tint as well as the desaturation; greyed_ records that this was
  // done.
  if (hero.isKO) {
    portrait.setFillColor(hexColor(colors::grey));
    portrait.setFilter(
        platform::Filter(platform::FilterKind::Desaturate).with("intensity", kKoDesaturation));
    greyed_ = true;
  }

  // Added before the gauge so that it lies behind it as the dark track.
  auto& back = group.add<platform::Rect>(kBarLength, kBarBackHeight);
  back.y = kBarBelowCentre;
  back.setFillColor(hexColor(colors::grey));
  back.blendMode = platform::BlendMode::Multiply;
  bar_ = ui::makeBar(group, uses.assets, uses.tweens, kBarLength, hero.startRatio,
                     {.x = 0, .y = kBarBelowCentre, .xScale = -1, .color = colors::yellow});

  // Experience and multiplier share one line: this label grows rightwards from the portrait's left
  // edge at −30, the other leftwards from its right edge at +30.
  auto& xp = addText(group, L(kXpText, {{"xp", hero.xp}}), kXpLineSize, colors::yellow);
  xp.anchorX = 0;
  xp.x = -kPortraitSize / 2;
  xp.y = -kXpLineAboveCentre;
  xp_ = xp;
  // Either condition is enough: after a failed battle even a hero still standing gets a red
  // multiplier.
  const bool red = hero.isKO || failure;
  auto& multiplier = addText(group, multiplierWords(trainingBonus), kXpLineSize,
                             red ? colors::red : colors::green);
  multiplier.anchorX = 1;
  multiplier.x = kPortraitSize / 2;
  multiplier.y = -kXpLineAboveCentre;
  multiplier_ = multiplier;
  auto& band = group.add<platform::Rect>(kPortraitSize, kLevelBandHeight);
  band.y = -kLevelAboveCentre;
  band.setFillColor(hexColor(colors::greyMid));
  // Shows the level from before the battle; only levelUp() replaces it, so a hero without a
  // level-up keeps this text.
  level_ = addText(group, levelWords(std::to_string(hero.levelBefore)), kLevelSize, colors::yellow,
                   true);
  level_->y = -kLevelAboveCentre;

  // Centres the icons under the portrait: three points give −(3 − 1) × 12 / 2 = −12, so they sit
  // at −12, 0 and 12. The step is half the icon's size, so neighbours overlap. With no points the
  // loop adds nothing.
  const double firstIcon = -(hero.skillPoints - 1) * kSkillIconStep / 2;
  for (int s = 0; s < hero.skillPoints; ++s) {
    // Each point gets two icons in the same place, the grey one first and the yellow flyer over
    // it. When the flyer leaves, the grey one stays behind as its mark. flyers_ is filled in point
    // order, which sets the order of departure later.
    for (const bool flying : {false, true}) {
      auto& icon = uses.assets.newImageRect(group, AssetClass::Icons, "skill", kSkillIconSize,
                                            kSkillIconSize);
      icon.x = firstIcon + s * kSkillIconStep;
      icon.y = kSkillIconsBelowCentre;
      if (flying) {
        icon.setFillColor(hexColor(colors::yellow));
        icon.blendMode = platform::BlendMode::Screen;
        flyers_.emplace_back(icon);
      } else {
        icon.setFillColor(hexColor(colors::grey));
        icon.alpha = kSkillGreyAlpha;
      }
    }
  }

  // Nothing may be added below this for all heroes: a row without a stamp leaves here with stamp_
  // empty, and stampIn() then does nothing.
  if (!hero.stampAt) return;
  auto& stamp = group.add<platform::Group>();
  stamp.rotation = kStampTurn;
  // Waits invisible and at double size until stampIn() brings alpha and both scales to 1. The tilt
  // is not tweened and stays.
  stamp.alpha = 0;
  stamp.xScale = stamp.yScale = kStampComingScale;
  // White comes first so that the shifted red copy lies on top and the white shows as an edge.
  for (const std::uint32_t colour : {colors::white, colors::red}) {
    auto& word = stamp.add<platform::Text>(platform::TextOptions{
        .text = L(kStampText), .font = std::string(fonts().calculator), .fontSize = kStampSize});
    word.setFillColor(hexColor(colour));
    if (colour == colors::red) word.x = word.y = -kStampCopyOffset;
  }
  stamp_ = stamp;
}

void ResultHeroRow::stampIn() {
  platform::Group* stamp = stamp_.get();
  if (!stamp) return;
  uses_.tween(*stamp,
                  {{Property::Alpha, 1}, {Property::XScale, 1}, {Property::YScale, 1}},
                  {.time = kStampMs, .easing = platform::easing::outBounce});
}

// Starts three things together: both labels swell for 1000 ms and shrink for 500, the beep loops
// over those 1500 ms, and the percentage counts from the training bonus to the final one during
// the swell.
void ResultHeroRow::countMultiplier() {
  for (platform::Text* label : {xp_.get(), multiplier_.get()}) {
    if (!label) continue;
    uses_.tween(*label, {{Property::XScale, kSwellWidth}, {Property::YScale, kSwellHeight}},
                    {.time = kSwellMs,
                     .easing = platform::easing::outBack,
                     .onComplete = [this](platform::DisplayObject& swollen) {
                       uses_.tween(swollen, {{Property::XScale, 1}, {Property::YScale, 1}},
                                       {.time = kShrinkMs, .easing = platform::easing::inBack});
                     }});
  }
  beep_ = uses_.audio.play("playBeep2", {.loops = -1});
  // The beep loops without an end of its own, so this timer stops it when the labels are back at
  // their normal size.
  uses_.after(kSwellMs + kShrinkMs, [this] { stopSounds(); });
  fx::counter(uses_.effects, {.text = multiplier_,
                              .initial = static_cast<double>(trainingBonus_),
                              .final = static_cast<double>(hero_.finalBonus),
                              .time = kMultiplierCountMs,
                              .format = [](double value) {
                                // The cast cuts the fraction off, so a running value of 12.9 shows
                                // as 12.
                                return multiplierWords(static_cast<int>(value));
                              }});
}

void ResultHeroRow::stopSounds() {
  if (beep_) uses_.audio.stop(beep_);
  // Clearing the handle makes a second call harmless, so the timer may still fire after the sounds
  // were stopped earlier.
  beep_ = {};
}

void ResultHeroRow::settleBar() {
  ui::GaugeBar* bar = bar_.get();
  if (!bar) return;
  // Without a level-up the bar moves straight to its end. Otherwise it is full at 480 ms, bursts
  // and empties at 500, starts again at 520 and arrives at 1020. It fills once however many levels
  // were gained; the label goes directly to the final level.
  if (!hero_.levelledUp()) {
    bar->setRatio(hero_.endRatio, kMoveMs);
    return;
  }
  bar->setRatio(1, kFillMs);
  uses_.after(kBurstAfterMs, [this] { levelUp(); });
}

void ResultHeroRow::levelUp() {
  ui::GaugeBar* bar = bar_.get();
  platform::Group* group = group_.get();
  // Tested before the counter is raised, so levelUps_ counts only level-ups that were really
  // shown.
  if (!bar || !group) return;
  ++levelUps_;
  uses_.audio.play("playBoostPerfect");
  fx::levelUp(uses_.effects, *group, uses_.random);
  // A duration of 0 drops the bar at once. endRatio belongs to the new level, so the next move has
  // to start from empty and not from the full bar.
  bar->setRatio(0, 0);
  if (platform::Text* level = level_.get()) {
    level->setText(levelWords(util::formatLevel(hero_.levelAfter, C::LEVELS::MAX, true).text));
  }
  uses_.after(kRefillAfterMs, [this] {
    if (ui::GaugeBar* refilled = bar_.get()) refilled->setRatio(hero_.endRatio, kMoveMs);
  });
}

void ResultHeroRow::flySkillPoints() {
  for (std::size_t index = 0; index < flyers_.size(); ++index) {
    // The index counts from 0, so the first flyer leaves after 200 ms, the second after 400.
    const double leaves = static_cast<double>(index + 1) * kFlyStepMs;
    // A ref is copied into both timers rather than a raw pointer, so each can tell when it fires
    // whether the icon still exists.
    platform::Ref<platform::Image> flyer = flyers_[index];
    uses_.after(leaves, [this, flyer] {
      platform::Image* icon = flyer.get();
      if (!icon) return;
      uses_.tween(*icon,
                      {{Property::X, 0},
                       {Property::Y, 0},
                       {Property::XScale, kFlyScale},
                       {Property::YScale, kFlyScale}},
                      {.time = kFlyMs,
                       .easing = platform::easing::inOutCubic,
                       .onComplete = [this](platform::DisplayObject& arrived) {
                         uses_.audio.playBoostGreat();
                         uses_.tween(arrived,
                                         {{Property::XScale, kBurstScale},
                                          {Property::YScale, kBurstScale}},
                                         {.time = kBurstMs});
                       }});
    });
    // Timed from the departure, not the landing, so it overlaps the flight. The first flyer leaves
    // at 200 ms, begins to fade at 600, lands and bursts at 800 and is invisible at 900, before
    // its burst ends at 1000.
    uses_.after(leaves + kFadeAfterMs, [this, flyer] {
      platform::Image* icon = flyer.get();
      if (!icon) return;
      uses_.tween(*icon, {{Property::Alpha, 0}, {Property::Rotation, kFadeTurn}},
                      {.time = kFadeMs});
    });
  }
}

double ResultHeroRow::barRatio() const {
  ui::GaugeBar* bar = bar_.get();
  return bar ? bar->ray().width() / bar->length() : 0;
}

// An empty result means there is no stamp to see, either because the hero has none or because its
// group is gone; 0 means a stamp still waiting for stampIn().
std::optional<double> ResultHeroRow::stampAlpha() const {
  if (!hero_.stampAt) return std::nullopt;
  platform::Group* stamp = stamp_.get();
  return stamp ? std::optional(stamp->alpha) : std::nullopt;
}

platform::Point ResultHeroRow::portraitCentre() const {
  platform::Group* group = group_.get();
  // Converts the group's origin to content coordinates, so the result holds wherever the parent
  // has been placed; without a group it is a default Point.
  return group ? group->localToContent({0, 0}) : platform::Point{};
}

}  // namespace vostrel::overlays
