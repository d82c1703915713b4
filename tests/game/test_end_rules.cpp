// When a battle is over, by its objectives and its heroes; the banner's wave counter; the cycle
// entry a wave the mission does not list comes from.
#include <gtest/gtest.h>

#include <functional>

#include "battle/control/end_rules.hpp"
#include "turn_loop_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::EndRules;
using battle::MissionFinish;
using battle::Objective;
using battle::shouldMissionFinish;
using battle::Status;
namespace M = C::MISSION;

// The pair reads complete, then failed. An empty optional, not a pair of false values, means that
// the battle goes on.
constexpr MissionFinish kComplete{true, false};
constexpr MissionFinish kFailure{false, true};
constexpr int kLeaderCharId = 77;

// The unit is only marked as fallen through its hp and stays in the mission's unit list, so the
// rules have to judge its state and not merely its presence.
void fell(Character& u) { u.state().hp.black = 10000; }

// A hero 'S' (the leader when the rules name one), a second hero 'H' and an enemy 'E'.
struct Battle {
  // The world must be declared before the references, since members are initialised in that order
  // and the references point at units inside it. The letters stand in columns 1 to 3 of row 1.
  UnitWorld world{{"SHE"}};
  Character& leader = world.at(1, 1);
  Character& other = world.at(2, 1);
  Character& enemy = world.at(3, 1);
  Battle() { leader.state().charId = kLeaderCharId; }
};

struct FinishCase {
  const char* name;
  std::vector<Objective> objectives;
  int waveLast;
  int wave;
  // True for the turn that starts a wave, when the wave number is already the new one; false for a
  // unit's turn within the wave.
  bool isWaveTurn;
  std::function<void(Battle&, EndRules&)> edit;
  std::optional<MissionFinish> expected;
};

// The loop calls edit for each row, and calling an empty std::function throws, so a row without
// changes still needs a function.
void noEdit(Battle&, EndRules&) {}
void enemyDown(Battle& b, EndRules&) { fell(b.enemy); }

TEST(EndRules, ShouldMissionFinishByObjectiveAndHeroes) {
  const std::vector<Objective> normal{objective(M::NORMAL)};
  // The rush and survival limits are 3 while the rows list only 2 waves or 1. The start of wave 4
  // is past the limit, and there the two part: rush fails, even with no enemy left, and survival
  // is won. Rush can be won earlier by clearing the last listed wave, whereas survival must reach
  // wave 3.
  const std::vector<Objective> rush3{objective(M::RUSH, 3)};
  const std::vector<Objective> survival3{objective(M::SURVIVAL, 3)};
  const std::vector<Objective> puzzle{objective(M::PUZZLE)};
  const FinishCase cases[] = {
      {"normal: last wave, enemy down", normal, 2, 2, false, enemyDown, kComplete},
      {"normal: last wave, enemy standing", normal, 2, 2, false, noEdit, std::nullopt},
      {"normal: an earlier wave, enemy down", normal, 2, 1, false, enemyDown, std::nullopt},
      {"normal: not on the wave turn itself", normal, 2, 2, true, enemyDown, std::nullopt},
      {"rush 3 of 2 listed: wave 2's enemies down", rush3, 2, 2, false, enemyDown, kComplete},
      {"rush 3 of 2 listed: wave 3, enemy standing", rush3, 2, 3, false, noEdit, std::nullopt},
      {"rush 3 of 2 listed: the wave turn starting wave 4", rush3, 2, 4, true, noEdit,
       kFailure},
      {"rush: the wave turn past its waves fails even when clear", rush3, 2, 4, true, enemyDown,
       kFailure},
      {"survival 3: a unit turn at wave 3 with no enemy", survival3, 1, 3, false, enemyDown,
       kComplete},
      {"survival 3: wave 3 with an enemy standing", survival3, 1, 3, false, noEdit,
       std::nullopt},
      {"survival 3: the wave turn starting wave 3", survival3, 1, 3, true, enemyDown,
       std::nullopt},
      {"survival 3: the wave turn starting wave 4", survival3, 1, 4, true, noEdit, kComplete},
      {"survival 3: an earlier wave with no enemy", survival3, 1, 2, false, enemyDown,
       std::nullopt},
      {"puzzle: never complete by itself", puzzle, 1, 5, false, enemyDown, std::nullopt},
      {"puzzle: a trigger's victory", puzzle, 1, 1, false,
       [](Battle&, EndRules& r) { r.forcedComplete = true; }, kComplete},
      {"puzzle: a trigger's failure", puzzle, 1, 1, false,
       [](Battle&, EndRules& r) { r.forcedFailure = true; }, kFailure},
      {"no objectives: a trigger's victory", {}, 1, 1, false,
       [](Battle&, EndRules& r) { r.forcedComplete = true; }, kComplete},
      {"no objectives: a trigger's failure", {}, 1, 1, false,
       [](Battle&, EndRules& r) { r.forcedFailure = true; }, kFailure},
      {"no objectives and no trigger: the battle goes on", {}, 1, 1, false, enemyDown,
       std::nullopt},
      {"normal: a forced victory with enemies standing", normal, 3, 1, false,
       [](Battle&, EndRules& r) { r.forcedComplete = true; }, kComplete},
      {"required leader fallen", normal, 1, 1, false,
       [](Battle& b, EndRules& r) {
         // The leader's fall counts only because the rules name the id here; the second hero is
         // still standing, so without it the battle would go on.
         r.leaderCharId = kLeaderCharId;
         fell(b.leader);
       },
       kFailure},
      {"required leader fallen under Immortal", normal, 3, 1, false,
       [](Battle& b, EndRules& r) {
         r.leaderCharId = kLeaderCharId;
         fell(b.leader);
         // Immortal keeps the leader from counting as lost although the hp says fallen.
         b.leader.state().statusEffects.set(Status::Immortal, {});
       },
       std::nullopt},
      {"a fallen hero who is not the leader", normal, 3, 1, false,
       [](Battle& b, EndRules& r) {
         r.leaderCharId = kLeaderCharId;
         fell(b.other);
       },
       std::nullopt},
      {"only a guest standing", normal, 3, 1, false,
       [](Battle& b, EndRules&) {
         fell(b.leader);
         // A guest still counts as a standing hero, so the side is not beaten; an illusion, two
         // rows further down, does not.
         b.other.state().isGuest = true;
       },
       std::nullopt},
      {"every hero fallen", normal, 3, 1, false,
       [](Battle& b, EndRules&) {
         fell(b.leader);
         fell(b.other);
       },
       kFailure},
      {"only an illusion standing", normal, 3, 1, false,
       [](Battle& b, EndRules&) {
         fell(b.leader);
         b.other.state().statusEffects.set(Status::Illusion, {});
       },
       kFailure},
      {"every hero fallen beats a cleared last wave", normal, 1, 1, false,
       [](Battle& b, EndRules&) {
         fell(b.leader);
         fell(b.other);
         // With the enemy down on the last wave this would be a victory, so the row pins that the
         // heroes are checked before the objectives.
         fell(b.enemy);
       },
       kFailure},
  };
  for (const FinishCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Battle and rules are built anew for each row because the edits change both; a unit felled in
    // one row must not be down in the next.
    Battle battle;
    EndRules rules;
    rules.objectives = c.objectives;
    rules.waveLast = c.waveLast;
    c.edit(battle, rules);
    EXPECT_EQ(shouldMissionFinish(rules, c.wave, battle.world.mission.units, c.isWaveTurn),
              c.expected);
  }
}

