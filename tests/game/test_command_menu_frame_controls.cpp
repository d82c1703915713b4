// The command-menu frame's controls over a fake battle: the one answer of the button row, the
// board-damage warning, the press burst and the interaction bar.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "command_menu_fixture.hpp"
#include "core/colors.hpp"
#include "core/defines_battle.hpp"
#include "fx/story_bit.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/sprite.hpp"

namespace vostrel::testing {
namespace {

using overlays::CommandMenuFrame;
using platform::DisplayObject;
using platform::Json;

// While this tutorial is unseen, the first opening of the bar tells a story. Tests about the bar
// itself mark it as seen beforehand.
constexpr const char* kObjectsTutorial = "rules:objects:02";

// A menu whose main action the hero cannot take.
class InertProbe : public overlays::CommandMenuFrame {
 public:
  explicit InertProbe(overlays::CommandMenuUses uses)
      : CommandMenuFrame(std::move(uses), overlays::kAssistVariant) {}

 protected:
  // Only the picture is set. With the other members left at their defaults, the main button comes
  // out grey and gives no answer.
  overlays::MainAction mainAction() const override { return {.image = "assist-button"}; }
};

// Walks the tree depth first, a parent before its children and children by index, so the last
// entry is the last one reached in that order. A match that is itself a group is still searched
// inside.
template <class T>
void collect(const DisplayObject& object, std::vector<const T*>& into) {
  if (const auto* found = dynamic_cast<const T*>(&object)) into.push_back(found);
  if (const auto* group = dynamic_cast<const platform::Group*>(&object)) {
    for (std::size_t i = 0; i < group->numChildren(); ++i) collect(group->child(i), into);
  }
}

class CommandMenuFrameControls : public CommandMenuFixture {
 protected:
  CommandMenuFrame& open(const overlays::MenuVariant& variant = overlays::kAssistVariant) {
    return openProbe(variant);
  }
  // These three dereference the controls' pointers, so the menu must be on screen when they are
  // called.
  DisplayObject& mainOf(CommandMenuFrame& shown) { return *shown.controls().mainButton(); }
  DisplayObject& cancelOf(CommandMenuFrame& shown) { return *shown.controls().cancelButton(); }
  DisplayObject& handOf(CommandMenuFrame& shown) { return *shown.controls().interactionButton(); }

