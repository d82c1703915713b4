// The team the confirmation screen builds over the running game: the mission's forced leader
// and guest taking slots 1 and 2, members not owned lent at a level worked out from the others
// (and worked out again at every build), the cut to the team size, and the team rating.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/game.hpp"
#include "overlays/team_confirm/team_rules.hpp"
#include "support/app_root_rig.hpp"

namespace vostrel::app::testing {
namespace {

using overlays::applyTeamRules;
using overlays::TeamSetup;
using platform::Json;

// Owned, with these levels; kLent and kVisitor are never owned.
constexpr int kA = 10;
constexpr int kB = 20;
constexpr int kC = 30;
constexpr int kF = 40;
constexpr int kLent = 50;
constexpr int kVisitor = 60;
// The levels differ so that a result shows who was counted: A and B average to 17 / 2 = 8 in
// integers, B alone gives 12, C alone 3.
constexpr int kLevelA = 5;
constexpr int kLevelB = 12;
constexpr int kLevelC = 3;
constexpr int kLevelF = 6;
constexpr std::array<int, 5> kRanksB{2, 2, -1, -1, -1};
constexpr std::array<int, 5> kLowRanks{1, 1, -1, -1, -1};
// Equal to kRanksB in value but not in role: those are B's own ranks, these are what a lent member
// gets at levels 11 to 20.
constexpr std::array<int, 5> kMiddleRanks{2, 2, -1, -1, -1};

class TeamRules : public ::testing::Test {
 protected:
  TeamRules() {
    rig.start();
    rig.settle();
    own(kA, kLevelA);
    own(kB, kLevelB, kRanksB);
    own(kC, kLevelC);
    own(kF, kLevelF);
  }
  Game& game() { return *rig.root.game(); }

  // Without ranks all five are 0, not the -1 of a locked one, so such a member's rating is its
  // level alone.
  void own(int charId, int level, std::array<int, 5> ranks = {}) {
    CharacterBase agent;
    agent.charId = charId;
    // A level is reached through experience: each pass raises xp to where the next level begins,
    // so level 5 takes four passes and level 1 none.
    for (int reached = 1; reached < level; ++reached) agent.xp = game().getLevel(agent.xp).nextXp;
    agent.skillRanks = ranks;
    game().updateCharacter(agent);
  }

  // An empty slot becomes 0, which keeps the positions comparable with the lists in the cases.
  static std::vector<int> idsOf(const std::vector<TeamSlot>& team) {
    std::vector<int> ids;
    for (const TeamSlot& slot : team) ids.push_back(slot ? slot->charId : 0);
    return ids;
  }
  // The slots in the result count from 0. The test is a plain function pointer, so only a lambda
  // without captures fits.
  static std::set<std::size_t> slotsWhere(const std::vector<TeamSlot>& team,
                                          bool (*test)(const CharacterRecord&)) {
    std::set<std::size_t> slots;
    for (std::size_t slot = 0; slot < team.size(); ++slot) {
      if (team[slot] && test(*team[slot])) slots.insert(slot);
    }
    return slots;
  }
  // Gives 0 for a member who is not in the team, which no expected level equals.
  static int levelOf(const TeamSetup& setup, int charId) {
    for (const TeamSlot& slot : setup.team) {
      if (slot && slot->charId == charId) return slot->level;
    }
    return 0;
  }

