// The turn's presentation: the scrolling band's line and the leaving unit's text as values,
// then the knock-outs, leavings, red alert and cut-ins of the drawn presenter on the stepped
// clock, each completing once at its time, and nothing left running after cancelAll.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "battle/view/knock_out.hpp"
#include "battle/view/red_alert.hpp"
#include "battle/view/turn_presentation_texts.hpp"
#include "battle_display_rig.hpp"
#include "ui/bubble_text.hpp"
#include "ui/tooltip.hpp"

namespace vostrel::testing {
namespace {

using battle::PresentedUnit;

// Each copy carries three trailing spaces, the last one too, so an expected line ends in a gap and
// not on the word.
std::string repeated(const std::string& word, int times) {
  std::string line;
  for (int k = 0; k < times; ++k) line += word + "   ";
  return line;
}

TEST(TurnPresentation, TheBandRepeatsAShortTextToFillFortyFiveCharacters) {
  struct BandCase {
    std::string text;
    int copies;
  };
  const std::string long45(45, 'x');
  // The copies are 45 divided by the text's own length, gap not counted, rounded down but at least
  // 1: DANGER has 6 letters and gets 7, USE GEAR has 8 characters with its space and gets 5, and
  // the 47-character text still gets its one copy.
  const BandCase cases[] = {{"DANGER", 7},  {"FOCUS", 9},  {"ASSIST", 7},
                            {"USE GEAR", 5}, {long45, 1},  {long45 + "yz", 1}};
  for (const BandCase& c : cases) {
    EXPECT_EQ(battle::scrollBandLine(c.text), repeated(c.text, c.copies)) << c.text;
  }
}

TEST(TurnPresentation, ALeavingUnitSaysItsEscapeMessageOrTheCommonLineAndAnIllusionNothing) {
  // An empty escape message falls back to the common line; a given one has its %(name)s replaced.
  // The illusion flag wins over both, as the last case shows with a message that would otherwise
  // be used.
  EXPECT_EQ(battle::retireText(false, "Rex", ""), "Rex has left the area");
  EXPECT_EQ(battle::retireText(false, "Rex", "%(name)s ran for the hills"), "Rex ran for the hills");
  EXPECT_EQ(battle::retireText(true, "Rex", "%(name)s ran for the hills"), "");
}

class TurnPresentationView : public ::testing::Test, protected BattleDisplayRig {
 protected:
  // The units differ by id and side alone. For a knock-out or a leaving, the id has to match the
  // one given to addUnitToken, as that ties the unit to its drawn token.
  static PresentedUnit unit(int id, bool hero, bool playerSide) {
    PresentedUnit shown;
    shown.id = id;
    shown.hero = hero;
    shown.picture.charId = 3;
    shown.picture.visualId = 3;
    shown.picture.playerSide = playerSide;
    shown.name = "Rex";
    shown.cell = Cell{3, 2};
    return shown;
  }
  // A look that has ended or been cancelled must bring this back to 0; anything left here would
  // stay drawn over the battle.
  std::size_t overlayChildren() const { return presenter->layers().overlay->numChildren(); }
};

TEST_F(TurnPresentationView, AnObjectsKnockOutOnlyFadesItOutIn800Ms) {
  battle::UnitToken& token = addUnitToken(7);
  PresentedUnit crate = unit(7, false, false);
  crate.object = true;
  int done = 0;
  presenter->renderDeath(crate, {}, [&] { ++done; });
  // runTo takes a time on the stepped clock, not a duration, so the checks at 700, 790 and 834
  // bracket the 800 ms fade from both sides.
  runTo(700);
  EXPECT_FALSE(showsText(layer, "KO"));
  EXPECT_EQ(done, 0);
  runTo(790);
  EXPECT_EQ(done, 0);
  runTo(834);
  EXPECT_EQ(done, 1);
  EXPECT_DOUBLE_EQ(token.alpha, 0);
  EXPECT_EQ(audio.count("playDimension"), 0);
  // Running on well past the end shows that the completion does not come a second time.
  runTo(3000);
  EXPECT_EQ(done, 1);
}

TEST_F(TurnPresentationView, AUnitsKnockOutFloatsKoSoundsAndReportsTheEffectBeforeFadingOut) {
  addUnitToken(8);
  int effectEnded = 0;
  int done = 0;
  presenter->renderDeath(unit(8, false, false), [&] { ++effectEnded; }, [&] {
    // Checked inside the completion, since the order of the two callbacks can't be told from the
    // totals afterwards. The count of done below makes sure that this check ran at all.
    EXPECT_EQ(effectEnded, 1) << "the civilian's loss is counted before the fade-out ends";
    ++done;
  });
  runtime.stepFrames(2);
  EXPECT_TRUE(showsText(runtime.stage(), "KO"));
  EXPECT_EQ(audio.count("playDimension"), 1);
  runTo(6000);
  EXPECT_EQ(effectEnded, 1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(overlayChildren(), 0u);
}

TEST_F(TurnPresentationView, AnIllusionLeavingShowsNoTextButWaitsTheTextsTime) {
  addUnitToken(9);
  PresentedUnit illusion = unit(9, false, false);
  illusion.illusion = true;
  int done = 0;
  presenter->renderRetire(illusion, [&] { ++done; });
  runTo(600);
  EXPECT_EQ(overlayChildren(), 0u);
  // The 40 ms on either side leave room for the clock's steps. Without a text there is still a
  // wait, so an illusion's leaving takes as long as the text's time and the leaving after it.
  runTo(battle::kRetireTextMs + battle::kByeByeMs - 40);
  EXPECT_EQ(done, 0);
  runTo(battle::kRetireTextMs + battle::kByeByeMs + 40);
  EXPECT_EQ(done, 1);
}

TEST_F(TurnPresentationView, AUnitLeavingShowsItsLineInABubble) {
  addUnitToken(9);
  int done = 0;
  presenter->renderRetire(unit(9, false, false), [&] { ++done; });
  runTo(600);
  EXPECT_TRUE(showsText(*presenter->layers().overlay, "Rex has left the area"));
  runTo(2400);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(overlayChildren(), 0u);
}

TEST_F(TurnPresentationView, TheRedAlertCompletesAbout4100MsAfterItsStartAndStopsTheAlarm) {
  int done = 0;
  presenter->renderBoss(unit(4, false, false), [&] { ++done; });
  // An ASSERT, because the lines below index the first played sound and must not run on an empty
  // list.
  ASSERT_EQ(audio.played().size(), 1u);
  EXPECT_EQ(audio.played()[0].cue, battle::kAlarmCue);
  EXPECT_EQ(audio.played()[0].loops, -1);
  EXPECT_TRUE(showsText(*presenter->layers().overlay, battle::scrollBandLine("DANGER")));
  runTo(battle::kAlertMs - 50);
  EXPECT_EQ(done, 0);
  runTo(battle::kAlertMs + 50);
  EXPECT_EQ(done, 1);
  // The stop is matched by the alarm's own channel number, so stopping some other sound would not
  // satisfy the count.
  const dorvex::AudioCall stop{"stop", std::to_string(audio.played()[0].channel.number)};
  EXPECT_EQ(std::count(audio.calls().begin(), audio.calls().end(), stop), 1);
  EXPECT_EQ(overlayChildren(), 0u);
}

TEST_F(TurnPresentationView, ACutInCompletesWhenItsPopUpClosesWithNothingLeft) {
  int done = 0;
  presenter->renderFocus(unit(1, true, true), [&] { ++done; });
  runTo(600);
  EXPECT_TRUE(showsText(*presenter->layers().overlay, battle::scrollBandLine("FOCUS")));
  runTo(1150);
  EXPECT_EQ(done, 0);
  runTo(1500);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(overlayChildren(), 0u);
  // The static is drawn in the view layer and not in the overlay, so the overlay's count would
  // miss one left behind; five is the view's count without it.
  EXPECT_EQ(presenter->layers().view->numChildren(), 5u) << "the TV static is gone";
}

TEST_F(TurnPresentationView, ACutInWhosePopUpIsSweptAwayStillCompletesOnce) {
  int done = 0;
  presenter->renderAssist(unit(1, true, true), unit(2, true, true), [&] { ++done; });
  runtime.stepFrames(2);
  ui.hideAllShield();
  // Counts down because each removal shifts the children after it, and going up would skip some.
  // The test k-- > 0 also keeps the unsigned index from wrapping below zero within the body. The
  // rig's own layer is spared, as the presenter draws there.
  for (std::size_t k = runtime.stage().numChildren(); k-- > 0;) {
    platform::DisplayObject& child = runtime.stage().child(k);
    if (&child != &layer) child.removeSelf();  // the pop-up goes with the screen's top
  }
  // With its pop-up gone the cut-in has no closing to wait for, yet the completion must still
  // come, and once: a turn waiting for it would otherwise hang.
  runTo(2500);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(overlayChildren(), 0u);
}

TEST_F(TurnPresentationView, CutInsShownOnlyWhereTheRulesShowThem) {
  struct ShownCase {
    const char* name;
    std::function<void(battle::BattleDisplayPresenter&, Completion)> call;
  };
  const PresentedUnit enemy = unit(5, false, false);
  const PresentedUnit hero = unit(1, true, true);
  PresentedUnit wave = unit(6, false, false);
  wave.wave = true;
  const ShownCase cases[] = {
      {"an enemy's focus", [&](auto& p, Completion d) { p.renderFocus(enemy, d); }},
      {"an assist between non-heroes", [&](auto& p, Completion d) { p.renderAssist(enemy, enemy, d); }},
      {"an item on the other side", [&](auto& p, Completion d) { p.renderItem(hero, enemy, 12, d); }},
      {"the wave token's skip", [&](auto& p, Completion d) { p.renderSkip(wave, d); }},
  };
  for (const ShownCase& c : cases) {
    int done = 0;
    // No frame is stepped between the call and the checks, so a cut-in that isn't shown has to
    // complete before the call returns.
    c.call(*presenter, [&] { ++done; });
    EXPECT_EQ(done, 1) << c.name;
    EXPECT_EQ(overlayChildren(), 0u) << c.name;
  }
}

TEST_F(TurnPresentationView, AWaveBannerShowsItsLabelUntilTheBannerHasClosed) {
  int closed = 0;
  presenter->phaseBannerWithLabel("phaseBannerNextWave", "Wave: 2/5", [&] { ++closed; });
  runTo(150);
  EXPECT_FALSE(showsText(*presenter->layers().overlay, "Wave: 2/5")) << "the label comes after 200 ms";
  runTo(400);
  EXPECT_TRUE(showsText(*presenter->layers().overlay, "Wave: 2/5"));
  runTo(6000);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(overlayChildren(), 0u);
}

TEST_F(TurnPresentationView, HoldingTheBoostBarShowsItsTipUntilReleased) {
  // Counts the tooltips that are direct children of the stage; one nested in a group would not be
  // found.
  const auto tips = [this] {
    int n = 0;
    for (std::size_t k = 0; k < runtime.stage().numChildren(); ++k) {
      if (dynamic_cast<const ui::ToolTipWindow*>(&runtime.stage().child(k))) ++n;
    }
    return n;
  };
  presenter->setViewShown(true);
  presenter->setCoverShown(false);
  // A fade of 0 ms, so that one frame is enough for the bar to be in place before its position is
  // read.
  presenter->fadeHud(true, 0, {});
  runtime.stepFrames(1);
  const platform::Point bar = presenter->layers().hud->child(0).localToContent({0, 0});
  runtime.injectTouch(1, platform::TouchPhase::Began, bar.x + 10, bar.y + 10);
  // The touch is ended as well, so that the second press with the same id starts afresh.
  runtime.injectTouch(1, platform::TouchPhase::Ended, bar.x + 10, bar.y + 10);
  runtime.stepFrames(1);
  EXPECT_EQ(tips(), 0) << "the input shield takes the touch";
  presenter->setShieldCatching(false);  // a hero may act
  runtime.injectTouch(1, platform::TouchPhase::Began, bar.x + 10, bar.y + 10);
  runtime.stepFrames(1);
  EXPECT_EQ(tips(), 1);
  EXPECT_TRUE(showsText(runtime.stage(), "These are your boost bonuses at this current position"));
  runtime.injectTouch(1, platform::TouchPhase::Ended, bar.x + 10, bar.y + 10);
  runTo(1000);
  EXPECT_EQ(tips(), 0);
}

TEST_F(TurnPresentationView, CancelAllEndsTheRunningLooksWithNoLateCallback) {
  int alert = 0, cutIn = 0, death = 0;
  addUnitToken(8);
  presenter->renderBoss(unit(4, false, false), [&] { ++alert; });
  presenter->renderFocus(unit(1, true, true), [&] { ++cutIn; });
  // Both callbacks of the knock-out raise the same counter, so either one coming late fails the
  // sum below.
  presenter->renderDeath(unit(8, false, false), [&] { ++death; }, [&] { ++death; });
  runTo(500);
  presenter->cancelAll();
  EXPECT_EQ(overlayChildren(), 0u);
  // The boss was rendered first, so the first played sound is the alarm. The count is taken again
  // at the end to show that the alert's own end time brings no second stop.
  const dorvex::AudioCall stop{"stop", std::to_string(audio.played()[0].channel.number)};
  EXPECT_EQ(std::count(audio.calls().begin(), audio.calls().end(), stop), 1) << "the alarm stops";
  runTo(8000);
  EXPECT_EQ(alert + cutIn + death, 0);
  EXPECT_EQ(std::count(audio.calls().begin(), audio.calls().end(), stop), 1);
}

TEST_F(TurnPresentationView, TheDestructionDropsEveryCompletion) {
  int alert = 0;
  presenter->renderBoss(unit(4, false, false), [&] { ++alert; });
  runTo(300);
  // Destroyed at 300 ms, in the middle of the alert; the clock then runs past the alert's end,
  // where a timer left behind would fire. The layer must be empty too, as the presenter takes its
  // groups with it.
  presenter.reset();
  runTo(6000);
  EXPECT_EQ(alert, 0);
  EXPECT_EQ(layer.numChildren(), 0u);
}

}  // namespace
}  // namespace vostrel::testing
