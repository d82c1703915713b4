// The status panel's slides: the completion recorded for the slide-in, the callbacks that wait
// for the slide-out (two requests during one slide-out both run once, at its end), one block
// on screen at a time, and the zoom and idle hint of every hide.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/control/status_panel.hpp"
#include "hud_fixture.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::StatusOptions;
using battle::StatusPanel;
using State = battle::StatusPanel::State;

// Runs the panel's rules without a display, against a view and a host that only record what they
// are asked to do. The panel asks the view for blocks and slides; the view hands each slide's
// completion to a timed track, and stepping the clock lets that completion return to the panel and
// change its state. Tests step to 299 ms and then 1 ms more to pin the end of a slide to exactly
// 300 ms.
class SlidingPanelView : public battle::StatusPanelView {
 public:
  explicit SlidingPanelView(platform::Timers& timers) : slide(timers) {}
  battle::StatusBlockClose openBlock(Character& unit, const StatusOptions&) override {
    ++blocksOpen;
    calls.push_back("block " + unit.state().name);
    // Shared rather than captured by value: std::function copies its closure, and every copy of
    // the close must see the same flag.
    auto open = std::make_shared<bool>(true);
    return [this, open](std::function<void()> done) {
      // The first call clears the flag and goes on; any later call returns here, so the count
      // cannot drop twice and a second done is not run.
      if (!std::exchange(*open, false)) return;
      --blocksOpen;
      calls.push_back("close block");
      if (done) done();
    };
  }
  void drawPanel(Character& unit) override { calls.push_back("panel " + unit.state().name); }
  void slideIn(Completion arrived) override { slide.start(StatusPanel::kSlideMs, arrived); }
  void slideOut(Completion gone) override { slide.start(StatusPanel::kSlideMs, gone); }

  // Both directions use this one track, as the panel is never sliding in and out at the same time.
  HudTrack slide;
  int blocksOpen = 0;
  std::vector<std::string> calls;
};

// Keeps each zoom target in order and counts the hint restarts, so a test can tell a missing
// request from a repeated one.
class PanelHost : public battle::StatusPanelHost {
 public:
  void zoomIn(Character* unit) override { zooms.push_back(unit); }
  Character* currentCharacter() const override { return current; }
  void restartZoomTimer() override { ++idleRestarts; }

  Character* current = nullptr;
  std::vector<Character*> zooms;
  int idleRestarts = 0;
};

class StatusPanelTest : public HudRulesTest {
 protected:
  StatusPanelTest() {
    hero.state().name = "Rei";
    enemy.state().name = "Ghoul";
    // Hiding zooms back to the current character, so it must differ from the enemy the tests
    // mostly show, or the two zooms would look alike.
    host.current = &hero;
  }
  UnitWorld world{{"H...E"}};
  // Cells count from 1: in "H...E" the H is at column 1 and the E at column 5.
  Character& hero = world.at(1, 1);
  Character& enemy = world.at(5, 1);
  SlidingPanelView view{timers};
  PanelHost host;
  // Declared after the view and host it is given, so both exist before it and outlive it.
  StatusPanel panel{view, host};
};

TEST_F(StatusPanelTest, ShowSlidesInZoomsOnTheUnitAndRunsTheRecordedCompletionOnArrival) {
  int slidIn = 0;
  panel.showStatus(enemy, {.onComplete = counting(slidIn)});
  EXPECT_EQ(panel.state(), State::SlidingIn);
  EXPECT_EQ(panel.character(), &enemy);
  EXPECT_EQ(host.zooms, std::vector<Character*>{&enemy});
  step(299);
  EXPECT_EQ(slidIn, 0);
  step(1);
  EXPECT_EQ(panel.state(), State::Shown);
  EXPECT_EQ(slidIn, 1);
  // The completion ran already: a later hide without a callback of its own runs nothing twice.
  panel.hideStatus();
  step(300);
  EXPECT_EQ(slidIn, 1);
}

// The block closes, the zoom returns and the hint restarts at once; only the callback and the
// Hidden state wait for the slide to end.
TEST_F(StatusPanelTest, HideClosesTheBlockZoomsBackRestartsTheHintAndCallsBackAfterTheSlide) {
  panel.showStatus(enemy);
  step(300);
  int hidden = 0;
  panel.hideStatus(counting(hidden));
  EXPECT_EQ(panel.state(), State::SlidingOut);
  EXPECT_EQ(view.blocksOpen, 0);
  EXPECT_EQ(host.zooms.back(), &hero);
  EXPECT_EQ(host.idleRestarts, 1);
  step(299);
  EXPECT_EQ(hidden, 0);
  step(1);
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(panel.state(), State::Hidden);
}

