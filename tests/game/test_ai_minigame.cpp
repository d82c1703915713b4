// The attack mini-game as the AI plays it: the boost bonuses by danger, the skills by danger
// and status, and a rival hero's recorded habits.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ai_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::CombatExtra;
using battle::MinigameResults;
using battle::Status;
namespace Boost = C::BOOSTS::KINDS;

// Collects the different bonuses one AI draws over many runs. Comparing the whole set checks both
// ways: no other value turns up, and each possible one does. That needs enough runs for the rarest
// value to appear.
std::set<int> bonuses(int danger, int spheres, int runs = 400) {
  AiBattle world({"E...."});
  battle::AI ai = world.ai(world.at(1, 1));
  std::set<int> seen;
  for (int n = 0; n < runs; ++n) seen.insert(ai.getResult(danger, spheres));
  return seen;
}

TEST(AiMinigame, OneChainAndSomeSinglesPerBoostKind) {
  struct Case {
    int danger, spheres;
    std::set<int> possible;
  };
  // A single is worth 10 and a chain of 2 is worth 15, so that chain with one to three singles
  // gives 25, 35 or 45. At danger 0 even two spheres may bring nothing, while danger 4 is sure of
  // its one sphere.
  const Case cases[] = {
      // A chain of 2 to 5; beside a chain of 2 one to three singles.
      {3, 5, {25, 30, 35, 40, 45}},
      {4, 1, {10}},
      {0, 2, {0, 10, 15, 20}},
      {5, 0, {0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(bonuses(c.danger, c.spheres), c.possible) << c.danger << " " << c.spheres;
}

// Fills the slots "1" to count with ids from 5001 up, so an id in a result names its slot: 5003 is
// the third skill.
void giveSkills(Character& u, int count) {
  for (int n = 1; n <= count; ++n)
    u.state().skillInfo[std::to_string(n)] = {{"id", 5000 + n}, {"rank", 1}};
}

std::vector<int> ids(const MinigameResults& r) {
  std::vector<int> out;
  for (const auto& s : r.skillComboUsed) out.push_back(s.id);
  return out;
}

TEST(AiMinigame, TheDangerRatingSetsHowManySkillsAreTried) {
  struct Case {
    int danger, skills;
    std::vector<int> used;
  };
  // The rating caps the skills, taken in slot order: danger 2 uses the first two of three and
  // danger 0 uses none. With fewer skills than the rating, all are used.
  const Case cases[] = {
      {5, 3, {5001, 5002, 5003}},
      {2, 3, {5001, 5002}},
      {0, 3, {}},
      {5, 5, {5001, 5002, 5003, 5004, 5005}},
  };
  for (const Case& c : cases) {
    AiBattle world({"E...."});
    Character& u = world.at(1, 1);
    u.state().stats["danger"] = c.danger;
    giveSkills(u, c.skills);
    CombatExtra extra;
    extra.totalBoosts = {{Boost::ATTACK, 2}, {Boost::SPEED, 1}};
    const MinigameResults r = world.ai(u).getMinigameResult(nullptr, extra);
    EXPECT_EQ(ids(r), c.used) << c.danger;
    EXPECT_FALSE(r.isMiss);
    int sum = 0;
    for (const auto& [kind, bonus] : r.touchResults) sum += bonus;
    EXPECT_EQ(r.touchScore, sum);
    // Each of the four boost kinds gets an entry, even those with no sphere on offer, which stand
    // at 0.
    EXPECT_EQ(r.touchResults.size(), 4u);
    // Danger 0 is left out because its bonus may be 0 even with two attack spheres.
    if (c.danger > 0) {
      EXPECT_GT(r.touchResults.at(Boost::ATTACK), 0) << "a chain of one at least";
    }
    EXPECT_EQ(r.touchResults.at(Boost::HEALTH), 0);
  }
}

TEST(AiMinigame, ABlindMonsterUsesEachSkillThreeTimesInTen) {
  AiBattle world({"E...."});
  Character& u = world.at(1, 1);
  // High enough for all three skills, so blindness is the only thing that holds them back.
  u.state().stats["danger"] = 3;
  giveSkills(u, 3);
  u.state().statusEffects.set(Status::Blind, {});
  battle::AI ai = world.ai(u);
  const int runs = 3000;
  std::map<int, int> uses;
  for (int n = 0; n < runs; ++n)
    for (const int id : ids(ai.getMinigameResult(nullptr, {}))) ++uses[id];
  for (const int id : {5001, 5002, 5003}) EXPECT_NEAR(uses[id] / double(runs), 0.3, 0.04) << id;
}

// Runs a rival hero's draws and counts the skill lists it used (a miss as {-1}).
std::map<std::vector<int>, int> replays(const platform::Json& table, bool blind, int runs) {
  AiBattle world({"S...."});
  Character& hero = *world.mover;
  // The recorded habits are used for a hero marked as a rival; the tests below all depend on this
  // flag.
  hero.state().pvp = true;
  giveSkills(hero, 3);
  // A null table leaves the field out altogether, which is the case of a rival without habits and
  // not that of an empty table.
  if (!table.is_null()) hero.state().spec.rest["skillUseTable"] = table;
  if (blind) hero.state().statusEffects.set(Status::Blind, {});
  battle::AI ai = world.ai(hero);
  std::map<std::vector<int>, int> counts;
  for (int n = 0; n < runs; ++n) {
    const MinigameResults r = ai.getMinigameResult(nullptr, {});
    // A miss and an attack without skills both have an empty skill list, so the miss needs a key
    // of its own.
    ++counts[r.isMiss ? std::vector<int>{-1} : ids(r)];
  }
  return counts;
}

TEST(AiMinigame, ARivalWithoutHabitsDrawsFiveOutcomesAlike) {
  const int runs = 5000;
  const auto counts = replays(nullptr, false, runs);
  const std::vector<std::vector<int>> outcomes{{}, {-1}, {5001}, {5002}, {5003}};
  // Five different results and no more: without habits a rival never combines skills.
  EXPECT_EQ(counts.size(), outcomes.size());
  for (const auto& o : outcomes) {
    ASSERT_TRUE(counts.contains(o)) << o.size();
    EXPECT_NEAR(counts.at(o) / double(runs), 0.2, 0.025) << o.size();
  }
}

TEST(AiMinigame, ABlindRivalReplaysAPatternWholeOrNotAtAll) {
  platform::Json table = platform::Json::array();
  // The entry at index p - 1 holds the weight of pattern p. Only pattern 7 has any, so it is drawn
  // each time, and its size of 4 makes no difference.
  for (int p = 1; p <= 17; ++p) table.push_back(p == 7 ? 4 : 0);
  const int runs = 3000;
  const auto counts = replays(table, true, runs);
  // The two results are the full combination and none. Blindness is rolled once for the pattern;
  // rolling for each skill would leave partial lists here.
  ASSERT_EQ(counts.size(), 2u);
  EXPECT_NEAR(counts.at({5001, 5003, 5002}) / double(runs), 0.3, 0.04);
  EXPECT_NEAR(counts.at({}) / double(runs), 0.7, 0.04);
  // Seeing, it always lands; a table keyed by pattern reads the same.
  EXPECT_EQ(replays({{"7", 1}}, false, 50), (std::map<std::vector<int>, int>{{{5001, 5003, 5002}, 50}}));
}

TEST(AiMinigame, AMissKeepsTheDrawnBonusesButScoresNothing) {
  AiBattle world({"S...."});
  Character& hero = *world.mover;
  hero.state().pvp = true;
  hero.state().stats["danger"] = 4;
  giveSkills(hero, 3);
  platform::Json table = platform::Json::array();
  // Pattern 2 is the miss, and as the only weight it makes each attack miss.
  for (int p = 1; p <= 17; ++p) table.push_back(p == 2 ? 1 : 0);
  hero.state().spec.rest["skillUseTable"] = table;
  CombatExtra extra;
  extra.totalBoosts = {{Boost::ATTACK, 3}, {Boost::DEFENSE, 1}};
  const MinigameResults r = world.ai(hero).getMinigameResult(nullptr, extra);
  EXPECT_TRUE(r.isMiss);
  EXPECT_EQ(r.touchScore, 0);
  EXPECT_TRUE(r.skillComboUsed.empty());
  EXPECT_GT(r.touchResults.at(Boost::ATTACK), 0);
  // One defense sphere at danger 4 always brings 10, so the value can be checked exactly.
  EXPECT_EQ(r.touchResults.at(Boost::DEFENSE), 10);
}

TEST(AiMinigame, ARivalWithoutSkillsAttacksPlainAndAllZeroWeightsUseNone) {
  AiBattle world({"S...."});
  Character& hero = *world.mover;
  hero.state().pvp = true;
  platform::Json misses = platform::Json::array();
  for (int p = 1; p <= 17; ++p) misses.push_back(p == 2 ? 1 : 0);
  hero.state().spec.rest["skillUseTable"] = misses;
  EXPECT_FALSE(world.ai(hero).getMinigameResult(nullptr, {}).isMiss) << "no skills: no draw";
  giveSkills(hero, 3);
  // Shorter than the full table and with a total of 0, so there is no pattern to draw. The attack
  // goes ahead without skills and does not count as a miss.
  hero.state().spec.rest["skillUseTable"] = platform::Json::array({0, 0, 0});
  const MinigameResults r = world.ai(hero).getMinigameResult(nullptr, {});
  EXPECT_FALSE(r.isMiss);
  EXPECT_TRUE(r.skillComboUsed.empty());
}

}  // namespace
}  // namespace vostrel::testing
