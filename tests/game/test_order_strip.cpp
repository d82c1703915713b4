// The order strip: which entries get an icon, in which slot and for which wave, the advance
// and rebuild on the stepped clock, an empty order completing on the next tick, and the
// inspection a press opens, switches and closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/control/order_strip.hpp"
#include "hud_fixture.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::ActOrderEntry;
using battle::OrderIcon;
using battle::OrderStrip;

// Gives the strip's animations a length on the fixture's timers: 300 for the advance, 500 for the
// cross-fade. The completion goes to the track, so nothing finishes until a test steps the clock.
// An advance without animation is logged as "wait" and takes the same 300.
class SlidingStripView : public battle::OrderStripView {
 public:
  explicit SlidingStripView(platform::Timers& timers) : move(timers) {}
  void advance(bool animated, Completion done) override {
    calls.push_back(animated ? "advance" : "wait");
    move.start(300, done);
  }
  // Icons are only added, never cleared, so a second rebuild would append to the first one's. The
  // tests count them after the first.
  void addIcon(const OrderIcon& icon) override { icons.push_back(icon); }
  void crossFade(Completion done) override {
    calls.push_back("cross-fade");
    move.start(500, done);
  }
  void showShield() override { ++shields; }
  void hideShield() override { --shields; }

  HudTrack move;
  std::vector<OrderIcon> icons;
  std::vector<std::string> calls;
  // A balance, not a flag: 1 is one shield up, 0 is none, and a show without its hide would leave
  // it too high.
  int shields = 0;
};

// Records what the strip asks of the battle and plays the panel (300) and the banner (1000) on
// tracks of their own, so tests can act in the middle of a slide.
class StripHost : public battle::OrderStripHost {
 public:
  explicit StripHost(platform::Timers& timers) : panel(timers), banner(timers) {}
  int wave() const override { return currentWave; }
  void updateWaveIcon(int w) override { waveIcons.push_back(w); }
  void fadeTokens(Character* keep) override {
    faded = true;
    kept = keep;
  }
  void unfadeTokens() override {
    faded = false;
    kept = nullptr;
  }
  bool isMenuFocusing() const override { return focusing; }
  void menuZoomIn() override {
    focusing = false;
    ++menuZoomIns;
  }
  // shown changes as a slide starts, here and in hideStatus(), so it tells which panel was last
  // asked for and not whether it has arrived.
  void showStatus(Character& unit, Completion slidIn) override {
    shown = &unit;
    panel.start(300, slidIn);
  }
  void hideStatus(Completion slidOut) override {
    shown = nullptr;
    panel.start(300, slidOut);
  }
  void showPhaseBanner(const char* name, Completion closed) override {
    banners.emplace_back(name);
    banner.start(1000, closed);
  }
  // Reading the mark clears it, so it excuses one touch only and the next one finds false.
  bool isInstanceShield() override { return std::exchange(menuMark, false); }

  HudTrack panel, banner;
  int currentWave = 1;
  std::vector<int> waveIcons;
  bool faded = false;
  Character* kept = nullptr;
  bool focusing = false;
  int menuZoomIns = 0;
  Character* shown = nullptr;
  std::vector<std::string> banners;
  bool menuMark = false;
};

class OrderStripTest : public HudRulesTest {
 protected:
  OrderStripTest() {
    TokenSpec spec = token(kObjectId);
    spec.team = C::TEAM::WAVE;
    // The token joins the world only here, after the member initialisers have run, which is why it
    // is held by pointer and not by reference like the two units.
    waveToken = &world.build(spec);
  }
  // `count` entries alternating the two units, the wave token at the given places (from 1).
  std::vector<ActOrderEntry> order(std::size_t count, std::vector<std::size_t> waveAt = {}) {
    std::vector<ActOrderEntry> entries;
    for (std::size_t k = 1; k <= count; ++k) {
      // Odd places get the hero, even ones the enemy, and a place listed in waveAt overrides both:
      // order(14, {2, 7}) has the token at 2 and 7, thus at indices 1 and 6.
      Character* unit = k % 2 ? &hero : &enemy;
      for (std::size_t w : waveAt) {
        if (w == k) unit = waveToken;
      }
      entries.push_back({unit, static_cast<int>(k)});
    }
    return entries;
  }

