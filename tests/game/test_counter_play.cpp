// The counter game's play without its view: the stepped factor, the one tap judged against the
// marker, the tutorials and their flags, and the record it closes with.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "overlays/battle/counter_game/counter_play.hpp"

namespace vostrel::testing {
namespace {

using overlays::CounterMode;
using overlays::CounterOptions;
using overlays::CounterPlay;
using overlays::CounterTap;
using overlays::CounterTapKind;
using overlays::CrossingEase;
using platform::Json;

// The player's tutorial flags; a fresh player has none set.
class FakeFlags : public overlays::CounterTutorialFlags {
 public:
  // The keys already done. A play writes through to this same object, so one FakeFlags handed to
  // several plays in turn carries the player's progress from one to the next.
  std::set<std::string> set;
  bool needsTutorial(const std::string& key) const override { return !set.contains(key); }
  // insert answers true just for a key that was not there yet, so the first call for a key marks
  // it and says yes, and a later call says no.
  bool doOnceTutorial(const std::string& key) override { return set.insert(key).second; }
};

// A player past every tutorial.
FakeFlags seasoned() {
  FakeFlags flags;
  flags.set = {"rules:counter:01", "rules:counter:02", "rules:counter:04", "rules:counter:05"};
  return flags;
}

// k is a Json rather than a number so that a case can pass text as the factor. The defenseK key
// makes the play a defence, as attackK makes it an attack; speedK 500 adds 500 ms to the crossing.
Json defenceAction(Json k) {
  return {{"source", "e1"}, {"target", "h1"}, {"speedK", 500}, {"defenseK", k}};
}
Json attackAction(Json k) {
  return {{"source", "h1"}, {"target", "e1"}, {"speedK", 500}, {"attackK", k}};
}

// Intro ended and armed.
void armPlay(CounterPlay& play) {
  // The order matters: a tap before arm() is ignored, and the no-tap word ("fail" or "weak")
  // stands in the record from the intro's end on.
  play.introEnded();
  play.arm();
}

CounterTap tapAt(CounterPlay& play, double x) {
  // tap() takes no position and is judged by the last one markerAt() gave, so the marker must be
  // moved first.
  play.markerAt(x);
  return play.tap();
}

TEST(CounterPlayFactor, StepsDownToTheRailsImages) {
  struct Case {
    double supplied;
    int stepped, images;
  };
  // The values sit on both sides of a step: 69 falls to 35 while 70 stays 70, and 129.9 falls to
  // 100 instead of rounding up. 0 is lifted to the least step, 35, and 300 is held at the
  // greatest, 250.
  const Case cases[] = {{69, 35, 1},   {70, 70, 2},   {0, 35, 1},    {129.9, 100, 3},
                        {160, 160, 5}, {249, 220, 7}, {250, 250, 8}, {300, 250, 8}};
  for (const Case& c : cases) {
    FakeFlags flags = seasoned();
    const CounterPlay play(defenceAction(c.supplied), {}, flags);
    EXPECT_EQ(play.factor(), c.stepped) << c.supplied;
    EXPECT_EQ(play.blockImages(), c.images) << c.supplied;
  }
}

struct TapCase {
  const char* name;
  double factor, markerX;
  CounterTapKind kind;
  // What the record holds after the tap: a signed ratio for a partial hit, 0 for an early tap, or
  // a word. shown is the percentage the tap itself reports, which is 0 beside a word.
  Json blockRatio;
  int shown;
};

void expectTaps(CounterMode mode, const TapCase* begin, const TapCase* end) {
  for (const TapCase* c = begin; c != end; ++c) {
    // A play accepts one tap, so every case gets a fresh one.
    FakeFlags flags = seasoned();
    CounterPlay play(mode == CounterMode::Defence ? defenceAction(c->factor)
                                                  : attackAction(c->factor),
                     {}, flags);
    armPlay(play);
    const CounterTap tap = tapAt(play, c->markerX);
    EXPECT_EQ(tap.kind, c->kind) << c->name;
    EXPECT_EQ(tap.shownPercent, c->shown) << c->name;
    const Json ratio = play.record().blockRatio;
    if (c->blockRatio.is_number()) {
      // The record may hold a word where a number is expected, and reading it as a double needs a
      // number. A failure here leaves the helper, so the later cases of the table are not run.
      ASSERT_TRUE(ratio.is_number()) << c->name << ": " << ratio;
      EXPECT_NEAR(ratio.get<double>(), c->blockRatio.get<double>(), 1e-12) << c->name;
    } else {
      EXPECT_EQ(ratio, c->blockRatio) << c->name;
    }
    // A defence hit stops the marker. An attack's Critical scores too and yet lets the marker run
    // on, so stopsCrossing() is not the same question as scores().
    const bool scoring = c->kind == CounterTapKind::Block || c->kind == CounterTapKind::Counter;
    EXPECT_EQ(tap.stopsCrossing(), scoring) << c->name;
  }
}

// The icon at 68, the limit line at 34; r = (d - 3) / (K - 3), p = 50 - 50 r down, then up to 5.
TEST(CounterPlayDefence, TapIsJudgedByTheMarkersDistanceToTheIcon) {
  // The marker comes from high x, so 168.5 is early and 34 late. For x 34.5, d = 33.5, r = 30.5 /
  // 97 = 0.314 and p = 34.28, cut to 34 and raised to 35. At d = K the formula gives 0, but the
  // block still counts 5. Factor 69 is judged with its stepped K of 35, so the reach ends at 68 +
  // 35 = 103. An early tap replaces "fail" with 0; a late or spent one leaves it.
  const TapCase cases[] = {
      {"d = K blocks 5%", 100, 168, CounterTapKind::Block, 0.05, 5},
      {"beyond the reach is too early", 100, 168.5, CounterTapKind::Early, 0, 0},
      {"just above 4 blocks 50%", 100, 72.001, CounterTapKind::Block, 0.5, 50},
      {"d 51.5 at K 100: r 0.5", 100, 119.5, CounterTapKind::Block, 0.25, 25},
      {"d 33.5: p 34.28 shows 35", 100, 34.5, CounterTapKind::Block, 0.35, 35},
      {"d 20.5: p 40.98 down to 40 stays 40", 100, 88.5, CounterTapKind::Block, 0.4, 40},
      {"between the line and the icon", 100, 50, CounterTapKind::Block, 0.45, 45},
      {"d 4 is perfect", 100, 72, CounterTapKind::Counter, "counter", 0},
      {"d 4 past the icon is perfect", 100, 64, CounterTapKind::Counter, "counter", 0},
      {"d = K at the least factor", 69, 103, CounterTapKind::Block, 0.05, 5},
      {"beyond the least factor", 69, 103.5, CounterTapKind::Early, 0, 0},
      {"at the limit line is late", 100, 34, CounterTapKind::Late, "fail", 0},
      {"at the far edge is late", 100, 0, CounterTapKind::Late, "fail", 0},
      {"beyond the far edge is spent", 100, -0.5, CounterTapKind::Spent, "fail", 0},
  };
  expectTaps(CounterMode::Defence, std::begin(cases), std::end(cases));
}

// The icon at 425, taps count up to 451; r = (d - 10) / (K - 10), p = 25 - 25 r likewise.
TEST(CounterPlayAttack, TapIsJudgedByTheMarkersDistanceToTheIcon) {
  // Here the marker comes from low x, and a piercing ratio is negative. For x 450, d = 25, r = 15
  // / 90 = 0.167 and p = 20.83, cut to 20, which is already a multiple of 5. For x 402.5 at K 35,
  // r = 12.5 / 25 = 0.5 and p = 12.5, cut to 12 and raised to 15.
  const TapCase cases[] = {
      {"d = K pierces 5%", 100, 325, CounterTapKind::Pierce, -0.05, 5},
      {"beyond the reach is too early", 100, 324.5, CounterTapKind::Early, 0, 0},
      {"just above 10 pierces 25%", 100, 414.999, CounterTapKind::Pierce, -0.25, 25},
      {"d 10 is critical", 100, 415, CounterTapKind::Critical, "critical", 0},
      {"d 10 past the icon is critical", 100, 435, CounterTapKind::Critical, "critical", 0},
      {"between the icon and 451", 100, 450, CounterTapKind::Pierce, -0.2, 20},
      {"d 22.5 at K 35: p 12.5 shows 15", 35, 402.5, CounterTapKind::Pierce, -0.15, 15},
      {"at 451 is late", 100, 451, CounterTapKind::Late, "weak", 0},
      {"at the far edge is late", 100, 480, CounterTapKind::Late, "weak", 0},
      {"beyond the far edge is spent", 100, 480.5, CounterTapKind::Spent, "weak", 0},
  };
  expectTaps(CounterMode::Attack, std::begin(cases), std::end(cases));
}

TEST(CounterPlay, NoTapClosesWithTheModesNoTapValue) {
  struct Case {
    Json action;
    Json blockRatio;
  };
  const Case cases[] = {{defenceAction(160), "fail"}, {attackAction(160), "weak"}};
  for (const Case& c : cases) {
    FakeFlags flags = seasoned();
    CounterPlay play(c.action, {}, flags);
    EXPECT_EQ(play.record().blockRatio, 0);  // until the intro ends
    armPlay(play);
    // Moving the marker without a tap must leave the record alone.
    play.markerAt(200);
    const auto result = play.crossingEnded();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->toJson(), (Json{{"blockRatio", c.blockRatio}, {"counterRatio", 0}}));
  }
}

TEST(CounterPlay, OnlyTheFirstArmedTapCounts) {
  FakeFlags flags = seasoned();
  CounterPlay play(defenceAction(100), {}, flags);
  play.introEnded();
  // 72 would be a perfect block, but the play is not armed. Ignoring the tap does not use it up,
  // as the Block after arm() shows.
  EXPECT_EQ(tapAt(play, 72).kind, CounterTapKind::Ignored);  // not armed yet
  play.arm();
  EXPECT_EQ(tapAt(play, 119.5).kind, CounterTapKind::Block);
  EXPECT_EQ(tapAt(play, 72).kind, CounterTapKind::Ignored);
  EXPECT_EQ(play.record().blockRatio, 0.25);

  // A spent tap is used up too: the crossing's end keeps the no-tap value.
  CounterPlay spent(defenceAction(100), {}, flags);
  armPlay(spent);
  EXPECT_EQ(tapAt(spent, -10).kind, CounterTapKind::Spent);
  EXPECT_EQ(tapAt(spent, 72).kind, CounterTapKind::Ignored);
  EXPECT_EQ(spent.crossingEnded()->blockRatio, "fail");
}

TEST(CounterPlay, AnOutOfCombatDefenderOnlyRefusesTouches) {
  FakeFlags flags = seasoned();
  CounterPlay play(defenceAction(250), {.outOfCombat = true}, flags);
  armPlay(play);
  // At 68 the marker is right on the icon and at 100 it is well within the reach of 250, so both
  // would count in combat. The second answer is Refused and not Ignored because a refusal does not
  // use up the tap.
  EXPECT_EQ(tapAt(play, 68).kind, CounterTapKind::Refused);
  EXPECT_EQ(tapAt(play, 100).kind, CounterTapKind::Refused);  // the handler stays
  EXPECT_EQ(play.crossingEnded()->toJson(), (Json{{"blockRatio", "fail"}, {"counterRatio", 0}}));
}

TEST(CounterPlay, CrossingTakesSpeedAndSlowOrCountsBadInputAsZero) {
  struct Case {
    const char* name;
    Json action;
    CounterMode mode;
    int factor;
    double toX, ms;
    std::size_t warnings;
  };
  // The time is 1000 + speedK + slowMs, so 1750 with speedK 500 and 1250 when speedK is missing or
  // is text. A factor given as text counts as 0 and steps to 35. The attack rows stay attacks
  // although modeByRoles says defence: the roles are asked just when there is no factor key.
  const Case cases[] = {
      {"defence", defenceAction(160), CounterMode::Defence, 160, 400, 1000 + 500 + 250, 0},
      {"attack", attackAction(160), CounterMode::Attack, 160, 600, 1000 + 500 + 250, 0},
      {"text factor", defenceAction("160"), CounterMode::Defence, 35, 400, 1750, 1},
      {"no speedK", {{"attackK", 160}}, CounterMode::Attack, 160, 600, 1250, 1},
      {"no factor: the roles decide", {{"speedK", "x"}}, CounterMode::Defence, 35, 400, 1250, 3},
  };
  for (const Case& c : cases) {
    FakeFlags flags = seasoned();
    CounterPlay play(c.action, {.slowMs = 250, .modeByRoles = CounterMode::Defence}, flags);
    play.introEnded();
    EXPECT_EQ(play.mode(), c.mode) << c.name;
    EXPECT_EQ(play.factor(), c.factor) << c.name;
    // The parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(play.crossing(), (overlays::CounterCrossing{c.toX, c.ms, CrossingEase::SineIn}))
        << c.name;
    EXPECT_EQ(play.warnings().size(), c.warnings) << c.name;
  }
}

TEST(CounterPlayTutorial, FirstRepeatsUntilAScoringTapThenTheFollowUpShowsOnce) {
  struct Case {
    Json action;
    const char* scoringFlag;
    const char* firstText;
    const char* firstArrow;
    const char* followUpText;
    const char* followUpArrow;
    double followUpShift;
    CrossingEase ease;
    double perfectX, earlyX, lateX;
  };
  const Case cases[] = {
      {defenceAction(100), "rules:counter:01", "missionCountergame:60", "missionCountergame:70",
       "missionCountergame:120", "missionCountergame:130", 50, CrossingEase::SineIn, 68, 300, 34},
      {attackAction(100), "rules:counter:02", "missionCountergame:80", "missionCountergame:90",
       "missionCountergame:140", "missionCountergame:150", -50, CrossingEase::Linear, 425, 200, 451},
  };
  for (const Case& c : cases) {
    // One set of flags for the whole case, so the plays below stand for one player's games in a
    // row.
    FakeFlags flags;
    // Too early and late taps leave the first tutorial to repeat.
    for (const double x : {c.earlyX, c.lateX}) {
      CounterPlay play(c.action, {}, flags);
      const auto tutorial = play.introEnded();
      ASSERT_TRUE(tutorial) << c.scoringFlag;
      EXPECT_EQ(tutorial->narration, c.firstText);
      EXPECT_EQ(tutorial->arrowText, c.firstArrow);
      EXPECT_EQ(tutorial->arrowOffsetX, 0);
      // A tutorial crossing has its own distance, time and ease: 3000 ms here, whatever the
      // action's speedK.
      EXPECT_EQ(play.crossing(), (overlays::CounterCrossing{400, 3000, c.ease}));
      play.arm();
      EXPECT_FALSE(tapAt(play, x).scores()) << x;
      EXPECT_FALSE(flags.set.contains(c.scoringFlag)) << x;
    }
    CounterPlay scoring(c.action, {}, flags);
    scoring.introEnded();
    scoring.arm();
    // The scoring tap sets the flag, not the showing of the tutorial. That is why the misses above
    // left it unset.
    EXPECT_TRUE(tapAt(scoring, c.perfectX).scores());
    EXPECT_TRUE(flags.set.contains(c.scoringFlag));

    CounterPlay next(c.action, {}, flags);
    // Showing the follow-up is enough to mark it done: this play gets no tap, and the next one
    // still shows nothing.
    const auto followUp = next.introEnded();
    ASSERT_TRUE(followUp) << c.scoringFlag;
    EXPECT_EQ(followUp->narration, c.followUpText);
    EXPECT_EQ(followUp->arrowText, c.followUpArrow);
    EXPECT_EQ(followUp->arrowOffsetX, c.followUpShift);
    EXPECT_EQ(next.crossing(), (overlays::CounterCrossing{400, 2500, c.ease}));

    CounterPlay later(c.action, {}, flags);
    EXPECT_FALSE(later.introEnded());
    // Back to the normal time, 1000 + 500 with no slow added.
    EXPECT_EQ(later.crossing().durationMs, 1500);
  }
  FakeFlags flags;  // the two modes' tutorials are apart
  // Both defence keys are set, and the attack still starts with its own first tutorial.
  flags.set = {"rules:counter:01", "rules:counter:04"};
  CounterPlay attack(attackAction(100), {}, flags);
  EXPECT_EQ(attack.introEnded()->narration, "missionCountergame:80");
}

TEST(CounterPlayClosing, ClosesOnceWithTheRecordAsItStands) {
  FakeFlags flags = seasoned();
  CounterPlay play(attackAction(100), {}, flags);
  armPlay(play);
  EXPECT_EQ(tapAt(play, 450).kind, CounterTapKind::Pierce);
  // The crossing goes on and ends while the pop-up plays; the pop-up's own close comes later.
  const auto result = play.crossingEnded();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->blockRatio, -0.2);
  EXPECT_TRUE(play.closed());
  // Whichever of crossingEnded() and close() comes first takes the result; after that both answer
  // empty, so the result cannot be delivered twice.
  EXPECT_FALSE(play.close());
  EXPECT_FALSE(play.crossingEnded());
}

TEST(CounterPlayClosing, APerfectBlocksDuelWritesTheRecord) {
  FakeFlags flags = seasoned();
  CounterPlay play(defenceAction(100), {}, flags);
  armPlay(play);
  // Without a perfect block there is no duel to settle, so the call must leave "fail" in place.
  play.settleDuel(0.9, 50);  // no duel yet
  EXPECT_EQ(play.record().toJson(), (Json{{"blockRatio", "fail"}, {"counterRatio", 0}}));
  EXPECT_EQ(tapAt(play, 70).kind, CounterTapKind::Counter);
  play.settleDuel(0.9, 50);
  EXPECT_EQ(play.close()->toJson(), (Json{{"blockRatio", 0.9}, {"counterRatio", 50}}));
  // The record is fixed once closed: counterRatio stays 50, not 102.
  play.settleDuel("counter", 102);  // closed
  EXPECT_EQ(play.record().counterRatio, 50);
}

}  // namespace
}  // namespace vostrel::testing
