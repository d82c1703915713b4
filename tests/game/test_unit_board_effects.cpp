// Board effects at a unit: laying and clearing them, trap sight, the forecast of a cell and
// the damage-list entries its effects give, on drawn boards with an in-memory effect layer.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/colors.hpp"
#include "status_fixture.hpp"

namespace vostrel::testing {
namespace {

namespace Kind = C::BOARD_EFFECTS::KINDS;
using battle::BoardEffect;
using battle::DamageList;

// Each test draws a small board in a UnitWorld, lays effects from these specs into its mission and
// then questions the unit, world.mover. The forecast, willGetBoardDamage, only predicts, while
// applyBoardDamage fills a DamageList, sets traps off and returns true when one did.
// createBoardEffect and removeBoardEffect go the other way and change the mission through the
// unit. Cells are counted from 1, column first. Work put off to a later frame, such as the
// callback after placing, runs in world.settle().
BoardEffectSpec effect(int kind, SubKind sub = {}) {
  BoardEffectSpec s;
  s.effectsKind = kind;
  s.subKind = std::move(sub);
  return s;
}

// The values are chosen to be recognised later: 40 and acid come back in the hit entry, and 412 in
// the item popup. A team of nullopt makes the trap neutral.
BoardEffectSpec trapOf(std::optional<int> team) {
  BoardEffectSpec s = effect(Kind::TRAP, std::string(C::DAMAGE::KINDS::ACID));
  s.team = team;
  s.damage = 40;
  s.trapId = 412;
  return s;
}

// Keeps the order in which the mission returns the effects, so comparing the whole vector checks
// their order as well as their kinds.
std::vector<int> kindsAt(const FakeMission& m, int i, int j) {
  std::vector<int> out;
  for (const BoardEffect* e : m.effectsAt(i, j)) out.push_back(e->effectsKind);
  return out;
}

using UnitBoardEffects = StatusTest;

// A row with one entry expects a new Burn in the damage list. A row with none expects the Burn
// already on the unit to be renewed in place.
struct FireCase {
  const char* name;
  int fires;
  bool burning;  // a Burn with 1 turn left before the unit came here
  // Passed to applyBoardDamage as its option. Without it even a burning unit gets a fresh entry.
  bool burnedOption;
  bool rain;
  std::size_t entries;
  int duration;  // of the new entry, or of the renewed status
};

// A fire burns for 2 turns, or 1 in rain, however many fires share the cell. In the row "burning
// and moved on: renewed" the unit arrives with 1 turn left, the list stays empty and its Burn then
// stands at 2.
TEST_F(UnitBoardEffects, FireBurnsOnceAndRenewsABurningUnit) {
  const FireCase cases[] = {
      {"one fire", 1, false, false, false, 1, 2},
      {"two fires give one Burn", 2, false, false, false, 1, 2},
      {"rain shortens the burn", 1, false, false, true, 1, 1},
      {"burning and moved on: renewed", 1, true, true, false, 0, 2},
      {"burning and moved on in rain", 2, true, true, true, 0, 1},
      {"burning without the option burns anew", 1, true, false, false, 1, 2},
  };
  for (const FireCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world per row, or the fires, the rain and the Burn of one row would carry into the
    // next.
    UnitWorld world({"...", ".S.", "..."});
    Character& s = *world.mover;
    // Laid straight into the mission, because createBoardEffect would remove the first fire before
    // placing the second.
    for (int n = 0; n < c.fires; ++n) world.mission.lay(effect(Kind::FIRE), 2, 2);
    if (c.rain) world.mission.battleWeather.weather = C::ENVIRONMENT::RAIN;
    if (c.burning) give(s, Status::Burn, record({{"duration", 1}}));
    DamageList list;
    EXPECT_FALSE(s.applyBoardDamage(list, {c.burnedOption}));
    // Must stop the test on a mismatch, since front() on an empty list below is undefined.
    ASSERT_EQ(list.size(), c.entries);
    // A renewal leaves no entry to inspect, so the new duration is read from the unit's own status
    // data.
    if (c.entries == 0) {
      EXPECT_EQ(s.getData(Status::Burn)->at("duration"), c.duration);
      continue;
    }
    const battle::DamageEntry& e = list.front();
    EXPECT_EQ(e.target, &s);
    ASSERT_TRUE(e.postEffect);
    EXPECT_EQ(e.postEffect->status, Status::Burn);
    // The spec laid here sets no damage, piercing, lethal or colour, so these are the fire's own
    // values.
    const platform::Json& o = e.postEffect->options;
    EXPECT_EQ(o.at("duration"), c.duration);
    EXPECT_EQ(o.at("damage"), 100);
    EXPECT_EQ(o.at("piercing"), 25);
    EXPECT_EQ(o.at("lethal"), 33);
    EXPECT_EQ(o.at("color"), "orange");
    EXPECT_EQ(o.at("damageKind"), "fire");
  }
}

// An empty optional leaves that field of the spec unset. The tint is the colour name expected in
// the Burn's options.
struct FireSpecCase {
  const char* name;
  std::optional<double> piercing, lethal;
  std::optional<std::uint32_t> color;
  SubKind sub;
  const char* tint;
};

// A fire ignores the piercing and lethal it is given: 10 and 90 still come out as 25 and 33. Its
// colour does count, but only if the palette has a name for it, so 0x123456 falls back to
// "orange".
TEST_F(UnitBoardEffects, AFireKeepsItsOwnDamageFieldsAndCarriesItsTint) {
  const FireSpecCase cases[] = {
      {"given piercing and lethal give way", 10, 90, std::nullopt, {}, "orange"},
      {"a palette tint is carried", std::nullopt, std::nullopt, colors::red, {}, "red"},
      {"a tint off the palette burns orange", std::nullopt, std::nullopt, 0x123456, {}, "orange"},
      {"another sub-kind still burns as fire", std::nullopt, std::nullopt, std::nullopt,
       std::string(C::DAMAGE::KINDS::ACID), "orange"},
  };
  for (const FireSpecCase& c : cases) {
    SCOPED_TRACE(c.name);
    UnitWorld world({"S"});
    BoardEffectSpec fire = effect(Kind::FIRE, c.sub);
    fire.piercing = c.piercing;
    fire.lethal = c.lethal;
    fire.color = c.color;
    const BoardEffect& laid = world.mission.lay(fire, 1, 1);
    // Holds for the acid row too: a fire's sub-kind reads as fire whatever the spec asked for.
    EXPECT_EQ(battle::subKindText(laid), "fire");
    DamageList list;
    world.mover->applyBoardDamage(list);
    ASSERT_EQ(list.size(), 1u);
    ASSERT_TRUE(list.front().postEffect);
    const platform::Json& o = list.front().postEffect->options;
    EXPECT_EQ(o.at("piercing"), 25);
    EXPECT_EQ(o.at("lethal"), 33);
    EXPECT_EQ(o.at("color"), c.tint);
  }
}

// The code is the number stored as the cloud's sub-kind, and the status is what it must turn into.
// An empty duration means the key must be missing from the options.
struct CloudCase {
  const char* name;
  int code;
  Status status;
  std::optional<int> duration;
};

// Unlike a fire, a cloud passes on the numbers of its spec, so 12, 50 and organic arrive
// unchanged. Its sub-kind picks the status.
TEST_F(UnitBoardEffects, CloudsCarryTheirStatus) {
  const CloudCase cases[] = {
      {"dizzy", C::STATUS::DIZZY, Status::Dizzy, 2},
      {"confuse", C::STATUS::CONFUSE, Status::Confuse, 2},
      {"intoxicate", C::STATUS::INTOXICATE, Status::Intoxicate, 2},
      {"poison keeps the status's own duration", C::STATUS::POISON, Status::Poison,
       std::nullopt},
  };
  for (const CloudCase& c : cases) {
    SCOPED_TRACE(c.name);
    UnitWorld world({"...", ".S.", "..."});
    Character& s = *world.mover;
    BoardEffectSpec cloud = effect(Kind::SMOKE, c.code);
    cloud.damage = 12;
    cloud.lethal = 50;
    cloud.damageKind = std::string(C::DAMAGE::KINDS::ORGANIC);
    world.mission.lay(cloud, 2, 2);
    const auto forecast = s.willGetBoardDamage();
    EXPECT_TRUE(forecast.hurts);
    EXPECT_FALSE(forecast.losesTurn);
    EXPECT_FALSE(s.isBoardTrap());
    DamageList list;
    EXPECT_FALSE(s.applyBoardDamage(list));
    ASSERT_EQ(list.size(), 1u);
    ASSERT_TRUE(list[0].postEffect);
    EXPECT_EQ(list[0].postEffect->status, c.status);
    const platform::Json& o = list[0].postEffect->options;
    // Checks that the key itself is absent for poison; a duration written as null would fail here.
    EXPECT_EQ(o.contains("duration"), c.duration.has_value());
    if (c.duration) {
      EXPECT_EQ(o.at("duration"), *c.duration);
    }
    EXPECT_EQ(o.at("damage"), 12);
    EXPECT_EQ(o.at("lethal"), 50);
    EXPECT_EQ(o.at("damageKind"), "organic");
    // A unit the status cannot take is not hurt by the cloud.
    give(s, Status::Illusion);
    EXPECT_FALSE(s.willGetBoardDamage().hurts);
  }
}

// Sight affects only the unforced forecast. isBoardTrap and the forced forecast report the trap
// although the unit cannot see it, and walking in sets it off all the same.
TEST_F(UnitBoardEffects, AnEnemyTrapIsHiddenUntilItGoesOff) {
  UnitWorld world({"...", ".S.", "..."});
  Character& s = *world.mover;
  // Refers to the effect held by the mission, so the flags read further down are the ones
  // applyBoardDamage changed.
  BoardEffect& trap = world.mission.lay(trapOf(C::TEAM::ENEMY), 2, 2);
  trap.isVisible = false;
  EXPECT_FALSE(s.canSeeTrap(trap));
  EXPECT_TRUE(s.isBoardTrap());
  EXPECT_FALSE(s.willGetBoardDamage().hurts);  // unseen: the unit would walk on
  const auto forced = s.willGetBoardDamage(true);
  EXPECT_TRUE(forced.hurts);
  EXPECT_TRUE(forced.losesTurn);

  DamageList list;
  EXPECT_TRUE(s.applyBoardDamage(list));
  EXPECT_TRUE(trap.activated);
  EXPECT_TRUE(trap.isVisible);
  // One trap gives two entries in a fixed order: first the red message without damage, then the
  // hit of 40.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].message, "trap");
  ASSERT_TRUE(list[0].options);
  EXPECT_EQ(list[0].options->color, "red");
  EXPECT_FALSE(list[0].damage);
  EXPECT_EQ(list[1].damage, 40);
  EXPECT_EQ(list[1].kind, "acid");
  // The fade names the effect by its own id, while the popup uses the trapId from the spec.
  EXPECT_TRUE(contains(world.presenter.calls, "fadeInEffect " + std::to_string(trap.id) + " 1000"));
  EXPECT_TRUE(contains(world.presenter.calls, "itemPopup 412"));

  // Gone off, it is seen by all and counts without forcing.
  EXPECT_TRUE(s.canSeeTrap(trap));
  EXPECT_TRUE(s.willGetBoardDamage().losesTurn);
  ASSERT_EQ(world.mission.effects.size(), 1u);  // not `once`: it stays
  world.settle();
}

struct SightCase {
  const char* name;
  std::optional<int> trapTeam;
  char viewer;
  bool seen;
};

// None of these traps has gone off, which matters because an activated trap is seen whatever its
// team. A trap of the player's team is shared with friendly units and civilians, while one of the
// hero's team is not.
TEST_F(UnitBoardEffects, WhoSeesATrap) {
  const SightCase cases[] = {
      {"player's trap, hero", C::TEAM::PLAYER, 'H', true},
      {"player's trap, friendly", C::TEAM::PLAYER, 'F', true},
      {"player's trap, civilian", C::TEAM::PLAYER, 'c', true},
      {"player's trap, enemy", C::TEAM::PLAYER, 'E', false},
      {"hero's trap, hero", C::TEAM::HERO, 'H', true},
      {"hero's trap, friendly", C::TEAM::HERO, 'F', false},
      {"hero's trap, civilian", C::TEAM::HERO, 'c', false},
      {"enemy's trap, enemy", C::TEAM::ENEMY, 'E', true},
      {"no team is neutral: hero", std::nullopt, 'H', false},
      {"no team is neutral: object", std::nullopt, 'n', true},
  };
  for (const SightCase& c : cases) {
    SCOPED_TRACE(c.name);
    UnitWorld world({std::string(1, c.viewer)});
    BoardEffectSpec spec = trapOf(std::nullopt);
    spec.team = c.trapTeam;
    const BoardEffect& trap = world.mission.lay(spec, 1, 1);
    EXPECT_EQ(world.at(1, 1).canSeeTrap(trap), c.seen);
  }
}

// The trap gives two entries and the two fires share one Burn, which makes three. Afterwards the
// trap and the first fire are gone and the lasting fire remains.
TEST_F(UnitBoardEffects, OnceEffectsGoAfterActing) {
  UnitWorld world({"S"});
  Character& s = *world.mover;
  BoardEffectSpec trap = trapOf(C::TEAM::ENEMY);
  trap.once = true;
  world.mission.lay(trap, 1, 1);
  BoardEffectSpec fire = effect(Kind::FIRE);
  fire.once = true;
  world.mission.lay(fire, 1, 1);
  world.mission.lay(effect(Kind::FIRE), 1, 1);  // a second fire, lasting
  DamageList list;
  EXPECT_TRUE(s.applyBoardDamage(list));
  EXPECT_EQ(list.size(), 3u);  // trap message and hit, one Burn
  EXPECT_EQ(kindsAt(world.mission, 1, 1), (std::vector<int>{Kind::FIRE}));
  // The kind alone cannot tell which of the two fires survived, so the flag is checked as well.
  EXPECT_FALSE(world.mission.effects.front()->once);
  world.settle();
}

TEST_F(UnitBoardEffects, OnlyTrapsCostTheTurn) {
  UnitWorld world({"S.."});
  Character& s = *world.mover;
  world.mission.lay(effect(Kind::FIRE), 1, 1);
  world.mission.lay(effect(Kind::SMOKE, C::STATUS::DIZZY), 1, 1);
  world.mission.lay(effect(Kind::HOLE), 1, 1);  // hurts nobody standing: no damage fields
  EXPECT_FALSE(s.isBoardTrap());
  // Forced, so that a trap would count even if unseen; the turn is kept because there is no trap,
  // not because one is hidden.
  const auto forecast = s.willGetBoardDamage(true);
  EXPECT_TRUE(forecast.hurts);
  EXPECT_FALSE(forecast.losesTurn);
  world.mission.lay(trapOf(C::TEAM::ENEMY), 1, 1);
  EXPECT_TRUE(s.isBoardTrap());
  EXPECT_TRUE(s.willGetBoardDamage(true).losesTurn);
  // Another cell's effects are not the unit's.
  world.mission.effects.clear();
  world.mission.lay(trapOf(C::TEAM::ENEMY), 2, 1);
  EXPECT_FALSE(s.isBoardTrap());
}

// A trap and a fire are both laid, so the empty list shows that neither the hit nor the Burn
// reaches a token of the wave team.
TEST_F(UnitBoardEffects, TheWaveTokenIsNeverHurt) {
  UnitWorld world({"..."});
  Character& wave = world.build(token(kMonsterId, [](TokenSpec& t) { t.team = C::TEAM::WAVE; }));
  world.place(wave, 1, 1);
  world.mission.lay(trapOf(C::TEAM::ENEMY), 1, 1);
  world.mission.lay(effect(Kind::FIRE), 1, 1);
  DamageList list;
  EXPECT_FALSE(wave.applyBoardDamage(list));
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(wave.isBoardTrap());
}

// What is cleared depends on the new effect. A fire replaces the old fire and leaves the trap,
// whereas a hole takes the place of everything in its cell. The waves asked for are overridden: 7
// becomes 3.
TEST_F(UnitBoardEffects, LayingClearsTheCellAndLastsThreeWaves) {
  UnitWorld world({"...", ".S.", "..."});
  Character& s = *world.mover;
  world.mission.lay(effect(Kind::FIRE), 2, 2);
  world.mission.lay(trapOf(C::TEAM::ENEMY), 2, 2);

  BoardEffectSpec fire = effect(Kind::FIRE);
  fire.waves = 7;
  Heard placed;
  s.createBoardEffect(fire, placed.plain());  // on the unit's own cell
  EXPECT_EQ(kindsAt(world.mission, 2, 2), (std::vector<int>{Kind::TRAP, Kind::FIRE}));
  EXPECT_EQ(world.mission.effects.back()->waves, 3);
  EXPECT_EQ(placed.calls, 0);  // placed on a later frame
  world.settle();
  EXPECT_EQ(placed.calls, 1);

  BoardEffectSpec hole = effect(Kind::HOLE);
  hole.i = 2;
  hole.j = 2;
  // The callback is optional; here the cell changes at once and nobody waits for it.
  s.createBoardEffect(hole);
  EXPECT_EQ(kindsAt(world.mission, 2, 2), (std::vector<int>{Kind::HOLE}));

  BoardEffectSpec away = effect(Kind::SMOKE, C::STATUS::POISON);
  away.i = 3;
  away.j = 1;
  s.createBoardEffect(away);
  EXPECT_EQ(kindsAt(world.mission, 3, 1), (std::vector<int>{Kind::SMOKE}));
  world.settle();
}

// The board has 3 columns, so column 4 is just outside. The callback comes at once, without
// settle(), so a caller waiting for the placement is not left hanging, and the mission is never
// asked.
TEST_F(UnitBoardEffects, OffTheBoardNothingIsPlacedAndTheCallerHears) {
  UnitWorld world({"S.."});
  BoardEffectSpec fire = effect(Kind::FIRE);
  fire.i = 4;
  fire.j = 1;
  Heard placed;
  world.mover->createBoardEffect(fire, placed.plain());
  EXPECT_EQ(placed.calls, 1);
  EXPECT_TRUE(world.mission.effects.empty());
  EXPECT_TRUE(world.mission.calls.empty());
}

TEST_F(UnitBoardEffects, RemovingByKindOrAll) {
  UnitWorld world({"S.."});
  Character& s = *world.mover;
  world.mission.lay(effect(Kind::FIRE), 2, 1);
  world.mission.lay(effect(Kind::SMOKE, C::STATUS::DIZZY), 2, 1);
  world.mission.lay(effect(Kind::FIRE), 1, 1);
  // Kind and cell both narrow the removal: the smoke in the same cell and the fire under the unit
  // stay.
  s.removeBoardEffect(Kind::FIRE, Cell{2, 1});
  EXPECT_EQ(kindsAt(world.mission, 2, 1), (std::vector<int>{Kind::SMOKE}));
  EXPECT_EQ(kindsAt(world.mission, 1, 1), (std::vector<int>{Kind::FIRE}));
  s.removeBoardEffect();  // the unit's own cell, every kind
  EXPECT_TRUE(kindsAt(world.mission, 1, 1).empty());
  s.removeBoardEffect(std::nullopt, Cell{0, 1});  // off the board: left alone
  // Laying is not logged in calls, so the two are the removals at (2,1) and (1,1). The third, at
  // column 0, never reached the mission.
  EXPECT_EQ(world.mission.calls.size(), 2u);
  world.settle();
}

}  // namespace
}  // namespace vostrel::testing