  UnitWorld world{{"H...E"}};
  Character& hero = world.at(1, 1);
  Character& enemy = world.at(5, 1);
  Character* waveToken = nullptr;
  ManualScheduler scheduler;
  SlidingStripView view{timers};
  StripHost host{timers};
  // Built from the view, host and scheduler, so it stays below them.
  OrderStrip strip{view, host, scheduler};
};

TEST(OrderStrip, ShowsAllButTheLastFourEntriesWithSlotsCountedFromTheTail) {
  UnitWorld world{{"H...."}};
  Character& hero = world.at(1, 1);
  struct Count {
    std::size_t entries, icons;
  };
  // The icon count is the entry count less four, never below zero: 14 gives 10, 5 gives 1, 4 gives
  // 0. Slots run the other way from entries: of ten icons the head has slot 10, and the last has
  // slot 1 and stands for entry 10.
  for (const Count c : {Count{14, 10}, Count{5, 1}, Count{4, 0}, Count{1, 0}, Count{0, 0}}) {
    const std::vector<ActOrderEntry> entries(c.entries, ActOrderEntry{&hero, 0});
    const auto icons = battle::orderIcons(entries, 1);
    ASSERT_EQ(icons.size(), c.icons) << c.entries;
    if (icons.empty()) continue;
    EXPECT_TRUE(icons.front().head);
    EXPECT_EQ(icons.front().slot, c.icons);
    EXPECT_EQ(icons.back().slot, 1u);
    EXPECT_EQ(icons.back().entry, c.icons);
  }
}

// The first token entry shows the current wave, 3, and the next one counts on to 4. Icons of
// ordinary units carry no wave at all, not a zero.
TEST_F(OrderStripTest, TwoWaveTokenEntriesShowTwoSuccessiveWaves) {
  host.currentWave = 3;
  int rebuilt = 0;
  strip.updateOrder(order(14, {2, 7}), counting(rebuilt));
  step(300);
  EXPECT_EQ(host.waveIcons, (std::vector<int>{3, 4}));
  ASSERT_EQ(view.icons.size(), 10u);
  EXPECT_EQ(view.icons[1].wave, 3);
  EXPECT_EQ(view.icons[6].wave, 4);
  EXPECT_FALSE(view.icons[0].wave.has_value());
}

TEST_F(OrderStripTest, UpdateAdvancesThenCrossFadesThenCompletesOnce) {
  int rebuilt = 0;
  strip.updateOrder(order(14), counting(rebuilt));
  EXPECT_EQ(view.calls, std::vector<std::string>{"advance"});
  EXPECT_TRUE(view.icons.empty());
  step(300);
  EXPECT_EQ(view.icons.size(), 10u);
  // The icons come at 300, when the advance ends, and the cross-fade then runs until 800. This
  // step stops at 799 to show the completion is not early.
  step(499);
  EXPECT_EQ(rebuilt, 0);
  step(1);
  EXPECT_EQ(rebuilt, 1);
  strip.updateOrderFXOff(order(14), counting(rebuilt));
  step(300);
  step(500);
  EXPECT_EQ(view.calls, (std::vector<std::string>{"advance", "cross-fade", "wait", "cross-fade"}));
  EXPECT_EQ(rebuilt, 2);
}

TEST_F(OrderStripTest, AnEmptyOrderChangesNothingAndCompletesOnTheNextTick) {
  int rebuilt = 0;
  strip.updateOrder({}, counting(rebuilt));
  strip.updateOrderFXOff({}, counting(rebuilt));
  // The completion must not run inside the call, so a caller can finish its own step first. One
  // tick then serves both waiting calls.
  EXPECT_EQ(rebuilt, 0);
  scheduler.tick();
  EXPECT_EQ(rebuilt, 2);
  EXPECT_TRUE(view.calls.empty());
}

