// Interactions on drawn boards: who may push, rush, pull, drag, throw, swap, swing, use, open
// and counter, and the moves each plans, collisions and the hole and fire challenge included.
#include <gtest/gtest.h>

#include <functional>

#include "status_fixture.hpp"

namespace vostrel::testing {
namespace {

namespace Kind = C::BOARD_EFFECTS::KINDS;
using battle::InteractionMove;
using battle::Interactions;

using InteractionsTest = StatusTest;

InteractionMove move(const Character& u, int i, int j) {
  return InteractionMove::to(u.getId(), Cell{i, j});
}
// A collision entry: the unit ends on (i, j) and takes damage. The occupied cell is given only
// when another unit was in the way; against a wall or the edge it stays empty.
InteractionMove hit(const Character& u, int i, int j, int damage,
                    std::optional<Cell> occupied = std::nullopt) {
  InteractionMove m = move(u, i, j);
  m.damage = damage;
  m.occupiedPosition = occupied;
  return m;
}

enum class Act { Push, Rush, Pull, Drag, Throw, Swap, Swing, Use, Open, Counter };

// Maps an Act to the matching query. The actor's own cell serves as the origin, so the actor must
// be on the grid; Use, Open and Counter take no forced flag and ignore it here.
bool can(Act act, const Character& s, const Character& t, bool forced) {
  const Cell o = *s.getCell();
  switch (act) {
    case Act::Push: return s.canPush(t, o.x, o.y, forced);
    case Act::Rush: return s.canRush(t, o.x, o.y, forced);
    case Act::Pull: return s.canPull(t, o.x, o.y, forced);
    case Act::Drag: return s.canDrag(t, o.x, o.y, forced);
    case Act::Throw: return s.canThrow(t, forced);
    case Act::Swap: return s.canSwap(t, forced);
    case Act::Swing: return s.canSwing(t, forced);
    case Act::Use: return s.canUse(t);
    case Act::Open: return s.canOpen(t);
    case Act::Counter: return s.canCounter(t);
  }
  // Reached only for a value outside the enumerators; without it the function could run off its
  // end with no result.
  return false;
}

// The target is a cell counted from 1, looked up on the drawn rows. The last two fields have
// defaults, so a case names them only when it needs a longer range or an object with a drop.
struct CanCase {
  const char* name;
  std::vector<std::string> rows;
  Cell target;
  Act act;
  bool forced;
  std::vector<Status> actor, onTarget;
  bool expected;
  int range = 1;
  bool withDrop = false;
};

TEST_F(InteractionsTest, WhoMayInteract) {
  using S = Status;
  // Most cases come in near pairs that differ in one condition. An enemy at (2, 1) refuses a plain
  // push but yields to a forced one; with the board ending behind it, even force fails. Pull needs
  // the target two cells off, so the same enemy next door is refused although the range is 2.
  const std::vector<CanCase> cases = {
      {"push an enemy", {"SE."}, {2, 1}, Act::Push, false, {}, {}, false},
      {"push an enemy, forced", {"SE."}, {2, 1}, Act::Push, true, {}, {}, true},
      {"push an ally", {"SH."}, {2, 1}, Act::Push, false, {}, {}, true},
      {"push as a Brawler", {"SE."}, {2, 1}, Act::Push, false, {S::Brawler}, {}, true},
      {"push an object as Strong", {"Sn."}, {2, 1}, Act::Push, false, {S::Strong}, {S::Object},
       true},
      {"push an enemy as Strong", {"SE."}, {2, 1}, Act::Push, false, {S::Strong}, {}, false},
      {"push off the board", {"SE"}, {2, 1}, Act::Push, true, {}, {}, false},
      {"push the Immovable", {"SE."}, {2, 1}, Act::Push, true, {}, {S::Immovable}, false},
      {"push out of melee range", {"S.E."}, {3, 1}, Act::Push, true, {}, {}, false},
      {"rush as a Dancer", {"SE."}, {2, 1}, Act::Rush, false, {S::Dancer}, {}, true},
      {"rush an object", {"Sn."}, {2, 1}, Act::Rush, false, {}, {S::Object}, true},
      {"rush beyond the zone", {"S.E."}, {3, 1}, Act::Rush, true, {}, {}, false, 2},
      {"rush off the board", {"SE"}, {2, 1}, Act::Rush, true, {}, {}, false},
      {"pull from two cells", {"S.E"}, {3, 1}, Act::Pull, true, {}, {}, true, 2},
      {"pull an ally from two cells", {"S.H"}, {3, 1}, Act::Pull, false, {}, {}, true, 2},
      {"pull from next door", {"SE."}, {2, 1}, Act::Pull, true, {}, {}, false, 2},
      {"pull as a Dancer", {"S.E"}, {3, 1}, Act::Pull, false, {S::Dancer}, {}, false, 2},
      {"drag with room behind", {".SH"}, {3, 1}, Act::Drag, false, {}, {}, true},
      {"drag against a wall", {"#SH"}, {3, 1}, Act::Drag, false, {}, {}, false},
      {"drag at the edge", {"SH."}, {2, 1}, Act::Drag, false, {}, {}, false},
      {"drag an enemy as a Dancer", {".SE"}, {3, 1}, Act::Drag, false, {S::Dancer}, {}, true},
      {"throw as a Thrower", {"SE"}, {2, 1}, Act::Throw, false, {S::Thrower}, {}, true},
      {"throw an ally", {"SH"}, {2, 1}, Act::Throw, false, {}, {}, false},
      {"throw an object as Strong", {"Sn"}, {2, 1}, Act::Throw, false, {S::Strong},
       {S::Object}, true},
      {"swap an ally", {"SH"}, {2, 1}, Act::Swap, false, {}, {}, true},
      {"swap an enemy", {"SE"}, {2, 1}, Act::Swap, false, {}, {}, false},
      {"swap an enemy as a Dancer", {"SE"}, {2, 1}, Act::Swap, false, {S::Dancer}, {}, true},
      {"swap a Brawler's enemy", {"SE"}, {2, 1}, Act::Swap, false, {S::Brawler}, {}, false},
      {"swing an ally", {".SH"}, {3, 1}, Act::Swing, false, {}, {}, true},
      {"swing at the edge", {"SH."}, {2, 1}, Act::Swing, false, {}, {}, false},
      {"swing an enemy as a Brawler", {".SE"}, {3, 1}, Act::Swing, false, {S::Brawler}, {},
       true},
      {"use an object with a drop", {"Sn"}, {2, 1}, Act::Use, false, {}, {S::Object}, true, 1,
       true},
      {"use an object with nothing", {"Sn"}, {2, 1}, Act::Use, false, {}, {S::Object}, false},
      {"use a door", {"Sd"}, {2, 1}, Act::Use, false, {}, {S::Door}, true},
      {"use the Immovable object", {"Sn"}, {2, 1}, Act::Use, false, {},
       {S::Object, S::Immovable}, true, 1, true},
      {"use from afar", {"S.n"}, {3, 1}, Act::Use, false, {}, {S::Object}, false, 1, true},
      {"open a door", {"Sd"}, {2, 1}, Act::Open, false, {}, {S::Door}, true},
      {"open an object", {"Sn"}, {2, 1}, Act::Open, false, {}, {S::Object}, false},
      {"counter next door", {"SE"}, {2, 1}, Act::Counter, false, {}, {}, true},
      {"counter from afar", {"S.E"}, {3, 1}, Act::Counter, false, {}, {}, false},
      {"counter from afar as a RangeCounter", {"S.E"}, {3, 1}, Act::Counter, false,
       {S::RangeCounter}, {}, true},
      {"counter the Immovable", {"SE"}, {2, 1}, Act::Counter, false, {}, {S::Immovable}, true},
  };
  for (const CanCase& c : cases) {
    SCOPED_TRACE(c.name);
    UnitWorld world(c.rows);
    Character& s = *world.mover;
    Character& t = world.at(c.target.x, c.target.y);
    // Set for every case, so the result depends on the range written in the case and not on the
    // unit's record.
    s.state().stats["range"] = c.range;
    for (Status st : c.actor) give(s, st);
    for (Status st : c.onTarget) give(t, st);
    // This drop is all that separates the object that can be used from the one with nothing; the
    // rows and statuses of those two cases are the same.
    if (c.withDrop) t.state().spec.rest["drop"] = record({{"id", 5}});
    EXPECT_EQ(can(c.act, s, t, c.forced), c.expected);
  }
}

using Plan = std::function<Interactions(UnitWorld&)>;

// Both functions receive the world because a move names its unit by id, and the units exist only
// once the board of that case is built.
struct DoCase {
  const char* name;
  std::vector<std::string> rows;
  Plan plan;
  std::function<Interactions(UnitWorld&)> expected;
};

Character& S(UnitWorld& w) { return *w.mover; }

TEST_F(InteractionsTest, ThePlannedMoves) {
  // The origin passed to a push gives its direction: from (1, 1) a target at (2, 1) goes to (3,
  // 1), and one at (2, 2) goes to (3, 3). The damage of 8 is the collision damage of the default
  // attack of 10, three quarters being 7.5, rounded up.
  const std::vector<DoCase> cases = {
      {"push", {"SE."}, [](UnitWorld& w) { return S(w).doPush(w.at(2, 1), 1, 1); },
       [](UnitWorld& w) { return Interactions{move(w.at(2, 1), 3, 1)}; }},
      {"push diagonally", {"S..", ".E.", "..."},
       [](UnitWorld& w) { return S(w).doPush(w.at(2, 2), 1, 1); },
       [](UnitWorld& w) { return Interactions{move(w.at(2, 2), 3, 3)}; }},
      {"push into an occupant", {"SEE"},
       [](UnitWorld& w) { return S(w).doPush(w.at(2, 1), 1, 1); },
       [](UnitWorld& w) {
         // The pushed unit stays at (2, 1) and names the cell it ran into. The occupant gets an
         // entry of its own with the same damage and its own cell as destination.
         return Interactions{hit(w.at(2, 1), 2, 1, 8, Cell{3, 1}), hit(w.at(3, 1), 3, 1, 8)};
       }},
      {"push onto a hole", {"SEO"}, [](UnitWorld& w) { return S(w).doPush(w.at(2, 1), 1, 1); },
       [](UnitWorld& w) { return Interactions{move(w.at(2, 1), 3, 1)}; }},
      {"push against the edge", {"SE"},
       [](UnitWorld& w) { return S(w).doPush(w.at(2, 1), 1, 1); },
       [](UnitWorld& w) { return Interactions{hit(w.at(2, 1), 2, 1, 8)}; }},
      {"push into a wall", {"SE#"}, [](UnitWorld& w) { return S(w).doPush(w.at(2, 1), 1, 1); },
       [](UnitWorld& w) { return Interactions{hit(w.at(2, 1), 2, 1, 8)}; }},
      {"rush", {"SE."}, [](UnitWorld& w) { return S(w).doRush(w.at(2, 1), 1, 1); },
       [](UnitWorld& w) { return Interactions{move(S(w), 2, 1), move(w.at(2, 1), 3, 1)}; }},
      {"a failed rush moves nobody", {"SEE"},
       [](UnitWorld& w) { return S(w).doRush(w.at(2, 1), 1, 1); },
       [](UnitWorld& w) {
         // The actor has no entry at all: it follows only when the target gives way, so the plan
         // equals that of a failed push.
         return Interactions{hit(w.at(2, 1), 2, 1, 8, Cell{3, 1}), hit(w.at(3, 1), 3, 1, 8)};
       }},
      {"pull from two cells", {"S.E"}, [](UnitWorld& w) { return S(w).doPull(w.at(3, 1), 1, 1); },
       [](UnitWorld& w) { return Interactions{move(w.at(3, 1), 2, 1)}; }},
      {"pull from two cells diagonally", {"S..", "...", "..E"},
       [](UnitWorld& w) { return S(w).doPull(w.at(3, 3), 1, 1); },
       [](UnitWorld& w) { return Interactions{move(w.at(3, 3), 2, 2)}; }},
      {"drag", {".SE"}, [](UnitWorld& w) { return S(w).doDrag(w.at(3, 1), 2, 1); },
       [](UnitWorld& w) { return Interactions{move(S(w), 1, 1), move(w.at(3, 1), 2, 1)}; }},
      {"a blocked drag does nothing", {"HSE"},
       [](UnitWorld& w) { return S(w).doDrag(w.at(3, 1), 2, 1); },
       [](UnitWorld&) { return Interactions{}; }},
      {"throw to the own cell", {"SE.."},
       [](UnitWorld& w) { return S(w).doThrow(w.at(2, 1), 2, 1); },
       [](UnitWorld&) { return Interactions{}; }},
      {"throw", {"SE.."}, [](UnitWorld& w) { return S(w).doThrow(w.at(2, 1), 4, 1); },
       [](UnitWorld& w) { return Interactions{move(w.at(2, 1), 4, 1)}; }},
      {"throw at a wall two cells away", {"SE.#"},
       [](UnitWorld& w) { return S(w).doThrow(w.at(2, 1), 4, 1); },
       [](UnitWorld& w) { return Interactions{hit(w.at(2, 1), 3, 1, 8)}; }},
      {"throw at a wall next door", {"SE#"},
       [](UnitWorld& w) { return S(w).doThrow(w.at(2, 1), 3, 1); },
       [](UnitWorld& w) { return Interactions{hit(w.at(2, 1), 2, 1, 8)}; }},
      {"throw into a hole behind a wall", {"SE#O"},
       [](UnitWorld& w) { return S(w).doThrow(w.at(2, 1), 4, 1); },
       [](UnitWorld& w) { return Interactions{hit(w.at(2, 1), 4, 1, 8)}; }},
      {"a failed throw never stops on another unit", {"SEHE"},
       [](UnitWorld& w) { return S(w).doThrow(w.at(2, 1), 4, 1); },
       [](UnitWorld& w) {
         // The aimed cell (4, 1) is taken and the nearer cell (3, 1) holds the hero, so the thrown
         // unit stays at (2, 1). It and the unit at (4, 1) are hurt, while the hero in between has
         // no entry.
         return Interactions{hit(w.at(2, 1), 2, 1, 8, Cell{4, 1}), hit(w.at(4, 1), 4, 1, 8)};
       }},
      {"a throw past two obstacles tries the nearer cell", {"SEHH."},
       [](UnitWorld& w) { return S(w).doThrow(w.at(2, 1), 5, 1); },
       [](UnitWorld& w) {
         // The aimed cell (5, 1) is free, but the way is blocked. The next cell back, (4, 1), is
         // taken too, so the collision is with the unit there; the one at (3, 1) is left out and
         // the thrown unit does not leave (2, 1).
         return Interactions{hit(w.at(2, 1), 2, 1, 8, Cell{4, 1}), hit(w.at(4, 1), 4, 1, 8)};
       }},
      {"swap", {"SE"}, [](UnitWorld& w) { return S(w).doSwap(w.at(2, 1)); },
       [](UnitWorld& w) { return Interactions{move(S(w), 2, 1), move(w.at(2, 1), 1, 1)}; }},
      {"swing", {".SE"}, [](UnitWorld& w) { return S(w).doSwing(w.at(3, 1)); },
       [](UnitWorld& w) { return Interactions{move(w.at(3, 1), 1, 1)}; }},
      {"swing into an occupant", {"HSE"}, [](UnitWorld& w) { return S(w).doSwing(w.at(3, 1)); },
       [](UnitWorld& w) {
         // A swing aims at the cell opposite the target as seen from the actor: from (3, 1) across
         // (2, 1) to (1, 1). With that cell taken, the target stays where it was and both units
         // are hurt.
         return Interactions{hit(w.at(3, 1), 3, 1, 8, Cell{1, 1}), hit(w.at(1, 1), 1, 1, 8)};
       }},
  };
  for (const DoCase& c : cases) {
    SCOPED_TRACE(c.name);
    UnitWorld world(c.rows);
    // The expected plan finds its units by their cells in the same world, and C++ does not fix
    // which argument is evaluated first. This works only because planning moves nobody.
    EXPECT_EQ(c.plan(world), c.expected(world));
  }
}

TEST_F(InteractionsTest, ThePlanIsHandedOnAndNothingMoves) {
  UnitWorld world({"SE."});
  Character& s = *world.mover;
  Character& e = world.at(2, 1);
  int heard = 0;
  Interactions given;
  // The callback gets the same plan that is returned, and gets it before doPush returns: nothing
  // is settled between the call and the checks.
  const Interactions plan = s.doPush(e, 1, 1, [&](const Interactions& moves) {
    ++heard;
    given = moves;
  });
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(given, plan);
  // Both sides of the link are checked, the cell the unit reports and the unit the board finds
  // there, since a change to either alone would already be a move.
  EXPECT_EQ(e.getCell(), (Cell{2, 1}));
  EXPECT_EQ(&world.at(2, 1), &e);
}

struct CollisionCase {
  const char* name;
  double attack;
  std::optional<Status> trait;
  int damage;
};

TEST_F(InteractionsTest, CollisionDamage) {
  // The figures fit nine tenths of the attack for a Brawler or a Strong unit and three quarters
  // for others, rounded up: 110 gives 99 or 82.5 and so 83, and 11 gives 8.25 and so 9.
  const CollisionCase cases[] = {
      {"a Brawler with 110", 110, Status::Brawler, 99},
      {"a Strong unit with 110", 110, Status::Strong, 99},
      {"an ordinary unit with 110", 110, std::nullopt, 83},
      {"rounded up", 11, std::nullopt, 9},
  };
  for (const CollisionCase& c : cases) {
    SCOPED_TRACE(c.name);
    UnitWorld world({"SE"});
    Character& s = *world.mover;
    s.state().stats["attack"] = c.attack;
    if (c.trait) give(s, *c.trait);
    EXPECT_EQ(s.collisionDamage(), c.damage);
    // The board has no third column, so the push runs into the edge and its first entry is the
    // pushed unit with its damage. That ties the planned damage to collisionDamage.
    EXPECT_EQ(s.doPush(world.at(2, 1), 1, 1).front().damage, c.damage);
  }
}

// The steps are the kinds of board effect expected to be counted, in order; an empty list means
// that the push counts nothing.
struct ChallengeCase {
  const char* name;
  std::vector<std::string> rows;
  Cell actor;
  std::vector<int> steps;
};

TEST_F(InteractionsTest, AHeroSendingAnEnemyOntoAHoleOrFireCountsForTheChallenge) {
  // A step needs three things at once: a hero acting, an enemy sent off, and a landing on a hole
  // or fire. Each case with no steps breaks one of them, and fire on rubble counts once, as fire.
  const ChallengeCase cases[] = {
      {"onto a hole", {"SEO"}, {1, 1}, {Kind::HOLE}},
      {"onto fire", {"SEf"}, {1, 1}, {Kind::FIRE}},
      {"onto fire on rubble", {"SEx"}, {1, 1}, {Kind::FIRE}},
      {"onto plain ground", {"SE."}, {1, 1}, {}},
      {"an enemy pushing a hero", {"EHO"}, {1, 1}, {}},
      {"a crash counts nothing", {"SEE"}, {1, 1}, {}},
  };
  for (const ChallengeCase& c : cases) {
    SCOPED_TRACE(c.name);
    UnitWorld world(c.rows);
    // One board draws no 'S' because an enemy does the pushing, so the actor is found by its cell
    // and not through world.mover.
    Character& actor = world.at(c.actor.x, c.actor.y);
    // The returned plan is dropped on purpose: the step is counted while the push is planned,
    // without the moves being carried out.
    actor.doPush(world.at(2, 1), 1, 1);
    EXPECT_EQ(world.model.challengeSteps, c.steps);
  }
}

TEST_F(InteractionsTest, OpeningTogglesTheDoor) {
  UnitWorld world({"Sd"});
  Character& door = world.at(2, 1);
  give(door, Status::Object);
  give(door, Status::Door);
  Heard closed, opened;
  // The two calls are not interchangeable, because each one flips the state the other left: after
  // the first the door lacks Open, after the second it has it.
  world.mover->doOpen(door, closed.plain());
  // The world is settled before each check so that the door's change has run its course and the
  // callback has been counted.
  world.settle();
  EXPECT_EQ(closed.calls, 1);
  EXPECT_FALSE(door.is(Status::Open));
  world.mover->doOpen(door, opened.plain());
  world.settle();
  EXPECT_EQ(opened.calls, 1);
  EXPECT_TRUE(door.is(Status::Open));
}

}  // namespace
}  // namespace vostrel::testing