  template <class T>
  std::vector<const T*> onStage() {
    std::vector<const T*> found;
    collect(rt.stage(), found);
    return found;
  }
  // The burst played last in the menu.
  const platform::Sprite* lastBurst(CommandMenuFrame& shown) {
    // The result is null when the menu holds no Sprite at all. A test relies on that to show that
    // a cancelled warning plays no burst, so another Sprite placed in the menu would upset it.
    std::vector<const platform::Sprite*> found;
    collect(shown.view(), found);
    return found.empty() ? nullptr : found.back();
  }
  // The bar's buttons after its catcher and strip, their x from the bar's origin (the centre).
  std::vector<double> barButtonsX(CommandMenuFrame& shown) {
    // An empty list can mean a closed bar as well as one without buttons, so tests check bar()
    // separately where that matters.
    std::vector<double> xs;
    const platform::Group* bar = shown.controls().bar();
    if (!bar) return xs;
    for (std::size_t i = 2; i < bar->numChildren(); ++i) xs.push_back(bar->child(i).x);
    return xs;
  }
  // The bar opened from the interaction button, its opening played out.
  CommandMenuFrame& openBarOf(const overlays::MenuVariant& variant = overlays::kAssistVariant) {
    CommandMenuFrame& shown = open(variant);
    // The hero must have an interaction to offer and no board damage forecast; otherwise the tap
    // opens nothing or brings up the warning first.
    tap(handOf(shown));
    run(300);
    return shown;
  }
  void objectsTutorialSeen() { tutorialsSeen({kObjectsTutorial}); }
};

TEST_F(CommandMenuFrameControls, MainActionThenCancelInOneFrameGiveOneAnswer) {
  CommandMenuFrame& shown = open();
  const platform::Point main = centreOf(mainOf(shown)), cancel = centreOf(cancelOf(shown));
  // Two touch ids make two fingers. Both begin before one frame step and both end before another,
  // so the two releases are handled in the same frame, the main action's first, and its true must
  // be the only answer.
  rt.injectTouch(1, platform::TouchPhase::Began, main.x, main.y);
  rt.injectTouch(2, platform::TouchPhase::Began, cancel.x, cancel.y);
  rt.stepFrames();
  rt.injectTouch(1, platform::TouchPhase::Ended, main.x, main.y);
  rt.injectTouch(2, platform::TouchPhase::Ended, cancel.x, cancel.y);
  rt.stepFrames();
  settle();
  EXPECT_EQ(answers, (std::vector<Json>{Json::array({true})}));
  EXPECT_EQ(completions, 1);
}

TEST_F(CommandMenuFrameControls, CancelAnswersFalseAndALaterMainActionNothing) {
  CommandMenuFrame& shown = open();
  // The second tap comes before settle(), so it meets a menu that has been answered but not yet
  // run to its end.
  DisplayObject& main = mainOf(shown);
  tap(cancelOf(shown));
  const platform::Sprite* burst = lastBurst(shown);
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->fillColor(), hexColor(colors::red));
  tap(main);
  settle();
  EXPECT_EQ(answers, (std::vector<Json>{Json::array({false})}));
}

TEST_F(CommandMenuFrameControls, APressShrinksTheButtonAndDraggingOffLetsGoWithoutAnAnswer) {
  CommandMenuFrame& shown = open();
  DisplayObject& main = mainOf(shown);
  touchDown(main);
  run(200);
  EXPECT_DOUBLE_EQ(main.xScale, 0.9);
  // The point lies 60 beyond the right edge and 60 outside yMin, clear of the button. Moving there
  // restores the scale while the finger is still down, and the release there must not count as a
  // tap.
  const platform::Point away{main.contentBounds().xMax + 60, main.contentBounds().yMin - 60};
  touchAt(platform::TouchPhase::Moved, away);
  run(200);
  EXPECT_DOUBLE_EQ(main.xScale, 1);
  touchAt(platform::TouchPhase::Ended, away);
  settle();
  EXPECT_TRUE(answers.empty());
  EXPECT_FALSE(shown.commit().committed());
}

TEST_F(CommandMenuFrameControls, TheBackKeyLeavesTheMenuOpen) {
  open();
  pressKey("back");
  pressKey("escape");
  settle();
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(overlayOnScreen(), overlays::kAssistVariant.name);
}

TEST_F(CommandMenuFrameControls, ADisabledMainButtonIsGreyAndInert) {
  // Registers the inert menu under the assist menu's name, so opening the assist variant brings up
  // this one.
  registerMenu("missionMenuAssist",
               [](overlays::CommandMenuUses uses) { return std::make_unique<InertProbe>(std::move(uses)); });
  openMenu(overlays::kAssistVariant);
  DisplayObject& main = mainOf(liveMenu());
  EXPECT_EQ(main.fillColor(), hexColor(colors::greyMid));
  // Held for 200 ms, the time in which a working button shrinks to 0.9.
  hold(main, 200);
  EXPECT_DOUBLE_EQ(main.xScale, 1);
  settle();
  EXPECT_TRUE(answers.empty());
  EXPECT_FALSE(liveMenu().commit().committed());
}

struct WarningCase {
  bool losesTurn;
  std::string text;
};

class CommandMenuFrameWarning : public CommandMenuFrameControls,
                                public ::testing::WithParamInterface<WarningCase> {};

TEST_P(CommandMenuFrameWarning, ReadsTheForecast) {
  // The forecast is set before the menu opens, because the buttons take their tint from it on
  // opening.
  heroUnit().answers.boardDamage = {.hurts = true, .losesTurn = GetParam().losesTurn};
  CommandMenuFrame& shown = open();
  tap(mainOf(shown));
  run(500);
  EXPECT_NE(textUnder(rt.stage(), GetParam().text), nullptr);
  // The tap has only raised the question; nothing is answered until the dialog is.
  EXPECT_TRUE(answers.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Forecasts, CommandMenuFrameWarning,
    ::testing::Values(WarningCase{false, "You will take damage at this position"},
                      WarningCase{true, "You will take damage at this position\nand will lose your turn"}));

TEST_F(CommandMenuFrameControls, TheWarningsCancelLeavesTheMenuIdleAndOkGoesOnWithTheRedBurst) {
  heroUnit().answers.boardDamage = {.hurts = true};
  CommandMenuFrame& shown = open();
  DisplayObject& main = mainOf(shown);
  EXPECT_EQ(main.fillColor(), hexColor(colors::red)) << "the forecast tints the main action";
  tap(main);
  run(500);
  ASSERT_TRUE(ui.dialogs().anyOpen());
  pressKey("back");  // Cancel
  settle();
  EXPECT_FALSE(ui.dialogs().anyOpen());
  EXPECT_TRUE(answers.empty());
  // Cancelling must leave the commit flag unset, or the second press below would find the menu
  // already used up.
  EXPECT_FALSE(shown.commit().committed());
  EXPECT_EQ(lastBurst(shown), nullptr);

  tap(main);
  run(500);
  ASSERT_TRUE(ui.dialogs().anyOpen()) << "the button can be pressed again";
  pressKey("enter");  // OK
  // One frame is enough for the burst to appear, and settle() is left until after it has been
  // read.
  rt.stepFrames();
  const platform::Sprite* burst = lastBurst(shown);
  ASSERT_NE(burst, nullptr);
  // Without a forecast the main action's burst is green; going on in spite of the warning turns it
  // red.
  EXPECT_EQ(burst->fillColor(), hexColor(colors::red));
  settle();
  EXPECT_EQ(answers, (std::vector<Json>{Json::array({true})}));
}

// The expected main button scale 250 ms after the tap: 1.5 in the attack menu, where it grows as
// it fades, and 1 in the assist menu, where it stays as it was.
struct BurstCase {
  const overlays::MenuVariant* variant;
  double scaleHalfway;
};

class CommandMenuFrameBurst : public CommandMenuFrameControls,
                              public ::testing::WithParamInterface<BurstCase> {};

TEST_P(CommandMenuFrameBurst, TheMainActionBurstsGreenAndFadesOnlyInTheAttackMenu) {
  CommandMenuFrame& shown = open(*GetParam().variant);
  DisplayObject& main = mainOf(shown);
  tap(main);
  const platform::Sprite* burst = lastBurst(shown);
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->fillColor(), hexColor(colors::green));
  EXPECT_DOUBLE_EQ(burst->xScale, 0.7);
  run(250);  // half of the button's fade, the menu still on screen
  // The tolerance allows for the frames the tap itself takes, which put the reading slightly off
  // the exact half.
  EXPECT_NEAR(main.xScale, GetParam().scaleHalfway, 0.05);
  settle();
  EXPECT_EQ(answers, (std::vector<Json>{Json::array({true})}));
}

INSTANTIATE_TEST_SUITE_P(Menus, CommandMenuFrameBurst,
                         ::testing::Values(BurstCase{&overlays::kAttackVariant, 1.5},
                                           BurstCase{&overlays::kAssistVariant, 1}));

// A set holding just the one target. The cases reuse it both for the units an interaction reaches
// and for those in the zone.
const std::set<int> kTarget{kMenuTarget};

// Serves any case type with a name member. GoogleTest makes the name part of the test's name, so
// names must be unique in their list and hold only letters, digits and underscores.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& tested) {
  return tested.param.name;
}

