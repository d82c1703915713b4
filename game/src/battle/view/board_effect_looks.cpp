// The pictures and looks of each kind of board effect.
#include <array>
#include <string>

#include "battle/view/board_effect_token.hpp"
#include "core/colors.hpp"
#include "core/defines_battle.hpp"
#include "core/defines_core.hpp"
#include "core/patches_easing.hpp"
#include "fx/effects.hpp"
#include "platform/display/shapes.hpp"
#include "platform/easing.hpp"
#include "platform/log.hpp"
#include "ui/animations.hpp"

namespace vostrel::battle {
namespace {

namespace Kind = C::BOARD_EFFECTS::KINDS;
using assets::AssetClass;
using platform::Property;

constexpr double kTileSize = 60;
constexpr double kBoostSize = 54;
constexpr double kHoleSize = 50;
constexpr double kWallWidth = 75, kWallHeight = 140, kWallAnchorY = 0.75;
constexpr double kSmokeWidth = 30, kSmokeHeight = 40;
constexpr double kFireWidth = 100, kFireHeight = 150;
constexpr int kBlankItem = 0;

constexpr long kBoostTilt = 20;  // degrees either way
constexpr double kPulseMs = 2000;
constexpr double kPulseScale = 0.95;
constexpr double kBoostPulseAlpha = 0.3;
constexpr double kBoostRingRadius = 25;
constexpr double kBoostRingAlpha = 0.5;

constexpr double kGlowDelayMs = 5000;
constexpr std::array<double, 3> kGlowRingAlpha{0.3, 0.4, 0.3};
constexpr double kGlowRingGapMs = 300;
constexpr double kGlowRiseMs = 900;
constexpr double kGlowRiseY = -20;

constexpr double kRubbleSwingMs = 10000;
constexpr double kRubbleSwingAlpha = 0.5;

constexpr double kSmokeDelayMs = 4000, kSmokeDelayStepMs = 500;
constexpr long kSmokeDelaySteps = 3;
constexpr int kSmokeSheet = 46;
constexpr double kPlumeAlpha = 0.6;

// One looping smoke sheet. The anchor slides from anchorFrom to anchorTo in the same loopMs as the
// frames, so the rise and the picture keep the same period.
struct Plume {
  double loopMs, xScale, yScale, anchorFrom, anchorTo;
};
constexpr std::array<Plume, 2> kPlumes{{{1100, 0.3, 0.3, 0.5, 1}, {700, 0.25, 0.3, 0.6, 1.1}}};

constexpr double kFireDelayMs = 1000;
constexpr double kFlameLoopMs = 1500, kFlameLoopStepMs = 500;
constexpr long kFlameLoopSteps = 3;
// One looping fire sheet. fixedLoopMs is read only when variedLoop is false, which is why the
// varied rows leave it 0; tint gives way to the spec's own colour.
struct Flame {
  bool variedLoop;
  double fixedLoopMs, xScale, yScale, anchorX, anchorY;
  std::uint32_t tint;
};
constexpr std::array<Flame, 3> kFlames{{{true, 0, 0.3, 0.5, 0.4, 1, colors::yellowDark},
                                        {true, 0, 0.4, 0.5, 0.5, 0.9, colors::orange},
                                        {false, 2100, 0.3, 0.5, 0.45, 0.8, colors::yellowDark}}};

constexpr int kBoostKinds = 7;
// Guards the lookups in C::BOOSTS: boostColor and boostIcon ask it for a colour or name only for
// kinds 1 to 7.
bool isBoostKind(int kind) { return kind >= 1 && kind <= kBoostKinds; }

// Kind 0, and any kind outside the table, is grey.
std::uint32_t boostColor(int kind) {
  return isBoostKind(kind) ? colors::get(C::BOOSTS::COLOR(kind)) : colors::grey;
}

// A kind outside 1 to 7 puts its number in the id instead of a name, so 0 gives "boost-0".
std::string boostIcon(int kind) {
  return "boost-" + (isBoostKind(kind) ? std::string(C::BOOSTS::NAMES(kind)) : std::to_string(kind));
}

// A missing status and a status without a case here both end in grey, so smoke has a tint either
// way.
std::uint32_t smokeColor(std::optional<int> status) {
  if (!status) return colors::grey;
  switch (*status) {
    case C::STATUS::POISON: return colors::purple;
    case C::STATUS::INTOXICATE: return colors::greenSick;
    case C::STATUS::DIZZY: return colors::yellow;
    case C::STATUS::CONFUSE: return colors::purpleWhite;
    default: return colors::grey;
  }
}

// A boost's picture and its ring both go through here with the same scale and period, so they
// swing in step; only the alpha they swing to differs.
void pulse(platform::Tweens& tweens, platform::DisplayObject& object, double alpha) {
  ui::makeRepeater(tweens, object,
                   {{Property::XScale, kPulseScale}, {Property::YScale, kPulseScale}, {Property::Alpha, alpha}},
                   {.time = kPulseMs, .easing = cosSwing});
}

}  // namespace

// The picture comes first, because setVisible and the looks work on image_, which is null before
// chooseImage. The spec's colour goes on before applyLook, so a kind that tints the picture itself
// has the last word: smoke ends in its status colour whatever the spec's colour.
BoardEffectToken::BoardEffectToken(const BoardEffectContext& context, const BoardEffectSpec& spec)
    : context_(context), spec_(withKindDefaults(spec)), flags_(kindFlags(spec)) {
  name = "BoardEffectToken";
  chooseImage();
  if (spec_.isVisible) setVisible(*spec_.isVisible);
  if (spec_.color) image_->setFillColor(platform::Color::hex(*spec_.color));
  applyLook();
}

// Picks the picture in two steps: the kind proposes an id and a size, then a spec image replaces
// the id but not the size, so a wall with its own image is still 75 by 140. spriteId_ records the
// final choice.
void BoardEffectToken::chooseImage() {
  double w = kTileSize, h = kTileSize;
  SpriteId id;
  // Turns false for a kind with no picture of its own, which then needs the spec's image or falls
  // back to the placeholder id.
  bool own = true;
  switch (spec_.effectsKind) {
    case Kind::BOOST:
      id = {AssetClass::Icons, boostIcon(subKindCode(spec_.subKind).value_or(0))};
      w = h = kBoostSize;
      break;
    case Kind::GLOW: id = {AssetClass::Items, kBlankItem}; break;
    case Kind::TRAP: id = {AssetClass::Items, spec_.trapId.value_or(kDefaultTrapId)}; break;
    case Kind::RUBBLE: id = {AssetClass::Icons, "move"}; break;
    case Kind::HOLE:
      // A hole with noVisual still gets an image object, since setVisible and animate rely on
      // image_ being set; only the id changes.
      id = spec_.noVisual ? SpriteId{AssetClass::Items, kBlankItem} : SpriteId{AssetClass::Stage, "hole2"};
      w = h = kHoleSize;
      break;
    case Kind::WALL:
      id = {AssetClass::Stage, "bricks"};
      w = kWallWidth;
      h = kWallHeight;
      break;
    case Kind::SMOKE:
      id = {AssetClass::Items, kBlankItem};
      w = kSmokeWidth;
      h = kSmokeHeight;
      break;
    case Kind::FIRE:
      id = {AssetClass::Fx, "light"};
      w = kFireWidth;
      h = kFireHeight;
      break;
    case Kind::TRIGGER: id = {AssetClass::Icons, "x-button"}; break;
    default: own = false; break;  // DECO, WATER and unknown kinds show the spec's image
  }
  if (spec_.image) {
    id = {AssetClass::Base, *spec_.image};
  } else if (!own) {
    // Not an error: the token still lies on its cell, shown as a labelled placeholder.
    platform::print("WARN", "boardEffect kind", spec_.effectsKind, "comes without an image");
    id = {AssetClass::Base, "boardEffect-" + std::to_string(spec_.effectsKind)};
  }
  spriteId_ = id;
  image_ = &context_.assets.newImage(*this, id.cls, id.id, w, h);
  // With the anchor at 0.75, a wall 140 high has 105 of its height above the token's origin and 35
  // below, so it stands on the cell instead of being centred on it. The cracks share the size and
  // anchor to line up with the bricks.
  if (spec_.effectsKind == Kind::WALL) {
    image_->anchorY = kWallAnchorY;
    if (spec_.isWeak) {
      cracks_ = &context_.assets.newImage(*this, AssetClass::Stage, "cracks", w, h);
      cracks_->anchorY = kWallAnchorY;
      cracks_->blendMode = platform::BlendMode::Multiply;
    }
  }
}

// Each kind with delayed visuals sets lookColor_ before it calls later, because a delay of 0 runs
// the show method at once, still inside the constructor, and the rings and plumes read that
// colour.
void BoardEffectToken::applyLook() {
  auto& tweens = context_.tweens;
  switch (spec_.effectsKind) {
    case Kind::BOOST: {
      lookColor_ = boostColor(subKindCode(spec_.subKind).value_or(0));
      image_->rotation = static_cast<double>(context_.random.integer(-kBoostTilt, kBoostTilt));
      auto& ring = add<platform::Circle>(kBoostRingRadius);
      ring.setFillColor(platform::Color::hex(lookColor_, kBoostRingAlpha));
      // The ring was added after the picture and would cover it, so the picture is brought back on
      // top.
      image_->toFront();
      pulse(tweens, *image_, kBoostPulseAlpha);
      pulse(tweens, ring, 0);
      break;
    }
    case Kind::GLOW:
      // The spec's colour wins, then the boost colour of the sub-kind; with neither, the code 0
      // gives grey.
      lookColor_ = spec_.color.value_or(boostColor(subKindCode(spec_.subKind).value_or(0)));
      later(spec_.delay.value_or(kGlowDelayMs), &BoardEffectToken::showGlowRings);
      break;
    case Kind::RUBBLE:
      lookColor_ = spec_.color.value_or(colors::purpleDark);
      image_->setFillColor(platform::Color::hex(lookColor_));
      image_->blendMode = platform::BlendMode::Screen;
      ui::makeRepeater(tweens, *image_, {{Property::Alpha, kRubbleSwingAlpha}},
                       {.time = kRubbleSwingMs, .easing = cosSwing});
      break;
    case Kind::SMOKE: {
      lookColor_ = smokeColor(subKindCode(spec_.subKind));
      image_->setFillColor(platform::Color::hex(lookColor_));
      // Drawn from the random source even when the spec sets a delay. A draw of 2 gives 4000 + 2 *
      // 500 = 5000 ms, so smokes made together can start at different times.
      const double wait = kSmokeDelayMs + kSmokeDelayStepMs * static_cast<double>(
                                              context_.random.integer(0, kSmokeDelaySteps));
      later(spec_.delay.value_or(wait), &BoardEffectToken::showSmokePlumes);
      break;
    }
    case Kind::FIRE:
      lookColor_ = spec_.color.value_or(colors::orange);
      image_->setFillColor(platform::Color::hex(lookColor_));
      ui::makeNeon(tweens, *image_, context_.random);
      later(spec_.delay.value_or(kFireDelayMs), &BoardEffectToken::showFlames);
      break;
    case Kind::TRIGGER: image_->blendMode = platform::BlendMode::Screen; break;
    default: break;
  }
}

// Starts the three rings after 0, 300 and 600 ms, each a third of the 900 ms rise behind the last,
// so they follow one another up. Rise and fade are separate tweens because only the fade uses
// inExpo; they share time and delay to stay together.
void BoardEffectToken::showGlowRings() {
  platform::Group& group = delayedGroup();
  for (std::size_t n = 0; n < kGlowRingAlpha.size(); ++n) {
    platform::Image& ring = context_.assets.newImage(group, AssetClass::Fx, "ring", kTileSize, kTileSize);
    ring.setFillColor(platform::Color::hex(lookColor_));
    ring.alpha = kGlowRingAlpha[n];
    const double start = kGlowRingGapMs * static_cast<double>(n);
    context_.tweens.to(ring, {{Property::Y, kGlowRiseY}}, {.time = kGlowRiseMs, .delay = start, .iterations = 0});
    context_.tweens.to(ring, {{Property::Alpha, 0}},
                       {.time = kGlowRiseMs, .delay = start, .easing = platform::easing::inExpo, .iterations = 0});
  }
}

// The group is made before the check for effects, so delayedVisuals() is set afterwards even when
// no plume can be shown.
void BoardEffectToken::showSmokePlumes() {
  platform::Group& group = delayedGroup();
  if (!context_.effects) return;
  for (const Plume& p : kPlumes) {
    platform::Sprite& plume = context_.effects->spriteSheet(group, kSmokeSheet, {.time = p.loopMs, .loop = 0});
    plume.setFillColor(platform::Color::hex(lookColor_));
    plume.alpha = kPlumeAlpha;
    plume.xScale = p.xScale;
    plume.yScale = p.yScale;
    plume.anchorY = p.anchorFrom;
    // Moving the anchor from 0.5 to 1 lifts the sheet by half its drawn height while its y stays
    // as it was.
    context_.tweens.to(plume, {{Property::AnchorY, p.anchorTo}}, {.time = p.loopMs, .iterations = 0});
    plume.play();
  }
}

void BoardEffectToken::showFlames() {
  platform::Group& group = delayedGroup();
  if (!context_.effects) return;
  for (const Flame& f : kFlames) {
    // A draw of 2 gives 1500 + 2 * 500 = 2500 ms. Each varied flame draws for itself, so the first
    // two can differ in pace while the third keeps 2100.
    const double loopMs = f.variedLoop ? kFlameLoopMs + kFlameLoopStepMs * static_cast<double>(
                                                            context_.random.integer(0, kFlameLoopSteps))
                                       : f.fixedLoopMs;
    platform::Sprite& flame = context_.effects->spriteSheet(group, "fire", {.time = loopMs, .loop = 0});
    // A spec colour tints all three flames alike; without one each keeps its own tint, over a main
    // picture that defaults to orange.
    flame.setFillColor(platform::Color::hex(spec_.color.value_or(f.tint)));
    flame.xScale = f.xScale;
    flame.yScale = f.yScale;
    flame.anchorX = f.anchorX;
    flame.anchorY = f.anchorY;
    ui::makeNeon(context_.tweens, flame, context_.random);
    flame.play();
  }
}

}  // namespace vostrel::battle
