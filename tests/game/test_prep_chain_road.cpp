// The road to a battle as the player takes it, over the game's own screens: from the home map's
// Assignments bar through the arc list and the mission list of the first story arc to the team
// confirmation of its shipped mission, and back home one close at a time.
#include <gtest/gtest.h>

#include <string>

#include "core/defines.hpp"
#include "home_hub_fixture.hpp"
#include "overlays/mission_lists/arc_select_overlay.hpp"
#include "overlays/mission_lists/mission_select_overlay.hpp"
#include "overlays/team_confirm/team_confirm_overlay.hpp"

namespace vostrel::app::testing {
namespace {

class PrepChainRoad : public HomeHubFixture {
 protected:
  void SetUp() override {
    HomeHubFixture::SetUp();
    // The H.Q. was visited, and the arc list's and the team's first-visit stories were told.
    for (const char* seen : {"agency:top:01", "menu:missionArc:01", "menu:missionConfirm:01"}) {
      game().setTutorial(seen, true);
    }
  }
  template <class Screen>
  Screen* shown() {
    return dynamic_cast<Screen*>(scenes().overlay());
  }
};

TEST_F(PrepChainRoad, FromTheAssignmentsBarToTheFirstMissionsTeamAndBackHome) {
  tap("story");
  auto* arcs = shown<overlays::ArcSelectOverlay>();
  ASSERT_NE(arcs, nullptr) << overlayName();
  ASSERT_GE(arcs->rows().size(), 3u) << "today's missions, an arc, more missions";
  ASSERT_FALSE(arcs->arcs().empty());
  const platform::Json arc = arcs->arcs().front();

  rig.tap(*arcs->rows()[1]);
  rig.settle();
  auto* missions = shown<overlays::MissionSelectOverlay>();
  ASSERT_NE(missions, nullptr) << overlayName();
  ASSERT_FALSE(missions->rows().empty());
  const platform::Json mission = missions->missions().front();
  EXPECT_EQ(mission.value("sid", ""), std::string(C::MISSIONS::TUTORIAL_1))
      << "the first story arc opens with the first mission";

  rig.tap(*missions->rows().front());
  rig.settle();
  ASSERT_EQ(overlayName(), overlays::kTeamConfirmName);
  EXPECT_EQ(overlayRecord()["mission"].value("sid", ""), mission.value("sid", ""));

  // Each close goes one step back, the lists with their own records.
  for (const char* back : {"menuMissionSelectMission", "menuMissionSelectArc"}) {
    rig.pressBack();
    rig.settle();
    ASSERT_EQ(overlayName(), back);
  }
  EXPECT_EQ(overlayRecord().value("kind", ""), "normal");
  rig.pressBack();
  rig.settle();
  EXPECT_EQ(overlayName(), "");
  EXPECT_TRUE(waitForTheBand()) << "the home map stands ready again";
}

}  // namespace
}  // namespace vostrel::app::testing
