// The server's copy of the client's mission rules: the progress record after each play, the
// start checks it can make, the top of the experience table and a rival's ghost team.
#include <gtest/gtest.h>

#include "mission_rules.hpp"
#include "quiet_action_services.hpp"

namespace vostrel::server {
namespace {

using platform::Json;

TEST(ServerMissionRules, ProgressFollowsTheClientsRulePlayByPlay) {
  struct Play {
    bool successful;
    bool perfect;
    std::int64_t at;
    Json expected;
  };
  // Failures before the first success keep only the latest attempt; from the first success on
  // the counts add up and the first success's time stays.
  const std::vector<Play> plays{
      {false, false, 100, {{"c", 0}, {"p", 0}, {"f", 1}, {"s", 100}, {"l", 100}}},
      {false, false, 200, {{"c", 0}, {"p", 0}, {"f", 1}, {"s", 200}, {"l", 200}}},
      {true, true, 300, {{"c", 1}, {"p", 1}, {"f", 0}, {"i", 300}, {"l", 300}}},
      {false, false, 400, {{"c", 1}, {"p", 1}, {"f", 1}, {"i", 300}, {"l", 400}}},
      {true, false, 500, {{"c", 2}, {"p", 1}, {"f", 1}, {"i", 300}, {"l", 500}}},
  };
  Json record;
  for (const Play& play : plays) {
    record = nextProgress(record, play.successful, play.perfect, play.at);
    EXPECT_EQ(record, play.expected) << play.at;
  }
}

class NoTables : public testing::QuietActionServices {
 public:
  const Json* ruleTable(std::string_view name) const override {
    return name == "events" ? &events : nullptr;
  }
  Json events = Json::array({{{"sid", "ev"}, {"start", 1000}, {"stop", 2000}}});
};

TEST(ServerMissionRules, AStartIsRefusedByTheFirstUnmetCondition) {
  const Json player{{"progress",
                     {{"keys", {{"7", 1}}},
                      {"m", {{"done", {{"c", 1}, {"i", 5}, {"l", 1'000'000}}}}}}}};
  const NoTables services;
  const std::int64_t now = 1'500'000;  // 1500 s: inside the event
  struct Case {
    Json mission;
    bool open;
  };
  const std::vector<Case> cases{
      {{{"sid", "a"}}, true},
      {{{"sid", "a"}, {"key", 7}}, true},
      {{{"sid", "a"}, {"key", 8}}, false},
      {{{"sid", "a"}, {"key", 0}}, true},
      {{{"sid", "a"}, {"key", "tutorial"}}, true},  // the client's rule reads number keys only
      {{{"sid", "a"}, {"prevMission", "done"}}, true},
      {{{"sid", "a"}, {"prevMission", "other"}}, false},
      {{{"sid", "a"}, {"prevMission", ""}}, true},
      {{{"sid", "done"}, {"coolDown", 500'000}}, true},   // l + 500 000 = now: over
      {{{"sid", "done"}, {"coolDown", 500'001}}, false},
      {{{"sid", "a"}, {"coolDown", 500'001}}, true},      // never played
      {{{"sid", "a"}, {"eventId", "ev"}}, true},
      {{{"sid", "a"}, {"eventId", "gone"}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(missionOpen(player, c.mission, now, services), c.open) << c.mission;
  EXPECT_FALSE(missionOpen(player, {{"sid", "a"}, {"eventId", "ev"}}, 2'001'000, services))
      << "the event is over";
}

TEST(ServerMissionRules, AFeeIsAWholeNumberOfAtLeastZero) {
  EXPECT_EQ(entryFee(Json{{"sid", "a"}}), 0);
  EXPECT_EQ(entryFee(Json{{"cost", 300}}), 300);
  EXPECT_EQ(entryFee(Json{{"cost", 300.0}}), 300);
  for (const Json& bad : {Json(12.5), Json(-1), Json("300"), Json::object()})
    EXPECT_FALSE(entryFee(Json{{"cost", bad}})) << bad;
}

TEST(ServerMissionRules, ARivalsGhostTeamBecomesTokensWithTheirLevels) {
  const Json xpTable{0, 15, 30, 45};  // levels begin at 0, 15, 45 and 90
  EXPECT_EQ(topLevelXp(&xpTable), 90);
  EXPECT_FALSE(topLevelXp(nullptr));
  const Json rival{{"characters",
                    {{"10", {{"charId", 10}, {"xp", 44}}},
                     {"20", {{"charId", 20}, {"xp", 200}}},
                     {"ghostTeam", {20, 0, 10, 30}}}}};
  const Json tokens = ghostTokens(rival, &xpTable);
  ASSERT_EQ(tokens.size(), 2u) << "empty slots and agents not owned are left out";
  EXPECT_EQ(tokens[0], (Json{{"charId", 20}, {"xp", 200}, {"level", 4}}));
  EXPECT_EQ(tokens[1], (Json{{"charId", 10}, {"xp", 44}, {"level", 2}}));
}

}  // namespace
}  // namespace vostrel::server
