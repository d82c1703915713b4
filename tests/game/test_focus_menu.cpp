// The focus menu over a fake battle: what its brief offers, the skip button of a hero that
// cannot focus, the item bar's slots and the one answer around "Use", and its doCancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/units/unit_records.hpp"
#include "command_menu_fixture.hpp"
#include "overlays/battle/command_menus/focus_menu.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

constexpr int kItemId = 41;
constexpr const char* kCannot = "CURRENT STATUS DOESN'T ALLOW FOCUS";
constexpr const char* kSkipQuestion = "You cannot Focus at this time, you will skip your action";

class FocusMenu : public CommandMenuFixture {
 protected:
  // Registration has to come before open(), which asks for the menu by this same variant.
  FocusMenu() { registerMenu<overlays::FocusMenu>(overlays::kFocusVariant); }

  // The cast is to a reference, so a live menu of another type throws std::bad_cast and fails the
  // test instead of handing back a null pointer.
  overlays::FocusMenu& open() {
    openMenu(overlays::kFocusVariant, kMenuHero);
    return dynamic_cast<overlays::FocusMenu&>(liveMenu());
  }
  // A test that is about a tutorial leaves its key out, or skips this call altogether.
  void allTutorialsSeen() { tutorialsSeen({"rules:focus:01", "rules:gear:01"}); }
  // A line counts as shown if one text under the menu's view equals it whole; a part of a longer
  // text is no match. The texts are kept in a local because begin() and end() must come from the
  // same vector.
  bool shows(const std::string& words) {
    const std::vector<std::string> all = textsUnder(liveMenu().view());
    return std::find(all.begin(), all.end(), words) != all.end();
  }
  // The answers of the dialog on top: enter for its second choice (OK), back for its first.
  void pressKey(const char* key) {
    // Both phases are sent before the frames step, so a key counts as pressed and released and no
    // later press finds it still held.
    rt.events().dispatchKey(key, platform::KeyPhase::Down);
    rt.events().dispatchKey(key, platform::KeyPhase::Up);
    rt.stepFrames();
  }
  bool dialogOpen() { return ui.dialogs().anyOpen(); }
  std::vector<std::string> cues() const { return audio.cues(); }

  // The item bar opened from the item button, its opening played out.
  overlays::FocusMenu& openItemBar() {
    allTutorialsSeen();
    overlays::FocusMenu& shown = open();
    tap(*shown.items().button());
    run(300);
    return shown;
  }
  // A touch on the bar's slot holding `item`, as the hero's item row reports it.
  void touchSlot(battle::UnitItem* item) {
    // The callback is empty until the item bar has been opened, and calling an empty one would
    // throw. A failed ASSERT leaves just this helper; the test that called it carries on.
    ASSERT_TRUE(heroUnit().itemTouch) << "the bar holds no item row";
    // An empty slot is reported with a null item and id 0.
    heroUnit().itemTouch({.slot = 1, .itemId = item ? item->id : 0, .item = item});
    rt.stepFrames();
  }
  // "Use" chosen on the slot holding `item`.
  void chooseUse(battle::UnitItem& item) {
    touchSlot(&item);
    ASSERT_TRUE(dialogOpen());
    pressKey("back");  // "Use" comes first
  }

  // "usable" is the number of uses left: 3 becomes 2 after one use, 0 is used up and -1 is
  // unlimited. The slot is handed a pointer to this member, so tests read the menu's change
  // directly from it. Each test gets a fresh fixture, hence a full potion.
  battle::UnitItem potion{
      .id = kItemId, .fields = {{"name", "Potion"}, {"description", "Heals"}, {"usable", 3}}};
};

struct SpeedCase {
  const char* label;
  int moveDistance;
  const char* line;
};

class FocusMenuSpeed : public FocusMenu, public ::testing::WithParamInterface<SpeedCase> {};

// The bonus is 10: a hero that moved 2 gets +10%, one that moved 0 gets 10 x 2 = +20% and the note
// that says why.
TEST_P(FocusMenuSpeed, NotMovingDoublesTheInitiativeBonus) {
  allTutorialsSeen();
  heroUnit().answers.extra = {.boostSpeed = 10, .moveDistance = GetParam().moveDistance};
  open();
  EXPECT_TRUE(shows(GetParam().line));
}

// The labels become part of the test names, so they must be unique and hold just letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Moves, FocusMenuSpeed,
    ::testing::Values(
        SpeedCase{"moved", 2, "Self: Initiative Bonus, Speed +10% Up"},
        SpeedCase{"notMoved", 0, "Self: Initiative Bonus, Speed +20% Up (x2 not moving)"}),
    [](const auto& param) { return std::string(param.param.label); });

struct HealCase {
  const char* label;
  int boostHealing;
  const char* line;
};

