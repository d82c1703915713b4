// The developer's watched battle (--battle): which test battles a build opens, and the game
// built as the program builds it, headless on the stepped clock, playing each shipped battle by
// itself to its end with no ERROR, leaving the player's save alone, and survival3's first frame
// after the white cover has lifted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "app/composition_root.hpp"
#include "app/saved_state.hpp"
#include "dev/dev_battle_fixtures.hpp"
#include "platform/net/fake_transport.hpp"
#include "support/app_root_rig.hpp"
#include "support/dev_battle_rig.hpp"
#include "support/golden.hpp"

namespace vostrel::testing {
namespace {

namespace fs = std::filesystem;
using app::testing::TemporaryDataRoot;

const fs::path kResources = VOSTREL_DATA_DIR;

TEST(DevBattleFixtures, TheShippedBattlesAreListedByName) {
  EXPECT_EQ(dev::devBattleNames(kResources),
            (std::vector<std::string>{"rush3", "skirmish4v6", "survival3"}));
  EXPECT_TRUE(dev::devBattleNames(kResources / "no-such-folder").empty());
}

TEST(DevBattleFixtures, OnlyAListedNameOpensAndOnlyInADeveloperBuild) {
  struct Case {
    std::string name;
    bool release;
    std::string refused;
  } cases[] = {
      {"survival3", false, ""},
      {"survival3", true, "--battle is for developer builds only"},
      {"survival", false, "--battle: no test battle \"survival\"; known: rush3, skirmish4v6, survival3"},
      // A path is no name: nothing outside the folder is reached.
      {"../battles/survival3", false,
       "--battle: no test battle \"../battles/survival3\"; known: rush3, skirmish4v6, survival3"},
      {"survival3.json", false,
       "--battle: no test battle \"survival3.json\"; known: rush3, skirmish4v6, survival3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dev::checkDevBattle(kResources, c.name, c.release), c.refused) << c.name;
    EXPECT_EQ(dev::loadDevBattle(kResources, c.name).ok(), c.refused.empty() || c.release)
        << c.name;
  }
}

TEST(DevBattleFixtures, EveryShippedBattleReadsAsAMissionState) {
  for (const std::string& name : dev::devBattleNames(kResources)) {
    const dev::DevBattleFile file = dev::loadDevBattle(kResources, name);
    ASSERT_TRUE(file.ok()) << file.error;
    EXPECT_TRUE(file.state.contains("mission")) << name;
    EXPECT_TRUE(file.state.contains("team")) << name;
  }
}

TEST(DevBattleFixtures, AFileWithoutAStateIsAnErrorNamingIt) {
  TemporaryDataRoot root;
  fs::create_directories(root.path() / dev::kDevBattleFolder);
  std::ofstream(root.path() / dev::kDevBattleFolder / "broken.json") << R"({"mission": {}})";
  std::ofstream(root.path() / dev::kDevBattleFolder / "cut.json") << R"({"state": {)";
  for (const char* name : {"broken", "cut"}) {
    const dev::DevBattleFile file = dev::loadDevBattle(root.path(), name);
    EXPECT_FALSE(file.ok()) << name;
    EXPECT_NE(file.error.find(std::string(name) + ".json"), std::string::npos) << file.error;
  }
}

// Every shipped battle ends by its end rules: skirmish4v6 has a hero skill that picks a cell,
// which the stand-in answers pick too (the grid's touch would wait for a player).
class DevBattlePlayed : public ::testing::TestWithParam<std::string> {};

TEST_P(DevBattlePlayed, PlaysItselfToItsEndWithNoError) {
  DevBattleRig rig(GetParam());
  rig.start();
  rig.runUntil([&rig] { return rig.root.devBattle() && rig.root.devBattle()->ended(); },
               DevBattleRig::kBattleLimitMs);
  ASSERT_NE(rig.battle(), nullptr);
  ASSERT_TRUE(rig.root.devBattle()->ended());
  EXPECT_TRUE(rig.battle()->turnLoop().ended());
  EXPECT_TRUE(rig.runtime.quitting());  // a headless run ends with its battle
  bool logged = false;
  for (const std::string& line : rig.linesOf("INFO")) {
    logged = logged || line.find(GetParam() + "\tended:") != std::string::npos;
  }
  EXPECT_TRUE(logged) << "no outcome logged";
  EXPECT_EQ(rig.linesOf("ERROR"), std::vector<std::string>{});
  EXPECT_GT(rig.battle()->turnState().turn, 1);
}

INSTANTIATE_TEST_SUITE_P(Shipped, DevBattlePlayed,
                         ::testing::Values("survival3", "rush3", "skirmish4v6"));

TEST(DevBattleRun, ThePlayersSaveIsNeitherReadNorWritten) {
  DevBattleRig rig;
  rig.start();
  rig.runUntil([&rig] { return rig.battle() && rig.battle()->isReady(); },
               DevBattleRig::kCoverLimitMs);
  ASSERT_NE(rig.battle(), nullptr);
  rig.runtime.events().dispatchSystem("applicationSave");
  rig.runtime.events().dispatchSystem("applicationSuspend");
  EXPECT_FALSE(rig.root.storage().load(app::kSaveStateKey).loaded());
}

TEST(DevBattleRun, TheFirstFrameAfterTheCoverLiftsAtScaleOne) {
  platform::RuntimeOptions drawn;
  drawn.scale = 1;
  DevBattleRig rig("survival3", drawn);
  rig.start();
  rig.runUntil([&rig] { return rig.battle() && rig.battle()->isReady(); },
               DevBattleRig::kCoverLimitMs);
  ASSERT_TRUE(rig.battle() && rig.battle()->isReady());
  // The cover's last white flash fades out over this long; the mission info card opens.
  rig.runtime.advance(battle::MissionScene::kCoverFadeMs);
  rig.runtime.stepFrames(1);
  EXPECT_TRUE(platform::testing::matchesGolden(rig.runtime.canvas(), "battle_dev_first_frame.png"));
}

}  // namespace
}  // namespace vostrel::testing
