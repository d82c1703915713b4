// Confirmations and selections: each answers once with the chosen position, by a tap on an
// answer or by a trapped key (back the first answer, enter the second); lists of three or more
// swallow both keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_ui_dialog_fixture.hpp"

namespace vostrel::ui {
namespace {

class UiDialogChoices : public testing::UiFixture {
 protected:
  // A point on the left (or right) half of a two-answer dialog's answers row.
  void tapHalf(const ToolTipWindow& window, bool left) {
    const platform::Text& message = dynamic_cast<const platform::Text&>(window.content().child(0));
    tapOn(window, left ? -80 : 80, message.height() / 2 + 10);
  }
  platform::Text& optionLabel(const ToolTipWindow& window, std::size_t position) {
    return dynamic_cast<platform::Text&>(window.content().child(position));  // after the message
  }
  std::vector<int> chosen;
  std::function<void(int)> record() {
    return [this](int i) { chosen.push_back(i); };
  }
};

TEST_F(UiDialogChoices, TwoAnswersAreReportedOnceByTapOrKey) {
  struct Case {
    const char* how;    // "left", "right", or a key
    int confirmAnswer;  // 0 false, 1 true
    int selectAnswer;
  };
  const std::vector<Case> cases = {
      {"left", 0, 1}, {"right", 1, 2}, {"back", 0, 1}, {"escape", 0, 1}, {"enter", 1, 2}};
  for (const Case& c : cases) {
    for (const bool isConfirm : {true, false}) {
      std::vector<int> answers;
      ToolTipWindow* window =
          isConfirm ? &ui.confirm("Retire?", [&](bool ok) { answers.push_back(ok ? 1 : 0); })
                    : ui.select("Found Saved Progress", {"Retire", "Continue"},
                                [&](int i) { answers.push_back(i); });
      ASSERT_NE(window, nullptr);
      const std::string_view shield = isConfirm ? kConfirmShield : kSelectShield;
      EXPECT_TRUE(ui.isShowShield(shield));
      EXPECT_TRUE(keys.hasBackTrap());
      EXPECT_TRUE(keys.hasConfirmTrap());
      settle();
      const std::string how = c.how;
      if (how == "left" || how == "right") {
        tapHalf(*window, how == "left");
        tapHalf(*window, how == "left");
      } else {
        press(how);
        press(how);
      }
      EXPECT_EQ(answers, std::vector<int>{isConfirm ? c.confirmAnswer : c.selectAnswer})
          << c.how << (isConfirm ? " confirm" : " select");
      EXPECT_FALSE(ui.isShowShield(shield));
      EXPECT_FALSE(keys.hasBackTrap());
      EXPECT_FALSE(keys.hasConfirmTrap());
      // A second key press goes on to the overlay: the dialog gave the key back.
      EXPECT_EQ(overlayDone, how == "left" || how == "right" ? 0 : 1);
      overlayDone = 0;
      rt.advance(400);
    }
  }
}

TEST_F(UiDialogChoices, AConfirmationShowsCancelAndOK) {
  ToolTipWindow& window = ui.confirm(platform::Json(7));
  EXPECT_EQ(dynamic_cast<platform::Text&>(window.content().child(0)).text(), "7");
  EXPECT_EQ(optionLabel(window, 1).text(), "Cancel");
  EXPECT_EQ(optionLabel(window, 2).text(), "OK");
  EXPECT_DOUBLE_EQ(optionLabel(window, 1).x, -75);
  EXPECT_DOUBLE_EQ(optionLabel(window, 2).x, 75);
}

TEST_F(UiDialogChoices, AListReportsThePositionTappedAndSwallowsBothKeys) {
  const std::vector<std::string> options = {"Agency", "Shop", "Mail", "Settings"};
  for (std::size_t position = 1; position <= options.size(); ++position) {
    chosen.clear();
    ToolTipWindow* window = ui.select("Go to", options, record());
    ASSERT_NE(window, nullptr);
    EXPECT_DOUBLE_EQ(window->panelHeight(), window->content().child(0).height() + 3 * 50);
    EXPECT_TRUE(keys.hasBackTrap());
    EXPECT_TRUE(keys.hasConfirmTrap());
    settle();
    press("back");
    press("enter");
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(overlayDone, 0);  // the overlay beneath stays open
    tapOn(optionLabel(*window, position));
    tapOn(optionLabel(*window, position));
    EXPECT_EQ(chosen, std::vector<int>{static_cast<int>(position)});
    EXPECT_FALSE(ui.isShowShield(kSelectShield));
    rt.advance(400);
  }
}

TEST_F(UiDialogChoices, OneOptionIsAnAlertWithThatLabelReportingOne) {
  for (const std::string how : {"tap", "back", "enter"}) {
    chosen.clear();
    EXPECT_EQ(ui.select("Welcome back", {"Thanks"}, record()), nullptr);
    EXPECT_TRUE(ui.isShowShield(kAlertShield));
    EXPECT_FALSE(ui.isShowShield(kSelectShield));
    auto& window = dynamic_cast<ToolTipWindow&>(rt.stage().child(rt.stage().numChildren() - 1));
    EXPECT_EQ(dynamic_cast<platform::Text&>(window.content().child(1)).text(), "Thanks");
    settle();
    if (how == "tap") {
      tapOn(window);
    } else {
      press(how);
    }
    EXPECT_EQ(chosen, std::vector<int>{1}) << how;
    rt.advance(400);
  }
  ui.select(std::string(300, 'x'), {"Thanks"}, record());  // too long: the device's alert
  press("enter");
  EXPECT_EQ(chosen.back(), 1);
}

TEST_F(UiDialogChoices, TheNativeConfirmationIsTrueOnlyForItsSecondButton) {
  struct Case {
    const char* key;  // the device's alert: back cancels, enter presses the last button
    bool ok;
  };
  for (const Case c : {Case{"back", false}, Case{"enter", true}}) {
    std::vector<bool> answers;
    ui.confirmNative("Buy?", [&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(ui.isShowShield(kConfirmShield));
    press(c.key);
    EXPECT_EQ(answers, std::vector<bool>{c.ok}) << c.key;
    EXPECT_FALSE(ui.isShowShield(kConfirmShield));
    EXPECT_EQ(overlayDone, 0);
    rt.advance(400);
  }
}

}  // namespace
}  // namespace vostrel::ui
