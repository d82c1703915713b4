// The character sheet on screen: an own hero's bonuses with base and total taking turns, the
// level and its tooltip, the top level, a guest's read-only sheet, the alter-mode button's
// presence and a change of form that fails, the story card, and closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character_sheet_fixture.hpp"
#include "core/colors.hpp"
#include "fx/tutorial_cards.hpp"
#include "overlays/character/sheet_alter.hpp"
#include "support/screen_mark.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;

// Read from the sheet so that the waits below follow it if the length of a turn changes.
constexpr double kTurnMs = overlays::CharacterSheetOverlay::kStatTurnMs;
constexpr const char* kFailedText = "Error: cant do it at this time";

bool sameColour(const platform::Text& text, std::uint32_t rgb) {
  return text.fillColor() == hexColor(rgb);
}

class CharacterSheet : public CharacterSheetFixture {};

TEST_F(CharacterSheet, AnOwnHerosBonusTakesTurnsWithItsBaseAndAZeroBonusStaysWhite) {
  ownHero(xpFor(25), {kAttackPlusThree});
  open({{"charId", kHero}, {"isEditable", true}});
  // Pins the base first, since the labels' 120 and 123 (120 + 3) depend on it.
  ASSERT_EQ(live().hero().attack, 120) << "hero 10 at level 25";

  const overlays::SheetStatLabels& attack = live().stats().at(0);
  EXPECT_EQ(attack.base->text(), "Attack:  120");
  ASSERT_TRUE(attack.total);
  EXPECT_EQ(attack.total->text(), "Attack:  123");
  EXPECT_EQ(attack.bonus->text(), " +3");
  EXPECT_TRUE(sameColour(*attack.base, colors::white));
  EXPECT_TRUE(sameColour(*attack.total, colors::green));
  EXPECT_TRUE(sameColour(*attack.bonus, colors::green));

  const overlays::SheetStatLabels& defense = live().stats().at(1);
  EXPECT_FALSE(defense.total) << "one steady label for a bonus of 0";
  EXPECT_EQ(defense.bonus->text(), " +0");
  EXPECT_TRUE(sameColour(*defense.bonus, colors::white));

  // The two labels take turns: after one turn the total shows in the base's place.
  const double baseAlpha = attack.base->alpha;
  // The base's alpha was read before this run because the label changes in place. One turn brings
  // the total up, the second brings the base back; 0.9 and 0.1 leave room for a fade not quite at
  // its end.
  rig.run(kTurnMs);
  EXPECT_GT(attack.total->alpha, 0.9);
  EXPECT_LT(attack.base->alpha, 0.1);
  EXPECT_GT(baseAlpha, 0.9) << "the base showed first";
  rig.run(kTurnMs);
  EXPECT_GT(attack.base->alpha, 0.9);
  EXPECT_EQ(defense.base->alpha, 1) << "the steady label never fades";
  EXPECT_TRUE(rig.errors().empty()) << ::testing::PrintToString(rig.errors());
}

TEST_F(CharacterSheet, TheLevelsTooltipShowsWhilePressedAndTheBarFillsToTheLevelsShare) {
  const std::int64_t start = xpFor(25), next = xpFor(26);
  // Halfway between the two levels' thresholds, so the level stays 25 while the bar is neither
  // empty nor full.
  ownHero(start + (next - start) / 2);
  open({{"charId", kHero}});  // "View Stats" passes no isEditable: the sheet is editable
  ASSERT_TRUE(live().isEditable());
  const overlays::SheetNameBar& bar = *live().nameBar();
  EXPECT_EQ(bar.name()->text(), live().hero().fullName);
  EXPECT_EQ(bar.level()->text(), "Level: 25");
  ASSERT_NE(bar.xpBar(), nullptr);
  EXPECT_NEAR(bar.xpBar()->xScale, overlays::sheetXpRatio(live().hero()), 1e-9);
  // Matching the ratio function would also pass if both gave 0; this bound rules that out for a
  // hero half a level on.
  EXPECT_GT(bar.xpBar()->xScale, 0.3);

  press(*bar.level());
  EXPECT_TRUE(bar.xpTip()->shown());
  // Both figures are experience totals: the hero's whole amount over the total at which level 26
  // begins, not the share gained within level 25.
  EXPECT_EQ(bar.xpTip()->text(), "Level: 25\n" + std::to_string(live().hero().xp) + "/" +
                                     std::to_string(next));
  lift(*bar.level());
  EXPECT_FALSE(bar.xpTip()->shown());
}

