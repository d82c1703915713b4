// The roster and the teams: moving an agent between slots, teams with agents not owned, the
// form the server takes, the stored bases, and the skill unlock through the server.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "agents_fixture.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

// Adds nothing to its base but a name for the tests. They fill the record with own(), work through
// roster and read the result from player. Requests wait in sent until a test answers them by
// calling done, so each test decides what the server says and when.
class Teams : public AgentsFixture {};

TEST_F(Teams, SetTeamMemberKeepsAnAgentInOneSlot) {
  // In the first case agent 30 leaves slot 0 and pushes 20 out of slot 1, so {30, 20, 0, 0}
  // becomes {0, 30, 0, 0}; the one pushed out is not moved elsewhere. In the last, position 4 is
  // one past the end of a list of four.
  struct Case {
    const char* name;
    int charId;
    std::size_t position;
    std::vector<int> list;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"moves from slot 0 to slot 1", 30, 1, {30, 20, 0, 0}, {0, 30, 0, 0}},
      {"0 only clears the slot", 0, 0, {30, 20, 0, 0}, {0, 20, 0, 0}},
      {"replaces whoever is there", 10, 1, {30, 20, 0, 0}, {30, 10, 0, 0}},
      {"the same slot again", 20, 1, {30, 20, 0, 0}, {30, 20, 0, 0}},
      {"a slot beyond the list changes nothing", 10, 4, {30, 20, 0, 0}, {30, 20, 0, 0}},
  };
  for (const Case& c : cases) {
    // Worked on as a copy, because setTeamMember changes the list in place and the cases are
    // constant.
    std::vector<int> list = c.list;
    Roster::setTeamMember(c.charId, c.position, list);
    EXPECT_EQ(list, c.expected) << c.name;
  }
}

TEST_F(Teams, ASlotOfAnAgentNotOwnedIsEmpty) {
  own({agent(kMelee)});
  // Slot 1 names an agent missing from the record, slots 2 and 3 hold the 0 of an empty slot; both
  // must read as empty.
  roster.setTeam({kMelee, 99, 0, 0});
  const std::vector<TeamSlot> team = roster.getTeam();
  ASSERT_EQ(team.size(), 4u);
  ASSERT_TRUE(team[0].has_value());
  EXPECT_EQ(team[0]->charId, kMelee);
  // The id is the slot's index from 0, not the agent's number, which is in charId.
  EXPECT_EQ(team[0]->id, 0);
  EXPECT_FALSE(team[1] || team[2] || team[3]);
}

TEST_F(Teams, WithoutAStoredTeamTheDefaultsServe) {
  // No team is stored here, so getTeam() and getGhostTeam() each fall back on their own default
  // list, and agents not owned still come out as empty slots.
  own({agent(kMelee), agent(kRanged)});
  const std::vector<TeamSlot> team = roster.getTeam();
  ASSERT_EQ(team.size(), 4u);
  EXPECT_EQ(team[1]->charId, kRanged);
  EXPECT_EQ(team[1]->id, 1);
  const std::vector<TeamSlot> ghosts = roster.getGhostTeam();
  EXPECT_TRUE(ghosts[0] && ghosts[1]);
  EXPECT_FALSE(ghosts[2] || ghosts[3]) << "30 and 60 are not owned";
}

TEST_F(Teams, TheServerTakesBasesAndMaybeNoGuests) {
  own({agent(kMelee), agent(kRanged)});
  // Passes the list directly, so the result does not depend on a stored team.
  std::vector<TeamSlot> team = roster.getTeam({{kMelee, kRanged, 0, 0}});
  team[1]->isGuest = true;
  const Json withGuests = Roster::teamForServer(team);
  ASSERT_EQ(withGuests.size(), 4u);
  // The entry equals the stored base exactly: nothing of the slot itself is added to it.
  EXPECT_EQ(withGuests[0], agent(kMelee));
  EXPECT_EQ(withGuests[1]["isGuest"], true);
  // An empty slot is sent as an empty object, so the list keeps its four places and the others
  // keep their positions.
  EXPECT_EQ(withGuests[2], Json::object());
  const Json noGuests = Roster::teamForServer(team, true);
  // Leaving out a guest empties the place instead of closing the gap.
  EXPECT_EQ(noGuests[1], Json::object());
  EXPECT_EQ(noGuests[0], agent(kMelee));
}

