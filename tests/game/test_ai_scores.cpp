// The weights of the AI's candidates: attacks by target kind and distance, the overrides,
// objects, focus and assist.
#include <gtest/gtest.h>

#include "ai_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::AttackableEntry;
using battle::MoveList;
using battle::Status;

TEST(AiScores, AMeleeKnockOutWeighsAThirdOfTheDistantOne) {
  struct Case {
    const char* what;
    int targetColumn, range;
    std::vector<double> weights;  // KO, SMALL_HP, LARGE_HP, AMBUSH
  };
  const Case cases[] = {
      {"next to it", 2, 1, {334, 334, 34, 0}},
      {"two cells off", 3, 2, {667, 667, 67, 0}},
      {"three cells off", 4, 3, {1000, 1000, 100, 0}},
  };
  for (const Case& c : cases) {
    AiBattle world({"E....", "....."});
    Character& u = world.at(1, 1);
    u.state().aiInfo.id = AiTypes::VARMINT;
    u.state().stats["range"] = c.range;
    Character& target = world.hero(c.targetColumn, 1);
    woundTo(target, 3);  // attack 10 against defence 5 knocks it out
    // With the unit's own cell as the whole move list, the distance of the attack is the one drawn
    // on the board.
    const auto list = world.ai(u).calcAttackPoint({}, {&target}, world.scored({{1, 1}}));
    EXPECT_EQ(points(list), c.weights) << c.what;
    for (const auto& cand : list) {
      EXPECT_EQ(cand.type, Action::ATTACK) << c.what;
      EXPECT_EQ(cand.target, &target) << c.what;
      EXPECT_EQ(cand.move, (Cell{1, 1})) << c.what;
    }
  }
}

// The near hero is one cell off and the far one three, so hate of 500 weighs 167 and 500. Both
// survive a blow, hence no knock-out candidate. The near hero was added first and has the lower
// id.
TEST(AiScores, AWounderAddsHateByItsDistanceInIdOrder) {
  AiBattle world({"E....", "....."});
  Character& u = world.at(1, 1);
  u.state().aiInfo.id = AiTypes::VARMINT;
  u.state().stats["range"] = 3;
  Character& near = world.hero(1, 2);
  Character& far = world.hero(4, 1);
  near.state().stats["hpMax"] = 50;
  far.state().stats["hpMax"] = 80;
  // Wounded by the farther one first: the order of ids decides, not of blows.
  u.state().battleStats.wounds[far.getId()] = 4;
  u.state().battleStats.wounds[near.getId()] = 4;
  // A wounder who is not among the targets adds no candidate; without this rule the list would be
  // longer than six.
  u.state().battleStats.wounds[999] = 4;  // someone out of reach
  const auto list = world.ai(u).calcAttackPoint({}, {&far, &near}, world.scored({{1, 1}}));
  // SMALL_HP on the nearer (fewer HP), LARGE_HP on the farther, then hate by id, then ambush.
  ASSERT_EQ(list.size(), 6u);
  EXPECT_EQ(points(list), (std::vector<double>{334, 100, 167, 500, 0, 0}));
  EXPECT_EQ(list[2].target, &near);
  EXPECT_EQ(list[3].target, &far);
  EXPECT_EQ(list[4].target, &near) << "ambush in HP order: 2/3 x 0";
}

