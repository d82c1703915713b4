// The battle display's team-sync looks: the bar in the HUD layer, the sparks that carry a gain
// into it, the burst at its anchor and the V-Skill's cut-in.
#include <algorithm>
#include <string>
#include <utility>

#include "battle/units/character.hpp"
#include "battle/view/battle_display_presenter.hpp"
#include "battle/view/leader_cut_in.hpp"
#include "battle/view/team_sync_bar_view.hpp"
#include "battle/view/unit_token.hpp"
#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "platform/display/text.hpp"
#include "platform/easing.hpp"
#include "ui/tooltip.hpp"

namespace vostrel::battle {
namespace {

using platform::Property;

constexpr double kBigSparkSize = 64, kSmallSparkSize = 32;
// Added to the unit's headLift, so a headLift of 12 starts the spark 52 px above the token's own
// origin.
constexpr double kSparkAboveUnit = 40;  // px over the unit's centre, before its height's lift
// The picture never reaches its full size: a big spark grows to 32 px of its 64, a small one to 16
// of its 32.
constexpr double kSparkGrownScale = 0.5;
constexpr double kSparkGrowMs = 150, kSparkFlightMs = 500;
constexpr double kSparkLeftOfAnchor = 15, kSparkBelowTop = 32;
constexpr double kBurstMs = 400;
constexpr const char* kSparkPicture = "light";
constexpr double kTipWidth = 160, kTipHeight = 75, kTipY = 50, kTipPadding = 10;
constexpr double kTipRightOfTouch = 100, kTipSideMargin = 100;
constexpr double kTipFontSize = 12;
constexpr const char* kTipText =
    "When Team Syncro ratio reaches 100% you can active the current agent's powerful V-Ability";

}  // namespace

// Draws the bar on the first call and returns that same bar while the reference still finds it;
// otherwise a new one is drawn.
TeamSyncPresenter& BattleDisplayPresenter::teamSyncBarView() {
  if (TeamSyncBarView* bar = syncBar_.get()) return *bar;
  platform::Runtime& runtime = uses_.effects.runtime();
  // The hooks hold a bare pointer to this presenter, so the bar must not call them once the
  // presenter is gone.
  TeamSyncBarHooks hooks{.flash = [this](std::uint32_t rgb, int inMs, int outMs) {
                            flash(rgb, inMs, outMs, [] {});
                          },
                          .click = [this] { uses_.ui.services().audio.playClick(); },
                          .showTip = [this](double touchX) { showSyncTip(touchX); },
                          .hideTip = [this] { hideSyncTip(); }};
  TeamSyncBarView& bar = drawTeamSyncBar(
      *layers_.hud, {.assets = uses_.effects.assets(), .tweens = runtime.tweens(),
                     .timers = runtime.timers(), .hooks = std::move(hooks),
                     .touches = &runtime.touches()});
  syncBar_ = platform::Ref<TeamSyncBarView>(bar);
  return bar;
}

// The marker's origin goes through content coordinates into the HUD layer's own, so the result can
// be used directly for objects placed in that layer. Before the bar is drawn the answer is a
// default point.
CameraPoint BattleDisplayPresenter::teamSyncAnchor() const {
  const TeamSyncBarView* bar = syncBar_.get();
  if (!bar) return {};
  // The cast drops only the const that this method puts on its local pointer; the marker's
  // position is read and nothing is changed.
  const platform::Point at = layers_.hud->contentToLocal(
      const_cast<TeamSyncBarView*>(bar)->marker().localToContent({0, 0}));
  return {at.x, at.y};
}

void BattleDisplayPresenter::syncBurst(int delayMs) {
  // The burst is the bar's own full look when the gauge fills; a further gain shows as a short
  // white flash at the bar once its spark lands.
  after(delayMs, [this] { flash(0xFFFFFF, 0, static_cast<int>(kBurstMs), [] {}); });
}

// The light grows over the unit for 150 ms, then flies to the bar for 500 ms. The completion is
// guarded before the token is looked up, so a unit without a token still reports its arrival,
// through a zero delay instead of a flight.
void BattleDisplayPresenter::syncSpark(const SyncSpark& spark, Completion arrived) {
  Completion once = owner_.guard(std::move(arrived));
  const platform::DisplayObject* unit = token(spark.unitId);
  if (!unit) return after(0, std::move(once));
  const platform::Point over =
      layers_.hud->contentToLocal(unit->localToContent({0, -(kSparkAboveUnit + spark.headLift)}));
  const double size = spark.big ? kBigSparkSize : kSmallSparkSize;
  platform::Image& light =
      uses_.effects.assets().newImage(*layers_.hud, assets::AssetClass::Fx, kSparkPicture, size, size);
  light.blendMode = platform::BlendMode::Add;
  light.x = over.x;
  light.y = over.y;
  light.alpha = 0;
  light.xScale = light.yScale = 0;
  platform::Tweens& tweens = uses_.effects.runtime().tweens();
  // This tween and the flight below share one object but touch different properties, alpha and
  // scale here and position there, so neither disturbs the other.
  tweens.to(light, {{Property::Alpha, 1}, {Property::XScale, kSparkGrownScale}, {Property::YScale, kSparkGrownScale}},
            {.time = kSparkGrowMs});
  // Read once at launch: a bar that moves during the flight does not redirect the spark. Only x
  // comes from the anchor, while the height is taken from the screen's top edge. An anchor at x
  // 200 gives an end at 185.
  const CameraPoint anchor = teamSyncAnchor();
  const double topEdge = uses_.effects.screen().yMin;
  tweens.to(light, {{Property::X, anchor.x - kSparkLeftOfAnchor}, {Property::Y, topEdge + kSparkBelowTop}},
            {.time = kSparkFlightMs, .delay = kSparkGrowMs, .easing = platform::easing::inQuad,
             .cleanUp = true});
  // The arrival has its own timer, built from the same two constants as the tweens, 150 + 500 =
  // 650 ms, so changing either constant keeps both in step.
  after(kSparkGrowMs + kSparkFlightMs, std::move(once));
}

// A missing token and a token of another type both end as null in the cast and are ignored. No
// colour means going back to the normal look.
void BattleDisplayPresenter::setUnitLight(int unitId, const std::optional<std::string>& color) {
  auto* unit = dynamic_cast<UnitToken*>(token(unitId));
  if (!unit) return;
  platform::Image* light = unit->light();
  if (!color) {
    unit->restoreOutline();
    if (light) {
      light->setFillColor(platform::Color::white());
      // A unit that is active when the colour is taken away gets its extra brightness back on top
      // of the default, not the plain default.
      light->alpha = unit->lightDefaultAlpha() + (unit->isActive() ? UnitToken::kActiveLight : 0);
    }
    return;
  }
  // A name the palette lacks leaves the token as it is.
  const std::optional<ColorValue> tint = colorFromJson(platform::Json(*color));
  // Tested before anything is drawn, so outline and light change together or not at all.
  if (!tint || !tint->value) return;
  // The outline keeps its own alpha (a pair's second part); the light is fully opaque.
  unit->tintOutline(*tint->value);
  // A token may have no light; its outline has been tinted all the same.
  if (light) {
    light->setFillColor(hexColor(*tint->value));
    light->alpha = 1;
  }
}

void BattleDisplayPresenter::leaderCutIn(int unitId, Completion done) {
  const Character* unit = uses_.unitOf ? uses_.unitOf(unitId) : nullptr;
  // The optional owns the presented copy while the cut-in is started, so the pointer passed below
  // is good only for that call. An unknown unit gives null.
  const std::optional<PresentedUnit> shown = unit ? std::optional(presentedUnit(*unit)) : std::nullopt;
  playLeaderCutIn(turnView_, shown ? &*shown : nullptr, owner_.guard(std::move(done)));
}

void BattleDisplayPresenter::connectTeamSyncBar(TeamSyncBar& rules) {
  // Does nothing until the bar exists, so teamSyncBarView has to be called first.
  if (TeamSyncBarView* bar = syncBar_.get()) bar->connectTouches(rules);
}

// The tip under the bar, near the finger and kept clear of the screen's sides.
void BattleDisplayPresenter::showSyncTip(double touchX) {
  // Closes the previous tip first; replacing the reference alone would leave that window open with
  // nothing here to close it.
  hideSyncTip();
  const platform::Bounds visible = uses_.effects.screen();
  // On a screen 480 wide, a touch at 150 puts the tip at 250, while a touch at 350 would give 450
  // and is held at 380.
  const double x =
      std::clamp(touchX + kTipRightOfTouch, kTipSideMargin, visible.width() - kTipSideMargin);
  const ui::ToolTip tip = ui::showToolTip(
      uses_.ui.services(), {.width = kTipWidth, .height = kTipHeight, .x = x, .y = kTipY});
  tip.content.add<platform::Text>(platform::TextOptions{.text = L(kTipText),
                                                        .font = std::string(fonts().calculator),
                                                        .fontSize = kTipFontSize,
                                                        .width = kTipWidth - kTipPadding,
                                                        .align = platform::TextAlign::Center});
  syncTip_ = platform::Ref<ui::ToolTipWindow>(tip.window);
}

void BattleDisplayPresenter::hideSyncTip() {
  // The window may already be gone, hence the check; the reset makes a second call do nothing.
  if (ui::ToolTipWindow* tip = syncTip_.get()) tip->close();
  syncTip_.reset();
}

}  // namespace vostrel::battle
