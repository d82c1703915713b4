// Carrying an interaction's moves out on the board: every unit lifted before the first move,
// falls into holes, collisions, units that left the battle, and the landing cells' damage.
#include <gtest/gtest.h>

#include "battle/control/interactions_runner.hpp"
#include "battle/control/recording_battle_presenter.hpp"
#include "platform/timer.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::DamageEntry;
using battle::DamageList;
using battle::InteractionMove;
using battle::Interactions;
using battle::Status;
namespace Kind = C::BOARD_EFFECTS::KINDS;

// Puts a small board, a presenter that records what would be shown, and the damage list of the
// last run together for the tests. A board is written as rows of letters, and cells count from 1,
// so in "SHO" the S stands at (1,1) and the hole at (3,1). A test takes its units from the board,
// hands moves to run, and then checks three things: where the units stand, what damage entries
// were made, and which calls the presenter received. Units must be fetched before the run, since a
// moved or fallen one is no longer found at its old cell.
struct MoveBench {
  explicit MoveBench(const std::vector<std::string>& rows) : world(rows) {}

  // Runs the moves; true when the completion came exactly once.
  bool run(const Interactions& moves, bool boardEffect = false) {
    // The callback refers to this local, so the completion has to come during world.settle(),
    // before run returns.
    int completions = 0;
    battle::interactCharacters({world.mission, world.board, presenter}, moves, boardEffect,
                               [this, &completions](const DamageList& list) {
                                 ++completions;
                                 // Copied, so that the tests can read the entries after the run is
                                 // over.
                                 made = list;
                               });
    world.settle();
    return completions == 1;
  }

  // The cast is unchecked and relies on the board holding Character units; an empty cell gives
  // null, which the tests compare against.
  Character* on(int i, int j) {
    return static_cast<Character*>(world.board.board().getCharacterAtPosition(i, j));
  }
  bool onSide(const Character& unit) { return world.board.board().isCharacterOnSide(unit); }

  // Members are built in the order they are declared, so world and timers must stay above the
  // presenter, which is constructed from both.
  UnitWorld world;
  platform::Timers timers;
  battle::RecordingBattlePresenter presenter{world.scheduler, timers};
  DamageList made;
};

// Builds a move by hand: without a damage it is a plain move, with one it is a push reckoned to
// end in a collision, and blocker names the cell of whatever stands in the way.
InteractionMove to(int id, Cell cell, std::optional<int> damage = std::nullopt,
                   std::optional<Cell> blocker = std::nullopt) {
  InteractionMove m = InteractionMove::to(id, cell);
  m.damage = damage;
  m.occupiedPosition = blocker;
  return m;
}

TEST(Interactions, NoMovesCompleteAtOnceWithNoEntries) {
  MoveBench bench({"SH"});
  int completions = 0;
  // Called directly instead of through run, which would let the clock settle and so hide a
  // completion that came late.
  battle::interactCharacters({bench.world.mission, bench.world.board, bench.presenter}, {}, true,
                             [&completions](const DamageList& list) {
                               ++completions;
                               EXPECT_TRUE(list.empty());
                             });
  EXPECT_EQ(completions, 1) << "without waiting for a tick";
  EXPECT_TRUE(bench.presenter.calls.empty());
}

TEST(Interactions, AUnitPushedOntoAHoleFallsAndTakesNoCollision) {
  // A plain push and a push the units reckoned blocked: the hole wins either way.
  for (const std::optional<int> damage : {std::optional<int>(), std::optional<int>(8)}) {
    MoveBench bench({"SHO"});
    Character& pushed = *bench.on(2, 1);
    ASSERT_TRUE(bench.run({to(pushed.getId(), {3, 1}, damage)}));
    EXPECT_TRUE(pushed.is(Status::Fallen));
    EXPECT_TRUE(pushed.is(Status::Moved));
    ASSERT_EQ(bench.made.size(), 1u);
    const DamageEntry& fall = bench.made[0];
    EXPECT_EQ(fall.target, &pushed);
    // The fall is given as a ratio of 0.2 and not as an amount, so the 8 of the second round must
    // not turn up in damage.
    EXPECT_EQ(fall.damageRatio, 0.2);
    EXPECT_EQ(fall.lethal, 0.2);
    EXPECT_FALSE(fall.damage);
    // Off the board, but it keeps the hole's cell for its next turn.
    EXPECT_TRUE(bench.onSide(pushed));
    EXPECT_EQ(bench.on(3, 1), nullptr);
    EXPECT_EQ(pushed.getCell(), std::optional<Cell>(Cell{3, 1}));
    EXPECT_EQ(bench.presenter.callsOf("fall"),
              std::vector<std::string>{"fall " + std::to_string(pushed.getId()) + " FALL!"});
  }
}

