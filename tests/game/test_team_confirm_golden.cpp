// The team confirmation as drawn at scale 1 with flat stand-in pictures, once its opening has
// settled: a mission with a forced leader the player does not own, a lent guest and an entry
// fee, and the ghost team's screen.
#include <gtest/gtest.h>

#include "team_confirm_fixture.hpp"

namespace vostrel::testing {
namespace {

using assets::AssetClass;
using platform::Json;

constexpr double kSettledMs = 1200;

class TeamConfirmGolden : public TeamConfirmFixture {
 protected:
  // Each picture has a colour of its own so the parts can be told apart.
  TeamConfirmGolden() {
    putFlatPicture(AssetClass::Portraits, "10", 0x3070c0, 1);
    putFlatPicture(AssetClass::Portraits, "20", 0xc06030, 1);
    putFlatPicture(AssetClass::Portraits, "30", 0x30a050, 1);
    putFlatPicture(AssetClass::Portraits, "50", 0xc0c040, 1);
    putFlatPicture(AssetClass::Portraits, "60", 0xa040c0, 1);
    putFlatPicture(AssetClass::Portraits, "-2", 0x606060, 0.6);
    putFlatPicture(AssetClass::Portraits, "-3", 0x202020, 0.8);
    putFlatPicture(AssetClass::Icons, "lock", 0xffd040, 1);
    putFlatPicture(AssetClass::Icons, "boost-attack", 0xff4040, 1);
    putFlatPicture(AssetClass::Icons, "boost-defense", 0x4060ff, 1);
    putFlatPicture(AssetClass::Icons, "boost-speed", 0xffff40, 1);
    putFlatPicture(AssetClass::Icons, "boost-health", 0xff80c0, 1);
    own(10, 12);
    own(20, 8);
    own(30, 4);
  }
};

TEST_F(TeamConfirmGolden, AForcedLeaderAGuestAndAFee) {
  openConfirm(Json{{"mission",
                    {{"name", "Dock Raid"},
                     {"danger", 3},
                     {"cost", 500},
                     {"teamSize", 3},
                     {"leader", {{"charId", 50}}},
                     {"guest", {{"charId", 60}, {"level", 6}}}}}});
  run(kSettledMs);
  ASSERT_TRUE(live().slots()->locked(0));
  ASSERT_TRUE(live().slots()->locked(1));
  EXPECT_TRUE(drawnAs("team_confirm_mission.png"));
}

TEST_F(TeamConfirmGolden, TheGhostTeam) {
  openConfirm(Json{{"editGhostTeam", true}});
  run(kSettledMs);
  // 60 stands in the default ghost team but is not the player's: its slot is free.
  ASSERT_EQ(live().slots()->portrait(3), overlays::kEmptySlotPortrait);
  ASSERT_TRUE(live().slots()->blinks(3));
  EXPECT_TRUE(drawnAs("team_confirm_ghost.png"));
}

}  // namespace
}  // namespace vostrel::testing