TEST(AiScores, TheDistanceAndZoneFactors) {
  AiBattle world({"E...."});
  Character& u = world.at(1, 1);
  struct Case {
    int profile, distance, zocEnemies;
    double plain, inverse;
  };
  const Case cases[] = {
      {AiTypes::VARMINT, 1, 0, 1.0 / 3, 2.0 / 3},
      {AiTypes::VARMINT, 2, 3, 2.0 / 3, 1.0 / 3},
      {AiTypes::VARMINT, 3, 0, 1, 0},
      {AiTypes::VARMINT, 5, 0, 5.0 / 3, 0},
      {AiTypes::LONGRANGEMOVE, 1, 0, 1000.0 / 3, 2000.0 / 3},
      {AiTypes::LONGRANGEMOVE, 3, 1, 0.01, 0},
      {AiTypes::LONGRANGEMOVE, 3, 2, 0.001, 0},
      {AiTypes::LONGRANGEMOVE, 3, 5, 0.001, 0},
  };
  for (const Case& c : cases) {
    u.state().aiInfo.id = c.profile;
    // The AI is made anew after the profile changes, so a case does not depend on when the profile
    // is read.
    const battle::AI ai = world.ai(u);
    // The factor comes from the distance and the enemy count, so an entry without a character is
    // enough here.
    const AttackableEntry e{nullptr, {1, 1}, c.distance, c.zocEnemies};
    EXPECT_DOUBLE_EQ(ai.calcBonusFactor(e, false), c.plain) << c.profile << " " << c.distance;
    EXPECT_DOUBLE_EQ(ai.calcBonusFactor(e, true), c.inverse) << c.profile << " " << c.distance;
  }
}

// The unit may use no cell but its own, so it cannot look for a less crowded one. The target has 3
// HP left, which puts the knock-out with its 1000 points at the front of the list.
TEST(AiScores, ALongRangeWeightCrowdedByEnemiesStaysAtLeastOne) {
  AiBattle world({"HEH..", "HHH.."});
  Character& u = world.at(2, 1);
  u.state().aiInfo.id = AiTypes::LONGRANGEMOVE;
  Character& target = world.at(1, 1);
  woundTo(target, 3);
  const auto list = world.ai(u).calcAttackPoint({}, {&target}, world.scored({{2, 1}}));
  // Five enemies beside the cell: 1/3 x 0.001 x 1000 rounds up to 1, not down to 0.
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list.front().point, 1);
}

// HP weights use the plain factor, ambush and move weights the inverse one. For AMBUSH at one cell
// that is 200 / 3 = 67 rounded up, 1000 x 2/3 = 667 and 300 x 2/3 = 200; for MOTION the move
// weight is 2000 x 2/3 = 1334. At three cells the inverse factor is 0 while the HP weights are
// whole.
TEST(AiScores, AmbushAndMoveWeightsFadeToNothingAtThreeCells) {
  struct Case {
    int profile, targetColumn, range;
    std::vector<double> weights;  // SMALL_HP, LARGE_HP, AMBUSH, MOVE
  };
  const Case cases[] = {
      {AiTypes::AMBUSH, 2, 1, {67, 67, 667, 200}},
      {AiTypes::AMBUSH, 4, 3, {200, 200, 0, 0}},
      {AiTypes::MOTION, 2, 1, {100, 100, 0, 1334}},
      {AiTypes::MOTION, 4, 3, {300, 300, 0, 0}},
  };
  for (const Case& c : cases) {
    AiBattle world({"E...."});
    Character& u = world.at(1, 1);
    u.state().aiInfo.id = c.profile;
    u.state().stats["range"] = c.range;
    Character& target = world.hero(c.targetColumn, 1);
    // The target has to count as moved for the MOVE weight to come into play.
    target.state().statusEffects.set(Status::Moved, {});
    const auto list = world.ai(u).calcAttackPoint({}, {&target}, world.scored({{1, 1}}));
    EXPECT_EQ(points(list), c.weights) << c.profile << " " << c.targetColumn;
  }
}

