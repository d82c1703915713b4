// The speed gauges: who acts when, how ties break, what a prediction keeps and what a
// committing call moves on.
#include <gtest/gtest.h>

#include "battle/control/turn_order.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::ActOrder;
using battle::getActOrder;
using battle::kWaveTokenId;
using battle::OrderState;
using battle::Status;

// The speed is written to the unit's raw stat; status effects come on top of it in getSpeed(). The
// world owns the unit, so the reference must not outlive it.
Character& unitOfSpeed(UnitWorld& world, double speed, int charId = kHeroId) {
  Character& u = world.build(token(charId));
  u.state().stats["speed"] = speed;
  return u;
}

// The token has a fixed id and its speed of 90 comes from the spec, not from a stat set afterwards
// as in unitOfSpeed.
Character& waveToken(UnitWorld& world) {
  return world.build(token(0, [](TokenSpec& s) {
    s.id = kWaveTokenId;
    s.team = C::TEAM::WAVE;
    s.speed = 90;
  }));
}

std::vector<int> steps(const ActOrder& order) {
  std::vector<int> out;
  for (const auto& e : order.queue) out.push_back(e.step);
  return out;
}

TEST(TurnOrder, StartingGaugeIsNineHundredLessSpeedPlusTheRulesDraw) {
  UnitWorld world({"."});
  Character& u = unitOfSpeed(world, 100);
  // Two generators with one seed give the same numbers, so `probe` tells which draw getActOrder
  // took from `rules`. This works as long as the starting gauge is the first draw made there.
  Random rules(11), probe(11);
  const ActOrder order = getActOrder({}, {&u}, true, rules);
  const double drawn = static_cast<double>(probe.integer(0, battle::kStartRandomMax));
  EXPECT_EQ(order.state.characterState.at(u.getId()), 800 + drawn);
  EXPECT_EQ(order.state.step, 0);  // a prediction commits no step
  ASSERT_EQ(order.queue.size(), battle::kQueueLength);
  EXPECT_FALSE(order.step.has_value());
}

// After 6 steps the gauge is 820 + 600 = 1420, after 7 it is 1520 and the unit acts. Acting takes
// 1500 off and does not reset the gauge to 0, so the 20 left over counts toward the next turn.
TEST(TurnOrder, SpeedHundredWithRandomPartTwentyFirstActsAtStepSeven) {
  UnitWorld world({"."});
  Character& u = unitOfSpeed(world, 100);
  OrderState state;
  state.characterState[u.getId()] = 900 - 100 + 20;
  Random rules(1);
  const ActOrder order = getActOrder(state, {&u}, false, rules);
  ASSERT_FALSE(order.queue.empty());
  EXPECT_EQ(order.queue.front().step, 7);
  EXPECT_EQ(order.step, 7);
  EXPECT_EQ(order.state.step, 7);
  EXPECT_EQ(order.state.characterState.at(u.getId()), 1520 - 1500);
}

// A unit's starting rule would give 810 to 860 at speed 90 and a first act at step 8. Step 12
// means that the wave token starts lower, from 420 to below 510. After that 1500 / 90 = 16.67, so
// the gaps are 16 or 17 depending on the remainder carried over.
TEST(TurnOrder, WaveTokenFirstActsAtStepTwelveThenEverySixteenOrSeventeen) {
  UnitWorld world({"."});
  Character& wave = waveToken(world);
  Random rules(1);
  const ActOrder order = getActOrder({}, {&wave}, true, rules);
  const std::vector<int> at = steps(order);
  ASSERT_EQ(at.size(), battle::kQueueLength);
  EXPECT_EQ(at.front(), 12);
  for (std::size_t n = 1; n < at.size(); ++n) {
    const int gap = at[n] - at[n - 1];
    EXPECT_TRUE(gap == 16 || gap == 17) << "gap " << gap << " at entry " << n;
  }
}

