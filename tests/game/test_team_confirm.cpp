// The team confirmation: what a tap on each kind of slot does (the mission's locked agents,
// the slots beyond its team size, a free slot and the roster it opens, with the record the
// roster edits), the screen built again from that record on the way back, the lounge icons
// that open the lounge only from the rank that opens it, the first visit's tutorial chain
// before which no tap counts, and the ghost team's screen without boosts or mission labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/colors.hpp"
#include "core/defines_progress.hpp"
#include "model/roster.hpp"
#include "team_confirm_fixture.hpp"

namespace vostrel::testing {
namespace {

using overlays::TeamConfirmOverlay;
using platform::Json;

constexpr int kLeader = 10;
constexpr int kSecond = 20;
constexpr int kThird = 30;
constexpr int kForced = 50;  // not the player's
constexpr int kMaxTutorialTaps = 40;

Json missionWith(Json extra) {
  Json mission{{"name", "Dock Raid"}, {"danger", 2}};
  for (auto& [key, value] : extra.items()) mission[key] = value;
  return Json{{"mission", mission}};
}

class TeamConfirm : public TeamConfirmFixture {
 protected:
  TeamConfirm() {
    own(kLeader, 5);
    own(kSecond, 3);
    own(kThird, 2);
  }
};

struct SlotTapCase {
  const char* what;
  Json mission;
  std::size_t slot;
  const char* alert;  // null: the roster opens
};

class TeamConfirmSlotTaps : public TeamConfirm,
                            public ::testing::WithParamInterface<SlotTapCase> {};

TEST_P(TeamConfirmSlotTaps, AnswerWithTheirAlertOrTheRoster) {
  const SlotTapCase& tap = GetParam();
  openConfirm(missionWith(tap.mission));
  ASSERT_TRUE(live().ready());
  const int clicks = audio.count("playClick");
  tapSlot(tap.slot);
  EXPECT_EQ(audio.count("playClick"), clicks + 1);
  if (tap.alert) {
    EXPECT_EQ(overlayName(), overlays::kTeamConfirmName);
    EXPECT_TRUE(shows(tap.alert)) << tap.alert;
    return;
  }
  ASSERT_EQ(overlayName(), TeamConfirmOverlay::kTrainerName);
  const Json sent = shownRecord();
  EXPECT_EQ(sent.at("action"), "selectTeam");
  EXPECT_EQ(sent.at("teamIndex"), tap.slot + 1) << "counted from 1";
  EXPECT_EQ(sent.at("currentTeam"), record->data.at("currentTeam"))
      << "the screen keeps the very list it hands the roster";
  EXPECT_EQ(sent.at("currentTeam"), Json::array({kLeader, kSecond, 0, 0}));
  EXPECT_EQ(sent.at("swaps"), (Json{{"0", true}, {"10", true}, {"20", true}}));
  EXPECT_EQ(sent.at("exclude"), Json::object());
}

INSTANTIATE_TEST_SUITE_P(
    Slots, TeamConfirmSlotTaps,
    ::testing::Values(
        SlotTapCase{"forcedLeader", Json{{"leader", {{"charId", kForced}}}}, 0,
                    TeamConfirmOverlay::kRequiredText},
        SlotTapCase{"guest", Json{{"guest", {{"charId", kForced}}}}, 1,
                    TeamConfirmOverlay::kRequiredText},
        SlotTapCase{"beyondTheTeamSize", Json{{"teamSize", 2}}, 2,
                    "This mission only allows 2 agents"},
        SlotTapCase{"lastBeyondTheTeamSize", Json{{"teamSize", 2}}, 3,
                    "This mission only allows 2 agents"},
        SlotTapCase{"free", Json::object(), 2, nullptr}),
    [](const ::testing::TestParamInfo<SlotTapCase>& row) { return std::string(row.param.what); });

// The touch areas turn with the band: a point inside the slot's box but outside its tilted
// quad is no tap on it.
TEST_F(TeamConfirm, ASlotIsHitByItsTiltedShape) {
  openConfirm(missionWith(Json::object()));
  const platform::DisplayObject* area = live().slots()->touchArea(3);
  ASSERT_NE(area, nullptr);
  const platform::Bounds box = area->contentBounds();
  // The band turns anticlockwise: the box's top right corner lies outside the quad, and no
  // other slot is near it.
  tapAt({box.xMax - 2, box.yMin + 2});
  run(kSettledMs);
  EXPECT_EQ(overlayName(), overlays::kTeamConfirmName);
  tapSlot(3);
  EXPECT_EQ(overlayName(), TeamConfirmOverlay::kTrainerName);
}

// The roster edits the list in the screen's own record; every way out of it builds the
// screen again from that record.
TEST_F(TeamConfirm, TheRosterTripRebuildsTheTeamFromTheEditedList) {
  openConfirm(missionWith(Json::object()));
  tapSlot(2);
  ASSERT_EQ(overlayName(), TeamConfirmOverlay::kTrainerName);
  std::vector<int> list = record->data.at("currentTeam").get<std::vector<int>>();
  Roster::setTeamMember(kThird, 2, list);
  Roster::setTeamMember(kLeader, 1, list);  // taken out of slot 1 first
  record->data["currentTeam"] = list;
  auto* trainer = dynamic_cast<overlays::Overlay*>(scenes.overlay());
  ASSERT_NE(trainer, nullptr);
  trainer->done();
  settle();

  ASSERT_EQ(overlayName(), overlays::kTeamConfirmName);
  const overlays::TeamSetup& setup = live().setup();
  EXPECT_EQ(setup.currentTeam, (std::vector<int>{0, kLeader, kThird, 0}));
  EXPECT_EQ(live().slots()->portrait(0), overlays::kEmptySlotPortrait);
  EXPECT_EQ(live().slots()->portrait(1), kLeader);
  EXPECT_EQ(live().slots()->portrait(2), kThird);
  EXPECT_EQ(agency.getTeam().front()->charId, kLeader) << "the stored team is not touched";
}

// The lounge opens from the rank that opens it, in this screen's place; below it the icons
// do nothing.
TEST_F(TeamConfirm, TheLoungeIconsOpenTheLoungeOnlyFromItsRank) {
  for (const int rank : {C::AGENCY::LOCKS::LOUNGE - 1, C::AGENCY::LOCKS::LOUNGE}) {
    SCOPED_TRACE(rank);
    agencyRank(rank);
    openConfirm(missionWith(Json::object()));
    ASSERT_NE(live().boostBar(), nullptr);
    tap(*live().boostBar()->icon(0));
    run(kSettledMs);
    if (rank < C::AGENCY::LOCKS::LOUNGE) {
      EXPECT_EQ(overlayName(), overlays::kTeamConfirmName);
      agency.hideOverlay();
    } else {
      ASSERT_EQ(overlayName(), TeamConfirmOverlay::kLoungeName);
      EXPECT_EQ(shownRecord().at("shopId"), 1);
      agency.hideOverlay();
    }
    settle();
  }
}

// Nothing counts until the last step of the chain has gone: not the slots, not the go button.
TEST_F(TeamConfirm, TheFirstVisitChainMakesTheScreenReadyOnlyAtItsEnd) {
  agency.setTutorial(kFirstVisitTutorial, false);
  openConfirm(missionWith(Json::object()));
  ASSERT_NE(live().tutorial(), nullptr);
  EXPECT_FALSE(live().ready());
  int taps = 0;
  while (!live().ready() && taps < kMaxTutorialTaps) {
    EXPECT_TRUE(live().tutorial()->running());
    tapAt(kAside);
    run(kSettledMs);
    ++taps;
  }
  ASSERT_TRUE(live().ready());
  EXPECT_TRUE(live().tutorial()->finished());
  EXPECT_EQ(live().tutorial()->stepsStarted(), 8u);
  EXPECT_GE(taps, 8) << "each step waits for the player";

  // A second visit shows the chain no more and is ready at once.
  agency.hideOverlay();
  settle();
  openConfirm(missionWith(Json::object()));
  EXPECT_TRUE(live().ready());
  EXPECT_EQ(live().tutorial(), nullptr);
}

TEST_F(TeamConfirm, BeforeReadyASlotTapIsNotHandled) {
  agency.setTutorial(kFirstVisitTutorial, false);
  openConfirm(missionWith(Json::object()));
  ASSERT_FALSE(live().ready());
  const int clicks = audio.count("playClick");
  live().slots()->touchArea(2)->touch.emit(
      platform::TouchEvent{.phase = platform::TouchPhase::Ended});
  EXPECT_EQ(audio.count("playClick"), clicks);
  EXPECT_EQ(overlayName(), overlays::kTeamConfirmName);
}

TEST_F(TeamConfirm, TheGhostTeamShowsItsRatingWithoutBoostsOrMissionLabels) {
  openConfirm(Json{{"editGhostTeam", true}});
  EXPECT_TRUE(live().editsGhostTeam());
  EXPECT_EQ(live().boostBar(), nullptr);
  EXPECT_EQ(live().labels().mission.get(), nullptr);
  EXPECT_EQ(live().labels().classGrey.get(), nullptr);
  ASSERT_NE(live().labels().ghost.get(), nullptr);
  EXPECT_EQ(live().labels().ghost->text(),
            "Assign Ghost Team - Rating: " + std::to_string(live().setup().rating));
  EXPECT_FALSE(shows("Lounge Boosts:"));
}

TEST_F(TeamConfirm, AMissionNamesItselfWithItsClassAndRating) {
  openConfirm(missionWith(Json{{"danger", 4}}));
  ASSERT_NE(live().labels().mission.get(), nullptr);
  EXPECT_EQ(live().labels().mission->text(), "MISSION:Dock Raid");
  const std::string classLine =
      "CLASS-S\nTeam Rating: " + std::to_string(live().setup().rating);
  EXPECT_EQ(live().labels().classGrey->text(), classLine);
  EXPECT_EQ(live().labels().classPulse->text(), classLine);
  EXPECT_EQ(live().labels().classPulse->fillColor(), hexColor(colors::red));
}

// While the leader's boost icon is pressed its tool tip says what it is.
TEST_F(TeamConfirm, TheLeaderBonusTipLastsAsLongAsThePress) {
  openConfirm(missionWith(Json::object()));
  const overlays::LeaderBonus* bonus = live().leaderBonus();
  ASSERT_NE(bonus, nullptr) << "agent 10 brings a boost";
  EXPECT_EQ(bonus->label()->text(), "Leader bonus");
  touchDown(*bonus->icon());
  run(kSettledMs);
  EXPECT_TRUE(bonus->tipShown());
  EXPECT_TRUE(shows("Leader provides a bonus boost for the mission"));
  touchUp(*bonus->icon());
  run(kSettledMs);
  EXPECT_FALSE(bonus->tipShown());
}

// The music is lowered while the screen is up, and comes back when it goes.
TEST_F(TeamConfirm, MufflesTheMusicWhileShown) {
  openConfirm(missionWith(Json::object()));
  EXPECT_TRUE(audio.musicMuffled());
  agency.hideOverlay();
  settle();
  EXPECT_FALSE(audio.musicMuffled());
}

// Opened with nothing, as a developer may: the stored team, no mission labels, and go sends
// nothing.
TEST_F(TeamConfirm, TheEmptyRecordShowsTheStoredTeamAndGoesNowhere) {
  openConfirm(Json::object());
  EXPECT_EQ(live().labels().mission.get(), nullptr);
  EXPECT_EQ(live().labels().ghost.get(), nullptr);
  EXPECT_EQ(live().slots()->portrait(0), kLeader);
  EXPECT_EQ(live().slots()->portrait(1), kSecond);
  tap(*live().goButton());
  run(kSettledMs);
  EXPECT_EQ(overlayName(), overlays::kTeamConfirmName);
}

}  // namespace
}  // namespace vostrel::testing