TEST_F(CharacterSheet, AHeroAtTheTopLevelShowsMaxAndAnEmptyBar) {
  // The 5000 beyond the last threshold must neither raise the level nor fill the bar. The bar
  // itself remains, scaled to zero, while a guest's sheet has none.
  ownHero(xpFor(100) + 5000);
  open({{"charId", kHero}, {"isEditable", true}});
  EXPECT_EQ(live().nameBar()->level()->text(), "Level: 100 (Max)");
  ASSERT_NE(live().nameBar()->xpBar(), nullptr);
  EXPECT_EQ(live().nameBar()->xpBar()->xScale, 0);
}

TEST_F(CharacterSheet, AGuestIsReadOnlyWhileItsTooltipsWork) {
  CharacterBase guest;
  guest.charId = kHero;
  guest.xp = xpFor(30);
  // Two forms would earn an editable hero the button, so its absence below is due to the sheet
  // being read-only.
  guest.alterList = {0, 1};
  open({{"guest", guest.toJson()}});

  EXPECT_TRUE(live().isGuest());
  EXPECT_FALSE(live().isEditable());
  EXPECT_TRUE(live().hero().isGuest);
  const overlays::SheetNameBar& bar = *live().nameBar();
  EXPECT_EQ(bar.name()->text(), "GUEST - " + live().hero().fullName);
  EXPECT_EQ(bar.xpBar(), nullptr);
  EXPECT_EQ(bar.xpTip(), nullptr);
  EXPECT_EQ(live().alterButton(), nullptr) << "two forms, but read-only";

  press(*bar.level());
  EXPECT_EQ(openTips(), 0) << "no experience tooltip";
  lift(*bar.level());

  const overlays::SheetAbilities& abilities = *live().abilities();
  ASSERT_FALSE(abilities.names().empty());
  press(*abilities.names().front());
  EXPECT_TRUE(abilities.tip(0)->shown());
  EXPECT_EQ(openTips(), 1);
  lift(*abilities.names().front());
  EXPECT_FALSE(abilities.tip(0)->shown());
}

// The form is the one the hero stands in and next the one the button should offer; next is
// compared only when a button is expected.
struct AlterCase {
  const char* name;
  std::vector<int> forms;
  int form;
  Json editable;  // null: left out
  bool button;
  int next;
};

class CharacterSheetAlter : public CharacterSheetFixture,
                            public ::testing::WithParamInterface<AlterCase> {};