class FocusMenuHeal : public FocusMenu, public ::testing::WithParamInterface<HealCase> {};

// An assist's 30 gives 15, and 15 gives 7.5, shown as 8. A boost of 0 still shows its line, with 0
// hp. The attack bonus is passed through unhalved.
TEST_P(FocusMenuHeal, FocusHealsHalfOfWhatAnAssistWouldRoundedUp) {
  allTutorialsSeen();
  heroUnit().answers.extra = {.boostAttack = 20, .boostHealing = GetParam().boostHealing};
  open();
  EXPECT_TRUE(shows(GetParam().line));
  EXPECT_TRUE(shows("Self: Focus Bonus, Attack +20% Up"));
}

INSTANTIATE_TEST_SUITE_P(
    Boosts, FocusMenuHeal,
    ::testing::Values(HealCase{"none", 0, "Self: Heal up to 0 hp of \"light wound\" damage"},
                      HealCase{"three", 30, "Self: Heal up to 15 hp of \"light wound\" damage"},
                      HealCase{"odd", 15, "Self: Heal up to 8 hp of \"light wound\" damage"}),
    [](const auto& param) { return std::string(param.param.label); });

TEST_F(FocusMenu, AHeroThatCannotFocusSkipsAfterConfirming) {
  allTutorialsSeen();
  heroUnit().answers.canFocus = false;
  overlays::FocusMenu& shown = open();
  EXPECT_TRUE(shows(kCannot));
  // The whole bonus line has to be missing, not merely shown with a zero boost.
  EXPECT_FALSE(shows("Self: Focus Bonus, Attack +0% Up"));
  EXPECT_EQ(shown.controls().mainButton(), nullptr);
  platform::DisplayObject* skip = shown.skipButton();
  ASSERT_NE(skip, nullptr);
  EXPECT_EQ(skip->blendMode, platform::BlendMode::Add);

  // Cancel gives the button its size back, and it asks again.
  tap(*skip);
  run(200);
  ASSERT_TRUE(dialogOpen());
  EXPECT_NE(textUnder(rt.stage(), kSkipQuestion), nullptr);
  // The button stays shrunk for as long as the question is open, which marks it as pressed.
  EXPECT_DOUBLE_EQ(skip->xScale, 0.9);
  // In this question the first choice is Cancel, whereas in the item dialog the same key picks
  // "Use".
  pressKey("back");
  run(200);
  EXPECT_DOUBLE_EQ(skip->xScale, 1);
  EXPECT_TRUE(answers.empty());

  run(500);
  tap(*skip);
  run(200);
  ASSERT_TRUE(dialogOpen());
  pressKey("enter");
  settle();
  // Skipping answers a bare true; using an item adds an object with the item and its target.
  EXPECT_EQ(answers, (std::vector<Json>{Json::array({true})}));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(cues().back(), "playCorrect");
}

TEST_F(FocusMenu, AHeroThatCanFocusHasNoSkipButton) {
  allTutorialsSeen();
  overlays::FocusMenu& shown = open();
  EXPECT_EQ(shown.skipButton(), nullptr);
  EXPECT_NE(shown.controls().mainButton(), nullptr);
  EXPECT_FALSE(shows(kCannot));
}

// The bar never opens, so the hero's itemTouch callback is never set either.
TEST_F(FocusMenu, AHeroThatCannotUseItemsHasAnInertItemButton) {
  allTutorialsSeen();
  heroUnit().answers.canItem = false;
  overlays::FocusMenu& shown = open();
  platform::DisplayObject& button = *shown.items().button();
  EXPECT_EQ(button.blendMode, platform::BlendMode::Screen);
  tap(button);
  run(300);
  EXPECT_EQ(shown.controls().bar(), nullptr);
  EXPECT_FALSE(heroUnit().itemTouch);
}

TEST_F(FocusMenu, TheItemBarsFirstOpeningTellsTheGearTutorial) {
  // With the focus tutorial seen and the gear one not, the check before the tap shows that opening
  // the menu alone does not mark the gear tutorial as done.
  tutorialsSeen({"rules:focus:01"});
  overlays::FocusMenu& shown = open();
  EXPECT_FALSE(game.isTutorialDone("rules:gear:01"));
  tap(*shown.items().button());
  run(300);
  EXPECT_NE(shown.controls().bar(), nullptr);
  EXPECT_TRUE(game.isTutorialDone("rules:gear:01"));
}

TEST_F(FocusMenu, AnEmptySlotDoesNothing) {
  openItemBar();
  // Comparing the number of cues catches a sound of any name.
  const std::size_t before = cues().size();
  touchSlot(nullptr);
  EXPECT_FALSE(dialogOpen());
  EXPECT_EQ(cues().size(), before);
}

