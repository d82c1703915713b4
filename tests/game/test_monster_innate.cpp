// The monsters' innate abilities: the traits each row leaves through its base chain, that a
// second run changes nothing, the plain rows, the opposite trait breaking, daylight on the
// undead rows, and the load refusing rows whose chain cannot be walked.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/skills/basic_skills.hpp"
#include "battle/skills/skills.hpp"
#include "battle/skills/tactical_monster_innate.hpp"
#include "battle/units/skill_pipeline.hpp"
#include "shipped_data.hpp"
#include "status_fixture.hpp"
#include "util/util_tables.hpp"

namespace vostrel::testing {
namespace {

namespace K = C::CHARACTERS::KINDS;
namespace S = C::SKILLS;
namespace monster = battle::skills::monster;
using battle::skills::SkillTable;

// Collecting into a set folds repeats together, so a status carried twice looks the same here as
// one carried once. Checks for doubling go through countOf instead.
std::set<Status> statusesOf(const Character& unit) {
  std::set<Status> out;
  unit.state().statusEffects.forEach(
      [&out](battle::StatusKey key, const platform::Json&) { out.insert(key.status); });
  return out;
}

// The comparison adds 0 or 1 per stored entry. Entries that share a status but differ elsewhere in
// their key are counted separately, which is how a doubled trait shows up.
int countOf(const Character& unit, Status status) {
  int count = 0;
  unit.state().statusEffects.forEach(
      [&](battle::StatusKey key, const platform::Json&) { count += key.status == status; });
  return count;
}

// The basic family (the unit kinds) with the monster innate entries over it, and one monster.
struct InnateBench {
  // One unit on a one-cell board with the sun off. In daylight the undead rows also make Sunstruck
  // and wait for its message, which would upset the trait sets and the counts taken right after
  // the call.
  InnateBench() : world({"E"}) { world.mission.battleWeather.sunlit = false; }

  // Completions counted right after the call and once the display has settled.
  struct Run {
    // 1 and 1 means the ability finished inside the call; 0 and 1 means it waited for the display.
    // A settled count of 2 would mean the completion ran twice.
    int atOnce = 0;
    int settled = 0;
  };

  // Calls the table entry's apply directly, without the pipeline, with the unit as source, target
  // and whole target list. The completion callback holds a reference to a local counter, so the
  // world has to settle before this returns; a callback left pending would write to a dead
  // variable.
  Run fire(int monsterId) {
    const int id = S::DEFAULT + monsterId;
    // The record is a copy of the entry's spec, so adding the id and name leaves the table
    // unchanged. The name is what later appears in the log line, for example "innate 10010".
    platform::Json record = table.at(id).spec;
    record["id"] = id;
    record["name"] = "innate " + std::to_string(monsterId);
    battle::Effect effect = battle::Effect::fromRecord(record);
    std::vector<Character*> list{&unit()};
    int completions = 0;
    battle::SkillCall call{unit(), &unit(), list, effect, results};
    table.at(id).apply(call, [&completions] { ++completions; });
    Run run{completions, 0};
    world.settle();
    run.settled = completions;
    return run;
  }

  Character& unit() { return world.at(1, 1); }

