// The character sheet against the local game server: changing a hero's form sends
// "user" "setAlterMode" with the next form, stores the reply's record and builds the sheet anew
// in the new form, with the server and the game holding the same record afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "overlays/character/character_sheet_overlay.hpp"
#include "served_screen_rig.hpp"
#include "support/screen_mark.hpp"
#include "support/screen_text.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;

constexpr int kHero = 10;
constexpr int kFirstAlternate = 11;  // hero 10 in its form 1
constexpr double kOpenedMs = 1500;

// The payload the game sent, from the request's body.
Json payloadOf(const server::ReceivedRequest& request) {
  return Json::parse(request.body, nullptr, false);
}

overlays::CharacterSheetOverlay* sheetOn(ServedScreenRig& rig) {
  return dynamic_cast<overlays::CharacterSheetOverlay*>(rig.root.scenes().overlay());
}

TEST(CharacterSheetServed, ChangingTheFormRebuildsTheSheetInTheNewForm) {
  ServedScreenRig rig;
  rig.seed = {{"characters", {{"10", {{"alterList", {0, 1}}, {"alterSet", 0}}}}}};
  rig.start();
  rig.settle();

  rig.game().showOverlay(overlays::kCharacterSheetName,
                         makeOverlayParams({{"charId", kHero}, {"isEditable", true}}));
  rig.run(kOpenedMs);
  overlays::CharacterSheetOverlay* before = sheetOn(rig);
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->hero().visualId, kHero);
  ASSERT_NE(before->alterButton(), nullptr);
  EXPECT_EQ(before->alterButton()->nextForm(), 1);
  vostrel::testing::markScreen(before);

  rig.tap(*before->alterButton()->button());
  rig.settle();
  ASSERT_TRUE(answerDialog(rig, "OK"));
  rig.run(kOpenedMs);

  const std::vector<server::ReceivedRequest> sent = rig.received("user", "setAlterMode");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(payloadOf(sent.front()), (Json{{"charId", kHero}, {"alterId", 1}}))
      << "the form after the current one";

  overlays::CharacterSheetOverlay* after = sheetOn(rig);
  ASSERT_NE(after, nullptr);
  EXPECT_FALSE(vostrel::testing::isMarkedScreen(after)) << "built anew";
  EXPECT_EQ(after->hero().alterSet, 1);
  EXPECT_EQ(after->hero().visualId, kFirstAlternate);
  EXPECT_EQ(rig.game().getCharacter(kHero)->alterSet, 1);
  EXPECT_EQ(rig.serverRecord()["characters"]["10"]["alterSet"], 1);
  EXPECT_EQ(openDialogWindow(rig), nullptr) << "no alert";
  // The new form's turn: its button asks for the base form again.
  ASSERT_NE(after->alterButton(), nullptr);
  EXPECT_EQ(after->alterButton()->nextForm(), 0);
  rig.expectASyncChangesNothing();
  EXPECT_TRUE(rig.errors().empty()) << ::testing::PrintToString(rig.errors());
}

}  // namespace
}  // namespace vostrel::app::testing
