// A unit's explosion: its entries (ratio or damage, the unit first, then its zone), a knocked-out
// unit's last cell as the centre, weak walls broken, and the shake's side.
#include <gtest/gtest.h>

#include "status_fixture.hpp"

namespace vostrel::testing {
namespace {

namespace Kind = C::BOARD_EFFECTS::KINDS;
using battle::DamageList;
using battle::ExplosionInfo;

using Explode = StatusTest;

// The returned reference is read after the blast, and the knocked-out test holds three of them
// across further calls, so laying one effect must not move an earlier one.
battle::BoardEffect& wall(UnitWorld& world, int i, int j, bool weak) {
  BoardEffectSpec spec;
  spec.effectsKind = Kind::WALL;
  spec.isWeak = weak;
  return world.mission.lay(spec, i, j);
}

// Expected values sit beside the input; in each case just one of damage and ratio is set, because
// an entry carries one or the other.
struct DamageCase {
  const char* name;
  ExplosionInfo info;
  std::optional<double> damage, ratio;
  std::string kind;
};

TEST_F(Explode, RatioOrDamageOnTheUnitThenItsZone) {
  const DamageCase cases[] = {
      {"the given damage", {40.0, std::nullopt, std::nullopt, false}, 40.0, std::nullopt, "fire"},
      {"the unit's attack by default", {}, 10.0, std::nullopt, "fire"},
      {"a ratio drops the damage", {40.0, 0.3, std::string("ice"), std::nullopt}, std::nullopt,
       0.3, "ice"},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The unit stands at (2, 2) with neighbours at (1, 1), (3, 1) and (3, 2), two of them diagonal
    // and one an ally, so the blast spares neither corners nor its own side.
    UnitWorld world({"E.H", ".SE", "..."});
    Character& s = *world.mover;
    give(s, Status::Bomb);
    DamageList list;
    Heard shaken;
    s.explode(c.info, list, shaken.plain());
    EXPECT_FALSE(s.is(Status::Bomb));
    ASSERT_EQ(list.size(), 4u);  // itself, then the three units around
    EXPECT_EQ(list[0].target, &s);
    EXPECT_EQ(list[0].isVisible, c.info.isVisibleDamage);
    EXPECT_FALSE(list[0].isExplodeRangeDamage);
    std::vector<Character*> hit;
    for (const battle::DamageEntry& e : list) {
      EXPECT_EQ(e.damage, c.damage);
      EXPECT_EQ(e.damageRatio, c.ratio);
      EXPECT_EQ(e.kind, c.kind);
      EXPECT_EQ(e.piercing, 0);
      EXPECT_EQ(e.lethal, 60);
      EXPECT_EQ(e.damageMultiplier, 1);
      EXPECT_EQ(e.damageBonus, 0);
      hit.push_back(e.target);
    }
    for (std::size_t n = 1; n < list.size(); ++n) {
      EXPECT_TRUE(list[n].isExplodeRangeDamage);
      EXPECT_FALSE(list[n].isVisible);
    }
    // The order is part of the check: the unit itself, then the zone row by row from the top, left
    // to right within a row.
    EXPECT_EQ(hit, (std::vector<Character*>{&s, &world.at(1, 1), &world.at(3, 1),
                                            &world.at(3, 2)}));
    EXPECT_EQ(shaken.calls, 0);  // the shake is still running
    world.settle();
    EXPECT_EQ(shaken.calls, 1);
  }
}

TEST_F(Explode, AKnockedOutUnitBlowsUpWhereItLastStood) {
  UnitWorld world({".........", "......EH.", "........."});
  Character& bomber = world.at(7, 2);
  Character& neighbour = world.at(8, 2);
  bomber.setKO();
  // From here getCell is empty, so the blast can only be centred on the remembered cell (7, 2).
  bomber.removeFromGrid();
  ASSERT_FALSE(bomber.getCell());
  // Seen from (7, 2), the cells (8, 3) and (6, 1) are diagonal neighbours and (5, 2) is two
  // columns off, so one wall survives by strength and the other by distance.
  battle::BoardEffect& weakNear = wall(world, 8, 3, true);
  battle::BoardEffect& strongNear = wall(world, 6, 1, false);
  battle::BoardEffect& weakFar = wall(world, 5, 2, true);
  DamageList list;
  bomber.explode({}, list);
  // The bomber is still listed first although it is knocked out and off the grid.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].target, &neighbour);
  EXPECT_TRUE(weakNear.isBroken);
  EXPECT_FALSE(strongNear.isBroken);
  EXPECT_FALSE(weakFar.isBroken);
  EXPECT_EQ(world.mission.calls, (std::vector<std::string>{"leftShakeScreen up"}));
  world.settle();
}

struct ShakeCase {
  int column;
  const char* shake;
};

TEST_F(Explode, TheShakeSideFollowsTheColumn) {
  // The side changes between columns 5 and 6 of the nine, so the middle column still counts as the
  // left half.
  const ShakeCase cases[] = {{1, "rightShakeScreen up"},
                             {5, "rightShakeScreen up"},
                             {6, "leftShakeScreen up"},
                             {9, "leftShakeScreen up"}};
  for (const ShakeCase& c : cases) {
    SCOPED_TRACE(c.column);
    // Columns count from 1 and string positions from 0, hence the subtraction below.
    std::string row(9, '.');
    row[static_cast<std::size_t>(c.column - 1)] = 'S';
    UnitWorld world({row});
    DamageList list;
    world.mover->explode({}, list);
    EXPECT_EQ(world.mission.calls, (std::vector<std::string>{c.shake}));
    world.settle();
  }
}

TEST_F(Explode, TheLooksOfTheBlast) {
  UnitWorld world({"S"});
  DamageList list;
  world.mover->explode({std::nullopt, std::nullopt, std::string("acid"), std::nullopt}, list);
  const std::string color(C::DAMAGE::COLORS("acid"));
  // Vector equality fixes the order as well as the content. Only the parts using color follow the
  // damage kind; yellow, white, red and yellowDark are written out and stay the same for acid.
  const std::vector<std::string> expected{
      "screenFlash 100 white playBomb", "playSheet 1 46 yellow normal",
      "playSheet 1 46 " + color + " normal", "playSheet 1 46 " + color + " normal",
      "playSheet 1 muzzle yellow", "playSheet 1 55 " + color, "playSheet 1 55 yellow",
      "playSheet 1 74 white", "screenFlash 150 red", "screenFlash 200 yellowDark",
      "screenFlash 100 white"};
  EXPECT_EQ(world.presenter.calls, expected);
  world.settle();
}

}  // namespace
}  // namespace vostrel::testing