  // Declaration order matters: world, basic and table are initialised in this order, basic takes
  // world's presenter and table is built from basic. Moving table above basic would read a member
  // that does not exist yet.
  UnitWorld world;
  SkillTable basic = battle::skills::basicSkills({world.presenter});
  // The innate entries go in first and insert leaves keys that are already present alone, so an
  // innate entry would win over a basic one with the same id.
  SkillTable table = [this] {
    SkillTable merged = battle::skills::monsterInnateSkills(basic);
    merged.insert(basic.begin(), basic.end());
    return merged;
  }();
  // Shared by every fire on the same bench, so whatever one run records is still there for the
  // next.
  battle::ActionResults results;
};

class MonsterInnate : public StatusTest {};

// The traits a unit kind brings by itself. Rows whose chain ends in a kind are written below as
// that kind's set plus their own additions.
const std::set<Status> kHuman{Status::Human};
const std::set<Status> kArtificial{Status::Artificial, Status::Inorganic,
                                   Status::OrganicResistant, Status::ExtremesResistant};
const std::set<Status> kUndead{Status::Undead, Status::Inorganic, Status::OrganicResistant,
                               Status::NightVision};

// The base comes in by value, so the shared kind constants stay as they are. with(kHuman,
// {Evading}) gives {Human, Evading}.
std::set<Status> with(std::set<Status> base, std::initializer_list<Status> more) {
  base.insert(more);
  return base;
}

TEST_F(MonsterInnate, EachMonsterEndsWithItsChainsTraitsAndASecondRunChangesNothing) {
  using St = Status;
  // Compared as whole sets, so a surplus trait fails just as a missing one does. For example 10070
  // must end with the two traits of 10050 plus FireResistant and IceWeak, and nothing else.
  const std::map<int, std::set<Status>> expected{
      {10010, with(kHuman, {St::UsesTechnology})},
      {10020, with(kArtificial, {St::Curse, St::FireWeak, St::Explosive, St::PsychicResistant})},
      {10040, {St::ExtremesResistant, St::ElectricResistant}},
      {10050, {St::IronMind, St::NightVision}},
      {10070, {St::IronMind, St::NightVision, St::FireResistant, St::IceWeak}},
      {10080, {St::NightVision}},
      {10160, {St::Flying, St::Evading, St::Immaterial, St::PsychicWeak, St::ExtremesImmune}},
      {10170,
       {St::Flying, St::Evading, St::Immaterial, St::PsychicWeak, St::ExtremesImmune,
        St::ElectricResistant}},
      {10190, {St::NightVision, St::PsychicWeak, St::ExtremesResistant}},
      {10200, {St::NightVision, St::PsychicWeak, St::ExtremesResistant, St::Flying}},
      {10220, {St::Evading, St::UsesTechnology}},
      {10240, {St::Flying, St::Evading}},
      {10250, {St::ElectricResistant, St::SonicResistant, St::IceWeak, St::FireWeak}},
      {10300, with(kUndead, {St::UsesOccult, St::Immaterial, St::Flying, St::PsychicWeak})},
      {10320, {St::Evading, St::NightVision}},
      {10380, with(kUndead, {St::UsesOccult, St::Evading, St::PsychicWeak})},
      {10470, {St::IronMind, St::NightVision, St::IceResistant, St::FireWeak}},
      {10480, {St::ElectricWeak, St::ExtremesWeak, St::OrganicResistant, St::Brawler}},
      {10520, with(kUndead, {St::FireWeak, St::IronMind})},
      {10550, with(kUndead, {St::SonarVision, St::FireImmune, St::IceWeak, St::SonicWeak})},
      {10650, {St::SonarVision, St::AcidResistant, St::ElectricWeak}},
      {10660, kHuman},
      {10740, with(kHuman, {St::Evading})},
      {10780, with(kHuman, {St::UsesTechnology, St::NightVision, St::Brawler})},
      {10790, with(kHuman, {St::Evading})},
      {10800, {St::SonarVision, St::SonicWeak, St::Flying}},
      {10810, {St::SonarVision, St::SonicWeak, St::Flying, St::FireResistant, St::IceWeak}},
      {10820, {St::Evading, St::UsesTechnology, St::ElectricResistant}},
      {10830, {St::ExtremesResistant, St::ElectricResistant, St::SonarVision, St::Confuse}},
      {10860,
       with(kHuman, {St::UsesTechnology, St::NightVision, St::ExtremesResistant, St::Brawler})},
      {10870,
       with(kHuman, {St::UsesTechnology, St::ExtremesResistant, St::FireResistant, St::Brawler})},
      {10880, with(kHuman, {St::ColdResistant, St::UsesTechnology})},
      {10890, {St::Evading, St::UsesTechnology, St::ColdResistant}},
      {10900, {St::ElectricResistant, St::FireWeak, St::ColdResistant}},
      {10910, {St::ColdResistant, St::ElectricResistant}},
      {10920, {St::ColdResistant}},
      {10930, {St::ElectricResistant, St::FireWeak, St::ColdResistant, St::Immovable, St::Hold}},
      {10950,
       with(kHuman, {St::UsesTechnology, St::ExtremesResistant, St::IceResistant, St::Brawler})},
      {10960, with(kArtificial, {St::IceResistant, St::ColdResistant, St::ElectricWeak})},
      {11110, {St::Evading, St::NightVision}},
      {11280, with(kArtificial, {St::IceWeak})},
  };
  // A map silently drops a repeated key, so an id typed twice above would shrink the table
  // unnoticed without this count. It matches the family size checked in the next test.
  ASSERT_EQ(expected.size(), 41u);
  for (const auto& [monsterId, statuses] : expected) {
    // A new bench for every row, because traits left by one monster would show up in the next
    // one's set.
    InnateBench bench;
    const InnateBench::Run first = bench.fire(monsterId);
    EXPECT_EQ(first.atOnce, 1) << monsterId;
    EXPECT_EQ(first.settled, 1) << monsterId;
    EXPECT_EQ(statusesOf(bench.unit()), statuses) << monsterId;
    EXPECT_TRUE(bench.results.damageList.empty()) << monsterId;

    // Taken after the first run has settled, so the later comparison sees only what the second run
    // displays. That run must still complete once, inside the call, while leaving statuses and
    // display alone.
    const std::size_t shown = bench.world.presenter.calls.size();
    const InnateBench::Run again = bench.fire(monsterId);
    EXPECT_EQ(again.atOnce, 1) << monsterId;
    EXPECT_EQ(again.settled, 1) << monsterId;
    EXPECT_EQ(statusesOf(bench.unit()), statuses) << monsterId << " after a second run";
    EXPECT_EQ(bench.world.presenter.calls.size(), shown) << monsterId << " showed something";
  }
}

TEST_F(MonsterInnate, TheFamilyHoldsOneEntryPerMonsterAndShipsInTheMonsterSlot) {
  InnateBench bench;
  // Built apart from bench.table, which also holds the basic entries and would make the size check
  // meaningless.
  const SkillTable own = battle::skills::monsterInnateSkills(bench.basic);
  EXPECT_EQ(own.size(), 41u);
  const battle::skills::SkillFamilies families =
      battle::skills::Skills::shippedFamilies({bench.world.presenter});
  for (const auto& [id, entry] : own) {
    EXPECT_TRUE(families.tacticalMonster.contains(id)) << id;
    // The whole spec is compared, so a chance, condition or other field added to one of these
    // entries fails here.
    EXPECT_EQ(entry.spec, battle::skills::SkillSpec::plain(C::EFFECTS::TARGET::SELF).toJson())
        << id;
  }
}

TEST_F(MonsterInnate, SonicWeakFromTheBaseIsCarriedOnce) {
  InnateBench bench;
  // 10810 carries SonicWeak together with traits of its own. The set comparison above cannot tell
  // one copy from two, hence the count, and the inherent flag shows that the remaining copy is of
  // the lasting kind.
  bench.fire(10810);
  EXPECT_EQ(countOf(bench.unit(), Status::SonicWeak), 1);
  EXPECT_TRUE((*bench.unit().getData(Status::SonicWeak))["inherent"] == true);
}

TEST_F(MonsterInnate, EveryShippedMonsterWithItsOwnInnateAbilityFindsItsEntry) {
  InnateBench bench;
  const SkillTable own = battle::skills::monsterInnateSkills(bench.basic);
  // The monsters' character ids; the heroes lie below and the objects above.
  constexpr int kFirstMonster = 10000, kFirstObject = 20000;
  const platform::Json characters = ShippedData().get("characters");
  int named = 0;
  for (const auto& [key, row] : characters.items()) {
    // Entries that are not objects have no fields to read. In the rows that follow, a missing
    // charId reads as 0, which falls below the monster range and is skipped as well.
    if (!row.is_object()) continue;
    const int charId = row.value("charId", 0);
    const int ability = row.value("defaultAbility", 0);
    if (charId < kFirstMonster || charId >= kFirstObject) continue;
    // A monster's own entry sits at DEFAULT plus its character id, so character 10010 counts only
    // when its defaultAbility is DEFAULT + 10010.
    if (ability != S::DEFAULT + charId) continue;  // a unit kind's entry, or none
    ++named;
    EXPECT_TRUE(own.contains(ability)) << "character " << key;
  }
  // Guards against an empty pass: if no row survived the filters above, the loop would check
  // nothing and the test would still succeed.
  EXPECT_GT(named, 0);
}

TEST_F(MonsterInnate, TheCursedArtificialRefusesHeals) {
  InnateBench bench;
  bench.fire(10020);
  Character& unit = bench.unit();
  // The wound gives the heal something to restore. Without it, unchanged health would not prove
  // that the curse refused anything.
  unit.state().hp.red = 30;
  const int wounded = unit.getHp();
  const battle::Outcome healed = unit.healDamage(30);
  EXPECT_FALSE(healed);
  EXPECT_EQ(healed.reason, "Curse");
  EXPECT_EQ(unit.getHp(), wounded);
  // A stored false marks a status without a turn limit. The default of true makes an absent
  // duration fail instead of passing for a permanent one.
  EXPECT_EQ(unit.getData(Status::Curse)->value("duration", true), false) << "lasts for good";
}

TEST_F(MonsterInnate, PlainRowsListAsTemporaryAndTheRestAsInherent) {
  struct Listing {
    std::set<std::string> temporary, inherent;  // the kinds themselves are never listed
  };
  // The two lists are compared separately, so a trait that moves from one to the other fails on
  // both sides. 10190 has both sorts: Night Vision is temporary while Psychic Weak and Extremes
  // Resistant are inherent. 10780 is human, yet Human appears in neither list.
  const std::map<int, Listing> cases{
      {10190, {{"Night Vision"}, {"Psychic Weak", "Extremes Resistant"}}},
      {10780, {{"Uses Technology", "Night Vision", "Brawler"}, {}}},
      {10860, {{"Uses Technology", "Night Vision", "Extremes Resistant", "Brawler"}, {}}},
      {10870, {{"Uses Technology", "Extremes Resistant", "Fire Resistant", "Brawler"}, {}}},
      {10950, {{"Uses Technology", "Extremes Resistant", "Ice Resistant", "Brawler"}, {}}},
      {10810, {{}, {"Sonar Vision", "Sonic Weak", "Flying", "Fire Resistant", "Ice Weak"}}},
      {10930,
       {{}, {"Electric Resistant", "Fire Weak", "Cold Resistant", "Immovable", "Hold"}}},
  };
  for (const auto& [monsterId, listing] : cases) {
    InnateBench bench;
    bench.fire(monsterId);
    const battle::StatusInfo info = bench.unit().getStatusEffectsInfo();
    std::set<std::string> temporary, inherent;
    // Only the names are kept; the turns and the flag stored beside them play no part in the
    // comparison.
    for (const auto& [name, turns] : info.temp) temporary.insert(name);
    for (const auto& [name, on] : info.inherent) inherent.insert(name);
    EXPECT_EQ(temporary, listing.temporary) << monsterId;
    EXPECT_EQ(inherent, listing.inherent) << monsterId;
  }
}

TEST_F(MonsterInnate, FireWeakAgainstFireResistantBreaksAndCompletesAtOnce) {
  InnateBench bench;
  Character& unit = bench.unit();
  unit.make(Status::FireResistant);
  // The resistance has to be in place and its display finished before the calls are cleared,
  // otherwise its own messages would be counted with the single BREAK expected below.
  bench.world.settle();
  bench.world.presenter.calls.clear();

  const InnateBench::Run run = bench.fire(10020);
  EXPECT_EQ(run.atOnce, 1) << "does not wait for the break message";
  EXPECT_EQ(run.settled, 1);
  // Opposites cancel: the standing resistance goes, and the weakness that broke it is not made
  // either. The unit ends this run with neither.
  EXPECT_FALSE(unit.is(Status::FireResistant));
  EXPECT_FALSE(unit.is(Status::FireWeak));
  EXPECT_TRUE(unit.is(Status::PsychicResistant)) << "the row goes on after the refusal";
  ASSERT_EQ(bench.world.presenter.calls.size(), 1u);
  EXPECT_NE(bench.world.presenter.calls.front().find("BREAK"), std::string::npos);

  // The next refresh makes what was refused while the resistance stood (fire explosions too).
  EXPECT_EQ(bench.fire(10020).settled, 1);
  EXPECT_TRUE(unit.is(Status::FireWeak));
  EXPECT_TRUE(unit.is(Status::Explosive));
}

TEST_F(MonsterInnate, AnUndeadRowUnderTheSunCompletesOnceSunstruckIsMade) {
  // The second value is a trait the row has beyond the undead kind's own set. Finding it beside
  // Undead and Sunstruck shows that the rest of the row ran too, although the completion was held
  // back.
  const std::pair<int, Status> cases[] = {{10300, Status::Immaterial},
                                          {10380, Status::Evading},
                                          {10520, Status::IronMind},
                                          {10550, Status::FireImmune}};
  for (const auto& [monsterId, ownTrait] : cases) {
    InnateBench bench;
    // Overrides the bench's sunless default and must come before the fire, since that is when the
    // weather matters.
    bench.world.mission.battleWeather.sunlit = true;
    const InnateBench::Run run = bench.fire(monsterId);
    EXPECT_EQ(run.atOnce, 0) << monsterId << " did not wait for the Sunstruck message";
    EXPECT_EQ(run.settled, 1) << monsterId;
    Character& unit = bench.unit();
    EXPECT_TRUE(unit.is(Status::Sunstruck)) << monsterId;
    EXPECT_TRUE(unit.is(Status::Undead)) << monsterId;
    EXPECT_TRUE(unit.is(ownTrait)) << monsterId;

    // Still sunlit but already struck: nothing to wait for.
    EXPECT_EQ(bench.fire(monsterId).atOnce, 1) << monsterId;
    EXPECT_EQ(countOf(unit, Status::Sunstruck), 1) << monsterId;
  }
}

TEST_F(MonsterInnate, OnlyTheFirstTwoLogTheirRun) {
  std::vector<std::string> lines;
  // The tap's callback writes to the local lines vector, so it must be removed before that vector
  // goes out of scope. Other tags and messages are filtered out.
  const int tap = platform::addLogTap([&lines](std::string_view tag, std::string_view message) {
    if (tag == "INFO" && message.starts_with("Skill:")) lines.emplace_back(message);
  });
  for (const int monsterId : {10010, 10020, 10070, 10810, 10660}) {
    InnateBench bench;
    bench.fire(monsterId);
  }
  platform::removeLogTap(tap);
  // A throwaway bench supplies the id. Every bench draws the same one-unit board, and the
  // comparison relies on the unit getting the same id on it. The temporary lives until the end of
  // this statement, long enough for getId.
  const std::string unitId = std::to_string(InnateBench().unit().getId());
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Skill:\tinnate 10010\tsourceId\t" + unitId,
                       "Skill:\tinnate 10020\tsourceId\t" + unitId,
                   }));
}

