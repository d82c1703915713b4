// The battle display's turn presentation: the render steps' cut-ins, the knock-outs and
// leavings, and the red alert, each shown only where the turn's rules show it.
#include <utility>

#include "battle/units/character.hpp"
#include "battle/view/battle_display_presenter.hpp"
#include "battle/view/knock_out.hpp"
#include "battle/view/red_alert.hpp"
#include "battle/view/unit_callouts.hpp"
#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "platform/display/text.hpp"
#include "ui/animations.hpp"

namespace vostrel::battle {
namespace {

using platform::Property;

constexpr double kFocusRaise = 30;
constexpr const char* kSkipText = "Skip";
constexpr const char* kBossText = "DANGER";
constexpr const char* kFocusWord = "FOCUS";
constexpr const char* kAssistWord = "ASSIST";
constexpr const char* kItemWord = "USE GEAR";
constexpr const char* kFocusIcon = "focus";
constexpr const char* kAssistIcon = "assist";
constexpr const char* kItemIcon = "item";
constexpr const char* kItemImage = "image";

}  // namespace

// The common way into the word cut-ins. The spec carries pointers to units owned by the caller,
// which must stay alive until this call returns.
void BattleDisplayPresenter::showCutIn(const CutInSpec& spec, Completion done) {
  playCutIn(turnView_, spec, owner_.guard(std::move(done)));
}

void BattleDisplayPresenter::renderSkip(const PresentedUnit& source, Completion done) {
  // This early exit, like those in the next three methods, runs the completion inside the call
  // itself, so a caller must be ready to go on before the method returns.
  if (source.wave) return done();
  talkBubble(source.id, kSkipText, std::move(done));
}

void BattleDisplayPresenter::renderFocus(const PresentedUnit& source, Completion done) {
  if (!source.hero) return done();
  showCutIn({.word = kFocusWord, .source = &source, .sourceRaise = kFocusRaise, .enlargePlayerSource = true,
         .icon = kFocusIcon},
        std::move(done));
}

void BattleDisplayPresenter::renderAssist(const PresentedUnit& source, const PresentedUnit& target,
                                          Completion done) {
  // Both must be heroes; a hero assisting a non-hero goes straight on without a cut-in.
  if (!source.hero || !target.hero) return done();
  showCutIn({.word = kAssistWord, .source = &source, .target = &target, .icon = kAssistIcon}, std::move(done));
}

void BattleDisplayPresenter::renderItem(const PresentedUnit& source, const PresentedUnit& target,
                                        const platform::Json& itemImage, Completion done) {
  if (!target.picture.playerSide) return done();
  // With the same id on both sides, say 7 and 7, the target is left null and only the source's
  // close-up appears.
  showCutIn({.word = kItemWord,
         .source = &source,
         .target = source.id == target.id ? nullptr : &target,
         .itemImage = itemImage},
        std::move(done));
}

void BattleDisplayPresenter::renderDeath(const PresentedUnit& target, std::function<void()> effectEnded,
                                         Completion done) {
  // The namespace is needed: inside the class the plain name finds this method, not the free
  // function. The two callbacks are guarded separately because the effect's end and the whole
  // knock-out are reported on their own.
  battle::renderDeath(turnView_, target, owner_.guard(std::move(effectEnded)),
                      owner_.guard(std::move(done)));
}

void BattleDisplayPresenter::renderRetire(const PresentedUnit& unit, Completion done) {
  battle::renderRetire(turnView_, unit, owner_.guard(std::move(done)));
}

void BattleDisplayPresenter::renderByeBye(const PresentedUnit& target, Completion done) {
  battle::renderByeBye(turnView_, target, owner_.guard(std::move(done)));
}

void BattleDisplayPresenter::renderAlert(const PresentedUnit* target, const std::string& message,
                                         Completion done) {
  // Without a target there is no cell, and the alert gets only its message.
  playRedAlert(turnView_, target ? target->cell : std::nullopt, message, owner_.guard(std::move(done)));
}

void BattleDisplayPresenter::renderBoss(const PresentedUnit& target, Completion done) {
  renderAlert(&target, kBossText, std::move(done));
}

// The scene's render steps have already applied who is shown; a unit the display cannot find
// shows no close-up.
void BattleDisplayPresenter::cutIn(const CutInShown& shown, Completion done) {
  // The presented copies live in these optionals to the end of the method, so the pointers taken
  // from them below outlast the showCutIn call.
  const std::optional<PresentedUnit> source =
      shown.source ? std::optional(presentedUnit(*shown.source)) : std::nullopt;
  const std::optional<PresentedUnit> target =
      shown.target ? std::optional(presentedUnit(*shown.target)) : std::nullopt;
  const PresentedUnit* from = source ? &*source : nullptr;
  const PresentedUnit* to = target ? &*target : nullptr;
  if (shown.icon == kItemIcon) {
    // A member is looked up only in an object; any other kind of item leaves the picture null.
    const platform::Json image =
        shown.item.is_object() ? shown.item.value(kItemImage, platform::Json()) : platform::Json();
    // A missing target counts as using the item on oneself. A target without a source is still
    // shown as the target.
    const bool onItself = !to || (from && from->id == to->id);
    return showCutIn({.word = kItemWord, .source = from, .target = onItself ? nullptr : to, .itemImage = image},
                 std::move(done));
  }
  if (shown.icon == kFocusIcon) {
    return showCutIn({.word = kFocusWord, .source = from, .sourceRaise = kFocusRaise,
                  .enlargePlayerSource = true, .icon = kFocusIcon},
                 std::move(done));
  }
  // Reached by every icon other than the item and focus ones, so a new kind of cut-in needs its
  // own branch above.
  showCutIn({.word = kAssistWord, .source = from, .target = to, .icon = kAssistIcon}, std::move(done));
}

void BattleDisplayPresenter::redAlert(const Character* target, const std::string& message,
                                      Completion done) {
  // Takes the cell straight from the character, as no other part of its presented form is needed
  // here.
  const std::optional<Cell> cell = target ? target->getCell() : std::nullopt;
  playRedAlert(turnView_, cell, message, owner_.guard(std::move(done)));
}

void BattleDisplayPresenter::knockOut(const Character& target, Completion done) {
  // The caller gives a single completion, so nothing is passed for the effect's own end.
  renderDeath(presentedUnit(target), {}, std::move(done));
}

void BattleDisplayPresenter::retire(const Character& unit, Completion done) {
  renderRetire(presentedUnit(unit), std::move(done));
}

void BattleDisplayPresenter::zoomOut(Completion done) {
  Completion once = owner_.guard(std::move(done));
  // Without a scene camera the step still completes, so the skill waiting on it can go on.
  if (!uses_.zoomOut) return after(0, std::move(once));
  uses_.zoomOut(std::move(once));
}

// --- banners, the info card and the TV static

void BattleDisplayPresenter::phaseBanner(const std::string& banner, Completion closed) {
  Completion once = owner_.guard(std::move(closed));
  fx::showPhaseBanner(uses_.effects, uses_.ui, *layers_.view,
                      {.bannerName = banner, .onComplete = [once] { once(); }});
}

void BattleDisplayPresenter::phaseBannerWithLabel(const std::string& banner, const std::string& waveLabel,
                                                  Completion closed) {
  // An empty label falls back to the plain banner before any holder is made.
  if (waveLabel.empty()) return phaseBanner(banner, std::move(closed));
  constexpr double kLabelSize = 24, kLabelWidth = 280, kLabelRight = 10, kLabelDrop = 64, kLabelTilt = -10;
  // The holder is added empty, ahead of the banner, because it also serves as the sign that the
  // banner is still up: the label's timer below looks for it before drawing.
  platform::Group& holder = owner_.keep(layers_.overlay->add<platform::Group>());
  platform::Ref<platform::Group> shown = holder;
  Completion once = owner_.guard(std::move(closed));
  fx::showPhaseBanner(uses_.effects, uses_.ui, *layers_.view,
                      {.bannerName = banner, .onComplete = [shown, once] {
                         // Removing the holder takes the label with it, before the caller's
                         // completion starts whatever comes next.
                         if (platform::Group* label = shown.get()) label->removeSelf();
                         once();
                       }});
  // Counted from this call, the label appears at 200 ms, is fully grown at 300, holds until 2300
  // and is folded away by 2400.
  after(kWaveLabelInAfterMs, [this, shown, waveLabel] {
    platform::Group* up = shown.get();
    // If the banner closed within the first 200 ms the holder is gone, and no label may be drawn
    // after it.
    if (!up) return;
    const platform::Point centre = uses_.effects.centre();
    platform::Text& label = up->add<platform::Text>(platform::TextOptions{
        .text = waveLabel, .font = std::string(fonts().calculator), .fontSize = kLabelSize,
        .width = kLabelWidth, .align = platform::TextAlign::Center});
    // With the screen's centre at 240, 160 the label lands at 250, 224.
    label.x = centre.x + kLabelRight;
    label.y = centre.y + kLabelDrop;
    label.rotation = kLabelTilt;
    label.setFillColor(hexColor(colors::yellow));
    // Only the height starts at zero, so the label unfolds vertically at its full width.
    label.yScale = 0;
    label.alpha = 0;
    platform::Tweens& tweens = uses_.effects.runtime().tweens();
    // The neon look begins in the tween's completion, once the label has reached its full height.
    tweens.to(label, {{Property::YScale, 1}, {Property::Alpha, 1}},
              {.time = kWaveLabelGrowMs, .onComplete = [this](platform::DisplayObject& grown) {
                 ui::makeNeon(uses_.effects.runtime().tweens(), grown, uses_.cosmetic);
               }});
    // The delay runs from the label's creation and so includes the 100 ms of growth: 100 + 2000 =
    // 2100. This only flattens the label; it is removed with the holder.
    tweens.to(label, {{Property::YScale, 0}},
              {.time = kWaveLabelGrowMs, .delay = kWaveLabelGrowMs + kWaveLabelHoldMs});
  });
}

void BattleDisplayPresenter::missionInfo(const platform::Json& weatherSpec, Completion closed) {
  MissionInfoFacts facts = uses_.missionFacts ? uses_.missionFacts() : MissionInfoFacts{};
  // The scene's own weather wins; the argument is used only where the facts carry none.
  if (facts.weatherSpec.is_null()) facts.weatherSpec = weatherSpec;
  const MissionInfoCard card = battle::renderMissionInfo(
      {.effects = uses_.effects,
       .ui = uses_.ui,
       .cosmetic = uses_.cosmetic,
       .layer = *layers_.overlay,
       .base = *layers_.view,
       .owner = owner_,
       .kit = uses_.kit,
       .refreshLighting = uses_.refreshLighting,
       .hideAds = uses_.hideAds},
      facts, owner_.guard(std::move(closed)));
  // Stored as soon as the card is built, without waiting for it to close.
  initialBoosts_ = card.initialBoosts;
}

void BattleDisplayPresenter::startTvEffect() {
  // A second start is ignored; overwriting the reference would leave the first effect running with
  // nothing here to end it.
  if (tvEffect_) return;
  tvEffect_ = fx::startTVPostEffect(uses_.effects, layers_.view);
}

void BattleDisplayPresenter::endTvEffect() {
  if (fx::PostEffect* tv = tvEffect_.get()) fx::endPostEffect(*tv);
  // Clearing the reference lets the next start through, even if the effect had already gone by
  // itself.
  tvEffect_.reset();
}

// Kept in its own reference, apart from the TV static, so starting or ending one does not affect
// the other's record. A repeated start is ignored here too.
void BattleDisplayPresenter::startZoomPostEffect() {
  if (zoomEffect_) return;
  zoomEffect_ = fx::startZoomPostEffect(uses_.effects, *layers_.view);
}

void BattleDisplayPresenter::endZoomPostEffect() {
  if (fx::PostEffect* zoom = zoomEffect_.get()) fx::endPostEffect(*zoom);
  zoomEffect_.reset();
}

}  // namespace vostrel::battle
