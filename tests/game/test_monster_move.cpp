// The monsters' move abilities over the battle's weather, the monster's health and whether it
// moved, the fire trail, and the sunflower's focus and assist entry; each action through the
// monster's own pipeline completes once, also when its ability does nothing.
#include <gtest/gtest.h>

#include "battle/skills/skills.hpp"
#include "monster_ability_bench.hpp"

namespace vostrel::testing {
namespace {

using battle::Status;
using monster_ability::AbilityBench;
using monster_ability::moveId;
namespace Env = C::ENVIRONMENT;
namespace Kind = C::BOARD_EFFECTS::KINDS;

TEST(MonsterMove, ShippedMonsterSlotHoldsEveryMoveCounterAndSunflowerId) {
  UnitWorld world({"E"});
  const battle::skills::SkillFamilies families =
      battle::skills::Skills::shippedFamilies({world.presenter});
  // Gathers the ids from the same monster lists the skills code exposes, so a monster added to
  // either list is checked here without touching the test.
  std::vector<int> wanted;
  for (int monster : battle::skills::kMonsterMoveAbilityMonsters) wanted.push_back(moveId(monster));
  for (int monster : battle::skills::kMonsterCounterMonsters) {
    wanted.push_back(monster_ability::counterId(monster));
  }
  wanted.push_back(C::SKILLS::FOCUS + battle::skills::kSunflowerMonster);
  wanted.push_back(C::SKILLS::ASSIST + battle::skills::kSunflowerMonster);
  for (int id : wanted) EXPECT_TRUE(families.tacticalMonster.contains(id)) << id;
}

TEST(MonsterMove, EachAbilityWaitsForItsWeather) {
  // A negated constant asks for the opposite: 10040 carries -DARK and so works in the light, while
  // 10780 carries DARK. A null means the spec has no environment field at all.
  const std::vector<std::pair<int, platform::Json>> expected{
      {10020, {{"weather", Env::RAIN}}},   {10040, {{"dark", -Env::DARK}}},
      {10190, {{"dark", -Env::DARK}}},     {10240, {{"wind", Env::WINDY}}},
      {10250, {{"weather", Env::RAIN}}},   {10340, nullptr},
      {10470, {{"temp", Env::FREEZING}}},  {10480, {{"weather", Env::RAIN}}},
      {10550, nullptr},                    {10780, {{"dark", Env::DARK}}},
      {10860, nullptr},
  };
  AbilityBench bench({"E"});
  for (const auto& [monster, environment] : expected) {
    SCOPED_TRACE(monster);
    const platform::Json& spec = bench.table.at(moveId(monster)).spec;
    // A missing field is turned into a null value, so it compares equal to the nullptr rows above.
    EXPECT_EQ(spec.contains("environment") ? spec["environment"] : platform::Json(), environment);
    EXPECT_EQ(spec["target"], C::EFFECTS::TARGET::SELF);
  }
}

struct MoveCase {
  const char* name;
  int monster;
  // The answer the mission gives to whichever weather the spec asks for. For 10020 false means no
  // rain; for 10040 it means darkness.
  bool weatherMatches;
  double woundShare;  // of the maximum, taken as light wounds before the action
  bool moved;
  std::vector<std::string> messages;  // in order
  // Name, then the attack, speed and defence factors, then the turns left; "-" stands for no name.
  // "ATTACK -20%" therefore appears as a0.8 and "DEFENSE +20%" as d1.2.
  std::vector<std::string> deltas;
  int healed;
};

TEST(MonsterMove, AbilitiesAnswerWeatherHealthAndMovement) {
  // Cases come in pairs around a limit where there is one. Stem cells heal 30 at a wound share of
  // 0.7 but nothing at 0.5, so exactly half health does not count as below half.
  const MoveCase cases[] = {
      {"rain fizzles the attack", 10020, true, 0, false,
       {"RAIN\nFIZZLE red", "ATTACK\n-20% red"}, {"- a0.8 s1 d1 t1"}, 0},
      {"no fizzle without rain", 10020, false, 0, false, {}, {}, 0},
      {"solar power heals a wounded monster in the light", 10040, true, 0.6, false,
       {"SOLAR\nPOWER green"}, {}, 25},
      {"solar power needs a wound", 10040, true, 0, false, {}, {}, 0},
      {"no solar power in the dark", 10040, false, 0.6, false, {}, {}, 0},
      {"wind devil", 10240, true, 0, false,
       {"WIND DEVIL green", "ATTACK\n+25% green", "SPEED\n+25% green"},
       {"WindDevil a1.25 s1.25 d1 t2"}, 0},
      {"hydrate in the rain", 10250, true, 0.7, false, {"HYDRATE green"}, {}, 30},
      {"stem cells below half health", 10340, true, 0.7, false, {"Stem\nCells green"}, {}, 30},
      {"no stem cells at half health", 10340, true, 0.5, false, {}, {}, 0},
      {"frostbite speed while freezing", 10470, true, 0, false,
       {"FROST\nBUG green", "SPEED\n+20% green"}, {"- a1 s1.2 d1 t1"}, 0},
      {"no frostbite above freezing", 10470, false, 0, false, {}, {}, 0},
      {"amphibian that moved in the rain", 10480, true, 0, true,
       {"Amphibian green", "ATTACK\n+20% green", "SPEED\n+20 green"},
       {"Amphibian a1.2 s1.2 d1 t1"}, 0},
      {"amphibian that stayed", 10480, true, 0, false, {}, {}, 0},
      {"night commando at full health", 10780, true, 0, false,
       {"Night\nCommando green", "DEFENSE\n+20% green"}, {"Night Commando a1 s1 d1.2 t2"}, 0},
      {"no night commando once wounded", 10780, true, 0.2, false, {}, {}, 0},
      {"10860 does nothing", 10860, true, 0, false, {}, {}, 0},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    AbilityBench bench({"...", ".E."});
    Character& unit = bench.world.at(2, 2);
    bench.world.mission.weatherMatches = c.weatherMatches;
    unit.state().hp.red = c.woundShare * unit.getHpMax().number();
    // The unit stands at 2,2. A previous position of 1,1 makes it a unit that moved, and 2,2 one
    // that stayed.
    unit.state().preI = c.moved ? 1 : 2;
    unit.state().preJ = c.moved ? 1 : 2;
    // Read after the wound is set, so the difference at the end is the healing alone.
    const int before = unit.getHp();
    // One completion is required even in the cases where the ability does nothing; a missing one
    // would leave the action hanging.
    ASSERT_EQ(bench.act(unit, &unit, moveId(c.monster)), 1);
    std::vector<std::string> messages;
    for (const std::string& line : bench.world.presenter.calls) {
      // The space after the id keeps unit 1 from matching a line for unit 10. The search below
      // accepts the text only at the very start of a line.
      const std::string start = "displayMessage " + std::to_string(unit.getId()) + " ";
      if (line.rfind(start, 0) == 0) messages.push_back(line.substr(start.size()));
    }
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(bench.deltas(unit), c.deltas);
    EXPECT_EQ(unit.getHp() - before, c.healed);
  }
}

TEST(MonsterMove, TooBrightBlindsOnlyOnce) {
  AbilityBench bench({"E"});
  Character& unit = bench.world.at(1, 1);
  for (int action = 0; action < 2; ++action) {
    // Every action starts with fresh results, so nothing recorded by the first can influence the
    // second. The unit is blind after both, and the message appears both times.
    bench.results = {};
    ASSERT_EQ(bench.act(unit, &unit, moveId(10190)), 1);
    EXPECT_TRUE(unit.is(Status::Blind));
  }
  EXPECT_EQ(bench.countOf("displayMessage 1 Too Bright "), 2u);
}

TEST(MonsterMove, WindDevilsOfConsecutiveTurnsStack) {
  AbilityBench bench({"E"});
  Character& unit = bench.world.at(1, 1);
  ASSERT_EQ(bench.act(unit, &unit, moveId(10240)), 1);
  // Takes a turn off the first wind devil, leaving it at t1 when the second arrives with t2. The
  // two stay separate entries rather than one renewed entry.
  unit.wearOutStatuses();
  bench.results = {};
  ASSERT_EQ(bench.act(unit, &unit, moveId(10240)), 1);
  std::vector<std::string> deltas = bench.deltas(unit);
  // Sorted so that the comparison does not depend on the order in which the statuses are stored.
  std::sort(deltas.begin(), deltas.end());
  EXPECT_EQ(deltas, (std::vector<std::string>{"WindDevil a1.25 s1.25 d1 t1",
                                              "WindDevil a1.25 s1.25 d1 t2"}));
}

TEST(MonsterMove, NightCommandoIsNotStaged) {
  AbilityBench bench({"E"});
  Character& unit = bench.world.at(1, 1);
  ASSERT_EQ(bench.act(unit, &unit, moveId(10780)), 1);
  EXPECT_EQ(bench.countOf("putOnStage"), 0u);
  // The one delta proves that the ability really ran, so the absence of staging is not just the
  // absence of any effect.
  EXPECT_EQ(bench.deltas(unit).size(), 1u);
}

TEST(MonsterMove, FireTrailClearsOnlyItsOwnFireAndLaysTwoWaves) {
  AbilityBench bench({"E..", "..."});
  Character& unit = bench.world.at(1, 1);
  BoardEffectSpec fire;
  fire.effectsKind = Kind::FIRE;
  fire.ornerId = unit.getId();
  // Three fires separate the two conditions: the unit's own under it, its own one cell away, and
  // another owner's under it. Only the first meets both and may be cleared.
  const int ownHere = bench.world.mission.lay(fire, 1, 1).id;
  const int ownElsewhere = bench.world.mission.lay(fire, 2, 1).id;
  fire.ornerId = 99;
  const int othersHere = bench.world.mission.lay(fire, 1, 1).id;

  ASSERT_EQ(bench.act(unit, &unit, moveId(10550)), 1);

  std::vector<int> left;
  const battle::BoardEffect* laid = nullptr;
  for (battle::BoardEffect* e : bench.world.mission.boardEffects()) {
    left.push_back(e->id);
    // Ids grow as effects are laid, so an id above the last one placed by hand belongs to the new
    // trail.
    if (e->id > othersHere) laid = e;
  }
  EXPECT_EQ(std::count(left.begin(), left.end(), ownHere), 0);
  EXPECT_EQ(left, (std::vector<int>{ownElsewhere, othersHere, othersHere + 1}));
  // Must stop the test when nothing was laid, because the lines below read through the pointer.
  ASSERT_NE(laid, nullptr);
  EXPECT_EQ(laid->effectsKind, Kind::FIRE);
  EXPECT_EQ(std::make_pair(laid->i, laid->j), std::make_pair(1, 1));
  EXPECT_EQ(laid->waves, 2);
  EXPECT_EQ(laid->ornerId, unit.getId());
  EXPECT_EQ(laid->color, "purpleWhite");
  EXPECT_EQ(bench.countOf("displayMessage"), 0u);
}

TEST(MonsterMove, SunflowerEntryKeepsNotAllyAndSoNeverFires) {
  AbilityBench bench({"EE"});
  Character& sunflower = bench.world.at(1, 1);
  Character& ally = bench.world.at(2, 1);
  const int focus = C::SKILLS::FOCUS + 11090, assist = C::SKILLS::ASSIST + 11090;
  EXPECT_EQ(bench.table.at(focus).spec, bench.table.at(assist).spec);
  EXPECT_EQ(bench.table.at(focus).spec["filter"], C::EFFECTS::FILTER::NOT_ALLY);

  // The action still completes once when the filter turns the target away. What shows the refusal
  // is the missing FieldMedic and the missing message, for the unit itself and for an ally alike.
  EXPECT_EQ(bench.act(sunflower, &sunflower, focus), 1);
  bench.results = {};
  EXPECT_EQ(bench.act(sunflower, &ally, assist), 1);
  EXPECT_FALSE(sunflower.is(Status::FieldMedic));
  EXPECT_EQ(bench.countOf("displayMessage 1 Sunflower"), 0u);
}

TEST(MonsterMove, SunflowerSeedsOnAnotherUnitShakeOffItsTroubles) {
  AbilityBench bench({"ES"});
  Character& sunflower = bench.world.at(1, 1);
  Character& other = bench.world.at(2, 1);
  for (Status s : {Status::Dizzy, Status::Fear, Status::Intoxicate}) other.make(s);
  // Lets the three troubles finish their own display first, so they are standing when the ability
  // runs.
  bench.world.settle();
  ASSERT_EQ(bench.act(sunflower, &other, C::SKILLS::ASSIST + 11090), 1);
  EXPECT_TRUE(bench.shown("displayMessage", 1, "Sunflower\nSeeds"));
  // The medic status lands on the sunflower, the source, while the troubles are taken from the
  // target.
  EXPECT_TRUE(sunflower.is(Status::FieldMedic));
  for (Status s : {Status::Dizzy, Status::Fear, Status::Intoxicate}) EXPECT_FALSE(other.is(s));
  // One effect is shown on the target although three statuses are removed.
  EXPECT_EQ(bench.countOf("displayEffect 2 47 "), 1u);
}

}  // namespace
}  // namespace vostrel::testing
