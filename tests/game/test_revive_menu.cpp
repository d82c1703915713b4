// The revive menu opened by name over the fake battle on the stepped clock: its one answer
// from either button or doCancel, the refusals of a record it cannot show, and the boost
// badge's tool tip.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "revive_menu_fixture.hpp"
#include "support/capture.hpp"
#include "ui/tooltip.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

constexpr const char* kReviveCue = "playCorrect";
constexpr const char* kCancelCue = "playCancel";
// Well inside the dark cover, clear of the buttons, the corner icons and the help strip.
constexpr platform::Point kBesideTheButtons{240, 150};

class ReviveMenu : public ReviveMenuFixture {
 protected:
  // A press and release handed to the button itself: the fade's blocker over the screen
  // would keep a real finger off it, and the menu must not count on that.
  void tapDirectly(platform::DisplayObject& button) {
    const platform::Point at = centreOf(button);
    for (const platform::TouchPhase phase : {platform::TouchPhase::Began, platform::TouchPhase::Ended}) {
      button.touch.emit(platform::TouchEvent{phase, kFinger, at.x, at.y, at.x, at.y, rt.now(), &button});
    }
  }
  // The tool tips open on the stage and not closing.
  std::vector<ui::ToolTipWindow*> openTips() {
    std::vector<ui::ToolTipWindow*> open;
    for (std::size_t k = 0; k < rt.stage().numChildren(); ++k) {
      auto* tip = dynamic_cast<ui::ToolTipWindow*>(&rt.stage().child(k));
      if (tip && !tip->closing() && !tip->removed()) open.push_back(tip);
    }
    return open;
  }
};

enum class Button { Revive, Decline };

struct AnswerCase {
  const char* label;
  Button pressed;
  bool answer;
  const char* cue;
  const char* otherCue;
};

class ReviveMenuAnswer : public ReviveMenu, public ::testing::WithParamInterface<AnswerCase> {};

// The button answers with its cue; the music, lowered while the menu is open, comes back when
// it has gone. Both buttons stay on screen through the fade, and further presses on either
// answer nothing and play nothing.
TEST_P(ReviveMenuAnswer, TheButtonAnswersOnceWithItsCue) {
  const AnswerCase& c = GetParam();
  overlays::ReviveMenuOverlay& shown = openRevive();
  EXPECT_TRUE(audio.musicMuffled());
  const platform::Ref<platform::Image> pressed(
      c.pressed == Button::Revive ? shown.reviveButton() : shown.declineButton());
  const platform::Ref<platform::Image> other(
      c.pressed == Button::Revive ? shown.declineButton() : shown.reviveButton());
  tap(*pressed);
  ASSERT_TRUE(pressed && other) << "still on screen, fading";
  tapDirectly(*other);
  tapDirectly(*pressed);
  settle();
  ASSERT_EQ(completions, 1);
  EXPECT_EQ(answered(), Json(c.answer));
  EXPECT_EQ(audio.count(c.cue), 1);
  EXPECT_EQ(audio.count(c.otherCue), 0);
  EXPECT_EQ(scenes.overlay(), nullptr);
  EXPECT_FALSE(audio.musicMuffled());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ReviveMenuAnswer,
    ::testing::Values(AnswerCase{"Revive", Button::Revive, true, kReviveCue, kCancelCue},
                      AnswerCase{"TheX", Button::Decline, false, kCancelCue, kReviveCue}),
    [](const ::testing::TestParamInfo<AnswerCase>& shown) { return std::string(shown.param.label); });

TEST_F(ReviveMenu, DoCancelDeclinesOnceWithTheCancelCue) {
  overlays::ReviveMenuOverlay& shown = openRevive();
  shown.doCancel();
  shown.doCancel();
  tap(*shown.reviveButton());
  settle();
  ASSERT_EQ(completions, 1);
  EXPECT_EQ(answered(), Json(false));
  EXPECT_EQ(audio.count(kCancelCue), 1);
  EXPECT_EQ(audio.count(kReviveCue), 0);
}

