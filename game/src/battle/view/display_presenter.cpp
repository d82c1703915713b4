/*
 * Draws battle cues on the tokens registered by unit id and reports back through completions, so a
 * caller can chain them. Without a token most cues skip the drawing but still complete, so a chain
 * does not stall. Tweens move the display objects, while completions mostly run on separate timers
 * tied to lifetime_. Turning icons outlast their call: showTurningIcon gives out a handle, hopIcon
 * moves the icon, and dismissIcon or fadeOutIcon ends it. Hooks in context_ are optional and
 * tested before use.
 */
#include "battle/view/display_presenter.hpp"

#include <algorithm>
#include <utility>

#include "battle/view/unit_callouts.hpp"
#include "battle/view/unit_effects.hpp"
#include "battle/view/unit_lunge.hpp"
#include "platform/display/image.hpp"
#include "platform/easing.hpp"
#include "platform/log.hpp"
#include "ui/animations.hpp"
#include "ui/ui.hpp"

namespace vostrel::battle {
namespace {

using platform::Property;

constexpr double kIcon2Size = 64, kIconSize = 50;
constexpr double kIconAlpha = 0.8;
constexpr double kIconRiseMs = 700, kIconPopMs = 200;
constexpr double kIconPopSize = 25;
// The icon pops for 200 ms and holds for 500, so the squash runs from 700 to 800 ms and begins
// just as the 700 ms rise ends.
constexpr double kIconHoldMs = 500, kIconSquashMs = 100;
constexpr double kIconSquashAlpha = 0.2, kIconSquashHeight = 1, kIconSquashWidth = 150;
constexpr double kProjectileY = -25;
constexpr double kProjectileAppearMs = 150;
constexpr double kProjectileIconSize = 50, kProjectileFxSize = 100;
// The projectile appears from 0.1 to 0.5 of its size on the spot, then grows to full size during
// the flight.
constexpr double kProjectileStartScale = 0.1, kProjectileShownScale = 0.5;
constexpr const char* kComboText = "Combo ";
constexpr double kKnockedOutMs = 500;
constexpr double kTurningIconSize = 50;
constexpr double kDismissMs = 500;
// One round of the dancing blade, and its spin-off and fade at the end.
constexpr double kBladeRoundMs = 300, kBladeExitMs = 500;
// The lobbed icon: half size, a turn a second, its flight, its fade and how far off it lands.
constexpr double kLobScale = 0.5, kLobTurnMs = 1000, kLobFlightMs = 500, kLobFadeMs = 1000;
constexpr long kLobScatter = 5;
// The turning icon's hop to the next unit of a chain, and how far off that unit's spot it lands.
constexpr double kHopMs = 500;
constexpr long kHopScatter = 5;

}  // namespace

// Looks for an exact match in the palette; a name the palette lacks gives the caller's fallback,
// so a misspelt colour still draws.
ColorValue namedColor(const std::string& name, ColorValue fallback) {
  for (const auto& entry : colors::kPalette) {
    if (entry.key == name) return entry.value;
  }
  return fallback;
}

DisplayPresenter::DisplayPresenter(DisplayContext context, platform::Group& layer)
    : context_(std::move(context)), layer_(layer) {}

// A second token for the same id takes the first one's place.
void DisplayPresenter::addToken(int unitId, UnitToken& token) { tokens_[unitId] = token; }

// Null has two causes: the id was not registered, or its token has gone and left an empty ref
// behind. Callers must test the result in both cases.
UnitToken* DisplayPresenter::token(int unitId) const {
  const auto found = tokens_.find(unitId);
  return found == tokens_.end() ? nullptr : found->second.get();
}

// Built anew at each call, so the dark flag is asked at the moment the text is shown. Without the
// isDark hook it is false.
FloatingContext DisplayPresenter::floating() const {
  return {.assets = context_.assets,
          .tweens = context_.tweens,
          .timers = context_.timers,
          .cosmetic = context_.cosmetic,
          .effects = context_.effects,
          .dark = context_.isDark && context_.isDark(),
          .owner = lifetime_.watch()};
}

// The common way to keep a cue's time: one run, tied to the presenter's lifetime. It does not
// depend on a display object, so removing a sprite does not stop it.
void DisplayPresenter::after(double ms, Completion done) {
  context_.timers.start(
      ms, [done = std::move(done)](const platform::TimerEvent&) { done(); }, 1, lifetime_.watch());
}

void DisplayPresenter::displayText(int unitId, const FloatingValue& value,
                                   FloatingTextOptions options) {
  // The token is handed on even when it is null, and the completion travels inside the options, so
  // this method never calls it itself.
  displayCharacterChange(floating(), token(unitId), value, std::move(options));
}

// Shared start of the unit icons. The group takes the rise and the icon inside it takes size and
// opacity, so a caller can turn or move the group without disturbing the pop. The icon is the
// group's first child, which displayIconNamed relies on.
platform::Group* DisplayPresenter::popIcon(UnitToken& unit, const std::string& name, double size,
                                           double alpha, double riseTo,
                                           std::optional<ColorValue> color) {
  auto& group = unit.add<platform::Group>();
  auto& icon = context_.assets.newImage(group, assets::AssetClass::Icons, name, size, size);
  icon.alpha = alpha;
  // Undoes the token's scale, since the icon hangs under the token: at a scale of 0.5 the icon is
  // scaled by 2.
  icon.xScale = icon.yScale = 1 / unit.looks().scale;
  if (color) icon.setFillColor(hexColor(*color));
  context_.tweens.to(group, {{Property::Y, riseTo}},
                     {.time = kIconRiseMs, .easing = platform::easing::outQuad});
  // These are starting values: the icon grows from 25 px and from unseen to the size and opacity
  // set above, in 200 ms, while the group goes on rising until 700 ms.
  context_.tweens.from(icon, {{Property::Alpha, 0}, {Property::Width, kIconPopSize},
                              {Property::Height, kIconPopSize}},
                       {.time = kIconPopMs});
  return &group;
}

// Unlike displayIconNamed, it leaves the group on the token when the completion comes; the caller
// gets the group back. A null result means that there was no token and that done has already run.
platform::Group* DisplayPresenter::displayIcon2(int unitId, const std::string& name,
                                                std::optional<ColorValue> color, Completion done) {
  UnitToken* unit = token(unitId);
  if (!unit) {
    done();
    return nullptr;
  }
  const double riseTo = -touchAreaHeight(unit->looks().height, unit->looks().scale) / 2;
  platform::Group* group = popIcon(*unit, name, kIcon2Size, 1, riseTo, color);
  after(kIcon2DoneMs, std::move(done));
  return group;
}

platform::Group* DisplayPresenter::displayIconNamed(int unitId, const std::string& name,
                                                    std::optional<ColorValue> color,
                                                    Completion done) {
  UnitToken* unit = token(unitId);
  if (!unit) {
    done();
    return nullptr;
  }
  const double scale = unit->looks().scale;
  // The rise is in the token's own coordinates, hence the division by the scale: a touch area 120
  // high at scale 0.5 gives -120.
  const double riseTo = -touchAreaHeight(unit->looks().height, scale) / 2 / scale;
  platform::Group* group = popIcon(*unit, name, kIconSize, kIconAlpha, riseTo, color);
  auto& icon = group->child(0);
  const double squashAt = kIconPopMs + kIconHoldMs;
  context_.tweens.to(icon, {{Property::Alpha, kIconSquashAlpha}},
                     {.time = kIconSquashMs, .delay = squashAt});
  // Height and width get opposite easings: the icon flattens fast at first, while the widening
  // gathers speed towards the end.
  context_.tweens.to(icon, {{Property::Height, kIconSquashHeight}},
                     {.time = kIconSquashMs, .delay = squashAt, .easing = platform::easing::outQuad});
  context_.tweens.to(icon, {{Property::Width, kIconSquashWidth}},
                     {.time = kIconSquashMs, .delay = squashAt, .easing = platform::easing::inQuad});
  // The completion keeps to its time; the group goes with it when it is still shown.
  platform::Ref<platform::Group> shown(*group);
  context_.timers.start(
      kIconDoneMs,
      [shown, done = std::move(done)](const platform::TimerEvent&) {
        if (shown) shown->removeSelf();
        done();
      },
      1, lifetime_.watch());
  return group;
}

// Null means that a token was missing and done has already run. Otherwise done comes through the
// timer, so a caller may still change the returned sprite before the flight starts. The sprite
// must not be kept past the arrival, which removes it.
platform::DisplayObject* DisplayPresenter::displayProjectile(int fromId, int toId,
                                                             const ProjectileOptions& options,
                                                             Completion done) {
  UnitToken* from = token(fromId);
  UnitToken* to = token(toId);
  if (!from || !to) {
    done();
    return nullptr;
  }
  platform::Image* sprite = nullptr;
  // The picture is chosen in a fixed order: an icon name, then an item id, then an fx image, with
  // "light" when none is named. Only the fx image is larger and blended by adding.
  if (!options.icon.empty()) {
    sprite = &context_.assets.newImage(layer_, assets::AssetClass::Icons, options.icon,
                                       kProjectileIconSize, kProjectileIconSize);
  } else if (options.item) {
    sprite = &context_.assets.newImage(layer_, assets::AssetClass::Items, *options.item,
                                       kProjectileIconSize, kProjectileIconSize);
  } else {
    sprite = &context_.assets.newImage(layer_, assets::AssetClass::Fx,
                                       options.fx.empty() ? std::string("light") : options.fx,
                                       kProjectileFxSize, kProjectileFxSize);
    sprite->blendMode = platform::BlendMode::Add;
  }
  sprite->setFillColor(hexColor(options.color.value_or(ColorValue(colors::white))));
  // The tokens and the sprite have different parents, so both ends go through content coordinates
  // into the layer's. They are taken once, so a target that moves during the flight is not
  // followed.
  const platform::Point start = layer_.contentToLocal(from->localToContent({0, kProjectileY}));
  const platform::Point end = layer_.contentToLocal(to->localToContent({0, kProjectileY}));
  sprite->x = start.x;
  sprite->y = start.y;
  sprite->xScale = sprite->yScale = kProjectileStartScale;
  sprite->alpha = 0;
  if (options.rotation) {
    // The turn lasts twice the flight, so it is usually cut short: with a flight of 400 ms it
    // would end at 800, but the sprite goes at 550.
    context_.tweens.to(*sprite, {{Property::Rotation, *options.rotation}}, {.time = 2 * options.time});
  }
  context_.tweens.to(*sprite,
                     {{Property::Alpha, 1},
                      {Property::XScale, kProjectileShownScale},
                      {Property::YScale, kProjectileShownScale}},
                     {.time = kProjectileAppearMs});
  // The delay lets the appearing end first; both tweens drive the scale and would otherwise run
  // against each other.
  context_.tweens.to(*sprite, {{Property::X, end.x}, {Property::Y, end.y}, {Property::XScale, 1},
                               {Property::YScale, 1}},
                     {.time = options.time, .delay = kProjectileAppearMs,
                      .easing = platform::easing::inOutQuad});
  // Arrival is timed apart from the sprite, so the caller's next step comes even when the
  // sprite is swept away with its layer.
  platform::Ref<platform::Image> flying(*sprite);
  context_.timers.start(
      kProjectileAppearMs + options.time,
      [flying, done = std::move(done)](const platform::TimerEvent&) {
        if (flying) flying->removeSelf();
        done();
      },
      1, lifetime_.watch());
  return sprite;
}

void DisplayPresenter::fadePathLine(int unitId, Completion done) {
  UnitWalker* walker = context_.walkerOf ? context_.walkerOf(unitId) : nullptr;
  if (!walker) return done();
  walker->fadePathLine(std::move(done));
}

// Without a token nothing happens, not even on the walker. The token shows the state first; the
// walker, if there is one, then takes the side and marks its own area, or fades its path line when
// the unit is no longer active.
void DisplayPresenter::setActive(int unitId, bool active) {
  UnitToken* unit = token(unitId);
  if (!unit) return;
  UnitWalker* walker = context_.walkerOf ? context_.walkerOf(unitId) : nullptr;
  const TokenSide side = context_.sideOf ? context_.sideOf(unitId) : TokenSide::Other;
  unit->setActive(active, side);
  if (!walker) return;
  walker->setSide(side);
  if (active) {
    walker->markArea(walker->area());
  } else {
    walker->fadePathLine();
  }
}

// The walker leaves the grid before the token goes, and the id is forgotten before done runs. A
// cue for this unit started from done therefore finds no token.
void DisplayPresenter::removeToken(int unitId, Completion done) {
  if (UnitWalker* walker = context_.walkerOf ? context_.walkerOf(unitId) : nullptr) walker->leaveGrid();
  if (UnitToken* unit = token(unitId)) unit->removeSelf();
  tokens_.erase(unitId);
  done();
}

void DisplayPresenter::displayMessage(int unitId, const TextCue& text, Completion done) {
  displayText(unitId, text.text,
              {.color = namedColor(text.color, colors::red), .onComplete = std::move(done)});
}

void DisplayPresenter::displayIcon(int unitId, const IconCue& icon, Completion done) {
  std::optional<ColorValue> color;
  // An empty colour leaves the icon untinted, while an unknown name tints it white.
  if (!icon.color.empty()) color = namedColor(icon.color, colors::white);
  displayIconNamed(unitId, icon.icon, color, std::move(done));
}

EffectStage DisplayPresenter::effectStage() const {
  return {.effects = context_.effects,
          .timers = context_.timers,
          .floating = layer_,
          .owner = lifetime_.watch()};
}

// Shows a sheet on the unit, at once or after delayMs. The hold and the shrink are counted from
// the sheet's start, not from this call: a delay of 200 and a hold of 300 start the shrink at 500
// ms.
void DisplayPresenter::addSheet(int unitId, const SheetCue& sheet, Completion done) {
  UnitToken* unit = token(unitId);
  if (!unit) return done();
  const UnitEffect effect{.id = sheetIdOf(sheet.sheet), .loops = sheet.loops, .speed = sheet.speed,
                          .color = sheet.tint.empty()
                                       ? std::nullopt
                                       : std::optional<ColorValue>(namedColor(sheet.tint, colors::white)),
                          .xScale = sheet.scaleX, .yScale = sheet.scaleY,
                          .anchorX = sheet.anchorX, .anchorY = sheet.anchorY};
  const bool neon = sheet.neon;
  const double holdMs = sheet.holdMs, shrinkMs = sheet.shrinkMs;
  platform::Ref<UnitToken> shown(*unit);
  // A delayed start may outlive the presenter: it then completes without showing anything.
  auto start = [this, alive = lifetime_.watch(), shown, effect, neon, holdMs, shrinkMs, done] {
    UnitToken* u = shown.get();
    // The lifetime is asked before anything is reached through this, which may no longer exist
    // when the timer fires.
    if (!alive.alive() || !u) return done();
    platform::Sprite* sprite = displayUnitEffect(effectStage(), *u, effect, done);
    // The completion was already handed to displayUnitEffect, so it is not called again here.
    if (!sprite) return;
    if (neon) ui::makeNeon(context_.tweens, *sprite, context_.cosmetic);
    if (shrinkMs > 0) {
      // Shrinks to a tenth of the sheet's own scale: 1.5 goes to 0.15.
      context_.tweens.to(*sprite, {{Property::XScale, effect.xScale / 10}, {Property::YScale, effect.yScale / 10}},
                         {.time = shrinkMs, .delay = holdMs});
    }
  };
  if (sheet.delayMs <= 0) return start();
  // Started without lifetime_.watch(), unlike the other timers here, so it is not tied to the
  // presenter and can still complete the caller.
  context_.timers.start(sheet.delayMs, [start](const platform::TimerEvent&) { start(); });
}

void DisplayPresenter::displayEffect(int unitId, const EffectCue& effect, Completion done) {
  UnitToken* unit = token(unitId);
  if (!unit) return done();
  // An empty colour means no tint, an unknown one white; Screen is handed over as the fallback for
  // the blend mode.
  displayUnitEffect(effectStage(), *unit,
                    {.id = effect.effect, .speed = effect.speed,
                     .color = effect.color.empty()
                                  ? std::nullopt
                                  : std::optional<ColorValue>(namedColor(effect.color, colors::white)),
                     .xScale = effect.scaleX, .yScale = effect.scaleY, .rotation = effect.rotation,
                     .anchorX = effect.anchorX, .anchorY = effect.anchorY, .alpha = effect.alpha,
                     .blendMode = blendModeNamed(effect.blendMode, platform::BlendMode::Screen)},
                    std::move(done));
}

void DisplayPresenter::displayShield(int unitId, ColorValue color, Completion done) {
  UnitToken* unit = token(unitId);
  if (!unit) return done();
  // The qualifier is needed: inside the class the plain name finds this method, not the free
  // function that draws the shield.
  battle::displayShield(effectStage(), *unit, color, std::move(done));
}

// A knock-out takes 500 ms and completes with its end. The other looks change at once and complete
// through a 0 ms timer, as does a knock-out on a unit without a token.
void DisplayPresenter::setLook(int unitId, Look look, Completion done) {
  UnitToken* unit = token(unitId);
  if (unit && look == Look::KnockedOut) {
    unit->renderKnockedOut(kKnockedOutMs);
    return after(kKnockedOutMs, std::move(done));
  }
  if (unit) {
    switch (look) {
      case Look::Hidden: unit->renderHidden(); break;
      case Look::Illusion: unit->renderIllusion(); break;
      case Look::Normal:
      // A knocked-out unit with a token has already returned above, so this branch draws the
      // normal look, with default lighting when the hook is not set.
      case Look::KnockedOut: unit->renderNormal(context_.lighting ? context_.lighting(unitId) : TokenLighting{}); break;
    }
  }
  after(0, std::move(done));
}

void DisplayPresenter::renderPowerUp(int unitId, const PowerUpCue& beam, Completion done) {
  UnitToken* unit = token(unitId);
  if (!unit) return done();
  battle::renderPowerUp(effectStage(), *unit, namedColor(beam.color, colors::yellow), std::move(done));
}
void DisplayPresenter::playSheet(int unitId, const SheetPlay& sheet, Completion done) {
  UnitToken* unit = token(unitId);
  if (!unit) return done();
  displayUnitEffect(effectStage(), *unit,
                    {.id = sheetIdOf(sheet.sheet), .speed = sheet.speed,
                     .color = sheet.color.empty()
                                  ? std::nullopt
                                  : std::optional<ColorValue>(namedColor(sheet.color, colors::white)),
                     .xScale = sheet.scaleX, .yScale = sheet.scaleY, .rotation = sheet.rotation,
                     .anchorX = sheet.anchorX, .anchorY = sheet.anchorY,
                     .blendMode = sheet.normalBlend ? platform::BlendMode::Normal
                                                    : platform::BlendMode::Screen},
                    std::move(done));
}

ScreenStage DisplayPresenter::screenStage() const {
  return {.effects = context_.effects,
          .ui = context_.ui,
          .timers = context_.timers,
          .owner = lifetime_.watch()};
}

void DisplayPresenter::screenFlash(const FlashCue& flash, Completion done) {
  std::function<void()> sound;
  if (!flash.sound.empty() && context_.playCue) {
    // The hook and the cue are copied, so the sound does not need the presenter when the flash
    // starts later.
    sound = [playCue = context_.playCue, cue = flash.sound] { playCue(cue); };
  }
  // The time is shared between the way in and the way out: 300 ms gives 150 each, and 5 ms gives
  // 2.5 since the division is not a whole-number one. A negative time counts as 0.
  const double half = std::max(flash.ms, 0) / 2.0;
  flashScreen(screenStage(),
              {.color = namedColor(flash.color, colors::white),
               .delayMs = static_cast<double>(std::max(flash.delayMs, 0)),
               .inMs = half,
               .outMs = half,
               .onStart = std::move(sound)},
              std::move(done));
}

void DisplayPresenter::itemPopup(int itemId, Completion done) {
  popItem(screenStage(), itemId, std::move(done));
}
void DisplayPresenter::fadeInEffect(int, int ms, Completion done) { after(ms, std::move(done)); }
// The toolkit's pop-up at the screen's centre, over the board whatever the unit's token does;
// headless only its time is kept.
void DisplayPresenter::bubbleText(int, const std::string& text, Completion done) {
  // The time must match the bubble's, or a run without a display would pace the battle
  // differently.
  if (!context_.ui) return after(kTalkBubbleMs, std::move(done));
  renderTalkBubble({.ui = context_.ui->services(),
                    .cosmetic = context_.cosmetic,
                    .layer = layer_,
                    .screen = context_.screen},
                   text, std::move(done));
}
// No cell means no zoom and an immediate completion. With a cell but no zoom hook, the time is
// still waited out, so the cues after it keep their pace.
void DisplayPresenter::zoomIn(std::optional<Cell> cell, int ms, Completion done) {
  if (!cell) {
    done();
    return;
  }
  if (context_.zoomIn) return context_.zoomIn(*cell, ms, std::move(done));
  after(ms, std::move(done));
}
void DisplayPresenter::lunge(int unitId, Cell toward, Completion done) {
  UnitToken* unit = token(unitId);
  if (!unit) return done();
  const std::optional<platform::Point> centre =
      context_.cellCentre ? context_.cellCentre(toward) : std::nullopt;
  if (!centre || !unit->parent()) return after(0, std::move(done));
  // The cell's centre comes in content coordinates, while a token is placed in its parent's; the
  // parent is tested above because the conversion needs it.
  lungeToken(context_.tweens, context_.timers, *unit, unit->parent()->contentToLocal(*centre),
             std::move(done));
}

// The same flash as screenFlash, but with separate times for the way in and out, and with no delay
// or sound. Negative times count as 0.
void DisplayPresenter::fadeInOut(const std::string& color, int inMs, int outMs, Completion done) {
  flashScreen(screenStage(),
              {.color = namedColor(color, colors::white),
               .inMs = static_cast<double>(std::max(inMs, 0)),
               .outMs = static_cast<double>(std::max(outMs, 0))},
              std::move(done));
}
void DisplayPresenter::playSound(const std::string& cue, Completion done) {
  if (context_.playCue) context_.playCue(cue);
  done();
}

void DisplayPresenter::displayHeal(int unitId, int amount, Completion done) {
  // The amount goes over as a number, not as ready text; displayCombo sends text instead.
  displayText(unitId, static_cast<double>(amount),
              {.color = ColorValue(colors::green), .onComplete = std::move(done)});
}

void DisplayPresenter::displayDamage(int unitId, int amount, const std::string& color,
                                     Completion done) {
  displayText(unitId, static_cast<double>(amount),
              {.color = namedColor(color, colors::red), .onComplete = std::move(done)});
}

void DisplayPresenter::displayCombo(int unitId, int count, const std::string& color,
                                    Completion done) {
  // A count of 3 reads "Combo 3".
  displayText(unitId, kComboText + std::to_string(count),
              {.color = namedColor(color, colors::red), .onComplete = std::move(done)});
}

void DisplayPresenter::pause(int ms, Completion done) { after(ms, std::move(done)); }
// Gathers what the stage needs to know of a unit. Without the hook, or without a place for this
// unit, the defaults of StagedUnit stay; the token may be null.
StagedUnit DisplayPresenter::staged(int unitId) const {
  StagedUnit unit{.token = token(unitId)};
  if (context_.placeOf) {
    if (const auto place = context_.placeOf(unitId)) {
      unit.row = place->row;
      unit.snapX = place->snapX;
      unit.knockedOut = place->knockedOut;
    }
  }
  return unit;
}

void DisplayPresenter::putOnStage(int unitId, const std::vector<int>& others, Completion done) {
  // Each unit has its own stage, made at its first use and kept. The map's entry is taken by
  // reference, so the new stage is stored in it directly.
  auto& stage = stages_[unitId];
  if (!stage) stage = std::make_unique<UnitStage>(context_.tweens, context_.screen, context_.stage);
  std::vector<StagedUnit> staging;
  for (int other : others) staging.push_back(staged(other));
  stage->putOnStage(staged(unitId), std::move(staging), std::move(done));
}

void DisplayPresenter::closeStage(int unitId, Completion done) {
  const auto found = stages_.find(unitId);
  if (found == stages_.end()) {
    done();
    return;
  }
  // The stage stays in stages_ while it closes, since its completion may still be pending, and the
  // next putOnStage for the unit uses it again.
  found->second->closeStage(std::move(done));
}

void DisplayPresenter::alert(const std::string& text, Completion done) {
  platform::log("ALERT", text);
  done();
}

void DisplayPresenter::showSpinner(const SpinnerPlace& place) {
  if (!context_.ui) return;
  // The place is given as distances from the right and bottom edges: with xMax at 480, a distance
  // of 30 puts the spinner at x 450.
  context_.ui->showSpinner({.x = context_.screen.xMax - place.fromRight,
                            .y = context_.screen.yMax - place.fromBottom,
                            .scale = place.scale});
}

void DisplayPresenter::hideSpinner() {
  if (context_.ui) context_.ui->hideSpinner();
}

// The skills' own looks. A banner is the large floating message; the blade and looped cues
// have no drawing of their own yet, so they keep only their timing.
void DisplayPresenter::displayBanner(int unitId, const TextCue& text, Completion done) {
  displayMessageImportant(floating(), token(unitId), text.text,
                          {.color = namedColor(text.color, colors::red),
                           .onComplete = std::move(done)});
}

void DisplayPresenter::playSkillEffect(int unitId, const SkillEffectCue& effect, Completion done) {
  UnitToken* unit = token(unitId);
  if (!unit) return done();
  // An empty name must stay no colour: namedColor would turn it into its fallback and tint the
  // effect white.
  std::optional<ColorValue> color;
  if (!effect.color.empty()) color = namedColor(effect.color, colors::white);
  displayUnitEffect(effectStage(), *unit,
                    {.id = sheetIdOf(effect.sheet), .loops = effect.loops, .speed = effect.speed,
                     .color = color, .behind = effect.behind, .x = effect.offsetX,
                     .y = effect.offsetY, .xScale = effect.scaleX, .yScale = effect.scaleY,
                     .rotation = effect.rotation, .anchorX = effect.anchorX,
                     .anchorY = effect.anchorY, .alpha = effect.alpha,
                     .blendMode = blendModeNamed(effect.blendMode, platform::BlendMode::Screen)},
                    std::move(done));
}

int DisplayPresenter::showTurningIcon(int unitId, const std::string& icon,
                                      const std::string& tint, int turnMs) {
  // The handle is taken before the token is looked up, so the caller gets a new one even when
  // nothing is shown. Dismissing such a handle later finds no icon and just completes.
  const int handle = nextHandle_++;
  UnitToken* unit = token(unitId);
  if (!unit) return handle;
  std::optional<ColorValue> color;
  if (!tint.empty()) color = namedColor(tint, colors::white);
  const double riseTo = -touchAreaHeight(unit->looks().height, unit->looks().scale) / 2;
  platform::Group* group = popIcon(*unit, icon, kTurningIconSize, 1, riseTo, color);
  if (turnMs > 0) {
    // The whole group turns, without end, until the icon is dismissed or faded out; a turnMs of 0
    // or less leaves it upright.
    context_.tweens.to(*group, {{Property::Rotation, 360}},
                       {.time = static_cast<double>(turnMs), .iterations = -1});
  }
  turningIcons_[handle] = *group;
  return handle;
}

void DisplayPresenter::dismissIcon(int handle, Completion done) {
  const auto found = turningIcons_.find(handle);
  if (found == turningIcons_.end() || !found->second) {
    // The icon may have gone with its token; its empty entry is dropped here, and the caller still
    // gets its completion.
    if (found != turningIcons_.end()) turningIcons_.erase(found);
    return after(0, std::move(done));
  }
  // The ref is copied before the erase, which destroys the one in the map. With the handle
  // forgotten at once, a second dismissal does not start another fade.
  platform::Ref<platform::Group> icon = found->second;
  turningIcons_.erase(found);
  context_.tweens.to(*icon, {{Property::XScale, 0.5}, {Property::YScale, 0.5}, {Property::Alpha, 0}},
                     {.time = kDismissMs});
  context_.timers.start(
      kDismissMs,
      [icon, done = std::move(done)](const platform::TimerEvent&) {
        // The icon may be swept away during the fade, so the ref is tested again before it is
        // removed.
        if (icon) icon->removeSelf();
        done();
      },
      1, lifetime_.watch());
}

// Moves a turning icon to another unit while keeping its handle, so it can hop on. The icon stays
// a child of the unit it was first shown on, and if that token goes, the icon goes with it. A
// delay of 200 makes the arrival come at 700 ms.
void DisplayPresenter::hopIcon(int handle, int toId, int delayMs, Completion arrived) {
  const double startMs = std::max(delayMs, 0);
  // The arrival keeps its time apart from the icon, so a chain's cues keep their pace also
  // when the icon, its unit or the target is swept away.
  after(startMs + kHopMs, std::move(arrived));
  const auto found = turningIcons_.find(handle);
  UnitToken* to = token(toId);
  // Returning here is enough: the arrival is already on its timer.
  if (found == turningIcons_.end() || !found->second || !to) return;
  platform::Group& icon = *found->second;
  if (!icon.parent()) return;
  // The spot is taken now, in the coordinates of the unit the icon rides on. The flight reads
  // where the icon is only when it starts, so each hop leaves from the last one's landing;
  // being made after the icon's rise, it also wins over that rise while both run.
  const platform::Point end = icon.parent()->contentToLocal(to->localToContent({0, 0}));
  // The landing is off the spot by a whole number from -5 to 5 on each axis, drawn from the
  // cosmetic source.
  const auto dx = static_cast<double>(context_.cosmetic.integer(-kHopScatter, kHopScatter));
  const auto dy = static_cast<double>(context_.cosmetic.integer(-kHopScatter, kHopScatter));
  context_.tweens.to(icon, {{Property::X, end.x + dx}, {Property::Y, end.y + dy}},
                     {.time = kHopMs, .delay = startMs, .easing = platform::easing::inOutCubic});
}

// Ends a turning icon by opacity alone, after a delay; dismissIcon also shrinks it. The time is
// kept when the handle has no icon: a delay of 100 and a fade of 400 call gone at 500 ms. Negative
// times count as 0.
void DisplayPresenter::fadeOutIcon(int handle, int delayMs, int ms, Completion gone) {
  const double startMs = std::max(delayMs, 0), fadeMs = std::max(ms, 0);
  platform::Ref<platform::Group> icon;
  if (const auto found = turningIcons_.find(handle); found != turningIcons_.end()) {
    icon = found->second;
    // From here on the handle is unknown, so a hop asked for during the delay no longer moves the
    // icon.
    turningIcons_.erase(found);
  }
  if (icon) context_.tweens.to(*icon, {{Property::Alpha, 0}}, {.time = fadeMs, .delay = startMs});
  context_.timers.start(
      startMs + fadeMs,
      [icon, gone = std::move(gone)](const platform::TimerEvent&) {
        if (icon) icon->removeSelf();
        gone();
      },
      1, lifetime_.watch());
}

void DisplayPresenter::playBladeDance(int, int hits, Completion done) {
  // Three hits take 3 x 300 + 500 = 1400 ms; no hits, or a negative count, leave the 500 ms of the
  // exit.
  after(kBladeRoundMs * std::max(hits, 0) + kBladeExitMs, std::move(done));
}

int DisplayPresenter::playLoop(const std::string& cue) {
  if (context_.playCue) context_.playCue(cue);
  // Drawn from the same counter as the turning icons, so a sound's handle is not mistaken for an
  // icon's.
  return nextHandle_++;
}

void DisplayPresenter::stopSound(int) {}

void DisplayPresenter::displayProjectile(int fromId, int toId, const ProjectileCue& projectile,
                                         Completion done) {
  ProjectileOptions options{.fx = projectile.image, .time = static_cast<double>(projectile.ms)};
  if (!projectile.color.empty()) options.color = namedColor(projectile.color, colors::white);
  if (projectile.turnDegrees != 0) options.rotation = projectile.turnDegrees;
  platform::DisplayObject* sprite = displayProjectile(fromId, toId, options, std::move(done));
  if (sprite && !projectile.blendMode.empty()) {
    // Set after the sprite is made, because the fx branch has already chosen a blend mode. That
    // present mode is handed over as the fallback, and an empty name leaves it untouched.
    sprite->blendMode = blendModeNamed(projectile.blendMode, sprite->blendMode);
  }
}

void DisplayPresenter::startInvertPostEffect(const std::vector<SpinningImageCue>& images,
                                             Completion done) {
  // Waits for the slowest image: fades of 200 and 500 ms complete at 500, and an empty list gives
  // 0.
  int fadeInMs = 0;
  for (const SpinningImageCue& image : images) fadeInMs = std::max(fadeInMs, image.fadeInMs);
  after(fadeInMs, std::move(done));
}

void DisplayPresenter::endPostEffect(int delayMs, Completion done) {
  after(std::max(delayMs, 0), std::move(done));
}

void DisplayPresenter::restoreOutline(int unitId) {
  if (UnitToken* unit = token(unitId)) unit->restoreOutline();
}

void DisplayPresenter::tintOutline(int unitId, const std::string& color) {
  UnitToken* unit = token(unitId);
  if (!unit) return;
  // An unknown name falls back to the token's own default outline. A colour that carries no value
  // changes nothing.
  const ColorValue tint = namedColor(color, unit->outlineDefault());
  if (tint.value) unit->tintOutline(*tint.value);
}

void DisplayPresenter::growToken(int unitId, double factor, int delayMs, int ms,
                                 Completion done) {
  if (UnitToken* unit = token(unitId)) {
    // The goal is worked out from the scale at the time of this call, not when the delay is over:
    // 0.8 with a factor of 1.5 goes to 1.2. Growing again during a running growth starts from an
    // in-between scale. A mirrored token keeps its negative sign.
    context_.tweens.to(*unit,
                       {{Property::XScale, unit->xScale * factor},
                        {Property::YScale, unit->yScale * factor}},
                       {.time = static_cast<double>(ms),
                        .delay = static_cast<double>(delayMs),
                        .easing = platform::easing::outCirc});
  }
  // Waits even when the token is missing, unlike the cues that then complete at once.
  after(delayMs + ms, std::move(done));
}

// Throws an icon from above one unit to another. The arrival is reported at 500 ms, on landing,
// while the icon stays and fades until 1500 ms, so the caller's next step overlaps the fade. With
// either token missing the arrival comes at once.
void DisplayPresenter::lobIcon(int fromId, int toId, const std::string& icon,
                               Completion arrived) {
  UnitToken* from = token(fromId);
  UnitToken* to = token(toId);
  if (!from || !to) return arrived();
  auto& sprite = context_.assets.newImage(layer_, assets::AssetClass::Icons, icon, kIcon2Size,
                                          kIcon2Size);
  const double riseTo = -touchAreaHeight(from->looks().height, from->looks().scale) / 2;
  // Both ends are turned into the layer's coordinates, as for a projectile, because the icon
  // belongs to the layer and to neither unit.
  const platform::Point start = layer_.contentToLocal(from->localToContent({0, riseTo}));
  const platform::Point end = layer_.contentToLocal(to->localToContent({0, 0}));
  sprite.x = start.x;
  sprite.y = start.y;
  sprite.xScale = sprite.yScale = kLobScale;
  context_.tweens.to(sprite, {{Property::Rotation, 360}}, {.time = kLobTurnMs, .iterations = -1});
  const double dx = static_cast<double>(context_.cosmetic.integer(-kLobScatter, kLobScatter));
  const double dy = static_cast<double>(context_.cosmetic.integer(-kLobScatter, kLobScatter));
  context_.tweens.to(sprite, {{Property::X, end.x + dx}, {Property::Y, end.y + dy}},
                     {.time = kLobFlightMs, .easing = platform::easing::inOutCubic});
  // The delay equals the flight time, so the fade starts on landing; the endless turn goes on
  // meanwhile, and the fade is the tween that carries the clean-up.
  context_.tweens.to(sprite, {{Property::Alpha, 0}},
                     {.time = kLobFadeMs, .delay = kLobFlightMs, .cleanUp = true});
  after(kLobFlightMs, std::move(arrived));
}

}  // namespace vostrel::battle