struct HandCase {
  const char* name;
  FakeUnitAnswers hero;
  bool enabled;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const HandCase& c, std::ostream* os) { *os << c.name; }

class CommandMenuFrameHand : public CommandMenuFrameControls,
                             public ::testing::WithParamInterface<HandCase> {};

TEST_P(CommandMenuFrameHand, OpensTheBarForAnInteractionInTheZoneOrAPull) {
  objectsTutorialSeen();
  heroUnit().answers = GetParam().hero;
  CommandMenuFrame& shown = open();
  // Comparing two truths checks both directions: an enabled button must not be grey and a disabled
  // one must be. This grey is not the greyMid of a disabled main button.
  EXPECT_EQ(handOf(shown).fillColor() == hexColor(colors::grey), !GetParam().enabled);
  tap(handOf(shown));
  run(300);
  EXPECT_EQ(shown.controls().bar() != nullptr, GetParam().enabled);
}

// A swing counts only if the hero can interact and the same target is in both the swing set and
// the zone. A pull needs neither, so it enables the button with canInteract false and an empty
// zone.
INSTANTIATE_TEST_SUITE_P(
    Heroes, CommandMenuFrameHand,
    ::testing::Values(
        HandCase{"SwingInTheZone", {.id = kMenuHero, .swings = kTarget, .zoc = kTarget}, true},
        HandCase{"SwingOutsideTheZone", {.id = kMenuHero, .swings = kTarget}, false},
        HandCase{"HeroCannotInteract",
                 {.id = kMenuHero, .canInteract = false, .swings = kTarget, .zoc = kTarget},
                 false},
        HandCase{"NothingInTheZone", {.id = kMenuHero, .zoc = kTarget}, false},
        HandCase{"PullAloneOutsideTheZone",
                 {.id = kMenuHero, .canInteract = false, .pulls = kTarget},
                 true}),
    caseName<HandCase>);

