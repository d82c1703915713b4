// The Game answers for its player record and its clock under the names the screens call.
#include <string>
#include <utility>

#include "test_game_navigation_fixture.hpp"

namespace vostrel::testing {
namespace {

using GamePlayer = GameNavigationFixture;

TEST_F(GamePlayer, ThePlayersFactsAndTheTimeComeFromTheGamesParts) {
  game.setPlayer({{"credits", {{"cash", 1200}}}, {"agency", {{"shed", 2}}}});
  EXPECT_EQ(game.getCash(), 1200);
  EXPECT_EQ(game.getAgency(), (platform::Json{{"shed", 2}}));
  EXPECT_EQ(game.getSectionRank("shed"), 2);
  EXPECT_EQ(game.getAgencyRankCost(2), std::nullopt) << "the fixture's Game has no game data";
  EXPECT_EQ(game.makeCharacter(12).name, "Name:12");

  game.updatePlayer({{"account", {{"id", 4711}}}});
  EXPECT_EQ(game.getPlayerId().first, 4711);
  EXPECT_EQ(game.getProfileUrl(5), client.getServer() + "/profile.html?id=5");

  EXPECT_TRUE(game.doOnceTutorial("menu:shop:01"));
  EXPECT_TRUE(game.isTutorialDone("menu:shop:01"));
  EXPECT_FALSE(game.doOnceTutorial("menu:shop:01"));

  clock.setTime(1'900'000'000'123);
  EXPECT_EQ(game.getTime(), 1'900'000'000'123) << "the server-synchronised clock";
}

// A developer build's clock options reach the Game's clock.
TEST_F(GamePlayer, TheGameClockTakesTheDeveloperTime) {
  GameUses uses = gameUses(noTables);
  uses.devClock = {.devTimeMs = 42};
  const Game fixed{uses};
  EXPECT_EQ(fixed.getTime(), 42);
}

}  // namespace
}  // namespace vostrel::testing
