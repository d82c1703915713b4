// A player's road from the home map on, by taps and drags only, against the local game server:
// the first run makes the account at the title, the server's record is then brought past the
// intro and the first story missions, and the second run on the same documents starts at the
// home map. There the day's login bonus, the H.Q. the hub points at, the story bar into a
// mission, the team's deployment, the battle by taps to its result and back to the hub; then a
// purchase in the market, a mail with a gift read from the Mail Box and the music turned down in
// the settings. After each step the server's database is read and held against the game; each
// step's frames are printed, and a step that never comes fails by its name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "road_steps.hpp"

namespace vostrel::app::testing {
namespace {

class PlayThroughFromHome : public RoadSteps {};

TEST_F(PlayThroughFromHome, ThePlayersRoadFromTheHomeMapThroughABattleTheShopTheMailAndTheSettings) {
  ASSERT_TRUE(makeTheAccount());
  seedPastTheFirstMissions();
  ASSERT_TRUE(startAgainAtTheHomeMap());

  ASSERT_TRUE(collectTheLoginBonus());
  ASSERT_TRUE(homeMapStands("the home map stands", "road/home_map.png"));
  ASSERT_TRUE(visitTheHq());
  ASSERT_TRUE(homeMapStands("the home map stands after the H.Q.", ""));

  ASSERT_TRUE(deployToAMission());
  ASSERT_TRUE(fightTheBattle());
  ASSERT_TRUE(readTheResult());

  ASSERT_TRUE(buyInTheMarket());
  ASSERT_TRUE(readTheGiftMail());
  ASSERT_TRUE(turnTheMusicDown());

  EXPECT_EQ(run->errors(), std::vector<std::string>{});
  EXPECT_TRUE(run->unhandled.errors.empty());
}

}  // namespace
}  // namespace vostrel::app::testing
