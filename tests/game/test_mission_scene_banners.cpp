// The battle scene's start and next-wave banners with their wave counter, the "teampower" event
// with the heroes' powers, and the grid refreshed when the scene is asked to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/control/team_power.hpp"
#include "battle/rules/grid_model.hpp"
#include "battle_harness_fixture.hpp"
#include "core/defines_core.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;
using MissionSceneBanners = BattleTest;

// Two listed waves of a survival of three: the counter is at its maximum from wave 2 on.
TEST_F(MissionSceneBanners, TheStartAndNextWaveBannersCarryTheWaveCounter) {
  // The survival asks for three waves while the tokens list two, so the label at wave 2 has to
  // show both the total of 3 and the `[MAX]` mark.
  Json& mission = rig.host.state["mission"];
  mission["objectives"] = Json::array({{{"type", C::MISSION::SURVIVAL}, {"waves", 3}}});
  mission["tokens"]["waves"] =
      Json::array({Json::array({{{"charId", kMonsterId}, {"team", C::TEAM::ENEMY}, {"i", 8}, {"j", 1}}}),
                   Json::array({{{"charId", kMonsterId}, {"team", C::TEAM::ENEMY}, {"i", 8}, {"j", 5}}})});
  rig.createAndEnter();
  // Time moves in slices of 100, at most 600 of them, and the loop stops once the second label is
  // in. A battle that never reaches wave 2 ends at the ASSERT below, which also guards the two
  // index reads.
  for (int step = 0; step < 600 && rig.presenter.waveLabels.size() < 2; ++step) rig.run(100);
  ASSERT_GE(rig.presenter.waveLabels.size(), 2u);
  EXPECT_EQ(rig.presenter.waveLabels[0], "Wave: 1/3");
  EXPECT_EQ(rig.presenter.waveLabels[1], "Wave: 2/3 [MAX]");
  EXPECT_TRUE(inOrder(rig.presenter.calls,
                      {"phaseBanner phaseBannerStart", "phaseBanner phaseBannerNextWave"}));
}

TEST_F(MissionSceneBanners, AOneWaveMissionsStartBannerHasNoCounter) {
  rig.createAndEnter();
  rig.runToFirstTurn();
  ASSERT_FALSE(rig.presenter.waveLabels.empty());
  EXPECT_EQ(rig.presenter.waveLabels[0], "") << "the start banner's";
}

TEST_F(MissionSceneBanners, TeamPowerIsLoggedWithEachHerosPowerAndTheTotal) {
  battle::MissionScene& scene = rig.createAndEnter();
  rig.runToFirstTurn();
  ASSERT_TRUE(rig.host.analytics.contains("teampower"));
  const Json& logged = rig.host.analytics["teampower"];
  // The expected figures are worked out again from the scene's own heroes, so the logged event is
  // checked against the rules and not against fixed numbers that would change with the sample
  // data.
  const battle::HeroPowerList list = battle::getHeroPowerList(scene.getHeroCharacters(false));
  ASSERT_EQ(list.byCharId.size(), 2u);
  long long total = 0;
  for (const int charId : {10, 20}) {
    SCOPED_TRACE(charId);
    const std::string key = std::to_string(charId);
    ASSERT_TRUE(logged.contains(key)) << logged.dump();
    EXPECT_EQ(logged[key].at("power"), list.byCharId.at(charId).power);
    EXPECT_EQ(logged[key].at("level"), list.byCharId.at(charId).level);
    total += logged[key].at("power").get<long long>();
  }
  EXPECT_GT(total, 0) << "the heroes have power";
  EXPECT_EQ(logged.at("total"), total);
}

// Counts the grid's calls from the moment it is installed; `cleared` is ignored because no test
// here depends on it.
class CountingLook final : public GridLook {
 public:
  void restyle(const GridCell&, const GridUnit*) override { ++restyles; }
  void cleared() override {}
  void restacked(const std::vector<StackEntry>&) override { ++restacks; }
  int restyles = 0;
  int restacks = 0;
};

TEST_F(MissionSceneBanners, UpdateGridRestylesAndRestacksTheGrid) {
  battle::MissionScene& scene = rig.createAndEnter();
  rig.runToFirstTurn();
  ASSERT_NE(scene.grid(), nullptr);
  // Installed only after the first turn, so what the battle drew before that is not in the counts.
  CountingLook look;
  scene.grid()->setLook(&look);
  scene.updateGrid();
  EXPECT_EQ(look.restacks, 1);
  // One restyle for each of the 45 cells; a second pass over the grid would give 90.
  EXPECT_EQ(look.restyles, 9 * 5) << "every cell";
  // `look` is a local and the grid holds its address, so it is detached before the test body ends.
  scene.grid()->setLook(nullptr);
}

}  // namespace
}  // namespace vostrel::testing