// Even with nothing to slide out the callback is not immediate, so a caller can rely on the same
// 300 ms delay in either state.
TEST_F(StatusPanelTest, HideWhileHiddenStillZoomsBackRestartsTheHintAndCallsBackAfter300Ms) {
  int hidden = 0;
  panel.hideStatus(counting(hidden));
  EXPECT_EQ(host.zooms, std::vector<Character*>{&hero});
  EXPECT_EQ(host.idleRestarts, 1);
  step(299);
  EXPECT_EQ(hidden, 0);
  step(1);
  EXPECT_EQ(hidden, 1);
}

// The slide is timed from the first hide: 100 + 199 + 1 = 300. Later hides join it without
// extending it.
TEST_F(StatusPanelTest, TwoHidesDuringOneSlideOutBothRunOnceWhenItEnds) {
  panel.showStatus(enemy);
  step(300);
  int first = 0, second = 0, third = 0;
  panel.hideStatus(counting(first));
  step(100);
  panel.hideStatus(counting(second));
  panel.hideStatus(counting(third));
  // They start nothing more: no second zoom, no second hint restart.
  EXPECT_EQ(host.idleRestarts, 1);
  step(199);
  EXPECT_EQ(first + second + third, 0);
  step(1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(third, 1);
  // Well past the end, the sum is still 3, so no callback was kept for another run.
  step(1000);
  EXPECT_EQ(first + second + third, 3);
}

// The completion recorded by the show is neither lost nor run early when the slide-in is cut
// short: it moves to the end of the slide-out, 300 ms after the hide.
TEST_F(StatusPanelTest, AHideWithoutCallbackDuringTheSlideInRunsTheRecordedOneOnceAtTheEnd) {
  int recorded = 0;
  panel.showStatus(enemy, {.onComplete = counting(recorded)});
  step(100);
  panel.hideStatus();
  EXPECT_EQ(recorded, 0);
  step(300);
  EXPECT_EQ(recorded, 1);
  EXPECT_EQ(panel.state(), State::Hidden);
}

// The second show has to close the first unit's block itself, as no hide comes between them.
TEST_F(StatusPanelTest, ASecondUnitWhileOneIsShownLeavesOneBlock) {
  panel.showStatus(enemy);
  step(300);
  panel.showStatus(hero);
  EXPECT_EQ(view.blocksOpen, 1);
  EXPECT_EQ(panel.character(), &hero);
  step(300);
  EXPECT_EQ(panel.state(), State::Shown);
}

TEST_F(StatusPanelTest, AShowThatOvertakesASlideOutStillRunsItsCallbacksOnce) {
  panel.showStatus(enemy);
  step(300);
  int hidden = 0;
  panel.hideStatus(counting(hidden));
  step(100);
  panel.showStatus(hero);
  // Only 100 ms of the slide-out have passed. The waiting callback runs during the show call,
  // because that slide-out will no longer reach its own end.
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(panel.state(), State::SlidingIn);
  step(300);
  EXPECT_EQ(panel.state(), State::Shown);
  EXPECT_EQ(hidden, 1);
}

// Drawing a block on its own shares the panel's single recorded completion, but not its block: the
// caller holds the returned close and must call it.
TEST_F(StatusPanelTest, ABlockAloneRecordsItsCompletionAndReplacesTheEarlierOne) {
  int first = 0, second = 0;
  const battle::StatusBlockClose fighter = panel.drawStatusBlock(enemy, {.onComplete = counting(first)});
  // Opens and closes at once; the null callback is allowed. Its empty options still replace the
  // completion recorded for the enemy's block, which is why first stays 0.
  panel.drawStatusBlock(hero, {})(nullptr);
  // A block alone is the caller's: the panel's hide leaves it, its own close takes it away.
  EXPECT_FALSE(panel.hasBlock());
  // The second block carried none: hiding now runs nothing recorded.
  panel.hideStatus();
  step(300);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(view.blocksOpen, 1);
  int closed = 0;
  fighter([&] { ++closed; });
  fighter([&] { ++closed; });
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(view.blocksOpen, 0);
  // The block is closed before the hide, yet its completion stays recorded and runs when the hide
  // ends.
  panel.drawStatusBlock(hero, {.onComplete = counting(second)})(nullptr);
  panel.hideStatus();
  step(300);
  EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace vostrel::testing