TEST(Interactions, AFlyingUnitCrossesAHole) {
  MoveBench bench({"SHO"});
  Character& flyer = *bench.on(2, 1);
  // Set before the run, because the hole is judged while the move is carried out; without it the
  // same move ends in a fall, as in the test above.
  flyer.state().statusEffects.set(Status::Flying, {});
  ASSERT_TRUE(bench.run({to(flyer.getId(), {3, 1})}));
  EXPECT_FALSE(flyer.is(Status::Fallen));
  EXPECT_TRUE(bench.made.empty());
  EXPECT_EQ(bench.on(3, 1), &flyer);
  EXPECT_TRUE(bench.presenter.callsOf("fall").empty());
}

TEST(Interactions, ABlockedPushHurtsTheTargetAndTheBlocker) {
  MoveBench bench({"SHE"});
  Character& pusher = *bench.on(1, 1);
  Character& pushed = *bench.on(2, 1);
  Character& blocker = *bench.on(3, 1);
  // The plan comes from the units themselves: one move for the pushed unit and one for the unit it
  // runs into, which gives the two entries below.
  const Interactions moves = pusher.doPush(pushed, 1, 1);
  ASSERT_EQ(moves.size(), 2u) << "the units plan the crash";
  ASSERT_TRUE(bench.run(moves));
  ASSERT_EQ(bench.made.size(), 2u);
  for (const DamageEntry& e : bench.made) {
    EXPECT_EQ(e.movedToken, e.target);
    EXPECT_EQ(e.damage, pusher.collisionDamage());
    EXPECT_EQ(e.piercing, 0);
    EXPECT_EQ(e.lethal, 25);
  }
  EXPECT_EQ(bench.made[0].target, &pushed);
  // The pushed unit shakes towards (3,1), the blocker's cell, but stays at (2,1).
  EXPECT_EQ(bench.made[0].shakePosition, std::optional<Cell>(Cell{3, 1}));
  EXPECT_EQ(bench.made[1].target, &blocker);
  EXPECT_FALSE(pushed.is(Status::Moved)) << "it never left its cell";
  EXPECT_EQ(bench.on(2, 1), &pushed);
  EXPECT_EQ(bench.on(3, 1), &blocker);
}

TEST(Interactions, TwoUnitsSwapCellsBecauseBothAreLiftedFirst) {
  MoveBench bench({"SH"});
  Character& a = *bench.on(1, 1);
  Character& b = *bench.on(2, 1);
  // Were a set down on (2,1) while b still stood there, two units would share a cell. With both
  // lifted first, each finds its target empty.
  ASSERT_TRUE(bench.run(a.doSwap(b)));
  EXPECT_EQ(bench.on(1, 1), &b);
  EXPECT_EQ(bench.on(2, 1), &a);
  EXPECT_EQ(a.getCell(), std::optional<Cell>(Cell{2, 1}));
  EXPECT_EQ(b.getCell(), std::optional<Cell>(Cell{1, 1}));
  EXPECT_TRUE(a.is(Status::Moved));
  EXPECT_TRUE(b.is(Status::Moved));
  // Lifting takes a unit off the board for a while; both must be back on it at the end, not left
  // at the side.
  EXPECT_FALSE(bench.onSide(a));
  EXPECT_FALSE(bench.onSide(b));
  EXPECT_EQ(bench.presenter.callsOf("slide"),
            (std::vector<std::string>{"slide " + std::to_string(a.getId()) + " 2,1",
                                      "slide " + std::to_string(b.getId()) + " 1,1"}));
}

TEST(Interactions, AMoveOfAUnitThatLeftTheBattleIsPassedOver) {
  MoveBench bench({"SH."});
  Character& stays = *bench.on(2, 1);
  constexpr int kGone = 99;
  // The move for the missing unit carries a damage of 5, so the empty list shows that it was
  // skipped whole, and the move behind it is still carried out.
  ASSERT_TRUE(bench.run({to(kGone, {1, 1}, 5), to(stays.getId(), {3, 1})}));
  EXPECT_TRUE(bench.made.empty());
  EXPECT_EQ(bench.on(3, 1), &stays);
  EXPECT_EQ(bench.presenter.callsOf("slide").size(), 1u);
}

TEST(Interactions, TheLandingCellsDamageIsCollectedOnlyWhenAsked) {
  for (const bool boardEffect : {true, false}) {
    MoveBench bench({"SH."});
    BoardEffectSpec fire;
    fire.effectsKind = Kind::FIRE;
    // The fire lies on the landing cell (3,1) in both rounds, so the flag is the one thing that
    // differs.
    bench.world.mission.lay(fire, 3, 1);
    Character& pushed = *bench.on(2, 1);
    ASSERT_TRUE(bench.run({to(pushed.getId(), {3, 1})}, boardEffect));
    EXPECT_EQ(bench.on(3, 1), &pushed);
    if (!boardEffect) {
      EXPECT_TRUE(bench.made.empty());
      continue;
    }
    ASSERT_EQ(bench.made.size(), 1u);
    EXPECT_EQ(bench.made[0].target, &pushed);
    // Checked with ASSERT, since the next line reads through it.
    ASSERT_TRUE(bench.made[0].postEffect);
    EXPECT_EQ(bench.made[0].postEffect->status, Status::Burn);
  }
}

}  // namespace
}  // namespace vostrel::testing