// The xs are listed in the order of the bar's children, which runs from the highest x to the
// lowest.
struct BarCase {
  const char* name;
  const overlays::MenuVariant* variant;
  FakeUnitAnswers hero;
  std::vector<double> xs;
};

void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

class CommandMenuFrameBar : public CommandMenuFrameControls,
                            public ::testing::WithParamInterface<BarCase> {};

// Buttons stand 70 apart around 0, so n of them start at (n - 1) * 35: one at 0, two at 35 and
// -35, three at 70, 0 and -70. The bar itself sits on the layout's centre, which makes 0 the
// middle.
TEST_P(CommandMenuFrameBar, ButtonsStandAroundTheCentre) {
  objectsTutorialSeen();
  heroUnit().answers = GetParam().hero;
  CommandMenuFrame& shown = openBarOf(*GetParam().variant);
  EXPECT_EQ(shown.controls().interactionCount(), static_cast<int>(GetParam().xs.size()));
  EXPECT_EQ(barButtonsX(shown), GetParam().xs);
  ASSERT_NE(shown.controls().bar(), nullptr);
  EXPECT_DOUBLE_EQ(shown.controls().bar()->x, shown.layout().centre);
}

// The last two cases give the hero the same answers and change only the menu. The attack menu
// drops the use and shows two buttons, the assist menu keeps it and shows three.
INSTANTIATE_TEST_SUITE_P(
    Interactions, CommandMenuFrameBar,
    ::testing::Values(
        BarCase{"PullAlone", &overlays::kAssistVariant, {.id = kMenuHero, .pulls = kTarget}, {0}},
        BarCase{"SwingPushAndSwap",
                &overlays::kAttackVariant,
                {.id = kMenuHero, .swings = kTarget, .pushes = kTarget, .swaps = kTarget, .zoc = kTarget},
                {70, 0, -70}},
        BarCase{"UseLeftOutOfTheAttackMenu",
                &overlays::kAttackVariant,
                {.id = kMenuHero, .swings = kTarget, .swaps = kTarget, .uses = kTarget, .zoc = kTarget},
                {35, -35}},
        BarCase{"UseInTheAssistMenu",
                &overlays::kAssistVariant,
                {.id = kMenuHero, .swings = kTarget, .swaps = kTarget, .uses = kTarget, .zoc = kTarget},
                {70, 0, -70}}),
    caseName<BarCase>);

TEST_F(CommandMenuFrameControls, ATapBesideTheBarsButtonsClosesItAndItOpensAgain) {
  objectsTutorialSeen();
  // A swing needs its target in the zone as well, so both sets are filled; either one alone would
  // leave the interaction button disabled.
  heroUnit().answers.swings = {kMenuTarget};
  heroUnit().answers.zoc = {kMenuTarget};
  CommandMenuFrame& shown = openBarOf();
  DisplayObject& hand = handOf(shown);
  ASSERT_NE(shown.controls().bar(), nullptr);
  // The button row is invisible while the bar is open and must come back in full when the bar
  // closes.
  EXPECT_DOUBLE_EQ(shown.controls().row()->alpha, 0);
  tap(hand);  // under the bar: its catcher takes the tap and closes the bar
  run(300);
  EXPECT_EQ(shown.controls().bar(), nullptr);
  // The open mark has to be cleared along with the bar, since openBar() refuses while it is set
  // and the second tap below would do nothing.
  EXPECT_FALSE(shown.commit().barOpen());
  EXPECT_DOUBLE_EQ(shown.controls().row()->alpha, 1);
  EXPECT_DOUBLE_EQ(hand.alpha, 1);
  EXPECT_DOUBLE_EQ(hand.xScale, 1);

  tap(hand);
  run(300);
  ASSERT_NE(shown.controls().bar(), nullptr);
  EXPECT_EQ(barButtonsX(shown), std::vector<double>{0});
  settle();
  EXPECT_TRUE(answers.empty());
}

TEST_F(CommandMenuFrameControls, TheInteractionButtonWarnsFirstAndOpensTheBarOnOk) {
  objectsTutorialSeen();
  heroUnit().answers.pulls = {kMenuTarget};
  heroUnit().answers.boardDamage = {.hurts = true};
  CommandMenuFrame& shown = open();
  EXPECT_EQ(handOf(shown).fillColor(), hexColor(colors::red));
  tap(handOf(shown));
  run(500);
  ASSERT_TRUE(ui.dialogs().anyOpen());
  pressKey("back");
  run(500);
  EXPECT_EQ(shown.controls().bar(), nullptr) << "Cancel opens nothing";
  // The warning is asked again on the second press; the earlier Cancel neither counts as consent
  // nor disables the button.
  tap(handOf(shown));
  run(500);
  pressKey("enter");
  run(300);
  EXPECT_NE(shown.controls().bar(), nullptr);
  // Opening the bar is not an answer. The menu can still be left by its other paths.
  EXPECT_TRUE(answers.empty());
}

