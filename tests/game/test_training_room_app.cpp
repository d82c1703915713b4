// The Training Room in the running game as the team confirmation opens it: a tap on a free
// team slot opens the roster for that slot, the hero picked there (after its narration and the
// question) stands in the confirmation's team when it comes back, and the stored team is not
// touched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/character_base.hpp"
#include "overlays/character/character_sheet_overlay.hpp"
#include "overlays/roster/training_room_overlay.hpp"
#include "overlays/team_confirm/team_confirm_overlay.hpp"
#include "support/screen_rig.hpp"
#include "support/screen_text.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;

constexpr int kLeader = 10;
constexpr int kSecond = 20;
constexpr int kPicked = 30;
constexpr std::size_t kThirdSlot = 2;  // from 0
constexpr double kTapLimitMs = 20000;

class TrainingRoomApp : public ::testing::Test {
 protected:
  TrainingRoomApp() {
    rig.start();
    for (const int charId : {kLeader, kSecond, kPicked}) {
      CharacterBase hero;
      hero.charId = charId;
      game().updateCharacter(hero);
    }
    game().setTeam({kLeader, kSecond, 0, 0});
    game().setTutorial("menu:missionConfirm:01", true);
    rig.settle();
  }

  Game& game() { return rig.game(); }
  template <class Shown>
  Shown* shown() {
    return dynamic_cast<Shown*>(rig.root.scenes().overlay());
  }

  ScreenRig rig;
};

TEST_F(TrainingRoomApp, AHeroPickedForATeamSlotStandsInTheConfirmationsTeam) {
  OverlayParamsRef record = makeOverlayParams(Json{{"mission", {{"name", "Dock Raid"}, {"danger", 2}}}});
  game().showOverlay(overlays::kTeamConfirmName, record);
  rig.settle();
  auto* confirm = shown<overlays::TeamConfirmOverlay>();
  ASSERT_NE(confirm, nullptr);
  const platform::Point slot = confirm->slots()->slotCentre(kThirdSlot);
  rig.tap(slot.x, slot.y);
  rig.settle();

  auto* room = shown<overlays::TrainingRoomOverlay>();
  ASSERT_NE(room, nullptr) << "the slot opens the roster";
  EXPECT_EQ(room->mode(), overlays::RosterMode::SelectTeam);
  const overlays::TrainingRoomOverlay::HeroRow* picked = nullptr;
  for (const auto& row : room->heroRows()) {
    if (row.hero.charId == kPicked) picked = &row;
  }
  ASSERT_NE(picked, nullptr);
  rig.tap(*picked->parts.portrait.get());
  // The hero's narration, line by line, until the question.
  for (double waited = 0; !openDialogWindow(rig) && waited < kTapLimitMs; waited += 500) {
    rig.tap(240, 160);
    rig.run(500);
  }
  ASSERT_TRUE(answerDialog(rig, "Assign"));
  rig.settle();

  confirm = shown<overlays::TeamConfirmOverlay>();
  ASSERT_NE(confirm, nullptr) << "the pick closes the roster";
  EXPECT_EQ(record->data.at("currentTeam"), (Json{kLeader, kSecond, kPicked, 0}));
  EXPECT_EQ(confirm->setup().currentTeam, (std::vector<int>{kLeader, kSecond, kPicked, 0}));
  std::vector<int> stored;
  for (const TeamSlot& member : game().getTeam()) stored.push_back(member ? member->charId : 0);
  EXPECT_EQ(stored, (std::vector<int>{kLeader, kSecond, 0, 0})) << "the stored team stays";
}

// The H.Q.'s Training Room row opens the roster, and a hero's row that hero's sheet.
TEST_F(TrainingRoomApp, TheHQsRowOpensTheRosterAndAHerosRowItsSheet) {
  for (const char* seen : {"agency:top:01", "agency:top:02", "agency:top:03", "agency:top:04",
                           "agency:rankup:02", "agency:rankup:04", "agency:training:01"})
    game().setTutorial(seen, true);
  game().setTopAgencyCheckOncePerSession();
  game().showOverlay("agencyTop");
  rig.settle();
  ASSERT_TRUE(tapText(rig, "Training Room"));
  rig.settle();

  auto* room = shown<overlays::TrainingRoomOverlay>();
  ASSERT_NE(room, nullptr) << "the row opens the roster";
  EXPECT_EQ(room->mode(), overlays::RosterMode::Roster);
  EXPECT_EQ(room->heroRows().size(), 3u);
  const overlays::TrainingRoomOverlay::HeroRow* tapped = nullptr;
  for (const auto& row : room->heroRows()) {
    if (row.hero.charId == kSecond) tapped = &row;
  }
  ASSERT_NE(tapped, nullptr);
  rig.tap(*tapped->parts.portrait.get());
  rig.settle();

  auto* sheet = shown<overlays::CharacterSheetOverlay>();
  ASSERT_NE(sheet, nullptr) << "the hero's row opens its sheet";
  EXPECT_EQ(sheet->hero().charId, kSecond);
  sheet->done();
  rig.settle();
  EXPECT_NE(shown<overlays::TrainingRoomOverlay>(), nullptr) << "the sheet goes back to the roster";
}

}  // namespace
}  // namespace vostrel::app::testing
