// The mission preparation as one chain on the Game: from the home scene to the story arcs, on to
// the special arcs and back; then to an arc's missions, its team confirmation, and every close
// walking one step back with the parameters that step was shown with, until the home scene.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "mission_lists_fixture.hpp"
#include "overlays/mission_lists/arc_select_overlay.hpp"
#include "overlays/mission_lists/mission_select_overlay.hpp"
#include "overlays/team_confirm/team_confirm_overlay.hpp"

namespace vostrel::testing {
namespace {

using overlays::ArcSelectOverlay;
using overlays::kArcSelectName;
using overlays::kMissionSelectName;
using overlays::kTeamConfirmName;
using overlays::MissionSelectOverlay;
using platform::Json;

constexpr int kStoryArc = 1;
constexpr int kSpecialArc = 2;
constexpr const char* kStoryMission = "trial.harbour";

class PrepChain : public MissionListsFixture {
 protected:
  PrepChain() {
    registerMore([this](nav::ScreenRegistry& more) {
      overlays::registerArcSelect(more, {.context = overlayContext(agency), .kit = &kit});
      overlays::registerMissionSelect(more, {.context = overlayContext(agency)});
    });
    agency.setTutorial("menu:missionArc:01", true);  // no story bits over the lists
    putTable("arcs.json",
             Json::array({{{"id", kStoryArc}, {"kind", "normal"}, {"name", "Harbour"}},
                          {{"id", kSpecialArc}, {"kind", "special"}, {"name", "Fair"}}}));
    putMissionCatalogue(Json::array({{{"sid", kStoryMission}, {"arc", kStoryArc}},
                                     {{"sid", "trial.fair"}, {"arc", kSpecialArc}}}));
  }

  // The home scene's way in: the story arcs, shown as the home map shows them.
  void openStoryArcs() { openOverlay(kArcSelectName, {{"kind", "normal"}}); }

  template <class Shown>
  Shown& shown() const {
    auto* overlay = dynamic_cast<Shown*>(scenes.overlay());
    if (!overlay) throw std::runtime_error("not the screen expected: " + overlayName());
    return *overlay;
  }
  // A tap on a row's bar, and the step it leads to settled.
  void tapRow(const platform::Group& row) {
    tapAt(row.child(0).contentBounds().centre());
    run(kSettledMs);
  }
  // The close button of the overlay on screen, as the player taps it.
  void tapClose() {
    auto* overlay = dynamic_cast<overlays::Overlay*>(scenes.overlay());
    if (!overlay || !overlay->closeButton()) throw std::runtime_error("nothing to close");
    tap(*overlay->closeButton());
    run(kSettledMs);
  }
  std::vector<int> listedArcIds() {
    std::vector<int> ids;
    for (const Json& arc : shown<ArcSelectOverlay>().arcs()) ids.push_back(arc["id"].get<int>());
    return ids;
  }
};

TEST_F(PrepChain, TheSpecialArcsCloseBackToTheStoryArcs) {
  openStoryArcs();
  ASSERT_EQ(listedArcIds(), std::vector<int>{kStoryArc});
  tapRow(*shown<ArcSelectOverlay>().rows().front());  // "Today's Missions"
  ASSERT_EQ(overlayName(), kArcSelectName);
  EXPECT_EQ(shownRecord()["kind"], "special");
  EXPECT_EQ(listedArcIds(), std::vector<int>{kSpecialArc});

  tapClose();
  ASSERT_EQ(overlayName(), kArcSelectName);
  EXPECT_EQ(shownRecord()["kind"], "normal");
  EXPECT_EQ(listedArcIds(), std::vector<int>{kStoryArc});
  EXPECT_EQ(completions, 0) << "the home scene hears nothing while the chain goes on";
}

TEST_F(PrepChain, FromTheArcsToTheTeamAndEveryCloseOneStepBackToTheHomeScene) {
  openStoryArcs();
  tapRow(*shown<ArcSelectOverlay>().rows().at(1));  // the story arc
  ASSERT_EQ(overlayName(), kMissionSelectName);
  const Json arc = shownRecord()["arc"];
  EXPECT_EQ(arc["id"], kStoryArc);

  ASSERT_EQ(shown<MissionSelectOverlay>().rows().size(), 1u);
  tapRow(*shown<MissionSelectOverlay>().rows().front());
  ASSERT_EQ(overlayName(), kTeamConfirmName);
  EXPECT_EQ(shownRecord()["mission"]["sid"], kStoryMission);
  ASSERT_TRUE(live().ready());

  tap(*live().cancelButton());
  run(kSettledMs);
  ASSERT_EQ(overlayName(), kMissionSelectName);
  EXPECT_EQ(shownRecord()["arc"], arc) << "the missions come back from the same arc";
  EXPECT_EQ(shown<MissionSelectOverlay>().missions().size(), 1u);

  tapClose();
  ASSERT_EQ(overlayName(), kArcSelectName);
  EXPECT_EQ(shownRecord()["kind"], "normal");
  EXPECT_EQ(completions, 0);

  tapClose();
  EXPECT_EQ(scenes.overlay(), nullptr);
  EXPECT_EQ(scenes.currentSceneName(), "home");
  EXPECT_EQ(completions, 1) << "the home scene hears the chain end once";
}

}  // namespace
}  // namespace vostrel::testing
