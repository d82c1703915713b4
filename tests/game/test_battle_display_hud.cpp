// The drawn battle HUD: the controls' groups in their layers and order, token fading that
// leaves one unit lit and restores every touch area, the unit light of a team-sync gain and
// its way back, the pinch detector following the board's input, one blood filter at a time,
// and nothing of the HUD left once the presenter has let its looks go.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "battle_display_rig.hpp"
#include "battle/view/team_sync_bar_view.hpp"
#include "core/colors.hpp"
#include "hud_hosts_fixture.hpp"

namespace vostrel::testing {
namespace {

class BattleDisplayHud : public ::testing::Test, protected BattleDisplayRig {
 protected:
  // Finds a child by address. A child that is not in the group gives `numChildren()`, one past the
  // last index, which callers must check for.
  std::size_t indexIn(const platform::Group& parent, const platform::DisplayObject* child) const {
    for (std::size_t k = 0; k < parent.numChildren(); ++k) {
      if (&parent.child(k) == child) return k;
    }
    return parent.numChildren();
  }
  void drawHud() { presenter->drawHud(hosts.hosts()); }

  // Supplies the callbacks the HUD is drawn with and records the pinches that reach them.
  QuietHudHosts hosts;
};

TEST_F(BattleDisplayHud, TheControlsLieInTheirLayersFilterLowestMenuOnTop) {
  presenter->teamSyncBarView();  // the scene makes the bar before its HUD
  drawHud();
  const auto* hud = presenter->hudLayers();
  ASSERT_NE(hud, nullptr);
  const platform::Group& hudLayer = *presenter->layers().hud;
  const std::size_t filter = indexIn(hudLayer, hud->bloodFilter.view);
  const std::size_t strip = indexIn(hudLayer, hud->order.view);
  const std::size_t menu = indexIn(hudLayer, hud->menu.view);
  // Rules out the not-found result for the menu. A missing strip needs no such check, since the
  // loop below would then start past the menu and never find the bar.
  ASSERT_LT(menu, hudLayer.numChildren());
  EXPECT_EQ(filter, 0u);
  EXPECT_LT(filter, strip);
  EXPECT_EQ(menu, hudLayer.numChildren() - 1);
  bool barBetween = false;
  // Looks strictly between strip and menu, as later children are drawn over earlier ones.
  for (std::size_t k = strip + 1; k < menu; ++k) {
    barBetween = barBetween || dynamic_cast<const battle::TeamSyncBarView*>(&hudLayer.child(k)) != nullptr;
  }
  EXPECT_TRUE(barBetween) << "the team-sync bar over the strip, under the menu";
  EXPECT_EQ(hud->status.view->parent(), presenter->layers().status);
  EXPECT_EQ(hud->pinch->area()->parent(), presenter->layers().pinch);
  battle::HudRules* rules = presenter->hud();
  ASSERT_NE(rules, nullptr);
  // The rules must point at the very controls the layers own, not at copies, or a call through
  // `hud()` would not reach what is on screen.
  EXPECT_EQ(rules->status, hud->status.control.get());
  EXPECT_EQ(rules->menu, hud->menu.control.get());
  EXPECT_EQ(rules->order, hud->order.control.get());
}

TEST_F(BattleDisplayHud, FadingLeavesTheKeptUnitLitAndUnfadingRestoresEveryTouchArea) {
  // A plain group has no touch area, so this also shows that fading copes with a child that is not
  // a unit token.
  presenter->layers().tokens->add<platform::Group>();  // the hidden wave token comes first
  battle::UnitToken& first = addUnitToken(1);
  battle::UnitToken& kept = addUnitToken(2);
  drawHud();
  // The argument is the id of the unit to keep, not its place in the layer. Unit 2 stays at alpha
  // 1 while unit 1 drops to 0.5.
  presenter->fadeTokens(2);
  EXPECT_DOUBLE_EQ(first.alpha, 0.5);
  EXPECT_DOUBLE_EQ(kept.alpha, 1);
  EXPECT_FALSE(first.touchArea()->isHitTestable);
  EXPECT_FALSE(kept.touchArea()->isHitTestable) << "lit, but still out of reach";
  presenter->unfadeTokens();
  for (const battle::UnitToken* token : {&first, &kept}) {
    EXPECT_DOUBLE_EQ(token->alpha, 1);
    EXPECT_TRUE(token->touchArea()->isHitTestable);
  }
}

TEST_F(BattleDisplayHud, AUnitLightTakesThePaletteColourFullyOpaqueAndGoesBack) {
  battle::UnitToken& unit = addUnitToken(4);
  // Read before any colour is set, as the resting alpha is what the light must return to.
  const double restAlpha = unit.light()->alpha;
  presenter->setUnitLight(4, std::string("yellowDark"));
  EXPECT_EQ(unit.light()->fillColor(), hexColor(colors::yellowDark));
  EXPECT_DOUBLE_EQ(unit.light()->alpha, 1);
  // The outline takes the colour but keeps its own default alpha, unlike the light, which goes
  // fully opaque.
  EXPECT_EQ(unit.outline()->fillColor(), hexColor(colors::yellowDark, unit.outlineDefault().alpha));
  presenter->setUnitLight(4, std::nullopt);
  EXPECT_EQ(unit.light()->fillColor(), platform::Color::white());
  EXPECT_DOUBLE_EQ(unit.light()->alpha, restAlpha);
  EXPECT_EQ(unit.outline()->fillColor(), hexColor(unit.outlineDefault()));
  // Asked for while the light is at rest, so an unknown name that still made it opaque would show
  // in the alpha.
  presenter->setUnitLight(4, std::string("noSuchColour"));
  EXPECT_DOUBLE_EQ(unit.light()->alpha, restAlpha) << "an unknown name changes nothing";
  presenter->setUnitLight(99, std::string("yellowDark"));  // no token: nothing happens
}

TEST_F(BattleDisplayHud, ThePinchFollowsTheBoardsInputAlsoWhenEnabledBeforeTheHud) {
  // No gesture exists yet, so the presenter has to remember the setting and apply it when
  // `drawHud` makes one.
  presenter->setPinchEnabled(true);
  drawHud();
  battle::PinchGesture& gesture = presenter->hudLayers()->pinch->gesture();
  EXPECT_TRUE(gesture.enabled());
  presenter->setPinchEnabled(false);
  EXPECT_FALSE(gesture.enabled());
  presenter->setPinchEnabled(true);
  const platform::Point centre = runtime.screenBounds().centre();
  // The fingers start 20 apart, go to 21 and then to 70. The two moves together must give exactly
  // one pinch, reported as `kApart`.
  gesture.touch(battle::PinchPhase::Down, 1, {centre.x - 10, centre.y});
  gesture.touch(battle::PinchPhase::Down, 2, {centre.x + 10, centre.y});
  gesture.touch(battle::PinchPhase::Move, 2, {centre.x + 11, centre.y});
  gesture.touch(battle::PinchPhase::Move, 2, {centre.x + 60, centre.y});
  EXPECT_EQ(hosts.pinches, std::vector<double>{battle::PinchGesture::kApart});
}

TEST_F(BattleDisplayHud, OneBloodFilterRunsAtATimeAndHidingWithNoneDoesNothing) {
  presenter->hideBloodFilter();  // before the HUD: nothing to hide
  drawHud();
  const auto& filter = presenter->hudLayers()->bloodFilter;
  presenter->showBloodFilter();
  // The pointer is kept so that the second show can be told from a restart: the same address means
  // the running vignette was left alone.
  platform::Image* vignette = filter.layer->vignette();
  ASSERT_NE(vignette, nullptr);
  presenter->showBloodFilter();
  EXPECT_EQ(filter.layer->vignette(), vignette) << "the running one is kept";
  presenter->hideBloodFilter();
  EXPECT_EQ(filter.layer->vignette(), nullptr);
  presenter->hideBloodFilter();
  EXPECT_FALSE(filter.control->running());
}

TEST_F(BattleDisplayHud, LettingTheLooksGoTakesTheHudOffTheDisplay) {
  // Taken before the HUD is drawn, so the count must come back to exactly this. The status count
  // below is taken after drawing, which is why one less is expected there.
  const std::size_t before = presenter->layers().hud->numChildren();
  drawHud();
  const std::size_t statusBefore = presenter->layers().status->numChildren();
  // Drops the HUD along with the running looks, so pointers taken earlier from `hud()` or
  // `hudLayers()` must not be used after it.
  presenter->cancelAll();
  EXPECT_EQ(presenter->hud(), nullptr);
  EXPECT_EQ(presenter->hudLayers(), nullptr);
  EXPECT_EQ(presenter->layers().hud->numChildren(), before) << "filter, strip and menu removed";
  EXPECT_EQ(presenter->layers().status->numChildren(), statusBefore - 1);
  presenter->fadeTokens(1);  // no HUD: nothing to fade, nothing fails
  presenter->showBloodFilter();
}

}  // namespace
}  // namespace vostrel::testing
