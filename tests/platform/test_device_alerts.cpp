// Drawn native alerts: the pressed button's index, once; modal; cancel, keys and the text field.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/device/alerts.hpp"
#include "platform/runtime.hpp"
#include "support/capture.hpp"

namespace platform::device {
namespace {

// Drives desktop alerts without rendering, by injecting touches, keys and text into a Runtime and
// reading what the alert callback delivered. show() opens an alert whose callback appends to
// results, and tapAt() sends a press and release, usually at a point that buttonCentre() supplied.
// The tests then set results against isOpen() and openCount(). GoogleTest builds a new fixture for
// each test, so results starts empty and no alert is left over from another test.
class AlertTest : public ::testing::Test {
 protected:
  static RuntimeOptions options() {
    RuntimeOptions o;
    o.render = false;
    return o;
  }
  void tapAt(Point p, TouchId id = 1) {
    rt.injectTouch(id, TouchPhase::Began, p.x, p.y);
    rt.injectTouch(id, TouchPhase::Ended, p.x, p.y);
  }
  AlertHandle show(std::vector<std::string> buttons, std::optional<std::string> field = std::nullopt) {
    // The callback goes through this to the shared results, so answers from several alerts end up
    // in one list in the order they were given.
    return alerts.show(AlertRequest{"Title", "Message", std::move(buttons), std::move(field)},
                       [this](const AlertResult& r) { results.push_back(r); });
  }
  // alerts is constructed from rt, so rt has to stay declared above it; reverse destruction then
  // ends alerts while rt still exists.
  Runtime rt{options()};
  DesktopAlerts alerts{rt};
  std::vector<AlertResult> results;
};

TEST_F(AlertTest, AnswersTheOneBasedIndexOfThePressedButton) {
  // Six is the largest count that keeps all its buttons, as the seven-button case further down
  // shows.
  for (std::size_t count : {1u, 2u, 3u, 6u}) {
    for (int pressed = 1; pressed <= static_cast<int>(count); ++pressed) {
      std::vector<std::string> labels;
      for (std::size_t i = 0; i < count; ++i) labels.push_back("B" + std::to_string(i + 1));
      // All passes share one fixture; without this the second pass would find two results where
      // the check wants one.
      results.clear();
      const AlertHandle a = show(labels);
      rt.stepFrames(1);
      const auto centre = alerts.buttonCentre(a, pressed);
      // buttonCentre() gives an optional, so this stops the test before an empty one is
      // dereferenced.
      ASSERT_TRUE(centre);
      tapAt(*centre);
      ASSERT_EQ(results.size(), 1u) << count << " buttons, pressed " << pressed;
      EXPECT_EQ(results[0].action, AlertAction::Clicked);
      EXPECT_EQ(results[0].index, pressed);
      EXPECT_FALSE(alerts.isOpen(a));
    }
  }
}

TEST_F(AlertTest, AnswersOnceAndTakesNoTouchesAfterwards) {
  const AlertHandle a = show({"Cancel", "OK"});
  // Read while the alert is open, because the later taps must hit the same spot after it has
  // closed.
  const Point ok = *alerts.buttonCentre(a, 2);
  tapAt(ok);
  // This tap comes in the same frame as the answer and the one after stepFrames() in a later
  // frame; neither may add a result.
  tapAt(ok);
  EXPECT_FALSE(alerts.cancel(a));
  rt.stepFrames(1);
  tapAt(ok);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].index, 2);
}

TEST_F(AlertTest, IsModalUntilAnswered) {
  Rect& beneath = rt.stage().add<Rect>(480, 320);
  // Centred on 240,160, the rectangle spans 0 to 480 and 0 to 320, so taps at 10,10 and 470,310
  // would reach it if the alert let them through.
  beneath.x = 240;
  beneath.y = 160;
  int touches = 0, taps = 0;
  auto count = [&](const TouchEvent& e) {
    // Only Began counts, so a press and release add one. Both rectangles share this counter, so
    // the final 1 also shows that a single one of them took the touch.
    if (e.phase == TouchPhase::Began) ++touches;
    return true;
  };
  beneath.touch.add(count);
  beneath.tap.add([&](const TapEvent&) { return ++taps, true; });
  const AlertHandle a = show({"OK"});
  // The game adds more after the alert opened; the alert still covers it from the next frame.
  Rect& later = rt.stage().add<Rect>(480, 320);
  later.x = 240;
  later.y = 160;
  later.touch.add(count);
  rt.stepFrames(1);
  tapAt(Point{10, 10});
  tapAt(Point{470, 310});
  EXPECT_EQ(touches, 0);
  EXPECT_EQ(taps, 0);
  EXPECT_TRUE(results.empty());
  tapAt(*alerts.buttonCentre(a, 1));
  rt.stepFrames(1);
  tapAt(Point{10, 10});
  EXPECT_EQ(touches, 1);
}