TEST_F(CommandMenuFrameControls, ABarButtonAnswersItsInteractionOnce) {
  objectsTutorialSeen();
  heroUnit().answers.pulls = {kMenuTarget};
  CommandMenuFrame& shown = openBarOf();
  // Children 0 and 1 are the catcher and the strip, so the first button is child 2. As the only
  // one it stands on the centre.
  DisplayObject& pull = shown.controls().bar()->child(2);
  EXPECT_DOUBLE_EQ(centreOf(pull).x, shown.layout().centre);
  // The second tap falls before settle(), with the first already answered. The answered mark alone
  // has to stop it, because a bar button leaves the commit flag unset.
  tap(pull);
  tap(pull);
  EXPECT_FALSE(shown.commit().committed()) << "a bar button does not set the commit flag";
  EXPECT_TRUE(shown.commit().answered());
  settle();
  // An interaction answers with an object naming the skill, where the main action and Cancel
  // answer true and false.
  EXPECT_EQ(answers, (std::vector<Json>{Json::array({Json{{"interaction", C::SKILLS::PULL}}})}));
  EXPECT_EQ(completions, 1);
}

TEST_F(CommandMenuFrameControls, TheFirstOpeningOfTheBarTellsTheObjectsStoryOnce) {
  heroUnit().answers.pulls = {kMenuTarget};
  // The tutorial is deliberately not marked as seen here, so this opening is the first and adds
  // one story group to the stage.
  CommandMenuFrame& shown = openBarOf();
  EXPECT_EQ(onStage<fx::StoryGroup>().size(), 1u);
  // False means the tutorial had already been claimed, which only the opening above can have done.
  EXPECT_FALSE(game.doOnceTutorial(kObjectsTutorial)) << "the opening set the flag";
  EXPECT_TRUE(shown.commit().barOpen());
}

// The touch list, the commit flag, the one answer and the bar's open mark on their own.
class CommandMenuFrameCommit : public CommandMenuFixture {};

TEST_F(CommandMenuFrameCommit, TheCommitTakesAwayTheTouchHandlingOfTheWholeListOnce) {
  overlays::MenuCommit commit;
  int clicks = 0;
  std::vector<platform::Rect*> buttons;
  // The buttons are 40 wide and 100 apart, so they do not overlap and a tap reaches only the one
  // it is meant for.
  for (const double x : {100.0, 200.0}) {
    auto& button = rt.stage().add<platform::Rect>(40, 40);
    button.x = x;
    button.y = 100;
    buttons.push_back(&button);
    commit.add(ui.touchable(button, {.onClick = [&clicks](const platform::TouchEvent&) -> ui::TouchAnswer {
                                       ++clicks;
                                       return true;
                                     }}));
  }
  tap(*buttons[0]);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(commit.commit());
  EXPECT_FALSE(commit.commit()) << "the second press finds the flag";
  // Both buttons are tapped, including the one not pressed before the commit, since the commit
  // must silence the whole list. The count stays at 1.
  for (platform::Rect* button : buttons) tap(*button);
  EXPECT_EQ(clicks, 1);
  // The stage holds these rectangles beyond the test body, so they are taken off before the locals
  // their handlers refer to go away.
  for (platform::Rect* button : buttons) button->removeSelf();
}

// Once answered, the commit and the opening of the bar are refused as well, although neither has
// happened yet.
TEST_F(CommandMenuFrameCommit, TheFirstAnswerEndsEveryOtherPath) {
  overlays::MenuCommit commit;
  EXPECT_TRUE(commit.answer());
  EXPECT_FALSE(commit.answer());
  EXPECT_FALSE(commit.commit());
  EXPECT_FALSE(commit.openBar());
}

TEST_F(CommandMenuFrameCommit, TheBarOpensOnceAtATimeAndNeverAfterTheCommit) {
  overlays::MenuCommit commit;
  EXPECT_TRUE(commit.openBar());
  EXPECT_FALSE(commit.openBar());
  commit.closeBar();
  EXPECT_TRUE(commit.openBar());
  // The bar is closed before the commit, so the refusal at the end comes from the commit flag and
  // not from a bar that is still open.
  commit.closeBar();
  EXPECT_TRUE(commit.commit());
  EXPECT_FALSE(commit.openBar());
}

}  // namespace
}  // namespace vostrel::testing