TEST_F(OrderStripTest, TheSameIconTwiceOpensAndClosesItsInspection) {
  strip.press(enemy);
  // isDone() is true as long as an inspection is open, from the press to the end of the slide-out.
  // isHandling() covers the movement, so it is already false after the slide-in.
  EXPECT_TRUE(strip.isDone());
  EXPECT_EQ(view.shields, 1);
  EXPECT_EQ(host.kept, &enemy);
  EXPECT_EQ(host.shown, &enemy);
  step(300);
  EXPECT_FALSE(strip.isHandling());
  strip.press(enemy);
  // The tokens come back as soon as closing starts, while the inspection itself counts as open for
  // the 300 of the slide-out.
  EXPECT_FALSE(host.faded);
  EXPECT_TRUE(strip.isDone());
  step(300);
  EXPECT_FALSE(strip.isDone());
  EXPECT_EQ(strip.inspected(), nullptr);
  EXPECT_EQ(view.shields, 0);
}

// Switching takes two slides in a row, 300 out and 300 in. The inspected unit stays the enemy up
// to 299 and changes together with the panel and the kept token at 300. The shield count ends at
// 1, so the switch does not stack a second one.
TEST_F(OrderStripTest, ASecondIconReplacesThePanelAfterTheSlideOut) {
  strip.press(enemy);
  step(300);
  strip.press(hero);
  EXPECT_EQ(host.shown, nullptr);
  step(299);
  EXPECT_EQ(strip.inspected(), &enemy);
  step(1);
  EXPECT_EQ(strip.inspected(), &hero);
  EXPECT_EQ(host.shown, &hero);
  EXPECT_EQ(host.kept, &hero);
  step(300);
  EXPECT_TRUE(strip.isDone());
  EXPECT_FALSE(strip.isHandling());
  EXPECT_EQ(view.shields, 1);
}

// Both presses at 150 are dropped, not queued: neither the other icon nor the same one has any
// effect once the slide-in ends.
TEST_F(OrderStripTest, APressWhileThePanelSlidesInIsIgnored) {
  strip.press(enemy);
  step(150);
  strip.press(hero);
  strip.press(enemy);
  step(150);
  EXPECT_EQ(strip.inspected(), &enemy);
  EXPECT_EQ(host.shown, &enemy);
  EXPECT_TRUE(strip.isDone());
}

TEST_F(OrderStripTest, OpeningZoomsAZoomedOutMenuBackIn) {
  host.focusing = true;
  strip.press(enemy);
  EXPECT_EQ(host.menuZoomIns, 1);
}

// The wave token has nothing to inspect, so no token fades and no panel opens. The strip is busy
// for the banner's 1000 and then idle, with no shield left up.
TEST_F(OrderStripTest, TheWaveTokensIconPlaysTheBannerAndLeavesTheStripIdle) {
  strip.press(*waveToken);
  EXPECT_EQ(host.banners, std::vector<std::string>{"phaseBannerNextWave"});
  EXPECT_FALSE(host.faded);
  strip.press(enemy);  // ignored while the banner plays
  EXPECT_EQ(host.shown, nullptr);
  step(1000);
  EXPECT_FALSE(strip.isDone());
  EXPECT_FALSE(strip.isHandling());
  EXPECT_EQ(view.shields, 0);
}

TEST_F(OrderStripTest, TheShieldClosesAnOpenInspectionUnlessAMenuButtonTookTheTouch) {
  strip.shieldTouched();  // nothing open
  EXPECT_FALSE(strip.isHandling());
  strip.press(enemy);
  // Lets the panel come to rest, so the two touches below differ only in the menu mark: the first
  // spends it and changes nothing, the second finds it cleared and closes.
  step(300);
  host.menuMark = true;
  strip.shieldTouched();
  EXPECT_FALSE(host.menuMark);  // read and cleared
  EXPECT_TRUE(strip.isDone());
  EXPECT_TRUE(host.faded);
  strip.shieldTouched();
  EXPECT_FALSE(host.faded);
  step(300);
  EXPECT_FALSE(strip.isDone());
  EXPECT_EQ(view.shields, 0);
}

}  // namespace
}  // namespace vostrel::testing
