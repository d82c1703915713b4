// The game's side of the end of the mission, answered by the battle's host over the running
// game: the team the server takes, the stored tables, the committed record after a restart,
// the hero's level and the trainer's bonus.
#include <gtest/gtest.h>

#include <optional>

#include "battle/control/mission_ending.hpp"
#include "model/agency.hpp"
#include "model/game.hpp"
#include "scenes/mission/game_battle_host.hpp"
#include "support/app_root_rig.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;

// The JSON in these tests repeats this id as the number 10 and as the text key "10", so changing
// it here means changing them too.
constexpr int kHero = 10;
constexpr int kOtherHero = 20;

// Builds the battle's host over a started and settled game, and reaches the code under test only
// through the host's endingGame().
class EndOfMissionInGame : public ::testing::Test {
 protected:
  EndOfMissionInGame() {
    rig.start();
    rig.settle();
    host.emplace(scenes::GameBattleUses{.game = game(),
                                        .ui = rig.root.ui(),
                                        .runtime = rig.runtime,
                                        .scenes = rig.root.scenes(),
                                        .last = nullptr});
  }
  Game& game() { return *rig.root.game(); }
  battle::MissionEndingGame& ending() { return *host->endingGame(); }

  // Stores a hero with only an id, experience and table set; the other fields keep their defaults.
  void own(int charId, std::int64_t xp, const Json& table) {
    CharacterBase hero;
    hero.charId = charId;
    hero.xp = xp;
    hero.skillUseTable = table;
    game().updateCharacter(hero);
  }

  // Declared before the host, so it is destroyed after it: the host was given the rig's game, ui,
  // runtime and scenes.
  AppRootRig rig;
  std::optional<scenes::GameBattleHost> host;
};

TEST_F(EndOfMissionInGame, TheServerTakesTheOwnedHeroesBasesAndNoGuest) {
  own(kHero, 1200, Json::array());
  // The entry for hero 10 has no xp, so the 1200 expected below can only come from the stored
  // record. The guest and both empty slots come back as empty objects, keeping all four positions.
  const Json team = Json::parse(R"([{"charId": 10}, {"charId": 12, "isGuest": true}, {}, {}])");
  const Json sent = ending().teamForServer(team);
  ASSERT_EQ(sent.size(), 4U);
  EXPECT_EQ(sent[0]["charId"], kHero);
  EXPECT_EQ(sent[0]["xp"], 1200);
  for (std::size_t slot = 1; slot < 4; ++slot) EXPECT_EQ(sent[slot], Json::object());
}

TEST_F(EndOfMissionInGame, StoredTablesOnlyForOwnedHeroes) {
  const Json table(std::vector<double>(17, 10));
  own(kHero, 0, table);
  EXPECT_EQ(ending().storedSkillUseTable(kHero), std::optional<Json>(table));
  // 20 + 9000 = 9020, an id this test never stores, so the answer is an empty optional.
  EXPECT_FALSE(ending().storedSkillUseTable(kOtherHero + 9000));
}

TEST_F(EndOfMissionInGame, TheCommittedRecordComesBackWithTextKeysTheBookingFinds) {
  game().setMissionState(Json{{"sid", "0101"}, {"mission", Json::object()}});
  ending().commitMissionRewards(
      Json{{"finalXp", {{"10", 200}}}, {"skillPoints", {{"10", 1}}}, {"failure", false}});
  // Read back through the host, not from the value passed in. The hero ids must still be text
  // keys, since the booking looks hero 10 up in this object: 1000 + 200 = 1200 experience, and one
  // skill point.
  const Json restored = host->missionRewards();
  ASSERT_TRUE(restored.is_object());
  CharacterBase hero;
  hero.charId = kHero;
  hero.xp = 1000;
  battle::bookHeroEnding(hero, restored, Json::object());
  EXPECT_EQ(hero.xp, 1200);
  EXPECT_EQ(hero.sp, 1);

  // Committing a null value clears the record, and the host then reads null.
  ending().commitMissionRewards(Json());
  EXPECT_TRUE(host->missionRewards().is_null());
}

TEST_F(EndOfMissionInGame, LevelsAndTheTrainersBonusComeFromTheGame) {
  // The expected values are asked of the game itself, so this checks that the calls agree and does
  // not pin the level table.
  EXPECT_EQ(ending().levelForXp(0), game().getLevel(0).level);
  EXPECT_EQ(ending().levelForXp(50000), game().getLevel(50000).level);
  EXPECT_EQ(ending().getTrainingXPBonus(), getTrainingXPBonus(game().getAgencyRecord()));
  EXPECT_FALSE(ending().isDispMissionClearTime());
}

}  // namespace
}  // namespace vostrel::app::testing