TEST_F(MonsterInnate, TheUnitsDefaultAbilityRunsItThroughThePipelineEvenUnderAmnesia) {
  // The first pass shows the ordinary route and the second that Amnesia does not stop a default
  // ability. Both expect one completion and the same traits.
  for (const bool amnesia : {false, true}) {
    InnateBench bench;
    // The unit looks skills up through the world's runner.
    bench.world.skills.testSkills.entries = bench.table;
    battle::PipelineSkillRunner runner(bench.world.skills.testSkills);
    Character& unit = bench.unit();
    // The pipeline finds the ability by this id in the unit's skillInfo, so it has to be set
    // before runDefaultAbility.
    unit.state().skillInfo["defaultAbility"] = {{"id", S::DEFAULT + 10810}};
    if (amnesia) unit.make(Status::Amnesia);
    bench.world.settle();
    int completions = 0;
    runner.runDefaultAbility(unit, [&completions] { ++completions; });
    bench.world.settle();
    EXPECT_EQ(completions, 1) << amnesia;
    EXPECT_TRUE(unit.is(Status::SonarVision) && unit.is(Status::IceWeak)) << amnesia;
    EXPECT_EQ(countOf(unit, Status::SonicWeak), 1) << amnesia;
  }
}

TEST_F(MonsterInnate, RowsWhoseChainCannotBeWalkedStopTheLoad) {
  InnateBench bench;
  using Row = monster::InnateRow;
  // Three ways a walk can fail to end at a kind or at no base: 30999 is no row here, 30010 and
  // 30020 point at each other, and a row names itself as its base.
  const std::vector<Row> unknownBase{{30010, 30999, {{Status::Flying}}}};
  const std::vector<Row> loop{{30010, 30020, {}}, {30020, 30010, {}}};
  const std::vector<Row> self{{30010, 30010, {}}};
  for (const auto* rows : {&unknownBase, &loop, &self}) {
    try {
      monster::innateSkills(*rows, bench.basic);
      // Records the failure without leaving the test, so the remaining row sets are still tried.
      ADD_FAILURE() << "loaded";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("monster 30010"), std::string::npos) << e.what();
    }
  }
  // The two rows differ in their base but share an id. The id alone makes them clash, and the
  // error type differs from that of a broken chain.
  const std::vector<Row> twice{{30010, K::HUMAN, {}}, {30010, monster::kNoInnateBase, {}}};
  EXPECT_THROW(monster::innateSkills(twice, bench.basic), util::DuplicateKey);
  // The row itself is sound, but the empty table has no entry for the human kind, so the chain's
  // end cannot be resolved.
  const std::vector<Row> kindless{{30010, K::HUMAN, {}}};
  EXPECT_THROW(monster::innateSkills(kindless, SkillTable{}), std::invalid_argument);
}

}  // namespace
}  // namespace vostrel::testing