// The order of precedence is a hate source within reach, then an illusion, then the ordinary
// candidates. Either of the first two replaces the whole list by a single attack instead of adding
// to it.
TEST(AiScores, AnIllusionDrawsTheAttackUnlessAHateSourceIsInReach) {
  AiBattle world({"E....", "....."});
  Character& u = world.at(1, 1);
  u.state().aiInfo.id = AiTypes::VARMINT;
  u.state().stats["range"] = 3;
  Character& plain = world.hero(1, 2);
  Character& illusion = world.hero(3, 1);
  Character& source = world.hero(2, 2);
  Character& absent = world.hero(5, 2);
  illusion.state().statusEffects.set(Status::Illusion, {});
  const MoveList cells = world.scored({{1, 1}});

  auto list = world.ai(u).calcAttackPoint({}, {&plain, &illusion, &source}, cells);
  // The size matters as much as the point: another candidate in the list could still be picked in
  // place of the illusion.
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].point, 4000);
  EXPECT_EQ(list[0].target, &illusion);

  u.state().statusEffects.set(Status::SonarVision, {});
  EXPECT_GT(world.ai(u).calcAttackPoint({}, {&plain, &illusion, &source}, cells).size(), 1u)
      << "sonar sees through it";
  // Sonar has to go again, or the next step would not show that hate wins over a working illusion.
  u.state().statusEffects.remove(Status::SonarVision);

  // The illusion is still offered, so both overrides apply and the hate source must win.
  u.state().statusEffects.set(Status::Hate, {{"sourceId", source.getId()}, {"hate", 4000}});
  list = world.ai(u).calcAttackPoint({}, {&plain, &illusion, &source}, cells);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].target, &source);
  EXPECT_EQ(list[0].point, 4000);

  // The new source takes the place of the earlier one, which is still offered and would otherwise
  // be the sole target. The illusion is left out of this call because it would cut the list to one
  // by itself.
  u.state().statusEffects.set(Status::Hate, {{"sourceId", absent.getId()}, {"hate", 2500}});
  list = world.ai(u).calcAttackPoint({}, {&plain, &source}, cells);
  EXPECT_GT(list.size(), 1u) << "a source out of reach leaves the ordinary candidates";
}

// The near enemy stands right beside the unit and could be hit at once. Under this profile a
// damaged enemy far away still turns every candidate into an approach.
TEST(AiScores, CrossFireApproachesTheDamagedInsteadOfHittingOthers) {
  AiBattle world({"EH......", "........", ".......H"});
  Character& u = world.at(1, 1);
  u.state().aiInfo.id = AiTypes::ELITE;
  Character& near = world.at(2, 1);
  Character& damaged = world.at(8, 3);
  Character& ally = world.monster(1, 3);
  // The ally dealt the damage, not the unit: the profile goes by what the whole team has hit.
  ally.state().battleStats.damage[damaged.getId()] = 10;
  const auto list = world.ai(u).calcAttackPoint({}, {&near, &damaged}, world.scored({{1, 1}}));
  ASSERT_FALSE(list.empty());
  for (const auto& c : list) {
    EXPECT_EQ(c.type, Action::FOCUS);
    // An approach is a FOCUS on the unit itself; the enemy walked towards shows in the move cell,
    // not in the target.
    EXPECT_EQ(c.target, &u);
  }
  // Without a damaged enemy it simply attacks.
  ally.state().battleStats.damage.clear();
  const auto plain = world.ai(u).calcAttackPoint({}, {&near, &damaged}, world.scored({{1, 1}}));
  ASSERT_FALSE(plain.empty());
  EXPECT_EQ(plain.front().type, Action::ATTACK);
}

