// What every attack skill shares: the ids and their registration, the value for a rank held
// to the table, the routines that spread one skill over several units, and the colour table.
#include <gtest/gtest.h>

#include <algorithm>

#include "attack_skill_fixture.hpp"
#include "battle/skills/attack_value.hpp"
#include "battle/skills/hero_spread.hpp"
#include "battle/skills/monster_spread.hpp"
#include "battle/skills/skill_colors.hpp"
#include "util/util_tables.hpp"

namespace vostrel::testing {
namespace {

namespace skills = battle::skills;
using battle::Status;

// Hit points out of 100, so a ratio reads as the percentage.
void setHp(Character& u, double hp) {
  // The state stores the loss, not what remains: setHp(u, 90) writes red = 10 against a maximum of
  // 100.
  u.state().stats["hpMax"] = 100;
  u.state().hp.red = 100 - hp;
}

// Turns unit pointers into ids, so that a failed comparison prints readable numbers and order
// counts as well as membership.
std::vector<int> idsOf(const std::vector<Character*>& list) {
  std::vector<int> out;
  for (const Character* u : list) out.push_back(u->getId());
  return out;
}

TEST(AttackSkillContract, HeroIdsRunInTheHeroesOrder) {
  std::vector<int> offsets;
  // Subtracting the base leaves offsets such as 21, where the last digit picks the skill: 21 % 10
  // + 1 = 2. The 60s come before the 50s, so this list is in hero order and not ascending; code
  // that needs sorted ids must sort them itself.
  for (int id : skills::heroAttackIds()) offsets.push_back(id - C::SKILLS::ATTACK);
  EXPECT_EQ(offsets, (std::vector<int>{10, 11, 12, 20, 21, 22, 30, 31, 32, 40, 41, 42, 60, 61,
                                       62, 50, 51, 52, 70, 71, 72, 80, 81, 82, 110, 111, 112}));
  // That digit rule works on full ids only while the base is a multiple of ten. With a base ending
  // in 5, offset 10 would read as skill 6 and not 1.
  EXPECT_EQ(C::SKILLS::ATTACK % 10, 0);  // the skill number is the id modulo 10 plus 1
}

TEST(AttackSkillContract, EveryBuiltHeroSkillHasItsRowAndASecondRegistrationIsRefused) {
  UnitWorld world({"S"});
  skills::SkillTable table = skills::attackHeroSkills({world.presenter});
  const platform::Json rows = heroAttackSkillRows();
  // Nine groups of three ids, the same 27 offsets as listed in the test above.
  EXPECT_EQ(rows.size(), 27u);
  for (const auto& [id, entry] : table) {
    EXPECT_TRUE(rows.contains(std::to_string(id))) << id;
    EXPECT_TRUE(entry.apply) << id;
  }
  // The loop above starts from what was built, so an id that was never registered would slip past
  // it. This one starts from the id list and catches a missing row on that side.
  for (int id : skills::heroAttackIds()) EXPECT_TRUE(rows.contains(std::to_string(id))) << id;
  // The table already holds every hero's skills, so adding one hero again must throw at the first
  // id it repeats, and the message has to carry that id. FAIL() records the failure and returns,
  // so it does not land in the catch below.
  try {
    skills::addAdamSkills(table, {world.presenter});
    FAIL() << "a second registration went through";
  } catch (const util::DuplicateKey& e) {
    EXPECT_EQ(std::string(e.what()), "DUPE KEY:" + std::to_string(heroSkill(20, 0)));
  }
}

TEST(AttackSkillContract, TheFamilyHoldsEveryHeroAttackIdAndNoOther) {
  UnitWorld world({"S"});
  const skills::SkillTable table = skills::attackHeroSkills({world.presenter});
  // Vectors are compared, so the test also needs the table to yield its ids in ascending order.
  // That is why the hero-ordered list is sorted before the comparison, and why an extra, missing
  // or doubled id shows up.
  std::vector<int> built;
  for (const auto& [id, entry] : table) built.push_back(id);
  const auto ids = skills::heroAttackIds();
  std::vector<int> expected(ids.begin(), ids.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(built, expected);
}

// Ranks count from 1 and are clamped to the length of the list before the lookup. Rank 4 on {10,
// 20} becomes 2 and gives 20; ranks 0 and -1 become 1 and give the first value. An empty list
// still reports rank 1, but its value is 0.
TEST(AttackSkillContract, TheRankIsHeldToTheValuesList) {
  struct Case {
    int rank;
    platform::Json values;
    int clamped;
    double value;
  };
  const platform::Json five = {10, 20, 30, 40, 50};
  const std::vector<Case> cases{
      {3, five, 3, 30},      {1, five, 1, 10},   {5, five, 5, 50},
      {0, five, 1, 10},      {6, five, 5, 50},   {7, five, 5, 50},  // danger ratings
      {4, {10, 20}, 2, 20},  {-1, five, 1, 10},  {3, platform::Json::array(), 1, 0},
  };
  for (const Case& c : cases) {
    battle::Effect e;
    e.rank = c.rank;
    e.fields["values"] = c.values;
    EXPECT_EQ(skills::clampedRank(e), c.clamped) << c.rank << " " << c.values.dump();
    EXPECT_EQ(skills::skillValue(e), c.value) << c.rank << " " << c.values.dump();
  }
}

// The value v counts the primary too. With v = 3 the primary takes one place and the two lowest
// ratios, 20 and 50, take the others, leaving out 90; with v = 1 no other unit is served. The
// returned list leaves out the primary, though it does receive the status.
TEST(AttackSkillContract, ManyMakeStatusServesTheLowestRatiosThenThePrimaryWithTheCallback) {
  UnitWorld world({"S....", "EEEE."});
  Character& primary = world.at(1, 2);
  Character& high = world.at(2, 2);
  Character& low = world.at(3, 2);
  Character& mid = world.at(4, 2);
  setHp(high, 90);
  setHp(low, 20);
  setHp(mid, 50);
  struct Case {
    double v;
    std::vector<int> served;
  };
  for (const Case& c : std::vector<Case>{{3, {low.getId(), mid.getId()}}, {1, {}}}) {
    // Both cases use the same four units. Without this reset, low and mid would still carry
    // Amnesia from the first case when the second expects them without it.
    for (Character* u : {&primary, &high, &low, &mid}) u->state().statusEffects = {};
    // Built anew for each case because the call reorders the list it is given. The starting order
    // differs from the expected one, so the sort is really exercised.
    std::vector<Character*> list{&high, &primary, &low, &mid};
    int done = 0;
    const auto served = skills::hero::manyMakeStatus(Status::Amnesia, &primary, list, c.v,
                                                     {{"duration", 1}}, [&done] { ++done; });
    // The callback holds a reference to done, which lives for one pass only, so the work has to
    // finish before the pass ends.
    world.settle();
    EXPECT_EQ(idsOf(served), c.served) << c.v;
    EXPECT_EQ(done, 1) << c.v;
    EXPECT_TRUE(primary.is(Status::Amnesia));
    EXPECT_FALSE(high.is(Status::Amnesia));
    EXPECT_EQ(low.is(Status::Amnesia), c.v == 3);
    EXPECT_EQ(idsOf(list), (std::vector<int>{low.getId(), mid.getId(), high.getId(),
                                             primary.getId()}));  // sorted in place
  }
}

TEST(AttackSkillContract, HeroAndMonsterManyDamageScaleAndPlaceThePrimaryDifferently) {
  UnitWorld world({"SEEE"});
  Character& primary = world.at(2, 1);
  Character& a = world.at(3, 1);
  Character& b = world.at(4, 1);
  // Each block starts from its own results, because manyDamage appends to the object it receives.
  // The original hit of 51 fire is the entry that later ones are derived from.
  auto fresh = [&] {
    battle::ActionResults r;
    battle::DamageEntry attack;
    attack.target = &primary;
    attack.damage = 51;
    attack.attackDampening = 0.5;
    attack.kind = "fire";
    r.setOriginalDamage(attack);
    return r;
  };
  struct Got {
    int target;
    double damage;
  };
  auto entries = [](const battle::ActionResults& r) {
    std::vector<std::pair<int, double>> out;
    // Entry 0 is the original attack, so reading starts at 1. Each added entry must be still
    // undone and carry the original's dampening of 0.5. The dampening is not yet worked into the
    // damage: the expected 16 is 30 percent of 51 rounded up, with no halving.
    for (std::size_t n = 1; n < r.damageList.size(); ++n) {
      const auto& e = r.damageList[n];
      EXPECT_FALSE(e.done);
      EXPECT_EQ(e.attackDampening, 0.5);
      out.emplace_back(e.target->getId(), *e.damage);
    }
    return out;
  };
  // The primary stands in the middle, so the result shows whether a routine keeps its place, skips
  // it or moves it to the front.
  const std::vector<Character*> list{&a, &primary, &b};
  using Hits = std::vector<std::pair<int, double>>;
  {
    battle::ActionResults r = fresh();
    skills::hero::manyDamage(&primary, list, 30, r);  // ceil(51 * 0.3) = 16
    EXPECT_EQ(entries(r), (Hits{{a.getId(), 16}, {b.getId(), 16}}));
    EXPECT_EQ(r.damageList.back().kind, "fire");
  }
  {
    battle::ActionResults r = fresh();
    // With the flag set, the primary is hit at its own place in the list, and the given kind
    // replaces the original fire.
    skills::hero::manyDamage(&primary, list, 30, r, {true, "ice"});
    EXPECT_EQ(entries(r), (Hits{{a.getId(), 16}, {primary.getId(), 16}, {b.getId(), 16}}));
    EXPECT_EQ(r.damageList.back().kind, "ice");
  }
  {
    battle::ActionResults r = fresh();
    // The monster routine takes no percentage, so each unit gets the full 51, and the primary
    // moves ahead of a although the list has it second.
    skills::monster::manyDamage(&primary, list, r, {true, std::nullopt, std::nullopt});
    EXPECT_EQ(entries(r), (Hits{{primary.getId(), 51}, {a.getId(), 51}, {b.getId(), 51}}));
  }
  {
    battle::ActionResults r = fresh();
    // A given damage of 7 replaces the original 51 outright.
    skills::monster::manyDamage(&primary, {&a}, r, {false, 7.0, std::nullopt});
    EXPECT_EQ(entries(r), (Hits{{a.getId(), 7}}));
  }
}

TEST(AttackSkillContract, HeroSplashPushServesVUnitsAndNamesTheImmovableOthers) {
  // Astrid in the middle, pushing outwards.
  UnitWorld world({".....", ".EEE.", ".ESE.", "....."});
  Character& source = *world.mover;
  Character& primary = world.at(3, 2);
  Character& stuck = world.at(2, 3);
  Character& loose = world.at(4, 3);
  Character& spare = world.at(2, 2);
  // An immovable unit still uses up one of the v places and still takes damage; it only loses the
  // push, and its name goes to the presenter.
  stuck.make(Status::Immovable);
  setHp(stuck, 10);
  setHp(loose, 20);
  setHp(spare, 90);
  world.settle();
  // Setting up the status may leave calls behind, and the count at the end must see the splash's
  // own calls alone.
  world.presenter.calls.clear();
  battle::ActionResults r;
  std::vector<Character*> list{&loose, &spare, &stuck};
  // With v = 3 the primary and the two lowest ratios, 10 and 20, are served, so spare at 90 gets
  // no entry. The damage entries follow that order, primary first.
  const auto served = skills::hero::splashInteraction(world.presenter, skills::Interaction::Push,
                                                      source, &primary, list, 3, r, "sonic", 33);
  EXPECT_EQ(idsOf(served), (std::vector<int>{stuck.getId(), loose.getId()}));
  ASSERT_EQ(r.damageList.size(), 3u);
  EXPECT_EQ(r.damageList[0].target, &primary);
  ASSERT_TRUE(r.damageList[0].interaction);
  // The source at (3, 3) pushes the primary from (3, 2) straight away from itself, one cell up to
  // (3, 1).
  EXPECT_EQ(r.damageList[0].interaction->front().position, (Cell{3, 1}));
  EXPECT_EQ(r.damageList[1].target, &stuck);
  EXPECT_FALSE(r.damageList[1].interaction);
  EXPECT_TRUE(r.damageList[2].interaction);
  for (const auto& e : r.damageList) {
    EXPECT_EQ(e.damage, 33);
    EXPECT_EQ(e.kind, "sonic");
    EXPECT_FALSE(e.attackDampening);  // plain entries
  }
  const auto& calls = world.presenter.calls;
  EXPECT_EQ(std::count(calls.begin(), calls.end(),
                       "displayMessage " + std::to_string(stuck.getId()) + " Immovable red"),
            1);
  EXPECT_EQ(calls.size(), 1u);
}

TEST(AttackSkillContract, MonsterSplashMovesOnlyTheMovableAndNamesAnUnmovedPrimary) {
  UnitWorld world({".....", ".HHH.", ".HEH.", "....."});
  Character& source = world.at(3, 3);
  Character& primary = world.at(3, 2);
  // Unlike in the hero version, an immovable primary gets no entry at all here, only the message.
  primary.make(Status::Immovable);
  world.settle();
  world.presenter.calls.clear();
  battle::ActionResults r;
  std::vector<Character*> list{&world.at(2, 2), &primary, &world.at(4, 2), &world.at(2, 3),
                               &world.at(4, 3)};
  // No damage is passed, so the entries carry movement alone. The list has five units, the primary
  // among them, and the other four are handled.
  const auto handled = skills::monster::splashInteraction(
      world.presenter, skills::Interaction::Push, source, &primary, list, r, {"sonic", {}});
  EXPECT_EQ(handled.size(), 4u);  // no cap
  EXPECT_EQ(r.damageList.size(), 4u);
  for (const auto& e : r.damageList) {
    EXPECT_NE(e.target, &primary);
    EXPECT_TRUE(e.interaction);
    EXPECT_FALSE(e.damage);
  }
  EXPECT_EQ(world.presenter.calls,
            (std::vector<std::string>{"displayMessage " + std::to_string(primary.getId()) +
                                      " Immovable red"}));
}

TEST(AttackSkillContract, ChainsGrowDepthFirstThroughZonesOnTheStartsSide) {
  // Enemies 1..4 along a zig-zag; a hero stands beside the second; an object sits by the last.
  UnitWorld world({"E.E..", ".E.En", "H...."});
  Character& e1 = world.at(1, 1);
  Character& e2 = world.at(2, 2);
  Character& e3 = world.at(3, 1);
  Character& e4 = world.at(4, 2);
  Character& hero = world.at(1, 3);
  Character& object = world.at(5, 2);
  // By hit points alone e4 would come before e3. The expected chain keeps it last, because the
  // walk reaches it through e3.
  setHp(e3, 40);
  setHp(e4, 30);
  struct Case {
    const char* name;
    Character* start;
    std::vector<Character*> chain;
  };
  const std::vector<Case> cases{
      {"enemy start", &e1, {&e1, &e2, &e3, &e4}},
      {"player start", &hero, {&hero}},
      {"neutral start", &object, {&object}},
  };
  for (const Case& c : cases) {
    // The caller seeds the chain with the start, and the search appends to it. A start with no
    // neighbour of its own side, like the hero beside e2, leaves the chain as it was.
    std::vector<Character*> chain{c.start};
    skills::hero::searchZocCharacter(*c.start, chain);
    EXPECT_EQ(idsOf(chain), idsOf(c.chain)) << c.name;
  }
  // The monster copy takes every non-ally of the acting unit, objects and heroes included.
  std::vector<Character*> chain{&e2};
  // Here the acting unit, not the start, decides who counts. With e1 acting, the enemies e1 and e3
  // are allies and are passed over, so only the hero joins e2.
  skills::monster::searchZocCharacter(e1, e2, chain);
  EXPECT_EQ(idsOf(chain), idsOf({&e2, &hero}));
  std::vector<Character*> heroChain{&e4};
  skills::monster::searchZocCharacter(hero, e4, heroChain);
  EXPECT_EQ(idsOf(heroChain), idsOf({&e4, &e3, &e2, &e1}));
}

TEST(AttackSkillContract, SkillColorsNamePaletteEntriesAndDamageColours) {
  struct Case {
    const char* key;
    std::optional<std::string> color;
  };
  // A key can name a palette colour directly, stand for one under another name, as boost does for
  // green, or lead to a damage colour, as poison does to ORGANIC. A key outside these, such as
  // blue, yields no colour and not a default.
  const std::vector<Case> cases{
      {"pink", "pink"},
      {"boost", "green"},
      {"penalty", "purple"},
      {"fire", std::string(C::DAMAGE::COLORS("FIRE"))},
      {"poison", std::string(C::DAMAGE::COLORS("ORGANIC"))},
      {"heal", std::string(C::DAMAGE::COLORS("HEAL"))},
      {"object", std::string(C::DAMAGE::COLORS("OBJECT"))},
      {"blue", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(skills::skillColor(c.key), c.color) << c.key;
}

}  // namespace
}  // namespace vostrel::testing
