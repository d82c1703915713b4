/*
 * Plays a unit's last moments as a chain of timed steps. renderDeath starts the float, the cue and
 * the half fade together and waits only for the effect, whose end runs effectEnded and then
 * renderByeBye; that closes the chain with done. renderRetire reaches the same fade-out after a
 * fixed wait for its bubble. The effect's group and the bubble are handed to the context's owner,
 * so they go when the owner is cancelled.
 */
#include "battle/view/knock_out.hpp"

#include <utility>

#include "battle/view/floating_text.hpp"
#include "battle/view/turn_presentation_texts.hpp"
#include "battle/view/unit_token.hpp"
#include "core/colors.hpp"
#include "fx/sheets/sheet_store.hpp"
#include "ui/bubble_text.hpp"

namespace vostrel::battle {
namespace {

using platform::Property;

constexpr double kKoFontSize = 50;
constexpr double kHalfAlpha = 0.5;
constexpr double kHalfFadeMs = 150;
constexpr double kEffectScale = 0.4;
constexpr double kEffectSpeed = 0.5;
// The effect's time when its sheet is missing, so the knock-out still keeps a pace.
constexpr double kMissingEffectMs = 500;

void floatKo(const TurnViewContext& context, platform::DisplayObject* token) {
  // A null token or another kind of display object fails the cast and gets no text.
  auto* unitToken = dynamic_cast<UnitToken*>(token);
  if (!unitToken) return;
  const FloatingContext floating{.assets = context.effects.assets(),
                                 .tweens = context.effects.runtime().tweens(),
                                 .timers = context.effects.runtime().timers(),
                                 .cosmetic = context.cosmetic,
                                 .effects = &context.effects,
                                 .dark = context.isDark && context.isDark()};
  // Nothing waits for this text: it has no onComplete, and the effect sets the pace of the
  // knock-out.
  displayCharacterChange(floating, unitToken, std::string(kKnockOutText),
                         {.color = colors::red, .fontSize = kKoFontSize, .parallel = true});
}

// Effect 67 over the token; `ended` once it has played.
void playKnockOutEffect(const TurnViewContext& context, platform::DisplayObject* token,
                        std::function<void()> ended) {
  // Without a token there is no place to play the effect, so 500 ms stand in for it and the chain
  // goes on.
  if (!token) return afterMs(context, kMissingEffectMs, std::move(ended));
  platform::Group& group = context.owner.keep(context.layer.add<platform::Group>());
  // The token and the layer can have different parents, so the token's origin goes through content
  // coordinates into the layer's own.
  const platform::Point at = context.layer.contentToLocal(token->localToContent({0, 0}));
  group.x = at.x;
  group.y = at.y;
  const bool dark = context.isDark && context.isDark();
  try {
    // The Ref gives null when the group has been removed in the meantime; then only `ended` runs.
    platform::Ref<platform::Group> shown = group;
    Completion once = [shown, ended = std::move(ended)] {
      if (platform::Group* played = shown.get()) played->removeSelf();
      ended();
    };
    platform::Sprite& sprite = context.effects.spriteSheet(
        group, kKnockOutEffect,
        {.speed = kEffectSpeed, .loop = 1, .onComplete = [once](const platform::SpriteEvent&) { once(); }});
    sprite.xScale = sprite.yScale = kEffectScale;
    sprite.setFillColor(dark ? platform::Color::white() : platform::Color::black());
    sprite.alpha = kHalfAlpha;
    sprite.play();
  } catch (const fx_sheets::MissingSheet&) {
    group.removeSelf();
    afterMs(context, kMissingEffectMs, std::move(ended));
  }
}

}  // namespace

// The fade and the completion run apart: the tween waits 500 ms and fades for 300, the timer is
// set to 800. A missing token or an empty tokenOf therefore drops only the fade, and done keeps
// its time.
void renderByeBye(const TurnViewContext& context, const PresentedUnit& target, Completion done) {
  if (platform::DisplayObject* token = context.tokenOf ? context.tokenOf(target.id) : nullptr) {
    context.effects.runtime().tweens().to(*token, {{Property::Alpha, 0}},
                                          {.time = kByeByeFadeMs, .delay = kByeByePauseMs});
  }
  afterMs(context, kByeByeMs, std::move(done));
}

void renderDeath(const TurnViewContext& context, const PresentedUnit& target,
                 std::function<void()> effectEnded, Completion done) {
  // An object leaves the method here, so its effectEnded is never called.
  if (target.object) return renderByeBye(context, target, std::move(done));
  platform::DisplayObject* token = context.tokenOf ? context.tokenOf(target.id) : nullptr;
  floatKo(context, token);
  context.ui.services().audio.playDimension();
  if (token) {
    // Down to half within 150 ms; renderByeBye later takes the token from there to 0.
    context.effects.runtime().tweens().to(*token, {{Property::Alpha, kHalfAlpha}}, {.time = kHalfFadeMs});
  }
  // The step holds context by reference and target by value, so context must still exist when it
  // runs; the guard drops the step once the owner has been cancelled. The std::function is spelled
  // out because guard is overloaded and a bare lambda converts to Completion as well.
  playKnockOutEffect(context, token,
                     context.owner.guard(std::function<void()>(
                         [&context, target, effectEnded = std::move(effectEnded), done] {
                           // Comes before the fade-out, about 800 ms ahead of done.
                           if (effectEnded) effectEnded();
                           renderByeBye(context, target, done);
                         })));
}

void renderRetire(const TurnViewContext& context, const PresentedUnit& unit, Completion done) {
  if (context.zoomIn) context.zoomIn(unit.cell, {});
  const std::string text = retireText(unit.illusion, unit.name, unit.escapeMessage);
  if (!text.empty()) {
    context.owner.keep(ui::bubbleTextPopup(context.layer, context.effects.runtime().tweens(),
                                           context.effects.screen(), text));
  }
  // Here too context is held by reference and must outlast the wait. In all, done comes after 1500
  // + 800 = 2300 ms.
  afterMs(context, kRetireTextMs, [&context, unit, done] { renderByeBye(context, unit, done); });
}

}  // namespace vostrel::battle