// With movement 2 and range 1 the unit at (5,1) reaches neither end of the row. It walks two steps
// towards the weakest, to (3,1), and two towards the strongest, to (7,1), with the HP points in
// full and no distance factor. A lone enemy is both weakest and strongest and yields one candidate
// with the larger point, not two.
TEST(AiScores, EnemiesOutOfReachAreApproachedWeakestAndStrongest) {
  struct Case {
    const char* what;
    int profile;
    bool both;  // both enemies offered, else the strong one alone
    std::vector<double> weights;
    std::vector<Cell> stops;
  };
  const Case cases[] = {
      {"two reachable", AiTypes::VARMINT, true, {1000, 100}, {{3, 1}, {7, 1}}},
      {"one reachable takes the larger point", AiTypes::VARMINT, false, {1000}, {{7, 1}}},
      {"an ambusher stays put", AiTypes::LONGRANGESTAY, true, {}, {}},
  };
  for (const Case& c : cases) {
    AiBattle world({"H...E...H"});
    Character& u = world.at(5, 1);
    u.state().aiInfo.id = c.profile;
    u.state().stats["range"] = 1;
    u.state().stats["movement"] = 2;
    Character& weak = world.at(1, 1);
    Character& strong = world.at(9, 1);
    woundTo(weak, 1);
    // The strong enemy is passed first although the weak one's candidate is expected first, so the
    // order must come from HP and not from the input.
    std::vector<Character*> enemies{&strong};
    if (c.both) enemies.push_back(&weak);
    const auto list = world.ai(u).calcAttackPoint(
        {}, enemies, world.scored({{3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}));
    EXPECT_EQ(points(list), c.weights) << c.what;
    // The sizes are asserted before the loop because it indexes the stops by the candidate's
    // position.
    ASSERT_EQ(list.size(), c.stops.size()) << c.what;
    for (std::size_t k = 0; k < list.size(); ++k) {
      EXPECT_EQ(list[k].type, Action::FOCUS) << c.what;
      EXPECT_EQ(list[k].target, &u) << c.what;
      EXPECT_EQ(list[k].move, c.stops[k]) << c.what;
    }
  }
}

// A priority replaces the default of 200 and is used as it stands: the object is one cell off, yet
// 50 stays 50. Zero and below take the object out of the list altogether. An attract list that
// does not name the unit does the same, however high the priority.
TEST(AiScores, AnObjectsPriorityAndAttractList) {
  struct Case {
    const char* what;
    platform::Json rest;
    std::optional<double> weight;
  };
  AiBattle probe({"."});
  const int unitId = 1;  // the monster is the board's first unit
  const Case cases[] = {
      {"plain object", platform::Json::object(), 200},
      {"priority -1", {{"aiTargetPriority", -1}}, std::nullopt},
      {"priority 0", {{"aiTargetPriority", 0}}, std::nullopt},
      {"priority 50", {{"aiTargetPriority", 50}}, 50},
      {"listed", {{"aiTargetPriority", 10000}, {"attractList", {unitId}}}, 10000},
      {"not listed", {{"aiTargetPriority", 10000}, {"attractList", {unitId + 7}}}, std::nullopt},
  };
  for (const Case& c : cases) {
    AiBattle world({"En..."});
    Character& u = world.at(1, 1);
    // The table above was built with this id. If the numbering of units changes, the test stops
    // here and not at a puzzling weight further down.
    ASSERT_EQ(u.getId(), unitId);
    u.state().aiInfo.id = AiTypes::VARMINT;
    Character& object = world.at(2, 1);
    object.state().spec.rest = c.rest;
    const auto list = world.ai(u).calcInteractionObjectPoint({&object}, world.scored({{1, 1}}));
    if (!c.weight) {
      EXPECT_TRUE(list.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(list.size(), 1u) << c.what;
    EXPECT_EQ(list[0].point, *c.weight) << c.what;
  }
}

// The unit can strike from (1,1) alone, right beside the barrel, so there is no cell from which it
// would escape the blast. The profile's flag decides whether that matters.
TEST(AiScores, AnExplosiveThatWouldCatchTheUnitIsLeftAloneUnlessTheProfileIgnoresIt) {
  AiBattle world({"En..."});
  Character& u = world.at(1, 1);
  Character& barrel = world.at(2, 1);
  barrel.state().statusEffects.set(Status::Explosive, {});
  u.state().aiInfo.id = AiTypes::OPPORTUNIST;
  EXPECT_TRUE(world.ai(u).calcInteractionObjectPoint({&barrel}, world.scored({{1, 1}})).empty());
  u.state().aiInfo.id = AiTypes::VARMINT;  // ignoreExplosive 1
  EXPECT_EQ(world.ai(u).calcInteractionObjectPoint({&barrel}, world.scored({{1, 1}})).size(), 1u);
}

// From the enemy at (5,1) the offered cells are 3, 4 and 2 columns away, so the unit's own cell
// wins. It is listed second to show that the list's order is not what chose it.
TEST(AiScores, AHurtBurningUnitFocusesFarFromItsEnemies) {
  AiBattle world({"E...H"});
  Character& u = world.at(1, 1);
  u.state().aiInfo.id = AiTypes::VARMINT;
  u.state().stats["hpMax"] = 100;
  woundTo(u, 50);
  u.state().statusEffects.set(Status::Burn, {});
  Character& enemy = world.at(5, 1);
  const auto list =
      world.ai(u).calcFocusPoint({&enemy}, world.scored({{2, 1}, {1, 1}, {3, 1}}));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].type, Action::FOCUS);
  EXPECT_EQ(list[0].point, 75);
  EXPECT_EQ(list[0].move, (Cell{1, 1}));

  // The unit is as hurt as before, but without the ability to focus the candidate turns into a
  // skip of little weight.
  u.state().statusEffects.set(Status::NoFocus, {});
  const auto skip = world.ai(u).calcFocusPoint({&enemy}, world.scored({{2, 1}, {1, 1}}));
  ASSERT_EQ(skip.size(), 1u);
  EXPECT_EQ(skip[0].type, Action::SKIP);
  EXPECT_EQ(skip[0].point, 10);
}

// The enemy is out of reach and the unit unhurt, so the one candidate left has the smallest weight
// in these tests, 1, and loses to nearly anything else.
TEST(AiScores, AHealthyWandererIdlesUnlessItWaitsInAmbush) {
  AiBattle world({"E...H"});
  Character& u = world.at(1, 1);
  Character& enemy = world.at(5, 1);
  u.state().aiInfo.id = AiTypes::VARMINT;
  const auto idle = world.ai(u).calcFocusPoint({&enemy}, world.scored({{2, 1}, {1, 1}}));
  ASSERT_EQ(idle.size(), 1u);
  EXPECT_EQ(idle[0].point, 1);
  // A profile with an AMBUSH point: no idle focus; ambush 1 gives the focus in place.
  u.state().aiInfo.id = AiTypes::LONGRANGESTAY;
  const auto stay = world.ai(u).calcFocusPoint({&enemy}, world.scored({{2, 1}, {1, 1}}));
  ASSERT_EQ(stay.size(), 1u);
  // (2,1) comes first in the list, so staying at (1,1) is a choice and not the first entry taken.
  EXPECT_EQ(stay[0].move, (Cell{1, 1}));
  EXPECT_EQ(stay[0].point, 1);
}

// Lures that do not draw the unit are dropped before priorities are compared: the one with 700
// loses to 300 when its list names another unit. The weight is the lure's own priority, even at
// 50, below the profile's moveTargetPoint.
TEST(AiScores, TheStrongestLureThatDrawsTheUnitIsWalkedTowards) {
  struct Lure {
    int i, j;
    double priority;
    std::vector<int> attract;  // empty: draws every unit
  };
  struct Case {
    const char* what;
    std::vector<Lure> lures;
    bool canFocus;
    std::optional<double> point;  // the lure candidate's weight, none without one
    // Not looked at when no lure candidate is expected.
    Cell stop;
  };
  // An id that differs from the unit's, so a list holding it alone does not draw the unit.
  constexpr int kOther = 4242;
  const Case cases[] = {
      {"one lure, two steps a turn", {{5, 1, 300, {}}}, true, 300, {3, 1}},
      {"the higher priority wins", {{5, 1, 300, {}}, {6, 1, 700, {}}}, true, 700, {3, 1}},
      {"a list without the unit", {{5, 1, 300, {}}, {6, 1, 700, {kOther}}}, true, 300, {3, 1}},
      {"unable to focus it skips there", {{4, 1, 50, {}}}, false, 50, {3, 1}},
      {"a list of others only", {{5, 1, 300, {kOther}}}, true, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    AiBattle world({"E....."});
    Character& u = world.at(1, 1);
    u.state().aiInfo.id = AiTypes::VARMINT;  // moveTargetPoint 100
    // Two steps from (1,1) end at (3,1), which is why lures at columns 4, 5 and 6 share one stop.
    u.state().stats["movement"] = 2;
    if (!c.canFocus) u.state().statusEffects.set(Status::NoFocus, {});
    for (const Lure& l : c.lures) {
      BoardEffectSpec s;
      s.effectsKind = C::BOARD_EFFECTS::KINDS::GLOW;
      s.aiTargetPriority = l.priority;
      s.attractList = l.attract;
      world.mission.lay(s, l.i, l.j);
    }
    // No enemies are passed, so nothing but the idle candidate and a lure can turn up in the list.
    const auto list = world.ai(u).calcFocusPoint({}, world.scored(world.allCells()));
    // A healthy wanderer's idle candidate comes first; the lure, if any, after it.
    ASSERT_EQ(list.size(), c.point ? 2u : 1u) << c.what;
    if (!c.point) continue;
    const auto& lure = list.back();
    EXPECT_EQ(lure.type, c.canFocus ? Action::FOCUS : Action::SKIP) << c.what;
    EXPECT_EQ(lure.point, *c.point) << c.what;
    EXPECT_EQ(lure.target, &u) << c.what;
    EXPECT_EQ(lure.move, c.stop) << c.what;
  }
}

// Bleeding triples the weight, 120 to 360. A curse brings it to 0 even for a bleeding ally, but
// the candidate stays in the list. The unit stops at (2,1), the one offered cell beside the ally.
TEST(AiScores, TheNeediestAllyIsAssistedByItsMissingHealth) {
  struct Case {
    const char* what;
    bool bloody, cursed;
    double weight;
  };
  const Case cases[] = {
      {"bleeding at 0.4", true, false, 360},
      {"at 0.4", false, false, 120},
      {"cursed", true, true, 0},
  };
  for (const Case& c : cases) {
    AiBattle world({"E.E.."});
    Character& u = world.at(1, 1);
    u.state().aiInfo.id = AiTypes::OPPORTUNIST;
    Character& ally = world.at(3, 1);
    ally.state().stats["hpMax"] = 100;
    woundTo(ally, 40);
    if (c.bloody) ally.state().statusEffects.set(Status::Bloody, {});
    if (c.cursed) ally.state().statusEffects.set(Status::Curse, {});
    const auto list = world.ai(u).calcAssistPoint({&ally}, world.scored({{2, 1}, {1, 1}}));
    ASSERT_EQ(list.size(), 1u) << c.what;
    EXPECT_EQ(list[0].type, Action::ASSIST);
    // Unlike the attack weights this one is not rounded up, and a share such as 0.4 has no exact
    // binary form, so a tiny difference is allowed.
    EXPECT_NEAR(list[0].point, c.weight, 1e-9) << c.what;
    EXPECT_EQ(list[0].move, (Cell{2, 1}));
  }
}

// The neediest ally is picked before a cell is sought for it, and there is no second try with the
// next one. The ally at (3,1) could be helped from (2,1), yet the result is empty.
TEST(AiScores, OnlyTheNeediestAllyIsTried) {
  AiBattle world({"E.E...E"});
  Character& u = world.at(1, 1);
  u.state().aiInfo.id = AiTypes::OPPORTUNIST;
  Character& reachable = world.at(3, 1);
  Character& needy = world.at(7, 1);
  woundTo(reachable, 10);
  woundTo(needy, 1);
  // The neediest ally's wide zone reaches (5,1), so it can be assisted; but none of the
  // eight cells around it is in the move list.
  needy.state().stats["zoc"] = 2;
  const MoveList cells{{{2, 1}, 0}, {{5, 1}, 0}};
  // Both allies must count as assistable first; otherwise the empty list below could simply mean
  // that none was found.
  ASSERT_EQ(world.ai(u).getAssitableCharacters({&reachable, &needy}, cells).size(), 2u);
  EXPECT_TRUE(world.ai(u).calcAssistPoint({&reachable, &needy}, cells).empty());
}

}  // namespace
}  // namespace vostrel::testing