// Called once the menu has exited (the last moment it still exists), doCancel neither plays
// nor answers.
TEST_F(ReviveMenu, DoCancelAfterTheExitDoesNothing) {
  overlays::ReviveMenuOverlay& shown = openRevive();
  int calledAfterExit = 0;
  scenes.beforeHandler.add([&shown, &calledAfterExit](platform::Scene& scene, std::string_view handler) {
    if (&scene != &shown || handler != "onDestroy") return;
    shown.doCancel();
    ++calledAfterExit;
  });
  tap(*shown.reviveButton());
  settle();
  ASSERT_EQ(calledAfterExit, 1);
  ASSERT_EQ(completions, 1);
  EXPECT_EQ(answered(), Json(true));
  EXPECT_EQ(audio.count(kCancelCue), 0);
}

// The target is the one pictured and the acting unit's boost the one shown: a unit without a
// boost shows no badge even when the target has one.
TEST_F(ReviveMenu, PicturesTheTargetAndShowsTheCharactersBoost) {
  targetUnit().answers.boost = C::BOOSTS::KINDS::DEFENSE;
  overlays::ReviveMenuOverlay& shown = openRevive();
  EXPECT_EQ(targetUnit().pictures, 1);
  EXPECT_EQ(heroUnit().pictures, 0);
  ASSERT_NE(shown.boostBadge(), nullptr);
  EXPECT_NE(shown.boostBadge()->icon(), nullptr);
  shown.doCancel();
  settle();

  heroUnit().answers.boost = C::BOOSTS::KINDS::NONE;
  EXPECT_EQ(openRevive().boostBadge()->icon(), nullptr);
}

// The tip opens beside the finger on press, with its text, and closes on release; neither it
// nor a tap on the dark cover answers anything.
TEST_F(ReviveMenu, TheBoostTipOpensOnPressAndClosesOnRelease) {
  overlays::ReviveMenuOverlay& shown = openRevive();
  const platform::Image& icon = *shown.boostBadge()->icon();
  const platform::Point finger = centreOf(icon);
  touchDown(icon);
  std::vector<ui::ToolTipWindow*> tips = openTips();
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_NE(textUnder(tips[0]->content(), overlays::kReviveBoostTip), nullptr);
  EXPECT_DOUBLE_EQ(tips[0]->x, finger.x - 120) << "the badge is in the right half";
  EXPECT_DOUBLE_EQ(tips[0]->y, finger.y);
  EXPECT_DOUBLE_EQ(tips[0]->panelWidth(), 150);
  EXPECT_DOUBLE_EQ(tips[0]->panelHeight(), 50);
  touchUp(icon);
  EXPECT_TRUE(openTips().empty());

  tapAt(kBesideTheButtons);
  settle();
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(revive(), &shown);
}

struct RefusalCase {
  const char* label;
  bool battleRunning;
  Json record;
};

class ReviveMenuRefusal : public ReviveMenu, public ::testing::WithParamInterface<RefusalCase> {};

// Nothing to show: one warning naming the menu, false at once, the music given back.
TEST_P(ReviveMenuRefusal, WarnsAndDeclinesAtOnce) {
  const RefusalCase& c = GetParam();
  platform::testing::LogCapture warn("WARN");
  battleRunning = c.battleRunning;
  openWith(c.record);
  ASSERT_EQ(completions, 1);
  EXPECT_EQ(answered(), Json(false));
  EXPECT_EQ(std::ranges::count_if(warn.lines,
                                  [](const std::string& line) {
                                    return line.find("missionMenuRevive") != std::string::npos;
                                  }),
            1);
  EXPECT_EQ(scenes.overlay(), nullptr);
  EXPECT_FALSE(audio.musicMuffled());
  EXPECT_EQ(audio.count(kCancelCue), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Records, ReviveMenuRefusal,
    ::testing::Values(
        RefusalCase{"NoBattle", false, Json{{"target", kMenuTarget}, {"character", kMenuHero}}},
        RefusalCase{"UnknownTarget", true, Json{{"target", 9}, {"character", kMenuHero}}},
        RefusalCase{"UnknownCharacter", true, Json{{"target", kMenuTarget}, {"character", 9}}},
        RefusalCase{"TargetNotANumber", true, Json{{"target", "2"}, {"character", kMenuHero}}},
        RefusalCase{"EmptyRecord", true, Json::object()}),
    [](const ::testing::TestParamInfo<RefusalCase>& shown) { return std::string(shown.param.label); });

}  // namespace
}  // namespace vostrel::testing
