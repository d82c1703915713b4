// Two dialogs open at once: answering the one beneath must leave the one on top its shield and
// the keys it trapped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_ui_dialog_fixture.hpp"

namespace vostrel::ui {
namespace {

// Opens two dialogs, or removes one before it is answered, and checks who still holds the shield
// and the trapped keys afterwards. Dialogs of one kind share a shield, which must stay until the
// last of them closes, while a key goes to a dialog that still holds its trap. The callbacks
// append to one shared list, so its content shows both who answered and in what order; overlayDone
// tells whether a key went through to the overlay.
class UiDialogStacked : public testing::UiFixture {
 protected:
  std::vector<std::string> answers;
};

TEST_F(UiDialogStacked, ClosingTheFirstOfTwoAlertsLeavesTheSecondItsShieldAndKeys) {
  ToolTipWindow* first = ui.alert("First", [&](bool) { answers.push_back("first"); });
  first->y = 60;  // moved clear of the second, as screens do
  ToolTipWindow* second = ui.alert("Second", [&](bool) { answers.push_back("second"); });
  settle();
  tapOn(*first);
  EXPECT_EQ(answers, std::vector<std::string>{"first"});
  // Long enough for the closed panel to go and for a shield released too early to fade out, so the
  // checks below would notice its loss.
  rt.advance(400);
  EXPECT_TRUE(ui.isShowShield(kAlertShield));
  EXPECT_EQ(rt.stage().child(0).name, kAlertShield);  // still there, and still blocking

  EXPECT_TRUE(press("back"));
  EXPECT_EQ(answers, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(overlayDone, 0);
  EXPECT_FALSE(ui.isShowShield(kAlertShield));
  (void)second;
}

TEST_F(UiDialogStacked, AnsweringTheFirstOfTwoConfirmationsLeavesTheSecondBothKeys) {
  ToolTipWindow& first =
      ui.confirm("Save?", [&](bool ok) { answers.push_back(ok ? "save" : "discard"); });
  first.y = 60;
  ui.confirm("Leave?", [&](bool ok) { answers.push_back(ok ? "leave" : "stay"); });
  settle();
  // The answers row lies below the message, which is centred on the content's origin: half its
  // height plus 10 falls into the row, and x = 80 into its right half.
  const double row = first.content().child(0).height() / 2 + 10;
  tapOn(first, 80, row);  // OK of the first
  rt.advance(400);
  EXPECT_TRUE(keys.hasBackTrap());
  EXPECT_TRUE(keys.hasConfirmTrap());
  EXPECT_TRUE(ui.isShowShield(kConfirmShield));
  press("back");
  EXPECT_EQ(answers, (std::vector<std::string>{"save", "stay"}));
  EXPECT_EQ(overlayDone, 0);
  EXPECT_FALSE(ui.isShowShield(kConfirmShield));
}

TEST_F(UiDialogStacked, TheShieldGoesWhenTheLastDialogOfItsKindCloses) {
  ui.confirmNative("Buy?", [&](bool) { answers.push_back("native"); });
  ToolTipWindow& drawn = ui.confirm("Sure?", [&](bool) { answers.push_back("drawn"); });
  settle();
  press("back");  // the device's alert takes the key first
  EXPECT_EQ(answers, std::vector<std::string>{"native"});
  // The native and the drawn confirmation share this shield, so answering one must not drop it.
  EXPECT_TRUE(ui.isShowShield(kConfirmShield));
  press("back");
  EXPECT_EQ(answers, (std::vector<std::string>{"native", "drawn"}));
  EXPECT_FALSE(ui.isShowShield(kConfirmShield));
  (void)drawn;
}

TEST_F(UiDialogStacked, ADialogTakenAwayUnansweredHoldsItsShieldNoLonger) {
  ToolTipWindow* lost = ui.alert("Lost");
  lost->removeSelf();  // gone with whatever removed it, never answered
  ToolTipWindow* next = ui.alert("Next");
  settle();
  tapOn(*next);
  // If the removed alert still counted, the shield would stay up here with no dialog left to
  // release it.
  EXPECT_FALSE(ui.isShowShield(kAlertShield));
}

TEST_F(UiDialogStacked, ADialogTakenAwayUnansweredStillAnswersItsKeysAndFreesThem) {
  struct Case {
    const char* kind;
    const char* key;
    std::string answer;
    std::string_view shield;
  };
  // Back gives the first answer and enter the second, counted from 1 for a selection; an alert
  // answers false to both.
  const Case cases[] = {
      {"alert", "back", "alert false", kAlertShield},
      {"alert", "enter", "alert false", kAlertShield},
      {"confirm", "back", "confirm false", kConfirmShield},
      {"confirm", "enter", "confirm true", kConfirmShield},
      {"select", "back", "select 1", kSelectShield},
      {"select", "enter", "select 2", kSelectShield},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.key);
    answers.clear();
    // The last press of each round reaches the overlay, so its count starts again here.
    overlayDone = 0;
    const std::string kind = c.kind;
    ToolTipWindow* window = nullptr;
    if (kind == "alert") {
      window = ui.alert("Gone", [&](bool ok) {
        answers.push_back(ok ? "alert true" : "alert false");
      });
    } else if (kind == "confirm") {
      window = &ui.confirm("Gone", [&](bool ok) {
        answers.push_back(ok ? "confirm true" : "confirm false");
      });
    } else {
      window = ui.select("Gone", {"One", "Two"},
                         [&](int i) { answers.push_back("select " + std::to_string(i)); });
    }
    ASSERT_NE(window, nullptr);
    settle();
    window->removeSelf();  // taken away with whatever held it, never answered
    rt.advance(50);

    // The panel is gone, but its traps outlive it: the key is consumed and produces the usual
    // answer.
    EXPECT_TRUE(press(c.key));
    EXPECT_EQ(answers, std::vector<std::string>{c.answer});
    EXPECT_EQ(overlayDone, 0);
    EXPECT_FALSE(keys.hasBackTrap());
    EXPECT_FALSE(keys.hasConfirmTrap());
    EXPECT_FALSE(ui.isShowShield(c.shield));
    press(c.key);  // the keys are free again: the overlay beneath hears it
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(overlayDone, 1);
    rt.advance(400);
  }
}

}  // namespace
}  // namespace vostrel::ui
