// The challenges menu and the agency challenges as drawn at scale 1 over the half-dark probe
// scene, with a flat stand-in for the faint icon behind them.
#include <gtest/gtest.h>

#include <string>

#include "challenge_screens_fixture.hpp"
#include "flat_picture.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"
#include "support/golden.hpp"

namespace vostrel::testing {
namespace {

class AgencyChallengesGolden : public ChallengeScreensFixture {
 protected:
  AgencyChallengesGolden() {
    putFlatPicture(tree.folders().base(platform::Folder::Resource), assets,
                   assets::AssetClass::Icons, "info", 0x40c0ff, 1);
  }
  ::testing::AssertionResult drawnAs(const std::string& golden) {
    rt.renderer().render(rt.stage(), rt.canvas());
    return platform::testing::matchesGolden(rt.canvas(), golden);
  }
};

TEST_F(AgencyChallengesGolden, TheMenu) {
  open(overlays::kChallengeTopName);
  tellAway();
  EXPECT_TRUE(drawnAs("screens/challengeTop.png"));
}

TEST_F(AgencyChallengesGolden, TheListUnlockedFirst) {
  open(overlays::kAchievementsName,
       {{"achievements", Json::array({entry(1001, false, 0, 1), entry(1002, true, 1, 1),
                                      entry(1003, false, 3, 10), entry(1004, true, 1, 1),
                                      entry(1005, false, 0, 1, Json::array({{{"item", 5201}}}))})}});
  EXPECT_TRUE(drawnAs("screens/achievements.png"));
}

}  // namespace
}  // namespace vostrel::testing
