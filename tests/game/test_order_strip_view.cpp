// The order strip on the display: ten icons for fourteen entries after the advance and the
// cross-fade, the head on top and larger, a press on an icon through the touch input opening
// the inspection under the strip's shield, and a touch on the shield closing it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/view/order_strip_view.hpp"
#include "platform/device/alerts.hpp"
#include "platform/display/shapes.hpp"
#include "services/game_keys.hpp"
#include "services/recording_audio.hpp"
#include "support/capture.hpp"
#include "test_fx_effects_rig.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

// Runs each completion at once, so panel and banner take no time and the clock in these tests
// moves only the strip's own display. It keeps the units shown and counts the hides.
class ScreenStripHost : public battle::OrderStripHost {
 public:
  int wave() const override { return 1; }
  void updateWaveIcon(int) override {}
  void fadeTokens(Character*) override {}
  void unfadeTokens() override {}
  bool isMenuFocusing() const override { return false; }
  void menuZoomIn() override {}
  void showStatus(Character& unit, Completion slidIn) override {
    shown.push_back(&unit);
    slidIn();
  }
  void hideStatus(Completion slidOut) override {
    ++hides;
    slidOut();
  }
  void showPhaseBanner(const char*, Completion closed) override { closed(); }
  bool isInstanceShield() override { return false; }

  std::vector<Character*> shown;
  int hides = 0;
};

// The rig is a base class, so its runtime, assets and layer exist before the members here that are
// built from them.
class OrderStripOnScreen : public ::testing::Test, protected fx::testing::EffectsRig {
 protected:
  std::vector<battle::ActOrderEntry> order() {
    std::vector<battle::ActOrderEntry> entries;
    // Odd entries are the hero and even ones the enemy, so the second icon from the head must open
    // the enemy.
    for (int k = 1; k <= 14; ++k) entries.push_back({k % 2 ? &hero : &enemy, k});
    return entries;
  }
  // Goes in through the runtime's touch input, not through press(), so the hit test and the
  // drawing order decide what receives it. Both phases share one touch id and one point, which
  // makes a tap and not a drag.
  void tapAt(platform::Point p) {
    runtime.injectTouch(1, platform::TouchPhase::Began, p.x, p.y);
    runtime.injectTouch(1, platform::TouchPhase::Ended, p.x, p.y);
  }

  platform::testing::LogCapture quiet{"nothing"};  // the placeholders' WARN lines stay out
  platform::device::DesktopAlerts alerts{runtime};
  dorvex::RecordingAudio audio;
  Random random{7};
  GameKeys keys{runtime.events()};
  ui::Ui ui{ui::Services{runtime, assets, alerts, random, audio, keys}};
  UnitWorld world{{"H...E"}};
  Character& hero = world.at(1, 1);
  Character& enemy = world.at(5, 1);
  ManualScheduler scheduler;
  ScreenStripHost host;
  // Comes last because it is drawn into ui and layer and works with the host and scheduler above.
  // The icon callback draws a plain 40 by 40 square in place of a unit's picture.
  battle::OrderStripHud hud = battle::drawOrderList(
      ui, runtime.tweens(), layer, host, scheduler,
      {.visible = runtime.screenBounds(), .icon = [](Character&, platform::Group& holder) {
         holder.add<platform::Rect>(40, 40);
       }});
};

TEST_F(OrderStripOnScreen, FourteenEntriesShowTenIconsWithTheHeadOnTopAndLarger) {
  int done = 0;
  hud.control->updateOrder(order(), [&] { ++done; });
  // The first step covers the advance and the second the cross-fade; by 840 in all the completion
  // must have run once.
  runtime.advance(320);
  runtime.advance(520);
  EXPECT_EQ(done, 1);
  platform::Group* list = hud.display->list();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->numChildren(), 10u);
  EXPECT_EQ(list->alpha, 1);
  // Later children draw over earlier ones, so the last child is the head, at scale 0.8. Child 0 is
  // the far end, slot 1, at 0.6.
  const platform::DisplayObject& top = list->child(list->numChildren() - 1);
  EXPECT_DOUBLE_EQ(top.xScale, 0.8);
  EXPECT_DOUBLE_EQ(top.y, 45);
  EXPECT_DOUBLE_EQ(list->child(0).xScale, 0.6);
  EXPECT_DOUBLE_EQ(list->child(0).y, battle::OrderStripDisplay::slotHeight(1));

  hud.control->updateOrder(order(), [&] { ++done; });
  runtime.advance(320);
  runtime.advance(520);
  EXPECT_EQ(done, 2);
  // The list is asked for afresh, since a rebuild may put another group in its place. Ten and not
  // twenty shows the old icons are gone from it.
  EXPECT_EQ(hud.display->list()->numChildren(), 10u);
}

TEST_F(OrderStripOnScreen, APressOnAnIconInspectsItUnderTheShieldAndTheShieldClosesIt) {
  hud.control->updateOrder(order(), {});
  runtime.advance(320);
  runtime.advance(520);
  platform::Group* list = hud.display->list();
  const platform::DisplayObject& second = list->child(list->numChildren() - 2);
  // Turns the icon's own origin into screen coordinates, so the tap follows the icon if the layout
  // changes.
  tapAt(second.localToContent({0, 0}));
  ASSERT_EQ(host.shown.size(), 1u);
  EXPECT_EQ(host.shown.front(), &enemy);
  EXPECT_TRUE(ui.isShowShield(battle::OrderStripDisplay::kShieldName));
  EXPECT_TRUE(hud.control->isDone());
  runtime.advance(350);
  tapAt({240, 250});  // the board, under the shield
  // No time has to pass after the tap: this host ends the slide-out at once, so the inspection and
  // its shield are gone by the next line.
  EXPECT_EQ(host.hides, 1);
  EXPECT_FALSE(hud.control->isDone());
  EXPECT_FALSE(ui.isShowShield(battle::OrderStripDisplay::kShieldName));
}

}  // namespace
}  // namespace vostrel::testing