TEST_F(FocusMenu, AUsedUpItemPlaysTheCancelCueOnly) {
  openItemBar();
  // The count changes after the bar has opened, so the menu must read it when the slot is touched,
  // not when the bar is built.
  potion.fields["usable"] = 0;
  const std::size_t before = cues().size();
  touchSlot(&potion);
  EXPECT_FALSE(dialogOpen());
  const std::vector<std::string> played = cues();
  ASSERT_EQ(played.size(), before + 1);
  EXPECT_EQ(played.back(), "playCancel");
  settle();
  EXPECT_TRUE(answers.empty());
  // The count must not be lowered here: 0 - 1 would be -1, which stands for unlimited.
  EXPECT_EQ(potion.fields["usable"], 0);
}

TEST_F(FocusMenu, CancelInTheChoiceLeavesTheBarOpenAndTheItemAsItWas) {
  overlays::FocusMenu& shown = openItemBar();
  touchSlot(&potion);
  ASSERT_TRUE(dialogOpen());
  // Name and description share one text, joined by a line break.
  EXPECT_NE(textUnder(rt.stage(), "Potion\nHeals"), nullptr);
  pressKey("enter");  // "Cancel" comes second
  settle();
  EXPECT_FALSE(dialogOpen());
  EXPECT_TRUE(answers.empty());
  EXPECT_NE(shown.controls().bar(), nullptr);
  EXPECT_EQ(potion.fields["usable"], 3);
}

TEST_F(FocusMenu, UseAnswersHalfASecondLaterWithOneUseTakenAndNoWarning) {
  // Focusing on this board would hurt the hero and cost the turn, yet using an item must not ask
  // about it.
  heroUnit().answers.boardDamage = {.hurts = true, .losesTurn = true};
  openItemBar();
  chooseUse(potion);
  // At 450 ms the use is still pending and the count untouched; the next 100 ms carry the clock
  // past 500, where the use is taken and the cue played.
  run(450);
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(potion.fields["usable"], 3);
  run(100);
  EXPECT_EQ(potion.fields["usable"], 2);
  EXPECT_EQ(cues().back(), "playCorrect");
  EXPECT_FALSE(dialogOpen()) << "no board-damage warning";
  settle();
  // The target is the hero who opened the menu.
  EXPECT_EQ(answers, (std::vector<Json>{
                         Json::array({true, Json{{"itemId", kItemId}, {"target", kMenuHero}}})}));
  EXPECT_EQ(completions, 1);
}

// Once "Use" is chosen the answer is settled: neither doCancel nor a touch on the catcher may add
// a false answer, stop the pending one or take a second use. The count therefore goes from 3 to 2,
// not to 3 or 1.
TEST_F(FocusMenu, ACancelWithinHalfASecondOfUseAnswersNothingMore) {
  overlays::FocusMenu& shown = openItemBar();
  chooseUse(potion);
  run(100);
  shown.doCancel();
  tapAt({0, 0});  // beside the slots, on the bar's catcher
  settle();
  EXPECT_EQ(completions, 1);
  // The size is asserted first, because the next line indexes the first answer.
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0][0], true);
  EXPECT_EQ(potion.fields["usable"], 2);
}

TEST_F(FocusMenu, AnUnlimitedItemStaysUnlimited) {
  openItemBar();
  // A plain decrement would turn -1 into -2, so unlimited items have to skip it.
  potion.fields["usable"] = -1;
  chooseUse(potion);
  settle();
  EXPECT_EQ(potion.fields["usable"], -1);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0][1]["itemId"], kItemId);
}

// The second call must find the menu already answered, so it adds neither an answer nor a cue.
TEST_F(FocusMenu, DoCancelPlaysTheCancelCueAndAnswersFalseOnce) {
  allTutorialsSeen();
  overlays::FocusMenu& shown = open();
  shown.doCancel();
  shown.doCancel();
  settle();
  EXPECT_EQ(answers, (std::vector<Json>{Json::array({false})}));
  // cues() returns a copy, so both iterators of the count must come from this one.
  const std::vector<std::string> played = cues();
  EXPECT_EQ(std::count(played.begin(), played.end(), "playCancel"), 1);
}

TEST_F(FocusMenu, TheStatusesToRecoverAreListedInTheirOrder) {
  allTutorialsSeen();
  // The three set here are listed one to a line under a single heading, within one text.
  heroUnit().answers.needsFocus = battle::FocusNeeds{.Burn = true, .Dizzy = true, .Prone = true};
  open();
  EXPECT_TRUE(shows("Focus to recover:\n- Burn\n- Dizzy\n- Prone"));
}

// No tutorial is marked beforehand, so opening the menu is what has to mark this one.
TEST_F(FocusMenu, TheFocusTutorialRunsOnce) {
  open();
  EXPECT_TRUE(game.isTutorialDone("rules:focus:01"));
}

}  // namespace
}  // namespace vostrel::testing