TEST(TurnOrder, TiesGoToTheHigherSpeedThenTheLowerIdAndTheWaveTokenLast) {
  struct Case {
    const char* name;
    double speedA, speedB;
    bool bIsWave;
    std::vector<int> firstTwo;  // 1 for A, 2 for B
  };
  const Case cases[] = {
      {"equal speeds: lower id first", 100, 100, false, {1, 2}},
      {"higher speed first, whatever the id", 90, 100, false, {2, 1}},
      {"the wave token loses a full tie", 90, 90, true, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UnitWorld world({"."});
    Character& a = unitOfSpeed(world, c.speedA);
    Character& b = c.bIsWave ? waveToken(world) : unitOfSpeed(world, c.speedB);
    OrderState state;
    // One step brings 1420 to 1510 at speed 90 and to 1520 at speed 100, so both units are due at
    // once and the tie rules have to decide.
    state.characterState[a.getId()] = 1420;  // both reach the threshold in the first step
    state.characterState[b.getId()] = 1420;
    Random rules(1);
    // B first in the list, so list order cannot be what decides.
    const ActOrder order = getActOrder(state, {&b, &a}, true, rules);
    // The queue must hold two entries before which(0) and which(1) read them.
    ASSERT_GE(order.queue.size(), 2u);
    const auto which = [&](std::size_t n) { return order.queue[n].character == &a ? 1 : 2; };
    EXPECT_EQ((std::vector<int>{which(0), which(1)}), c.firstTwo);
    EXPECT_EQ(order.queue[0].step, 1);
    EXPECT_EQ(order.queue[1].step, 2);  // it kept its full gauge and heads the next step
  }
}

// The climb to the first act uses getSpeed(), here 200 with Haste; the predicted climbs after it
// use the stat of 100. With Haste still counted, the second act would come 8 steps after the first
// and not 15.
TEST(TurnOrder, AfterItsFirstActAUnitClimbsAtItsRawSpeed) {
  UnitWorld world({"."});
  Character& u = unitOfSpeed(world, 100);
  u.state().statusEffects.set(Status::Haste, {{"speed", 100}});
  ASSERT_EQ(u.getSpeed().number(), 200);
  OrderState state;
  state.characterState[u.getId()] = 700;
  Random rules(1);
  const ActOrder order = getActOrder(state, {&u}, true, rules);
  ASSERT_GE(order.queue.size(), 2u);
  EXPECT_EQ(order.queue[0].step, 4);       // 700 + 4 x 200
  EXPECT_EQ(order.queue[1].step, 4 + 15);  // then 15 x 100: Haste is not counted again
}

// Unit b would not lead by itself: it starts at 850 to 900 and needs at least 12 steps at speed
// 50, while a needs 7. Passed as the head, it is placed at the step after the current one, 30 + 1,
// and the stored step stays at 30.
TEST(TurnOrder, HeadComesFirstWithThirteenPredictedAfterIt) {
  UnitWorld world({"."});
  Character& a = unitOfSpeed(world, 100);
  Character& b = unitOfSpeed(world, 50);
  OrderState state;
  state.step = 30;
  Random rules(3);
  const ActOrder order = getActOrder(state, {&a, &b}, true, rules, &b);
  ASSERT_EQ(order.queue.size(), battle::kQueueLength);
  EXPECT_EQ(order.queue.front().character, &b);
  EXPECT_EQ(order.queue.front().step, 31);
  for (std::size_t n = 1; n < order.queue.size(); ++n) {
    EXPECT_GT(order.queue[n].step, order.queue[n - 1].step);
  }
  EXPECT_EQ(order.state.step, 30);
}

// None of the units carries a status effect, so effective and raw speed are equal and the first
// prediction stays exact. The second queue must then be the first one shifted by one entry.
TEST(TurnOrder, CommittingCallsMoveFromOneActorToTheNext) {
  UnitWorld world({"."});
  Character& a = unitOfSpeed(world, 100);
  Character& b = unitOfSpeed(world, 70);
  Character& wave = waveToken(world);
  const std::vector<Character*> units{&a, &b, &wave};
  Random rules(5);
  const ActOrder first = getActOrder({}, units, false, rules);
  ASSERT_EQ(first.queue.size(), battle::kQueueLength);
  EXPECT_EQ(first.state.characterState.size(), 3u);
  EXPECT_EQ(first.state.step, first.queue[0].step);
  const ActOrder second = getActOrder(first.state, units, false, rules);
  // The committed clock sits just after the first actor: the next call starts at entry 2.
  EXPECT_EQ(second.queue[0].character, first.queue[1].character);
  EXPECT_EQ(second.queue[0].step, first.queue[1].step);
  // The last entry of the second queue lies beyond the first prediction and has nothing to be
  // compared with, so the loop stops one short.
  for (std::size_t n = 0; n + 1 < first.queue.size(); ++n) {
    EXPECT_EQ(second.queue[n].character, first.queue[n + 1].character) << "entry " << n;
    EXPECT_EQ(second.queue[n].step, first.queue[n + 1].step) << "entry " << n;
  }
}

// A prediction must not move the clock or the gauges of units already in the order, but it does
// store the newcomer's starting gauge. Otherwise the next call would draw a new one and the order
// shown to the player could change.
TEST(TurnOrder, PredictionKeepsOnlyTheGaugesOfNewUnits) {
  UnitWorld world({"."});
  Character& a = unitOfSpeed(world, 100);
  Random rules(5);
  const ActOrder committed = getActOrder({}, {&a}, false, rules);
  Character& late = unitOfSpeed(world, 80);  // arrives in the middle of the battle
  const ActOrder predicted = getActOrder(committed.state, {&a, &late}, true, rules);
  EXPECT_EQ(predicted.state.step, committed.state.step);
  EXPECT_EQ(predicted.state.characterState.at(a.getId()),
            committed.state.characterState.at(a.getId()));
  ASSERT_TRUE(predicted.state.characterState.contains(late.getId()));
  const double gauge = predicted.state.characterState.at(late.getId());
  EXPECT_GE(gauge, 900 - 80);
  EXPECT_LE(gauge, 900 - 80 + 50);
  // The newcomer starts near 900 while A climbed from its last act: it may well act first.
  const ActOrder next = getActOrder(predicted.state, {&a, &late}, false, rules);
  EXPECT_EQ(next.state.characterState.size(), 2u);
}

// The object is left out of the stored gauges as well as the queue, so it takes up no step.
TEST(TurnOrder, NeutralUnitsHaveNoTurnsAndNoGauge) {
  UnitWorld world({"n"});
  Character& object = world.at(1, 1);
  Character& hero = unitOfSpeed(world, 100);
  Random rules(1);
  const ActOrder order = getActOrder({}, {&object, &hero}, true, rules);
  EXPECT_FALSE(order.state.characterState.contains(object.getId()));
  for (const auto& e : order.queue) EXPECT_EQ(e.character, &hero);
}

TEST(TurnOrder, FallenUnitsKeepTheirTurns) {
  UnitWorld world({"."});
  Character& fallen = unitOfSpeed(world, 100);
  fallen.state().hp.black = 1000;
  // Makes sure the damage is enough to bring the unit down; otherwise the test would show nothing
  // about fallen units.
  ASSERT_TRUE(fallen.isKO());
  Random rules(1);
  const ActOrder order = getActOrder({}, {&fallen}, true, rules);
  EXPECT_EQ(order.queue.size(), battle::kQueueLength);
}

// A gauge at speed 0 stays where it is and one at -5 sinks, so neither would reach 1500 however
// many steps were run. Such units have to be left out before the climb. The step stays 0 although
// this is a committing call.
TEST(TurnOrder, NobodyWhoCanActGivesAnEmptyQueue) {
  struct Case {
    const char* name;
    std::optional<double> heroSpeed;  // none: only an object
    bool noUnits;
  };
  const Case cases[] = {{"no units", std::nullopt, true},
                        {"only an object", std::nullopt, false},
                        {"a hero of speed 0", 0.0, false},
                        {"a hero of negative speed", -5.0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UnitWorld world({"n"});
    std::vector<Character*> units;
    // The optional is read only when it holds a speed; without one, the neutral object on the
    // board stands in the list.
    if (!c.noUnits) units.push_back(c.heroSpeed ? &unitOfSpeed(world, *c.heroSpeed) : &world.at(1, 1));
    Random rules(1);
    const ActOrder order = getActOrder({}, units, false, rules);
    EXPECT_TRUE(order.queue.empty());
    EXPECT_EQ(order.state.step, 0);
  }
}

// The integer ids become text keys in JSON and have to be read back as numbers. A null record
// gives the default state, and so does one whose step is text and whose gauge key is no number:
// bad entries are dropped without an error.
TEST(TurnOrder, StateRoundTripsThroughTheMissionRecord) {
  OrderState state;
  state.step = 42;
  state.characterState[1] = 20;
  state.characterState[kWaveTokenId] = 1310;
  EXPECT_EQ(battle::orderStateFromJson(battle::toJson(state)), state);
  EXPECT_EQ(battle::orderStateFromJson(nullptr), OrderState{});
  EXPECT_EQ(battle::orderStateFromJson({{"step", "x"}, {"characterState", {{"no", 1}}}}),
            OrderState{});
}

}  // namespace
}  // namespace vostrel::testing