TEST(EndRules, ObjectivesReadFromTheMissionFile) {
  // The bare 7 is not an object and is skipped, the unknown hint is ignored, and an objective
  // without waves keeps that field empty instead of 0.
  const auto read = battle::objectivesFromJson(
      platform::Json::parse(R"([{"type": 3, "waves": 4, "hint": "x"}, 7, {"type": 4}])"));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].type, M::RUSH);
  EXPECT_EQ(read[0].waves, 4);
  EXPECT_EQ(read[1].type, M::PUZZLE);
  EXPECT_FALSE(read[1].waves);
  EXPECT_TRUE(battle::objectivesFromJson(nullptr).empty());
}

TEST(EndRules, WaveLabel) {
  struct Case {
    const char* name;
    int wave, listed;
    std::vector<Objective> objectives;
    const char* label;
  };
  // The total is the objective's wave count if it has one, else the number listed, and a total of
  // 1 or less gives no label. The [MAX] mark follows the listed waves instead: with 2 listed of 4,
  // wave 2 already carries it.
  const Case cases[] = {
      {"one wave in all", 1, 1, {objective(M::NORMAL)}, ""},
      {"before the last listed wave", 1, 3, {objective(M::NORMAL)}, "Wave: 1/3"},
      {"at the last listed wave", 3, 3, {objective(M::NORMAL)}, "Wave: 3/3 [MAX]"},
      {"2 listed of 4: already the maximum at wave 2", 2, 2, {objective(M::SURVIVAL, 4)},
       "Wave: 2/4 [MAX]"},
      {"2 listed of 4 at wave 1", 1, 2, {objective(M::SURVIVAL, 4)}, "Wave: 1/4"},
      {"no objectives: the list's length", 1, 2, {}, "Wave: 1/2"},
      {"no wave listed nor named: no counter", 1, 0, {objective(M::NORMAL)}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(battle::waveLabel(c.wave, c.listed, c.objectives), c.label);
  }
}

TEST(EndRules, CycleEntryWithAFlooredModulo) {
  struct Case {
    int length, wave, entry;
  };
  // Entries count from 1 and match (wave + 1) mod length + 1: length 3 at wave 5 gives 6 mod 3 =
  // 0, so entry 1. Worked out as wave - (length - 1), length 5 at wave 1 gives -3, which C++ %
  // would leave negative; the floored modulo turns it into 2, so entry 3.
  const Case cases[] = {
      {2, 2, 2}, {2, 3, 1}, {2, 4, 2},             // one listed wave, two cycle entries
      {3, 3, 2}, {3, 4, 3}, {3, 5, 1}, {3, 6, 2},  // three entries
      {5, 1, 3}, {5, 2, 4}, {5, 3, 5}, {5, 4, 1},  // no listed waves and L = 5
      {1, 2, 1}, {1, 9, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(battle::cycleEntry(c.wave, c.length), c.entry)
        << "L " << c.length << " wave " << c.wave;
  }
}

}  // namespace
}  // namespace vostrel::testing