TEST_P(CharacterSheetAlter, TheButtonStandsOnlyForAnEditableHeroOfSeveralForms) {
  const AlterCase& c = GetParam();
  ownHero(xpFor(10), {}, c.forms, c.form);
  Json data{{"charId", kHero}};
  // Without the key the sheet counts as editable, which threeAtTheFirst relies on: it leaves the
  // key out and expects the button.
  if (!c.editable.is_null()) data["isEditable"] = c.editable;
  open(data);
  ASSERT_EQ(live().alterButton() != nullptr, c.button);
  if (c.button) {
    // The forms are offered in turn and wrap round: at 1 of {0, 1} the next is 0, at 0 of {0, 1,
    // 2} it is 1.
    EXPECT_EQ(live().alterButton()->nextForm(), c.next);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CharacterSheetAlter,
    ::testing::Values(AlterCase{"none", {}, 0, true, false, 0},
                      AlterCase{"one", {0}, 0, true, false, 0},
                      AlterCase{"twoAtTheSecond", {0, 1}, 1, true, true, 0},
                      AlterCase{"threeAtTheFirst", {0, 1, 2}, 0, Json(), true, 1},
                      AlterCase{"notEditable", {0, 1}, 0, false, false, 0}),
    [](const auto& param) { return std::string(param.param.name); });

// A failing case sets up the server's answer, opens the sheet, then calls changeForm and
// expectFailureThenRebuild in that order, since the second starts from the alert the first leaves
// open.
class CharacterSheetAlterFailure : public CharacterSheetFixture {
 protected:
  // Taps the button, says OK and waits for the request's answer.
  void changeForm() {
    ASSERT_NE(live().alterButton(), nullptr);
    rig.tap(*live().alterButton()->button());
    rig.settle();
    // The button is already turning while the question is still open, which is why Cancel has to
    // stop it.
    EXPECT_TRUE(live().alterButton()->turning());
    ASSERT_TRUE(answerDialog(rig, "OK"));
    // A failing server is asked again a few times before the request gives up.
    for (double waited = 0; !openDialogWindow(rig) && waited < kReplyLimitMs; waited += kStepMs) {
      // The wait ends as soon as a dialog opens, or after 60000 / 100 = 600 steps, so an answer
      // that fails to come cannot hang the test.
      rig.run(kStepMs);
    }
    rig.settle();  // the alert has opened out
  }
  static constexpr double kReplyLimitMs = 60000;
  static constexpr double kStepMs = 100;
  // The failure alert is open; dismissing it builds the sheet anew, unchanged.
  void expectFailureThenRebuild() {
    const ui::ToolTipWindow* alert = openDialogWindow(rig);
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(platform::testing::showsText(*alert, kFailedText));
    EXPECT_FALSE(live().alterButton()->turning());
    // A new sheet may be allocated at the old one's address, so comparing pointers could not prove
    // a rebuild. The mark goes on the old sheet while it still exists, before OK dismisses the
    // alert.
    vostrel::testing::markScreen(sheet());
    ASSERT_TRUE(answerDialog(rig, "OK"));
    rig.run(kOpenedMs);
    ASSERT_NE(sheet(), nullptr);
    EXPECT_FALSE(vostrel::testing::isMarkedScreen(sheet())) << "built anew";
    EXPECT_EQ(live().hero().alterSet, 0);
    EXPECT_EQ(live().hero().visualId, kHero);
    EXPECT_EQ(game().getCharacter(kHero)->alterSet, 0) << "the stored hero is untouched";
  }
};

TEST_F(CharacterSheetAlterFailure, ARequestErrorAlertsAndRebuildsUnchanged) {
  ownHero(xpFor(10), {}, {0, 1});
  rig.fail("user", "setAlterMode");
  open({{"charId", kHero}, {"isEditable", true}});
  changeForm();
  EXPECT_GE(rig.sentCount("user", "setAlterMode"), 1);
  expectFailureThenRebuild();
}

TEST_F(CharacterSheetAlterFailure, ARecordTheRosterRefusesCountsAsAFailure) {
  ownHero(xpFor(10), {}, {0, 1});
  // The request itself succeeds here, with a record holding just the id and the new form. The
  // failure has to come from taking that record over, and form 1 must not stick.
  rig.answer("user", "setAlterMode", Json{{"character", {{"charId", kHero}, {"alterSet", 1}}}});
  open({{"charId", kHero}, {"isEditable", true}});
  changeForm();
  expectFailureThenRebuild();
}

TEST_F(CharacterSheetAlterFailure, CancelStopsTheTurnAndSendsNothing) {
  ownHero(xpFor(10), {}, {0, 1});
  open({{"charId", kHero}, {"isEditable", true}});
  rig.tap(*live().alterButton()->button());
  rig.settle();
  ASSERT_TRUE(answerDialog(rig, "Cancel"));
  // Gives the button time to swing back upright, with half a second to spare, before its rotation
  // is read.
  rig.run(overlays::SheetAlterButton::kUprightMs + 500);
  EXPECT_FALSE(live().alterButton()->turning());
  EXPECT_NEAR(live().alterButton()->button()->rotation, 0, 1e-6);
  EXPECT_EQ(rig.sentCount("user", "setAlterMode"), 0);
}

TEST_F(CharacterSheet, TouchingThePictureShowsTheStoryCardsInEveryMode) {
  CharacterBase guest;
  guest.charId = kHero;
  open({{"guest", guest.toJson()}});
  ASSERT_NE(live().pictures()->picture(), nullptr);
  rig.tap(*live().pictures()->picture());
  rig.settle();
  bool cards = false;
  // The cards are looked for among the stage's direct children, not inside the sheet; a hit is
  // kept while the loop goes on.
  for (std::size_t k = 0; k < rig.runtime.stage().numChildren(); ++k) {
    cards = cards || dynamic_cast<const fx::TutorialCards*>(&rig.runtime.stage().child(k));
  }
  EXPECT_TRUE(cards);
}

TEST_F(CharacterSheet, ItsCloseButtonAndTheBackKeyCloseIt) {
  ownHero(xpFor(10));
  open({{"charId", kHero}});
  rig.tap(*live().sheetCloseButton());
  rig.settle();
  EXPECT_EQ(sheet(), nullptr);
  EXPECT_EQ(completions, 1);

  open({{"charId", kHero}});
  rig.pressBack();
  rig.settle();
  EXPECT_EQ(sheet(), nullptr);
  // The counter runs on across both closings, so 2 means that the back key completed the sheet
  // once more, just as the button did.
  EXPECT_EQ(completions, 2);
  EXPECT_TRUE(rig.errors().empty()) << ::testing::PrintToString(rig.errors());
}

}  // namespace
}  // namespace vostrel::app::testing