TEST_F(Teams, TheRosterLeavesOutTheTeamKeys) {
  own({agent(kMelee), agent(kRanged)});
  roster.setTeam({kMelee, 0, 0, 0});
  roster.setGhostTeam({kRanged, 0, 0, 0});
  // The team keys and "leader" sit in the same object as the agents, so counting its entries would
  // give more than the two agents owned.
  player.edit([](Json& record) { record["characters"]["leader"] = kMelee; });
  EXPECT_EQ(roster.getRosterSize(), 2);
  EXPECT_EQ(roster.getAllCharacters().count(kMelee), 1u);
}

TEST_F(Teams, AnUpdateKeepsWhatOnlyTheStoredBaseHad) {
  Json stored = agent(kMelee);
  // Stands for a field that this code does not know.
  stored["future"] = 1;
  own({stored});
  CharacterBase changed = *roster.getCharacter(kMelee);
  // Removing it from the copy makes the update arrive without the field, so it survives only if
  // the update is merged over the stored base instead of replacing it.
  changed.extra.erase("future");
  changed.sp = 4;
  roster.updateCharacter(changed);
  // The record is keyed by the agent's number as text: kMelee is found under "10".
  const Json now = player.player()["characters"]["10"];
  EXPECT_EQ(now["sp"], 4);
  EXPECT_EQ(now["future"], 1);
}

TEST_F(Teams, ALearntSkillIsAnsweredWithoutAsking) {
  Json base = agent(kMelee);
  // Rank 2 at index 0 marks the first skill as learnt already.
  base["skillRanks"] = {2, 0, 0, 0, 0};
  own({base});
  std::optional<std::string> err;
  roster.unlockSkill(kMelee, 0, [&](const std::string& e, std::optional<CharacterBase>) { err = e; });
  // An empty text means success. The optional tells it from a callback that was never called, and
  // no request has gone out.
  EXPECT_EQ(err, "");
  EXPECT_TRUE(sent.empty());
}

TEST_F(Teams, AnUnlockStoresTheRepliedCharacter) {
  own({agent(kMelee)});
  std::optional<CharacterBase> answered;
  roster.unlockSkill(kMelee, 2, [&](const std::string&, std::optional<CharacterBase> base) {
    answered = base;
  });
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].action, "unlockSkill");
  // The caller's index 2 goes out as 3, while the reply's skillRanks are again read from index 0.
  EXPECT_EQ(sent[0].payload, (Json{{"charId", kMelee}, {"skill", 3}})) << "skills count from 1";
  Json replied = agent(kMelee);
  replied["skillRanks"] = {0, 0, 1, 0, 0};
  // Plays the server's part: an empty error and the character as it now stands. Its whole form
  // must then be found in the record.
  sent[0].done("", Json{{"character", replied}});
  ASSERT_TRUE(answered.has_value());
  EXPECT_EQ(answered->skillRanks[2], 1);
  EXPECT_EQ(player.player()["characters"]["10"], replied);
}

TEST_F(Teams, AReplyWithAnIncompleteCharacterIsAFailure) {
  own({agent(kMelee)});
  const Json before = player.player();
  std::optional<std::string> err;
  roster.unlockSkill(kMelee, 0, [&](const std::string& e, std::optional<CharacterBase>) { err = e; });
  Json replied = agent(kMelee);
  // The reply reports no error, yet lacks a field the character needs, so it has to be refused
  // before anything is stored.
  replied.erase("slots");
  sent[0].done("", Json{{"character", replied}});
  // The callback gets the exact reason, while the player sees only the general alert.
  EXPECT_EQ(err, "no slots");
  EXPECT_EQ(player.player(), before) << "nothing stored";
  EXPECT_EQ(alerts, (std::vector<std::string>{"ERROR: Sorry can't do this at this time"}));
}

TEST_F(Teams, AFailedUnlockChangesNothing) {
  own({agent(kMelee)});
  const Json before = player.player();
  std::optional<std::string> err;
  roster.unlockSkill(kMelee, 0, [&](const std::string& e, std::optional<CharacterBase>) { err = e; });
  sent[0].done("network error", Json());
  EXPECT_EQ(err, "network error");
  // The whole record is compared with the copy taken before the request, so a change in another
  // part of it would show too.
  EXPECT_EQ(player.player(), before);
  EXPECT_EQ(alerts.size(), 1u);
}

}  // namespace
}  // namespace vostrel::testing
