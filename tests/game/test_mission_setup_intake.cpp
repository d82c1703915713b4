// The set-up read from the mission state: which tokens are listed, in which order, and the
// fields the battle keeps; a malformed mission gives a set-up error naming its field.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "battle/control/mission_intake.hpp"
#include "battle/control/token_ids.hpp"
#include "core/defines_battle.hpp"
#include "core/defines_core.hpp"

namespace vostrel::testing {
namespace {

using battle::MissionIntake;
using battle::SetupError;
using platform::Json;
namespace Kind = C::BOARD_EFFECTS::KINDS;

// The base mission that the tests copy and then change. It holds a case for several rules at once:
// a boost without an id, an empty slot between two characters, a second wave with no units, a
// story for complete alone, and one numeric and one worded trigger key. Changing a field here
// changes the lists expected further down.
Json setupMission() {
  return Json{
      {"sid", "story.main.2-4"},
      {"terrainWidth", 9},
      {"terrainHeight", 5},
      {"startArea", "corner"},
      {"danger", 3},
      {"bgm", {{"ambient", "streetDay"}, {"music", "battle2"}}},
      {"objectives", Json::array({{{"type", C::MISSION::NORMAL}}})},
      {"tokens",
       {{"effects", Json::array({{{"effectsKind", Kind::WALL}, {"i", 4}, {"j", 2}, {"id", 101}},
                                 {{"effectsKind", Kind::BOOST}, {"subKind", 1}, {"i", 2}, {"j", 2}}})},
        {"placed", Json::array({{{"charId", 20050}, {"i", 4}, {"j", 3}}})},
        {"characters", Json::array({{{"id", 1}, {"charId", 10}}, Json::object(),
                                    {{"id", 2}, {"charId", 20}}})},
        {"ghosts", Json::array({{{"charId", 30}}})},
        {"waves", Json::array({Json::array({{{"charId", 10080}, {"i", 8}, {"j", 2}}}),
                               Json::array()})}}},
      {"story", Json::array({{{"trigger", {{"event", "complete"}}}, {"script", Json::object()}}})},
      {"triggers", {{"1", {{"once", true}}}, {"gate", Json::object()}}},
      {"rewards", {{"cash", 50}, {"firstClearReward", {{"cash", 500}}}}}};
}

Json setupState(Json mission) {
  return Json{{"sid", "story.main.2-4"},
              {"key", "k-9"},
              {"mission", std::move(mission)},
              {"team", Json::array({{{"charId", 10}}, {{"charId", 20}}})},
              {"weatherSpec", {{"temp", C::ENVIRONMENT::WARM}}}};
}

// A token as one short word: the wave token, an effect's kind with its cell, a unit's charId.
std::string describe(const battle::SetupToken& token) {
  const Json& spec = token.spec;
  std::string text;
  // The wave token is told by its id first, because its spec also has a charId, 0, and would
  // otherwise read as unit0.
  if (spec.value("id", 0) == battle::kWaveTokenId) return "wave";
  if (spec.contains("effectsKind")) {
    text = "effect" + std::to_string(spec["effectsKind"].get<int>());
  } else {
    text = "unit" + std::to_string(spec["charId"].get<int>());
  }
  if (spec.contains("i")) text += "@" + spec["i"].dump() + "," + spec["j"].dump();
  if (token.hero) text += " hero";
  // The number is the place in the token list of the glow laid with a boost: glow3 on the boost at
  // index 2 points at the effect2 token at index 3.
  if (token.glowAt) text += " glow" + std::to_string(*token.glowAt);
  return text;
}

std::vector<std::string> describeAll(const MissionIntake& in) {
  std::vector<std::string> out;
  for (const auto& token : in.tokens) out.push_back(describe(token));
  return out;
}

// Gives the set-up, or fails the test with the field and message of the error and goes on with an
// empty set-up. The context is left empty, so a test that needs its hooks calls
// processMissionState itself.
MissionIntake intake(const Json& state, const Json& rewards = Json()) {
  battle::IntakeResult result = battle::processMissionState(state, rewards, {});
  if (auto* error = std::get_if<SetupError>(&result)) {
    ADD_FAILURE() << error->field << ": " << error->message;
    return {};
  }
  return std::get<MissionIntake>(std::move(result));
}

TEST(MissionSetup, TheTokenListDependsOnTheTurnAndOnCommittedRewards) {
  struct ListCase {
    const char* name;
    int turn;
    Json rewards;
    std::vector<std::string> tokens;
  };
  // The order is wave, effects, placed units, heroes, rivals, first wave. At turn 4 the heroes,
  // rivals and waves drop out; with committed rewards the effects, placed units and waves do
  // instead. Those rewards name a team of charId 10 alone, yet 20 is still listed, so the heroes
  // do not come from that team.
  const std::vector<ListCase> cases{
      {"a fresh battle",
       0,
       Json(),
       {"wave", "effect6@4,2", "effect1@2,2 glow3", "effect2@2,2", "unit20050@4,3",
        "unit10@1,5 hero", "unit20@2,5 hero", "unit30@9,3", "unit10080@8,2"}},
      {"a battle resumed mid-way", 4, Json(),
       {"wave", "effect6@4,2", "effect1@2,2 glow3", "effect2@2,2", "unit20050@4,3"}},
      {"a battle with committed rewards",
       0,
       Json{{"cash", 10}, {"team", Json::array({{{"charId", 10}}})}},
       {"wave", "unit10@1,5 hero", "unit20@2,5 hero", "unit30@9,3"}},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    Json mission = setupMission();
    mission["turn"] = c.turn;
    const MissionIntake in = intake(setupState(mission), c.rewards);
    EXPECT_EQ(describeAll(in), c.tokens);
    EXPECT_EQ(in.isPvP, c.turn == 0) << "rivals are read only at the first turn";
  }
}

TEST(MissionSetup, ABoostsGlowSharesItsCellAndSubKind) {
  const MissionIntake in = intake(setupState(setupMission()));
  // Index 3 follows from the list order: wave 0, wall 1, boost 2, then the glow. The whole record
  // is compared, so an id or any other extra field on the glow would fail here.
  const Json& glow = in.tokens[3].spec;
  EXPECT_EQ(glow, (Json{{"effectsKind", Kind::GLOW}, {"subKind", 1}, {"i", 2}, {"j", 2}}));
}

TEST(MissionSetup, TheWaveTokenComesFirstWithItsSentinelId) {
  const MissionIntake in = intake(setupState(setupMission()));
  ASSERT_FALSE(in.tokens.empty());
  EXPECT_EQ(in.tokens.front().spec, (Json{{"id", 2147483647}, {"charId", 0},
                                          {"team", C::TEAM::WAVE}, {"speed", 90}}));
  EXPECT_EQ(in.tokens.front().spec.dump().find("inf"), std::string::npos);
}

TEST(MissionSetup, RivalsJoinTheSecondHeroTeamAndDefaultToTheRightEdge) {
  Json mission = setupMission();
  // None of the five has a cell, so each takes its place from the default list by position. On
  // this 9 by 5 board that gives column 9 with rows 3, 5, 1 and 3 again.
  mission["tokens"]["ghosts"] = Json::array({{{"charId", 31}}, {{"charId", 32}}, {{"charId", 33}},
                                             {{"charId", 34}}, {{"charId", 35}}});
  const MissionIntake in = intake(setupState(mission));
  std::vector<std::string> rivals;
  for (const auto& token : in.tokens) {
    if (token.spec.value("team", 0) != C::TEAM::HERO2) continue;
    EXPECT_EQ(token.spec["isPvP"], true);
    rivals.push_back(describe(token));
  }
  EXPECT_EQ(rivals, (std::vector<std::string>{"unit31@9,3", "unit32@9,5", "unit33@9,1",
                                              "unit34@9,3"}))
      << "the default list names (9,3) twice; a fifth rival has no cell";
}

TEST(MissionSetup, TeamSlotsTakeTheirNumberAndACommittedTeamKeepsItsGaps) {
  const MissionIntake fresh = intake(setupState(setupMission()));
  EXPECT_EQ(fresh.team, (Json::array({{{"charId", 10}, {"id", 1}}, {{"charId", 20}, {"id", 2}}})));
  // The middle slot is empty on purpose: the slot number counts it, so charId 20 gets id 3, not 2,
  // and the gap itself stays an empty record without an id.
  const Json rewards{{"team", Json::array({{{"charId", 10}}, Json::object(), {{"charId", 20}}})}};
  const MissionIntake resumed = intake(setupState(setupMission()), rewards);
  EXPECT_EQ(resumed.team, (Json::array({{{"charId", 10}, {"id", 1}}, Json::object(),
                                        {{"charId", 20}, {"id", 3}}})));
  // The ids go into the set-up's team only; the rewards keep the records as they were handed in.
  EXPECT_EQ(resumed.rewards, rewards);
  EXPECT_TRUE(resumed.firstClearReward.is_null()) << "never given twice";
}

TEST(MissionSetup, StockStoriesAreAddedOnlyForMomentsWithoutOne) {
  const MissionIntake in = intake(setupState(setupMission()));
  ASSERT_EQ(in.storyScripts.size(), 3u);
  EXPECT_EQ(in.storyScripts[0]["trigger"]["event"], "complete") << "the mission's own first";
  EXPECT_EQ(in.storyScripts[1], (Json{{"trigger", {{"event", "start"}}},
                                      {"script", {{"member", 1}, {"isGeneric", "start"}}}}));
  EXPECT_EQ(in.storyScripts[2], (Json{{"trigger", {{"event", "failure"}}},
                                      {"script", {{"member", 1}, {"isGeneric", "failure"}}}}));
}

TEST(MissionSetup, TriggersAreKeyedByNumberAndCarryTheirId) {
  const MissionIntake in = intake(setupState(setupMission()));
  ASSERT_EQ(in.triggers.size(), 2u);
  // The text key 1 becomes a number, and the id written into the record has the same type as the
  // key. The gate record was empty, so its triggerId can only come from the key.
  const Json& first = in.triggers.at(battle::TriggerKey(1));
  EXPECT_EQ(first["triggerId"], 1);
  EXPECT_EQ(first["once"], true);
  EXPECT_EQ(in.triggers.at(battle::TriggerKey(std::string("gate")))["triggerId"], "gate");
}

TEST(MissionSetup, TheFieldsTheBattleKeeps) {
  // The text hook wraps the key it is asked for, so the name below shows which key was looked up:
  // sid story.main.2-4 loses its -4 and gives missions.story.main.2. Only story.main.1-1 counts as
  // cleared, which is not this mission.
  battle::IntakeContext context{.isCleared = [](const std::string& sid) { return sid == "story.main.1-1"; },
                                .trainingTeamSync = 30,
                                .text = [](const std::string& key) { return "T(" + key + ")"; }};
  const Json state = setupState(setupMission());
  const auto result = battle::processMissionState(state, Json(), context);
  ASSERT_TRUE(std::holds_alternative<MissionIntake>(result));
  const MissionIntake& in = std::get<MissionIntake>(result);
  EXPECT_EQ(in.missionName, "T(missions.story.main.2)");
  EXPECT_EQ(in.ambientMusic, "battle2");
  EXPECT_TRUE(in.canQuit) << "the first tutorial is cleared";
  EXPECT_FALSE(in.cleared);
  EXPECT_EQ(in.teamSync, 30);
  EXPECT_EQ(in.wave, 1);
  // The second wave has no units but still counts.
  EXPECT_EQ(in.waveLast, 2);
  EXPECT_EQ(in.orderState, (Json{{"step", 0}, {"characterState", Json::object()}}));
  EXPECT_EQ(in.rewards["cash"], 50);
  EXPECT_EQ(in.rewards["items"], Json::array());
  EXPECT_EQ(in.firstClearReward, (Json{{"cash", 500}}));

  Json rival = state;
  rival["agentName"] = "Morrow";
  const auto vs = battle::processMissionState(rival, Json(), context);
  EXPECT_EQ(std::get<MissionIntake>(vs).missionName, "VS Morrow");
}

TEST(MissionSetup, AMalformedMissionGivesASetupErrorNamingTheField) {
  struct BadCase {
    const char* field;
    Json change;  // merged into the mission
    std::string message;
  };
  // An empty message means that only the field is checked. The two objective rows keep the base
  // mission's token waves and still expect the error, so those waves do not satisfy the rule.
  const std::vector<BadCase> cases{
      {"terrainWidth", {{"terrainWidth", "nine"}}, ""},
      {"terrainHeight", {{"terrainHeight", 0}}, ""},
      {"terrainWidth", {{"terrainWidth", -3}}, ""},
      {"objectives", {{"objectives", Json::array({{{"type", C::MISSION::RUSH}}})}},
       "Must set waves with RUSH and SURVIVAL"},
      {"objectives", {{"objectives", Json::array({{{"type", C::MISSION::SURVIVAL}}})}},
       "Must set waves with RUSH and SURVIVAL"},
      {"tokens.placed", {{"tokens", {{"placed", {{"charId", 1}}}}}}, ""},
      {"tokens", {{"tokens", Json::array()}}, ""},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.change.dump());
    Json mission = setupMission();
    mission.merge_patch(c.change);
    // merge_patch merges records key by key, which would leave the base mission's other token
    // lists in place. Tokens are therefore put in whole, and the placed row holds nothing but its
    // wrong-typed placed.
    if (c.change.contains("tokens")) mission["tokens"] = c.change["tokens"];
    const auto result = battle::processMissionState(setupState(mission), Json(), {});
    ASSERT_TRUE(std::holds_alternative<SetupError>(result));
    EXPECT_EQ(std::get<SetupError>(result).field, c.field);
    if (!c.message.empty()) {
      EXPECT_EQ(std::get<SetupError>(result).message, c.message);
    }
  }
}

TEST(MissionSetup, EntriesThatAreNotRecordsAreSkipped) {
  Json mission = setupMission();
  // The bare 7 is dropped without an error, unlike a placed field that is not a list.
  mission["tokens"]["placed"] = Json::array({7, {{"charId", 20050}, {"i", 4}, {"j", 3}}});
  // At turn 1 there are no heroes, rivals or waves, so the placed unit comes last: wave, wall,
  // boost, glow and unit make 5.
  mission["turn"] = 1;
  const MissionIntake in = intake(setupState(mission));
  EXPECT_EQ(describeAll(in).back(), "unit20050@4,3");
  EXPECT_EQ(in.tokens.size(), 5u);
}

}  // namespace
}  // namespace vostrel::testing
