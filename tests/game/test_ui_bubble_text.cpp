// Bubble texts and the bubble pop-up on the stepped clock.
#include <gtest/gtest.h>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "test_ui_fixture.hpp"
#include "ui/bubble_text.hpp"

namespace vostrel::ui {
namespace {

using platform::Color;

using UiBubbleText = testing::UiTest;

// Builds bubbles on the fixture's stage and compares the box's size and colours with the text it
// surrounds, then takes the pop-up through its whole life by moving the clock to chosen
// milliseconds. The pop-up tests watch the bubble's alpha, whether it still exists, and how often
// its callback ran.
TEST_F(UiBubbleText, IsAYellowTextOverADarkBoxSizedToIt) {
  BubbleText& bubble = bubbleText(rt.stage(), "revive in 2 turns");
  ASSERT_EQ(bubble.numChildren(), 2u);
  EXPECT_EQ(&bubble.child(0), &bubble.box());
  EXPECT_EQ(&bubble.child(1), &bubble.text());

  const platform::Text& text = bubble.text();
  EXPECT_EQ(text.text(), "revive in 2 turns");
  EXPECT_EQ(text.font(), fonts().text);
  EXPECT_EQ(text.fontSize(), 14);
  EXPECT_EQ(text.align(), platform::TextAlign::Center);
  EXPECT_EQ(text.fillColor(), Color::hex(colors::yellow));
  ASSERT_GT(text.width(), 0);

  const platform::RoundedRect& box = bubble.box();
  EXPECT_EQ(box.width(), text.width() + 60);
  EXPECT_EQ(box.height(), text.height() + 5);
  EXPECT_EQ(box.cornerRadius(), 5);
  EXPECT_EQ(box.x, 0);
  EXPECT_EQ(box.y, 0);
  EXPECT_EQ(box.fillColor(), Color::hex(colors::black, 0.7));
  EXPECT_EQ(box.strokeWidth, 2);
  EXPECT_EQ(box.strokeColor(), Color::hex(colors::yellow));
}

TEST_F(UiBubbleText, OptionsOverrideTheText) {
  BubbleText& wrapped = bubbleText(rt.stage(), "a long hint", {.fontSize = 20, .width = 340});
  EXPECT_EQ(wrapped.text().fontSize(), 20);
  // The box adds 60 to the text's width, so a text 340 wide gives 400.
  EXPECT_EQ(wrapped.box().width(), 400);
  BubbleText& empty = bubbleText(rt.stage(), "");
  EXPECT_EQ(empty.text().text(), "");
}

TEST_F(UiBubbleText, PopupFadesInStaysFadesOutThenGoesAndCallsBack) {
  int calls = 0;
  bool goneFirst = false;
  // Declared before the pop-up is made because the callback captures it by reference; it turns
  // empty once the bubble is destroyed.
  platform::Ref<BubbleText> bubble;
  bubble = bubbleTextPopup(rt.stage(), rt.tweens(), rt.screenBounds(), "Hi", [&] {
    ++calls;
    goneFirst = bubble.get() == nullptr;
  });
  EXPECT_EQ(bubble->x, 240);
  EXPECT_EQ(bubble->y, 160);
  struct AlphaAt {
    double ms, alpha;
  };
  // The samples fit linear fades of 500 ms: 200 / 500 gives 0.4 going in, and a fade out begun at
  // 1000 has 300 of its 500 ms left at 1200, hence 0.6.
  for (const AlphaAt& at : {AlphaAt{0, 0}, {200, 0.4}, {500, 1}, {900, 1}, {1200, 0.6}}) {
    runTo(at.ms);
    ASSERT_NE(bubble.get(), nullptr) << at.ms;
    EXPECT_NEAR(bubble->alpha, at.alpha, 1e-7) << at.ms;
  }
  EXPECT_EQ(calls, 0);
  runTo(1500);
  EXPECT_EQ(bubble.get(), nullptr);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(goneFirst);
  runTo(3000);
  EXPECT_EQ(calls, 1);
}

TEST_F(UiBubbleText, APopupRemovedEarlyEndsQuietly) {
  int calls = 0;
  BubbleText& bubble =
      bubbleTextPopup(rt.stage(), rt.tweens(), rt.screenBounds(), "Hi", [&] { ++calls; });
  // At 700 ms the bubble is fully opaque, between its two fades.
  runTo(700);
  bubble.removeSelf();
  runTo(3000);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(rt.tweens().count(), 0u);
}

}  // namespace
}  // namespace vostrel::ui
