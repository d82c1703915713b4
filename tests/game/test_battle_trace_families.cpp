// Seeded battles that bring the skill families into play: the heroes fill the sync gauge and
// unleash a V-Skill; a hero throws a fire grenade over an ally in fire-proof gear, and the
// monsters answer melee attacks with their counters. The heroes' first turns are scripted,
// then their AI plays; each trace, with its cues, matches its golden.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "battle_golden.hpp"
#include "battle_runner.hpp"
#include "core/defines_battle.hpp"

namespace vostrel::testing {
namespace {

constexpr std::uint32_t kBattleSeed = 11;
constexpr int kVSkillTurns = 6;
constexpr int kFamiliesTurns = 10;

// The heroes and the monsters of the fixtures, by token id.
constexpr int kAstrid = 1;
constexpr int kThrower = 1, kWearer = 2, kBrawler = 3;
constexpr int kFirstEnemy = 1000000;
constexpr int kPrickly = kFirstEnemy, kFrosty = kFirstEnemy + 1;

BattlePlay scripted() {
  BattlePlay play;
  play.mode = BattlePlay::Mode::HeroScript;
  play.heroSeed = 101;
  play.answerSeed = 202;
  play.acceptVSkills = true;
  play.traceCues = true;
  return play;
}

::testing::AssertionResult playedClean(const BattleRun& run) {
  if (!run.loaded) return ::testing::AssertionFailure() << "the fixture did not set up";
  if (!run.errors.empty()) return ::testing::AssertionFailure() << "ERROR " << run.errors.front();
  if (!run.unscripted.empty()) return ::testing::AssertionFailure() << run.unscripted.front();
  return ::testing::AssertionSuccess();
}

bool has(const std::vector<std::string>& lines, const std::string& line) {
  return std::ranges::find(lines, line) != lines.end();
}

// Where `line` first stands in `lines`; the end when it is not there.
std::ptrdiff_t indexOf(const std::vector<std::string>& lines, const std::string& line) {
  return std::ranges::find(lines, line) - lines.begin();
}

bool startsAny(const std::vector<std::string>& lines, const std::string& prefix) {
  return std::ranges::any_of(lines, [&](const std::string& l) { return l.starts_with(prefix); });
}

// The unit's record in the run's digest; an empty record when it has left the board.
platform::Json unitOf(const BattleRun& run, int id) {
  const platform::Json digest = platform::Json::parse(run.digest);
  for (const platform::Json& unit : digest.at("units")) {
    if (unit.at("id") == id) return unit;
  }
  return platform::Json::object();
}

bool carries(const platform::Json& unit, const std::string& status) {
  const platform::Json list = unit.value("statuses", platform::Json::array());
  return std::ranges::find(list, platform::Json(status)) != list.end();
}


TEST(BattleTraceFamilies, TheHeroesFillTheGaugeAndTheVSkillRunsInTheSameAction) {
  const BattleRun run = runBattle("vskill_sync.json", kBattleSeed, {}, kVSkillTurns, scripted());
  ASSERT_TRUE(playedClean(run));
  const std::vector<std::string>& cues = run.cues;
  const std::string offer =
      "offer Use unit 30's V-Skill \"Grand Finale\"?\\n\\nBlasts every enemy and finishes the "
      "weak ones. -> Let's do it";
  const std::string vSkill = "skill 200030 by " + std::to_string(kAstrid) + " on";
  ASSERT_TRUE(has(cues, offer)) << run.trace();
  const auto ran = std::ranges::find_if(cues, [&](const std::string& l) {
    return l.starts_with(vSkill);
  });
  ASSERT_NE(ran, cues.end());
  EXPECT_LT(indexOf(cues, offer), ran - cues.begin()) << "offered, then run";
  // Every enemy on the board, and no hero.
  EXPECT_EQ(*ran, vSkill + " " + std::to_string(kFirstEnemy) + " " + std::to_string(kFirstEnemy + 1));
  EXPECT_TRUE(has(cues, "banner " + std::to_string(kAstrid) + " GRAND\\nFINALE"));
  EXPECT_EQ(std::ranges::count(run.presenterCalls, std::string("leaderCutIn")), 1);
  // The gain of 12 flew as two sparks of 5 and two of 1.
  EXPECT_EQ(std::ranges::count(run.presenterCalls, std::string("syncSpark")), 4);
  // The gauge was spent: the heroes' later actions offer nothing more.
  EXPECT_EQ(std::ranges::count_if(cues, [](const std::string& l) { return l.starts_with("offer"); }),
            1);
}

TEST(BattleTraceFamilies, TheFireGrenadeHitsTheAreaAndTheGearKeepsItsWearerFromBurning) {
  const BattleRun run =
      runBattle("items_counters.json", kBattleSeed, {}, kFamiliesTurns, scripted());
  ASSERT_TRUE(playedClean(run));
  const std::vector<std::string>& cues = run.cues;
  const std::ptrdiff_t thrown = indexOf(cues, "skill 803905 by 1 on 1");
  ASSERT_LT(thrown, std::ssize(cues)) << run.trace();
  EXPECT_EQ(cues[static_cast<std::size_t>(thrown) + 1], "pick 3,3");
  // The blast's 3x3 area holds the thrower, the wearer and both monsters: each takes a hit,
  // the fire-proof wearer a smaller one, and only the wearer does not catch fire.
  std::map<int, int> blast;
  for (auto at = cues.begin() + thrown + 2; at != cues.end() && at->starts_with("damage "); ++at) {
    std::istringstream line(at->substr(std::string("damage ").size()));
    int unit = 0, amount = 0;
    line >> unit >> amount;
    blast[unit] = amount;
  }
  for (const int hit : {kThrower, kWearer, kPrickly, kFrosty}) {
    EXPECT_GT(blast[hit], 0) << "unit " << hit << " was not hit";
  }
  EXPECT_LT(blast[kWearer], blast[kThrower]);
  // The thrower catches fire too: it burns, unless an ally's assist puts the fire out first.
  const std::string thrower = std::to_string(kThrower);
  const auto blasted = cues.begin() + thrown;
  const auto burnt = std::find(blasted, cues.end(), "message " + thrower + " Burn");
  const std::string assist = "skill " + std::to_string(C::SKILLS::ASSIST) + " by ";
  const bool doused = std::any_of(blasted, burnt, [&](const std::string& l) {
    return l.starts_with(assist) && l.ends_with(" on " + thrower);
  });
  EXPECT_TRUE(burnt != cues.end() || doused) << run.trace();
  EXPECT_FALSE(has(cues, "message " + std::to_string(kWearer) + " Burn"));
  const platform::Json wearer = unitOf(run, kWearer);
  for (const char* status : {"FireResistant", "HotResistant", "ColdResistant", "IceResistant"}) {
    EXPECT_TRUE(carries(wearer, status)) << status << " " << wearer.dump();
  }
  EXPECT_FALSE(carries(unitOf(run, kBrawler), "FireResistant")) << "no gear, no resistance";
}

TEST(BattleTraceFamilies, TheMonstersCounterMeleeAttacksUnlessTheAttackersGearResists) {
  const BattleRun run =
      runBattle("items_counters.json", kBattleSeed, {}, kFamiliesTurns, scripted());
  ASSERT_TRUE(playedClean(run));
  const std::vector<std::string>& cues = run.cues;
  // Prickly reflects half the brawler's blow back at it.
  const std::ptrdiff_t prickly = indexOf(cues, "skill 610040 by 3 on 1000000");
  ASSERT_LT(prickly, std::ssize(cues)) << run.trace();
  EXPECT_EQ(cues[static_cast<std::size_t>(prickly) + 1], "banner 1000000 Prickly");
  EXPECT_TRUE(std::any_of(cues.begin() + prickly, cues.end(),
                          [](const auto& l) { return l.starts_with("damage 3 "); }));
  // The frost aura runs on the wearer's attack, but its cold-proof gear leaves it nothing.
  ASSERT_TRUE(has(cues, "skill 610960 by 2 on 1000001")) << run.trace();
  EXPECT_FALSE(startsAny(cues, "message 1000001 Frost\\nAura"));
  EXPECT_FALSE(carries(unitOf(run, kWearer), "IceWeak"));
}

// The benchmark's battle: four heroes with V-Skills, a grenade and gear against six monsters
// with their innate and counter abilities, to turn 30 with every family in play.
TEST(BattleTraceFamilies, EveryFamilyPlaysThirtyTurnsWithEveryCompletionCalled) {
  constexpr int kTurns = 30;
  const BattleRun run = runBattle("every_family_4v6.json", kBattleSeed, {}, kTurns, scripted());
  ASSERT_TRUE(playedClean(run));
  EXPECT_EQ(run.turn, kTurns) << "the battle stalled at " << run.lastStep;
  const auto ran = [&run](int base, int below) {
    return std::ranges::any_of(run.cues, [base, below](const std::string& line) {
      std::istringstream words(line);
      std::string word;
      int id = 0;
      return words >> word && word == "skill" && words >> id && id >= base && id < below;
    });
  };
  EXPECT_TRUE(ran(C::SKILLS::LEADER, C::SKILLS::TACTICAL::FOCUS)) << "a V-Skill";
  EXPECT_TRUE(ran(C::SKILLS::TACTICAL::REACTIVE, C::SKILLS::ATTACK)) << "a counter";
  EXPECT_TRUE(ran(C::SKILLS::ITEM, C::SKILLS::GEAR)) << "an item";
  EXPECT_TRUE(carries(unitOf(run, 3), "FireResistant")) << "a gear passive";
}

TEST(BattleTraceFamilies, EachFamiliesTraceMatchesItsGoldenSeedForSeed) {
  struct Fixture {
    const char* file;
    int turnLimit;
    const char* golden;
  };
  for (const Fixture& f : {Fixture{"vskill_sync.json", kVSkillTurns, "vskill_trace.txt"},
                           Fixture{"items_counters.json", kFamiliesTurns, "families_trace.txt"}}) {
    SCOPED_TRACE(f.file);
    const BattleRun run = runBattle(f.file, kBattleSeed, {}, f.turnLimit, scripted());
    ASSERT_TRUE(playedClean(run));
    EXPECT_EQ(runBattle(f.file, kBattleSeed, {}, f.turnLimit, scripted()).trace(), run.trace())
        << "one seed, one battle";
    expectBattleGolden(run.trace(), f.golden);
  }
}

}  // namespace
}  // namespace vostrel::testing
