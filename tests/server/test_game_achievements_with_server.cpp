// The achievement records against the local game server: an unlock lapses the login, the next
// sync carries the record with its reward entry, the server mails the reward and answers the
// record rewarded, and the reward is asked for no more.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "game_against_server.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

class AchievementsAgainstServer : public GameAgainstServer {
 protected:
  AchievementsAgainstServer() {
    // The game's own rows, read the first time a reward list is asked for.
    const std::filesystem::path table =
        tree.folders().base(platform::Folder::Resource) / "no-game-data" / "achievements.json";
    std::filesystem::create_directories(table.parent_path());
    std::ofstream(table) << R"([{"id": 1001, "rewards": [{"cash": 500}],
                               "lock": {"type": "tutorial", "count": 1,
                                        "param": {"id": "agency:top:01"}}}])";
  }
};

TEST_F(AchievementsAgainstServer, AnUnlockTravelsWithTheNextSyncAndIsRewardedOnce) {
  firstStart();
  ASSERT_TRUE(game2.loggedIn());
  game2.doOnceTutorial("agency:top:01");
  EXPECT_TRUE(game2.isAchievementUnlocked("1001"));
  EXPECT_FALSE(game2.loggedIn()) << "the unlock makes the next check log in again";

  std::optional<std::string> err;
  game2.loginAccount([&](const std::string& e) { err = e; });
  settle();
  ASSERT_EQ(err, std::string());
  const Json sent = bodiesOf("sync").back();
  EXPECT_EQ(sent["achievements"]["1001"]["unlocked"], true);
  ASSERT_EQ(sent["achievementRewards"].size(), 1u);
  EXPECT_EQ(sent["achievementRewards"][0]["id"], "1001");
  EXPECT_EQ(sent["achievementRewards"][0]["rewards"], Json::array({Json{{"cash", 500}}}));

  const std::optional<Json> stored = gameServer.playerRecord(1);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ((*stored)["achievements"]["1001"]["reward"], true);
  EXPECT_EQ(game2.getAchievement("1001")["reward"], true) << "the reply shows it rewarded";
  EXPECT_TRUE(game2.getUngainedAchivementRewards().empty());
  EXPECT_GT(game2.newMessagesCount(), 0) << "the reward comes as mail";

  game2.loginAccount([&](const std::string& e) { err = e; });
  settle();
  EXPECT_TRUE(bodiesOf("sync").back()["achievementRewards"].empty());
}

}  // namespace
}  // namespace vostrel::testing
