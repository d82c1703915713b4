// Alerts: drawn up to 200 bytes of message, the device's alert beyond; answered once, by a tap
// on the panel or by either trapped key, which are free again afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_ui_dialog_fixture.hpp"
#include "util/util_format.hpp"

namespace vostrel::ui {
namespace {

class UiDialogAlert : public testing::UiFixture {
 protected:
  std::function<void(bool)> record() {
    return [this](bool value) { answers.push_back(value); };
  }
  // The label texts of a drawn dialog's content, message first.
  static std::vector<std::string> texts(const ToolTipWindow& window) {
    std::vector<std::string> out;
    platform::Group& content = window.content();
    for (std::size_t i = 0; i < content.numChildren(); ++i) {
      if (auto* text = dynamic_cast<platform::Text*>(&content.child(i)))
        out.push_back(text->text());
    }
    return out;
  }
  std::vector<bool> answers;
};

TEST_F(UiDialogAlert, AnswersFalseOnceWhicheverWayItIsClosed) {
  for (const std::string way : {"tap", "double tap", "back", "escape", "enter"}) {
    answers.clear();
    ToolTipWindow* window = ui.alert("Lost the connection", record());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(ui.isShowShield(kAlertShield));
    settle();
    if (way == "tap") tapOn(*window);
    if (way == "double tap") {
      tapOn(*window);
      tapOn(*window);
    }
    if (way != "tap" && way != "double tap") {
      EXPECT_TRUE(press(way));
    }
    press("enter");  // later answers reach nothing of the alert
    EXPECT_EQ(answers, std::vector<bool>{false}) << way;
    EXPECT_FALSE(ui.isShowShield(kAlertShield)) << way;
    rt.advance(400);
  }
}

TEST_F(UiDialogAlert, TrapsTheKeysOnlyWhileOpen) {
  ui.alert("Hello", record());
  EXPECT_TRUE(keys.hasBackTrap());
  EXPECT_TRUE(keys.hasConfirmTrap());
  EXPECT_TRUE(press("back"));
  EXPECT_EQ(overlayDone, 0);  // the alert took the key, not the overlay beneath
  EXPECT_FALSE(keys.hasBackTrap());
  EXPECT_FALSE(keys.hasConfirmTrap());
  press("back");
  EXPECT_EQ(overlayDone, 1);
}

TEST_F(UiDialogAlert, ThePanelGoesAwayAfterItsCloseAndTheShieldAfterItsFade) {
  ToolTipWindow* window = ui.alert("Hello");
  const platform::Ref<ToolTipWindow> ref(window);
  settle();
  tapOn(*window);
  rt.advance(250);
  EXPECT_FALSE(ref);
  EXPECT_EQ(rt.stage().numChildren(), 1u);  // the shield, fading
  rt.advance(100);
  EXPECT_EQ(rt.stage().numChildren(), 0u);
}

TEST_F(UiDialogAlert, DrawsUpTo200BytesAndHandsLongerMessagesToTheDevice) {
  struct Case {
    std::string message;
    bool drawn;
  };
  const std::string e9 = "\xC3\xA9";  // two bytes, one character
  const std::vector<Case> cases = {
      {std::string(200, 'a'), true},
      {std::string(201, 'a'), false},
      {std::string(198, 'a') + e9, true},
      {std::string(199, 'a') + e9, false},  // 200 characters, 201 bytes
  };
  for (const Case& c : cases) {
    answers.clear();
    ToolTipWindow* window = ui.alert(c.message, "Retry", record());
    EXPECT_EQ(window != nullptr, c.drawn) << c.message.size();
    EXPECT_EQ(alerts.openCount(), c.drawn ? 0u : 1u) << c.message.size();
    EXPECT_TRUE(ui.isShowShield(kAlertShield));
    if (window) {
      settle();
      tapOn(*window);
    } else {
      EXPECT_FALSE(keys.hasBackTrap());  // the device's alert takes the keys itself
      press("back");                     // which closes the device's alert
    }
    EXPECT_EQ(answers, std::vector<bool>{false}) << c.message.size();
    EXPECT_FALSE(ui.isShowShield(kAlertShield));
    rt.advance(400);
  }
}

TEST_F(UiDialogAlert, ShowsItsLabelOrOKWhenGivenACallbackInstead) {
  ToolTipWindow* labelled = ui.alert("Saved", "Great", record());
  EXPECT_EQ(texts(*labelled), (std::vector<std::string>{"Saved", "Great"}));
  settle();
  tapOn(*labelled);
  ToolTipWindow* plain = ui.alert("Saved", record());
  EXPECT_EQ(texts(*plain), (std::vector<std::string>{"Saved", "OK"}));
  EXPECT_DOUBLE_EQ(plain->panelWidth(), 320);
  const double messageHeight = plain->content().child(0).height();
  EXPECT_GT(messageHeight, 0);
  EXPECT_DOUBLE_EQ(plain->panelHeight(), messageHeight + 50);
}

TEST_F(UiDialogAlert, ShowsAnyMessageAsText) {
  struct Case {
    Message message;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {Message(), "nil"},
      {Message(42), "42"},
      {Message(true), "true"},
      {Message{{"error", "busy"}}, ""},  // records are the developer dump, empty in a release
  };
  for (const Case& c : cases) {
    ToolTipWindow* window = ui.alert(c.message);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(texts(*window).front(), c.shown);
    settle();
    tapOn(*window);
  }
}

TEST_F(UiDialogAlert, APressClicksAndAKeyAnswersSilently) {
  ToolTipWindow* window = ui.alert("Hello", record());
  settle();
  soundsStarted();
  const platform::Point p = window->localToContent(platform::Point{0, 0});
  rt.injectTouch(1, platform::TouchPhase::Began, p.x, p.y);
  EXPECT_EQ(soundsStarted(), 1);  // at the press, before the release
  rt.injectTouch(1, platform::TouchPhase::Ended, p.x, p.y);
  EXPECT_EQ(answers.size(), 1u);

  ui.alert("Again", record());
  press("enter");
  EXPECT_EQ(soundsStarted(), 0);
  EXPECT_EQ(answers.size(), 2u);
}

// Before the Game object exists there is no overlay beneath to close, but the keys are there:
// an alert of the start-up answers to the back key as to a touch.
TEST_F(UiDialogAlert, BeforeTheGameTheKeysAnswerTheAlertAsATouchDoes) {
  keys.setOverlayDone(nullptr);
  ui.alert("Starting", record());
  EXPECT_TRUE(press("back"));
  EXPECT_EQ(answers, std::vector<bool>{false});

  ToolTipWindow* window = ui.alert("Starting again", record());
  settle();
  tapOn(*window);
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
  EXPECT_TRUE(press("back"));  // nothing trapped, nothing beneath: swallowed
  EXPECT_EQ(answers.size(), 2u);
  EXPECT_EQ(overlayDone, 0);
}

TEST_F(UiDialogAlert, TheNativeFormCallsBackWithNothingAndTrapsNoKey) {
  int closed = 0;
  ui.alertNative("Storage is Full, please free up storage and try again", [&] { ++closed; });
  EXPECT_EQ(alerts.openCount(), 1u);
  EXPECT_TRUE(ui.isShowShield(kAlertShield));
  EXPECT_FALSE(keys.hasConfirmTrap());
  press("enter");  // the device's alert takes it: its last button
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(alerts.openCount(), 0u);
  EXPECT_FALSE(ui.isShowShield(kAlertShield));
  EXPECT_EQ(overlayDone, 0);
}

}  // namespace
}  // namespace vostrel::ui
