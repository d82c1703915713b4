// Building a battle unit from its token: danger, level, maximum hit points, XP, team, boost,
// the fixed token's immovability; the status store's order; leaving the grid.
#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "platform/log.hpp"
#include "unit_fixture.hpp"
#include "util/patches_assert.hpp"

namespace vostrel::testing {
namespace {

using battle::Status;
using battle::StatusKey;

// One row of the table: the dangers of the template and the battle, the token's spec, and the four
// values the built unit must show.
struct BuildCase {
  const char* name;
  int templateDanger;
  int battleDanger;
  TokenSpec spec;
  int danger, level, hpMax, xpReward;
};

// GoogleTest finds this by argument lookup and prints the name for a failed case; without it the
// parameter would be dumped as raw bytes.
void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }

// Sets nothing but the template id, so danger, level, hit points and XP are left for the
// constructor to work out unless a case overrides them.
TokenSpec monster() {
  TokenSpec s;
  s.charId = kMonsterId;
  return s;
}
// Takes the spec by value and returns the edited copy, which lets a table row build its own
// variation in a single expression.
TokenSpec with(TokenSpec s, auto&& edit) {
  edit(s);
  return s;
}

class UnitCoreBuild : public ::testing::TestWithParam<BuildCase> {};

// Danger 1 and 3 average to 2. Hit points are a quarter of health per step above -1, rounded up:
// 150 at danger 2 is 112.5, so 113. A boss doubles that, and gains a danger step unless the spec
// gives the danger. XP fits 48 * (danger + 1) / 2, plus 1% per level above 1, rounded up: danger 2
// at level 10 is 72 * 1.09 = 78.48, so 79. A given xpReward replaces the danger part but still
// grows with level: 100 at level 3 is 102.
TEST_P(UnitCoreBuild, DangerLevelHpMaxAndXp) {
  const BuildCase& c = GetParam();
  UnitWorld world({"....."});
  // Template and battle danger must be in place before build, because the constructor computes
  // from them.
  world.model.templates[kMonsterId].danger = c.templateDanger;
  world.mission.battleDanger = c.battleDanger;
  Character& u = world.build(c.spec);
  EXPECT_EQ(u.getRawStat("danger"), c.danger);
  EXPECT_EQ(u.getRawStat("level"), c.level);
  EXPECT_EQ(u.getHpMax().number(), c.hpMax);
  EXPECT_EQ(u.state().xpReward, c.xpReward);
  // Construction writes what it computed back into the spec.
  EXPECT_EQ(u.spec().danger, c.danger);
  EXPECT_EQ(u.spec().level, c.level);
}

// Template health is 100 and xpBase 145 (48 XP before scaling) unless the token says more.
const BuildCase kBuildCases[] = {
    {"AveragedDangerPicksTheLevel", 1, 3, monster(), 2, 10, 75, 79},
    {"BossGainsADangerStepAndDoubleHp", 1, 3, with(monster(), [](auto& s) { s.isBoss = true; }),
     3, 25, 200, 120},
    {"GivenLevelIsKept", 1, 3, with(monster(), [](auto& s) { s.level = 7; }), 2, 7, 75, 77},
    {"DangerZeroIsLevelOne", 1, 3, with(monster(), [](auto& s) { s.danger = 0; }), 0, 1, 25, 24},
    {"HealthAtDangerOne", 0, 0,
     with(monster(), [](auto& s) { s.danger = 1; s.level = 3; }), 1, 3, 50, 49},
    {"HealthOneFiftyAtDangerTwo", 0, 0,
     with(monster(), [](auto& s) { s.danger = 2; s.level = 3; s.health = 150; }), 2, 3, 113, 74},
    {"BossWithOwnDangerOnlyDoubles", 0, 0,
     with(monster(), [](auto& s) { s.danger = 3; s.level = 3; s.isBoss = true; }), 3, 3, 200, 98},
    {"GivenHpMaxAndXpReward", 0, 0,
     with(monster(), [](auto& s) { s.danger = 1; s.level = 3; s.hpMax = 77; s.xpReward = 100; }),
     1, 3, 77, 102},
    {"BossPastTheTableTakesTheLastLevel", 6, 6,
     with(monster(), [](auto& s) { s.isBoss = true; }), 7, 99, 400, 381},
};

// The case name becomes part of the test name, which GoogleTest requires to be unique and free of
// spaces; hence the run-together names in the table.
INSTANTIATE_TEST_SUITE_P(Cases, UnitCoreBuild, ::testing::ValuesIn(kBuildCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST(UnitCore, EveryGivenFieldOverridesTheRecord) {
  UnitWorld world({"."});
  Character& u = world.build(with(monster(), [](auto& s) {
    s.level = 50;
    s.health = 200;
    s.attack = 33;
    s.movement = 5;
    s.aiId = 4;
  }));
  EXPECT_EQ(u.getRawStat("health"), 200.0);
  EXPECT_EQ(u.getRawStat("attack"), 33.0);
  EXPECT_EQ(u.getRawStat("movement"), 5);
  EXPECT_EQ(u.state().aiInfo.id, 4);
  // The spec gives just the AI id; the action type and target still hold usable values, ATTACK and
  // 0.
  EXPECT_EQ(u.state().aiInfo.type, C::AI::ACTION::ATTACK);
  EXPECT_EQ(u.state().aiInfo.targetId, 0);
}

// An enemy token marked isPvP changes team to HERO2 while it is built, in the spec as well. It
// still answers true to isEnemy, so that check and isHero2 do not exclude each other.
TEST(UnitCore, GhostTokenPlaysForTheRivalAgency) {
  UnitWorld world({"."});
  Character& ghost = world.build(with(monster(), [](auto& s) {
    s.team = C::TEAM::ENEMY;
    s.isPvP = true;
  }));
  EXPECT_TRUE(ghost.isPvP());
  EXPECT_EQ(ghost.getRealTeam(), C::TEAM::HERO2);
  EXPECT_EQ(ghost.spec().team, C::TEAM::HERO2);
  EXPECT_TRUE(ghost.isEnemy());
  EXPECT_TRUE(ghost.isHero2());
}

TEST(UnitCore, CivilianTokenDrawsItsBoostFromTheRulesStream) {
  std::set<int> seen;
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    UnitWorld world({"."}, seed);
    // A second generator with the same seed repeats the draw. The match holds because the boost is
    // the first number taken from the rules stream; a draw added before it during building would
    // shift the result.
    battle::BattleRandom replay(seed);
    Character& u =
        world.build(token(kCivilianId, [](TokenSpec& s) { s.team = C::TEAM::CIVILIAN; }));
    ASSERT_TRUE(u.state().boost.has_value());
    EXPECT_EQ(*u.state().boost, replay.rules().integer(1, 4)) << "seed " << seed;
    seen.insert(*u.state().boost);
  }
  EXPECT_GT(seen.size(), 1u);  // not the template's fixed kind
}

// The draw depends on the token's team, not on the template. Here no team is given, so the
// template's kind stays although the unit still counts as a civilian.
TEST(UnitCore, CivilianByTemplateAloneKeepsTheTemplateBoost) {
  UnitWorld world({"."});
  Character& u = world.build(token(kCivilianId));
  EXPECT_EQ(u.state().boost, C::BOOSTS::KINDS::DEFENSE);
  EXPECT_TRUE(u.isCivilian());
}

TEST(UnitCore, FixedTokenIsInherentlyImmovable) {
  UnitWorld world({"."});
  Character& placed = world.build(with(monster(), [](auto& s) { s.isPlaced = true; }));
  Character& free = world.build(monster());
  const auto* immovable = placed.state().statusEffects.get(Status::Immovable);
  ASSERT_NE(immovable, nullptr);
  EXPECT_EQ((*immovable)["inherent"], true);
  // A duration of false means no turn count, which differs from 0: a status with 0 turns wears
  // out.
  EXPECT_EQ((*immovable)["duration"], false);
  EXPECT_FALSE(free.hasStatus(Status::Immovable));
}

TEST(UnitCore, BossScaleAndStartingWounds) {
  UnitWorld world({"."});
  world.model.templates[kMonsterId].scale = 1.5;
  Character& boss = world.build(with(monster(), [](auto& s) {
    s.isBoss = true;
    s.hp = battle::Wounds{3, 4};
  }));
  // A boss is drawn a tenth larger than its template: 1.5 becomes 1.65. Wounds in the spec are
  // taken over as given, so a unit can enter battle already hurt.
  EXPECT_DOUBLE_EQ(boss.state().scale, 1.5 * 1.1);
  EXPECT_EQ(boss.state().hp, (battle::Wounds{3, 4}));
}

TEST(UnitCore, LeavingTheGridKeepsTheLastCellAndFadesThePathOnce) {
  UnitWorld world({"S...."});
  Character& hero = *world.mover;
  hero.removeFromGrid();
  EXPECT_FALSE(hero.getCell().has_value());
  // The unit has no cell any more, but postI still holds the column it left.
  EXPECT_EQ(hero.state().postI, 1);
  EXPECT_EQ(world.board.board().getCharacterAtPosition(1, 1), nullptr);
  hero.removeFromGrid();  // already off: nothing more
  hero.clear();
  // The exact list shows that the second removal faded no path and that clear, on a unit already
  // off the grid, added just the token's removal.
  EXPECT_EQ(world.presenter.calls,
            (std::vector<std::string>{"fadePathLine " + std::to_string(hero.getId()),
                                      "removeToken " + std::to_string(hero.getId())}));
}

TEST(UnitCore, CharacterInfoNeedsAHeroRecord) {
  UnitWorld world({"."});
  Character& monsterUnit = world.build(monster());
  EXPECT_THROW(monsterUnit.getCharacterInfo(), AssertionError);

  Character& hero = world.build(token(kHeroId, [](TokenSpec& s) {
    s.team = C::TEAM::HERO;
    s.isGuest = true;
    s.xp = 10;
    s.sp = 2;
    s.skillRanks = platform::Json::array();
    s.slots = 2;
  }));
  // The wounds are written straight into the state, so no KO status is set; isKO in the record
  // follows from the wounds exceeding the maximum. With Immortal the same wounds no longer count
  // as a knock-out there.
  hero.state().hp.black = 1000;
  EXPECT_TRUE(hero.getCharacterInfo().isKO);
  EXPECT_TRUE(hero.getCharacterInfo().isGuest);
  hero.state().statusEffects.set(Status::Immortal, {});
  EXPECT_FALSE(hero.getCharacterInfo().isKO);
}

TEST(UnitCore, StatusesWalkInCatalogueOrderThenKoThenDeltasByNumber) {
  battle::StatusMap map;
  // Inserted out of order on purpose of the check: numeric order puts Delta_2 before Delta_10,
  // where sorting the names as text would do the reverse.
  for (const char* name : {"Delta_10", "Open", "KO", "Delta_2", "Amnesia", "Hide"}) {
    map.set(*battle::statusKeyOf(name), {});
  }
  std::vector<std::string> order;
  map.forEach([&](StatusKey key, const auto&) { order.push_back(key.name()); });
  EXPECT_EQ(order, (std::vector<std::string>{"Amnesia", "Hide", "Open", "KO", "Delta_2",
                                             "Delta_10"}));
  // Names must match exactly, case included, and a delta needs digits after the underscore.
  for (const char* bad : {"Delta", "Delta_", "Delta_x", "sleep", "Sleepy"}) {
    EXPECT_FALSE(battle::statusKeyOf(bad).has_value()) << bad;
  }
}

// The count goes 2, 1, 0, -1, and the answer is true from 0 downwards. The status itself stays, so
// removing it is up to the caller. False covers three cases: uses left, no uses count at all
// (IronMind), and no such status (Sleep).
TEST(UnitCore, SpendingUsesKeepsTheStatusAndSaysWhenTheyRunOut) {
  battle::StatusMap map;
  map.set(Status::Indestructible, {{"uses", 2}});
  EXPECT_FALSE(map.spendUse(Status::Indestructible));
  EXPECT_EQ((*map.get(Status::Indestructible))["uses"], 1.0);
  EXPECT_TRUE(map.spendUse(Status::Indestructible));
  EXPECT_TRUE(map.spendUse(Status::Indestructible));
  ASSERT_TRUE(map.has(Status::Indestructible));
  EXPECT_EQ((*map.get(Status::Indestructible))["uses"], -1.0);
  map.set(Status::IronMind, {});
  EXPECT_FALSE(map.spendUse(Status::IronMind));
  EXPECT_TRUE(map.has(Status::IronMind));
  EXPECT_FALSE(map.spendUse(Status::Sleep));
}

TEST(UnitCore, UnknownStatusNameAnswersFalseAndLogsOnce) {
  UnitWorld world({"."});
  Character& u = world.build(monster());
  int warnings = 0;
  // Added after the unit is built, so warnings from building are not counted. It holds a reference
  // to the local counter and has to be removed before the test returns.
  const int tap = platform::addLogTap([&](std::string_view tag, std::string_view) {
    if (tag == "WARN") ++warnings;
  });
  EXPECT_FALSE(u.hasStatus(std::string_view("Sleeep")));
  EXPECT_FALSE(u.hasStatus(std::string_view("Sleeep")));
  platform::removeLogTap(tap);
  EXPECT_EQ(warnings, 1);
  u.state().statusEffects.set(Status::Sleep, {});
  EXPECT_TRUE(u.hasStatus(std::string_view("Sleep")));
}

}  // namespace
}  // namespace vostrel::testing
