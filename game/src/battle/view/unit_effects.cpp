/*
 * Plays effect sheets on or near a unit's token and reports their end through timers rather than
 * sprite events. displayUnitEffect does the work: it creates the sprite, applies the look, places
 * it, starts it and schedules its removal together with the completion. The power-up and the
 * shield are built from calls to it. Timers carry the stage owner's watch, and what they need
 * later is captured as weak references or copies, because a token or sprite may vanish before they
 * fire.
 */
#include "battle/view/unit_effects.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <utility>

#include "fx/sheets/sheet_info.hpp"
#include "platform/lifetime.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {
namespace {

constexpr int kPowerUpFirstLoops = 3, kPowerUpSecondLoops = 2;
constexpr double kPowerUpXScale = 0.25;
constexpr double kPowerUpFirstYScale = -0.6, kPowerUpFirstAnchorY = 0.4;
constexpr double kPowerUpSecondYScale = -0.7, kPowerUpSecondAnchorY = 0.2;
constexpr double kShieldXScale = 0.5, kShieldBaseHeight = 0.3, kShieldAnchorY = 0.8;

// Defers the completion so that it does not run inside the call that asked for the effect.
void nextFrame(const EffectStage& stage, Completion done) {
  stage.timers.start(
      0, [done = std::move(done)](const platform::TimerEvent&) { done(); }, 1, stage.owner);
}

}  // namespace

// "39" becomes the number 39, while "39b" or "-1" stays a name because one character is not a
// digit. A text of digits must fit an int, since std::stoi throws beyond that.
fx_sheets::SheetId sheetIdOf(const std::string& text) {
  if (text.empty()) return fx_sheets::SheetId(kDefaultEffectSheet);
  // The parameter is an unsigned char because std::isdigit is undefined for negative values.
  const bool digits = !text.empty() && std::ranges::all_of(text, [](unsigned char c) {
    return std::isdigit(c) != 0;
  });
  if (digits) return fx_sheets::SheetId(std::stoi(text));
  return fx_sheets::SheetId(text);
}

platform::BlendMode blendModeNamed(const std::string& name, platform::BlendMode fallback) {
  if (name == "normal") return platform::BlendMode::Normal;
  if (name == "add") return platform::BlendMode::Add;
  if (name == "multiply") return platform::BlendMode::Multiply;
  if (name == "screen") return platform::BlendMode::Screen;
  return fallback;
}

platform::Sprite* displayUnitEffect(const EffectStage& stage, UnitToken& unit,
                                    const UnitEffect& effect, Completion done) {
  // A speed of 0 would never get through its frames, so it is treated like a missing library.
  if (!stage.effects || effect.speed == 0) {
    nextFrame(stage, std::move(done));
    return nullptr;
  }
  platform::Group& parent = effect.floating ? stage.floating : static_cast<platform::Group&>(unit);
  platform::Sprite* sprite = nullptr;
  // A sheet that cannot be made costs only the picture: the error is logged and the caller's
  // sequence goes on.
  try {
    sprite = &stage.effects->spriteSheet(parent, effect.id,
                                         {.speed = effect.speed, .loops = std::max(effect.loops, 0)});
  } catch (const std::exception& e) {
    platform::log("ERROR", e.what());
    nextFrame(stage, std::move(done));
    return nullptr;
  }
  sprite->blendMode = effect.blendMode;
  if (effect.color) sprite->setFillColor(hexColor(*effect.color));
  sprite->x = effect.x;
  sprite->y = effect.y;
  sprite->xScale = effect.xScale;
  sprite->yScale = effect.yScale;
  sprite->rotation = effect.rotation;
  sprite->anchorX = effect.anchorX;
  sprite->anchorY = effect.anchorY;
  sprite->alpha = effect.alpha;
  if (effect.floating) {
    // The sprite is not a child of the unit here, so the unit's origin is converted into the
    // floating layer and added to the offsets already set.
    const platform::Point at = parent.contentToLocal(unit.localToContent({0, 0}));
    sprite->x += at.x;
    sprite->y += at.y;
  } else if (effect.behind && unit.shadow()) {
    // One place above the shadow keeps the sheet under the picture. A token without a shadow skips
    // this, and the sheet stays on top.
    unit.insert(unit.indexOf(*unit.shadow()) + 1, *sprite);
  }
  sprite->play();
  if (effect.loops <= 0) return sprite;  // endless: it goes with the unit
  // The time of one pass is multiplied by the loops: passes of 400 ms played 3 times end after
  // 1200 ms.
  const double ms =
      fx_sheets::passTimeMs(sprite->frameCount(), effect.speed) * effect.loops;
  platform::Ref<platform::Sprite> playing(*sprite);
  stage.timers.start(
      ms,
      [playing, done = std::move(done)](const platform::TimerEvent&) {
        if (playing) playing->removeSelf();
        done();
      },
      1, stage.owner);
  return sprite;
}

// The first beam gets an empty completion, so only the second one reports to the caller.
void renderPowerUp(const EffectStage& stage, UnitToken& unit, ColorValue color, Completion done) {
  displayUnitEffect(stage, unit,
                    {.id = kPowerUpSheet, .loops = kPowerUpFirstLoops, .color = color,
                     .xScale = kPowerUpXScale, .yScale = kPowerUpFirstYScale,
                     .anchorY = kPowerUpFirstAnchorY},
                    {});
  platform::Ref<UnitToken> beamed(unit);
  // The stage is copied because the caller's may be gone when the timer fires; the timers and the
  // layer it refers to must still outlive it.
  const EffectStage later = stage;
  stage.timers.start(kPowerUpSecondBeamMs,
                     [beamed, later, color, done = std::move(done)](const platform::TimerEvent&) {
                       UnitToken* token = beamed.get();
                       // Without a token there is no second beam to wait for, so the completion
                       // comes here.
                       if (!token) {
                         done();
                         return;
                       }
                       displayUnitEffect(later, *token,
                                         {.id = kPowerUpSheet, .loops = kPowerUpSecondLoops,
                                          .color = color, .xScale = kPowerUpXScale,
                                          .yScale = kPowerUpSecondYScale,
                                          .anchorY = kPowerUpSecondAnchorY},
                                         done);
                     },
                     1, stage.owner);
}

void displayShield(const EffectStage& stage, UnitToken& unit, ColorValue color, Completion done) {
  unit.tintOutline(color.value.value_or(colors::white));
  platform::Ref<UnitToken> shielded(unit);
  // The sheet stretches with the unit: height 1 gives a y scale of (0.3 + 1) / 2 = 0.65, height 2
  // gives 1.15.
  displayUnitEffect(stage, unit,
                    {.id = kShieldSheet, .color = color, .xScale = kShieldXScale,
                     .yScale = (kShieldBaseHeight + unit.looks().height) / 2,
                     .anchorY = kShieldAnchorY},
                    [shielded, done = std::move(done)] {
                      // The outline is restored before the completion, so whatever follows starts
                      // from the normal look.
                      if (UnitToken* token = shielded.get()) token->restoreOutline();
                      done();
                    });
}

}  // namespace vostrel::battle