TEST_F(AlertTest, DraggingOffAButtonDoesNotPressIt) {
  const AlertHandle a = show({"OK"});
  const Point ok = *alerts.buttonCentre(a, 1);
  rt.injectTouch(1, TouchPhase::Began, ok.x, ok.y);
  // 80 units below the centre is off the button. Releasing there gives no answer at all, not even
  // a cancelled one.
  rt.injectTouch(1, TouchPhase::Moved, ok.x, ok.y + 80);
  rt.injectTouch(1, TouchPhase::Ended, ok.x, ok.y + 80);
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(alerts.isOpen(a));
}

TEST_F(AlertTest, CancelAndTheBackKeyAnswerZero) {
  const AlertHandle a = show({"Cancel", "OK"});
  EXPECT_TRUE(alerts.cancel(a));
  const AlertHandle b = show({"Cancel", "OK"});
  EXPECT_TRUE(rt.events().dispatchKey("back", KeyPhase::Down));
  ASSERT_EQ(results.size(), 2u);
  for (const auto& r : results) {
    EXPECT_EQ(r.action, AlertAction::Cancelled);
    // Buttons count from 1, so 0 cannot be mistaken for a pressed one.
    EXPECT_EQ(r.index, 0);
  }
  EXPECT_FALSE(alerts.isOpen(a));
  EXPECT_FALSE(alerts.isOpen(b));
  EXPECT_FALSE(rt.events().dispatchKey("back", KeyPhase::Down));  // no alert: the game's again
}

TEST_F(AlertTest, KeysGoToTheTopmostAlertOnly) {
  int gameKeys = 0;
  const AlertHandle below = show({"A", "B"});
  const AlertHandle above = show({"Cancel", "OK"});
  // Added after both alerts opened, yet it must stay silent. dispatchKey() could also return true
  // because of this listener, so gameKeys is what proves that the alert swallowed "x".
  rt.events().key.add([&](const KeyEvent&) { return ++gameKeys, true; });
  EXPECT_TRUE(rt.events().dispatchKey("x", KeyPhase::Down));
  EXPECT_TRUE(rt.events().dispatchKey("enter", KeyPhase::Down));
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].index, 2);  // the last button of the top one
  // Both alerts have two buttons, so index 2 alone would not tell which one answered; the open
  // states do.
  EXPECT_TRUE(alerts.isOpen(below));
  EXPECT_FALSE(alerts.isOpen(above));
  EXPECT_EQ(gameKeys, 0);
}

TEST_F(AlertTest, TheFieldTakesTypingAndIsAnswered) {
  const AlertHandle a = show({"Cancel", "OK"}, "ab");
  EXPECT_TRUE(rt.events().textInputActive());
  rt.events().textInput.emit(TextInputEvent{"c"});
  rt.events().textInput.emit(TextInputEvent{"日本"});
  // Typing appends to the initial "ab", giving "abc日本". The delete removes one whole character,
  // three bytes in UTF-8, and leaves "abc日".
  rt.events().dispatchKey("deleteBack", KeyPhase::Down);
  EXPECT_EQ(alerts.fieldText(a), "abc日");
  tapAt(*alerts.buttonCentre(a, 2));
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].text, "abc日");
  EXPECT_FALSE(rt.events().textInputActive());
}

TEST_F(AlertTest, AFailingCallbackIsReportedAndTheLoopGoesOn) {
  // Must exist before the tap, since the callback throws while the tap is handled.
  testing::ErrorCapture errors;
  const AlertHandle a = alerts.show(AlertRequest{"T", "M", {"OK"}, std::nullopt},
                                    [](const AlertResult&) { throw std::runtime_error("boom"); });
  tapAt(*alerts.buttonCentre(a, 1));
  ASSERT_EQ(errors.errors.size(), 1u);
  EXPECT_EQ(errors.errors[0].message, "boom");
  EXPECT_EQ(alerts.openCount(), 0u);
}

TEST_F(AlertTest, NoButtonsMeansOkAndTooManyAreCut) {
  const AlertHandle a = show({});
  EXPECT_TRUE(alerts.buttonCentre(a, 1));
  EXPECT_FALSE(alerts.buttonCentre(a, 2));
  // Created after the first show(), so the one expected warning belongs to the seven-button alert
  // alone.
  testing::LogCapture log("WARN");
  const AlertHandle b = show({"1", "2", "3", "4", "5", "6", "7"});
  EXPECT_TRUE(alerts.buttonCentre(b, 6));
  EXPECT_FALSE(alerts.buttonCentre(b, 7));
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(AlertTest, ClearingTheStageAnswersOpenAlertsAsDismissed) {
  show({"OK"});
  rt.stage().removeAll();
  rt.stepFrames(1);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].action, AlertAction::Cancelled);
  EXPECT_EQ(alerts.openCount(), 0u);
  const AlertHandle again = show({"OK"});  // a new layer
  tapAt(*alerts.buttonCentre(again, 1));
  EXPECT_EQ(results.size(), 2u);
}

}  // namespace
}  // namespace platform::device