  AppRootRig rig;
};

// Pins what the other tests build on: the two lent ids really are not owned, and own() lands on
// exactly the level asked for.
TEST_F(TeamRules, TheLentAgentsAreNotOwned) {
  EXPECT_FALSE(game().getCharacter(kLent));
  EXPECT_FALSE(game().getCharacter(kVisitor));
  EXPECT_EQ(game().makeCharacter(*game().getCharacter(kB)).level, kLevelB);
}

// The row names count slots from 1, while the `locked` and `guests` sets count them from 0.
TEST_F(TeamRules, TheForcedLeaderAndTheGuestTakeTheFirstSlots) {
  struct Case {
    const char* name;
    std::vector<int> start;
    Json mission;  // null: the ghost team
    std::vector<int> team;
    std::set<std::size_t> locked;
    std::set<std::size_t> guests;
    // As long as the team size, so a team of two has two entries here although `team` still has
    // four slots.
    std::vector<int> currentTeam;
    // The ids of the forced leader and guest, whether the player owns them or not.
    std::set<int> exclude;
    int lentLevel;  // of kLent / kVisitor when lent; 0 when not
  };
  // Names no level, so one has to be worked out from the team.
  const Json lentLeader{{"leader", {{"charId", kLent}}}};
  // A replaced leader steps down before the levels are averaged: with A replaced, only B counts
  // and the lent leader gets 12. On a rebuild slot 1 is already empty, so A and B both count: 17 /
  // 2 = 8. The lent guest gets one less than the same average, 7. A member who moves up leaves a
  // gap that the others close: with F taken from slot 3, A and B each move down one and C stays in
  // slot 4.
  const Case cases[] = {
      {"a leader not owned over A, B: at B's level, A and B move down",
       {kA, kB, 0, 0}, lentLeader, {kLent, kA, kB, 0}, {0}, {0}, {kLent, kA, kB, 0},
       {kLent}, kLevelB},
      {"an owned leader in slot 3 takes slot 1, the old leader slot 2",
       {kA, kB, kF, kC}, {{"leader", {{"charId", kF}}}}, {kF, kA, kB, kC}, {0}, {},
       {kF, kA, kB, kC}, {kF}, 0},
      {"the leader already leading changes nothing but the lock",
       {kA, kB, kC, 0}, {{"leader", {{"charId", kA}}}}, {kA, kB, kC, 0}, {0}, {},
       {kA, kB, kC, 0}, {kA}, 0},
      {"a lone replacement leader is level 1 (the old leader does not count)",
       {kA, 0, 0, 0}, lentLeader, {kLent, kA, 0, 0}, {0}, {0}, {kLent, kA, 0, 0},
       {kLent}, 1},
      {"rebuilt, a leader not owned finds slot 1 empty and takes it back",
       {kLent, kA, 0, kB}, lentLeader, {kLent, kA, 0, kB}, {0}, {0}, {kLent, kA, 0, kB},
       {kLent}, (kLevelA + kLevelB) / 2},
      {"an owned guest in slot 3 moves to slot 2",
       {kA, kB, kC, 0}, {{"guest", {{"charId", kC}}}}, {kA, kC, kB, 0}, {1}, {},
       {kA, kC, kB, 0}, {kC}, 0},
      {"an owned guest leading moves to slot 2",
       {kC, kA, kB, 0}, {{"guest", {{"charId", kC}}}}, {kA, kC, kB, 0}, {1}, {},
       {kA, kC, kB, 0}, {kC}, 0},
      {"a guest not owned fills an empty slot 2, one level below the team",
       {kA, 0, kB, 0}, {{"guest", {{"charId", kVisitor}}}}, {kA, kVisitor, kB, 0}, {1}, {1},
       {kA, kVisitor, kB, 0}, {kVisitor}, (kLevelA + kLevelB) / 2 - 1},
      {"a lone guest is level 1, never 0",
       {0, 0, 0, 0}, {{"guest", {{"charId", kVisitor}}}}, {0, kVisitor, 0, 0}, {1}, {1},
       {0, kVisitor, 0, 0}, {kVisitor}, 1},
      {"a lent leader and a lent guest: the fourth member falls off the end",
       {kA, kB, kC, 0}, {{"leader", {{"charId", kLent}}}, {"guest", {{"charId", kVisitor}}}},
       {kLent, kVisitor, kA, kB}, {0, 1}, {0, 1}, {kLent, kVisitor, kA, kB},
       {kLent, kVisitor}, 0},
      {"a team size of 2 drops the last two and closes their slots",
       {kA, kB, kC, kF}, {{"teamSize", 2}}, {kA, kB, 0, 0}, {}, {}, {kA, kB}, {}, 0},
      {"the ghost team: four slots as they stand",
       {kA, 0, kC, kF}, Json(), {kA, 0, kC, kF}, {}, {}, {kA, 0, kC, kF}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // applyTeamRules writes the level, the ranks and a mark into the mission it is given, so each
    // case works on a copy and the row stays as written.
    Json mission = c.mission;
    const TeamSetup setup =
        applyTeamRules(game().getTeam(c.start), mission.is_null() ? nullptr : &mission, game());
    EXPECT_EQ(idsOf(setup.team), c.team);
    EXPECT_EQ(slotsWhere(setup.team, [](const CharacterRecord& m) { return m.isLocked; }),
              c.locked);
    EXPECT_EQ(slotsWhere(setup.team, [](const CharacterRecord& m) { return m.isGuest; }),
              c.guests);
    EXPECT_EQ(setup.currentTeam, c.currentTeam);
    // A set, so several empty places fold into a single 0.
    EXPECT_EQ(setup.swaps, std::set<int>(c.currentTeam.begin(), c.currentTeam.end()));
    EXPECT_EQ(setup.exclude, c.exclude);
    EXPECT_EQ(setup.teamSize, static_cast<int>(c.currentTeam.size()));
    for (std::size_t slot = 0; slot < setup.team.size(); ++slot) {
      if (setup.team[slot]) {
        // The id is the slot's index after all moves, not the one the member started with.
        EXPECT_EQ(setup.team[slot]->id, static_cast<int>(slot));
      }
    }
    if (c.lentLevel > 0) {
      // Only rows with a single lent member get here, so a guest in slot 0 must be the leader. The
      // row with two lent members sets lentLevel to 0, since one number cannot hold both levels;
      // the next test covers them.
      const int lentId = c.guests.contains(0) ? kLent : kVisitor;
      const char* key = lentId == kLent ? "leader" : "guest";
      EXPECT_EQ(levelOf(setup, lentId), c.lentLevel);
      EXPECT_EQ(mission[key]["level"], c.lentLevel);
      EXPECT_EQ(mission[key]["hadNoLevel"], true);
      EXPECT_EQ(mission[key]["skillRanks"], Json(overlays::lentSkillRanks(c.lentLevel)));
    }
  }
}

TEST_F(TeamRules, BothLentMembersAreLevelledFromTheTeamTheyJoin) {
  // The leader from what is left of A, B once A stepped down; the guest from all three, less 1.
  Json mission{{"leader", {{"charId", kLent}}}, {"guest", {{"charId", kVisitor}}}};
  const TeamSetup setup = applyTeamRules(game().getTeam({{kA, kB, 0, 0}}), &mission, game());
  EXPECT_EQ(levelOf(setup, kLent), kLevelB);
  // (12 + 5 + 12) / 3 = 9 in integers, less 1 is 8. The lent leader is part of this average, so
  // the leader has to be levelled first. Level 8 falls into the low band of ranks and the leader's
  // 12 into the middle one.
  EXPECT_EQ(levelOf(setup, kVisitor), (kLevelB + kLevelA + kLevelB) / 3 - 1);
  EXPECT_EQ(setup.team[0]->skillRanks, kMiddleRanks) << "the ranks reach the record built";
  EXPECT_EQ(setup.team[1]->skillRanks, kLowRanks);
  EXPECT_EQ(mission["guest"]["skillRanks"], Json(kLowRanks));
}

TEST_F(TeamRules, ARebuildRecomputesAWorkedOutLevelButKeepsOneTheMissionGave) {
  Json workedOut{{"leader", {{"charId", kLent}}}};
  Json given{{"leader", {{"charId", kLent}, {"level", 15}}}};
  const TeamSetup first = applyTeamRules(game().getTeam({{kA, kB, 0, 0}}), &workedOut, game());
  ASSERT_EQ(levelOf(first, kLent), kLevelB);
  const TeamSetup firstGiven = applyTeamRules(game().getTeam({{kA, kB, 0, 0}}), &given, game());
  EXPECT_EQ(levelOf(firstGiven, kLent), 15);

  // The roster puts C in slot 2 and empties slot 3 of the list the screen handed it.
  std::vector<int> edited = first.currentTeam;
  Roster::setTeamMember(kC, 1, edited);
  Roster::setTeamMember(0, 2, edited);
  ASSERT_EQ(edited, (std::vector<int>{kLent, kC, 0, 0}));

  const TeamSetup again = applyTeamRules(game().getTeam(edited), &workedOut, game());
  EXPECT_EQ(idsOf(again.team), (std::vector<int>{kLent, kC, 0, 0}));
  // Only C, level 3, is left beside the leader, so the level falls from 12 to 3. The first build
  // wrote 12 into this mission; had that been read as a given level, it would have stayed.
  EXPECT_EQ(levelOf(again, kLent), kLevelC);
  EXPECT_EQ(workedOut["leader"]["level"], kLevelC);
  EXPECT_EQ(workedOut["leader"]["skillRanks"], Json(kLowRanks));

  const TeamSetup againGiven = applyTeamRules(game().getTeam(edited), &given, game());
  EXPECT_EQ(levelOf(againGiven, kLent), 15);
  // The mark belongs to worked-out levels only; without it the second build leaves the 15 alone.
  EXPECT_FALSE(given["leader"].contains("hadNoLevel"));
  // The ranks are filled in from the level even when the mission gave that level: 15 lies in the
  // middle band.
  EXPECT_EQ(given["leader"]["skillRanks"], Json(kMiddleRanks));
}

TEST_F(TeamRules, TheRatingCountsTheMembersWithinTheTeamSize) {
  // B rates 12 + 3 × (2 + 2 - 1) = 21, A 5; C and F are cut off.
  Json mission{{"teamSize", 2}};
  const TeamSetup setup = applyTeamRules(game().getTeam({{kA, kB, kC, kF}}), &mission, game());
  // 5 + 21 = 26. Had C and F been counted with their levels 3 and 6, it would be 35.
  EXPECT_EQ(setup.rating, kLevelA + 21);
  // The size limits who is in the team, not the number of slots: the cut members leave empty
  // slots, and the list for the server keeps its full length too.
  EXPECT_EQ(setup.team.size(), overlays::kTeamSlotCount);
  EXPECT_EQ(Roster::teamForServer(setup.team).size(), overlays::kTeamSlotCount);
}

TEST(TeamRulesRating, SumsLevelAndThreeTimesTheFirstThreeRanksOfTheShownSlots) {
  const auto member = [](int level, std::array<int, 5> ranks) {
    CharacterRecord record;
    record.level = level;
    record.skillRanks = ranks;
    return TeamSlot{record};
  };
  struct Case {
    const char* name;
    std::vector<TeamSlot> team;
    int rating;
  };
  // A rank of -1 is added as a number and not skipped: 12 + 3 × (2 + 2 - 1) = 21, with the two 5s
  // behind it ignored. Three locked ranks take off 9, and the sum is not held at zero, so level 3
  // rates -6.
  const Case cases[] = {
      {"level 12 with 2, 2, -1", {member(12, {2, 2, -1, 5, 5})}, 21},
      {"empty slots count nothing", {std::nullopt, member(1, {0, 0, 0, 0, 0}), std::nullopt}, 1},
      {"locked ranks lower the rating", {member(3, {-1, -1, -1, -1, -1})}, 3 - 9},
      {"a fifth slot is not shown",
       {member(1, {}), member(1, {}), member(1, {}), member(1, {}), member(50, {3, 3, 3})},
       4},
      {"no team", {}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(overlays::teamRating(c.team), c.rating) << c.name;
}

// The pairs 10 and 11, 20 and 21 sit on both sides of each border, so a band shifted by one level
// fails.
TEST(TeamRulesLentRanks, FollowTheLevelBands) {
  const std::array<int, 5> senior{3, 2, 1, -1, -1};
  const std::pair<int, std::array<int, 5>> cases[] = {
      {1, kLowRanks},     {10, kLowRanks}, {11, kMiddleRanks},
      {20, kMiddleRanks}, {21, senior},    {99, senior},
  };
  for (const auto& [level, ranks] : cases)
    EXPECT_EQ(overlays::lentSkillRanks(level), ranks) << "level " << level;
}

TEST(TeamRulesSize, IsTheMissionsWithinOneToFour) {
  // A fraction is cut, not rounded: 2.7 gives 2. Numbers outside the range go to the nearer end,
  // while a missing size, a text, a null or a mission that is no object falls back to 4. The value
  // 1e300 does not fit an int, so it has to be limited before it is converted.
  const std::pair<Json, int> cases[] = {
      {Json::object(), 4},
      {Json{{"teamSize", 2}}, 2},
      {Json{{"teamSize", 0}}, 1},
      {Json{{"teamSize", -3}}, 1},
      {Json{{"teamSize", 2.7}}, 2},
      {Json{{"teamSize", 9}}, 4},
      {Json{{"teamSize", 1e300}}, 4},
      {Json{{"teamSize", "3"}}, 4},
      {Json{{"teamSize", nullptr}}, 4},
      {Json::array(), 4},
  };
  for (const auto& [mission, size] : cases)
    EXPECT_EQ(overlays::teamSizeOf(mission), size) << mission.dump();
}

}  // namespace
}  // namespace vostrel::app::testing
