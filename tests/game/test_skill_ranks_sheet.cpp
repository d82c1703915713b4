// The skill rows on the character sheet: what they show on an own and a guest sheet, every
// refusal of a touch, the purchase's point flight with its timing, the server's answer booked
// in the Part's order, a failure, a reply the roster refuses, closing the sheet mid-flight, a
// second touch while a purchase is under way, the way to the cash shop and the guidance arrow.
#include <gtest/gtest.h>

#include <algorithm>

#include "fx/arrow.hpp"
#include "overlays/character/skill_point_flight.hpp"
#include "skill_ranks_fixture.hpp"
#include "support/capture.hpp"

namespace vostrel::testing {
namespace {

using overlays::kSkillRankUpShield;

// Adds two readings of what is drawn to the shared fixture, both looking at the live display so
// that they follow a rebuilt sheet.
class SkillRanksSheet : public SkillRanksFixture {
 protected:
  bool arrowShown() {
    bool found = false;
    // A plain lambda cannot name itself, so the walk is held in a std::function and captured by
    // reference to recurse. It is valid during this call only.
    const std::function<void(const platform::DisplayObject&)> walk =
        [&](const platform::DisplayObject& object) {
          // An arrow object that was removed but is still reachable in the tree does not count as
          // shown.
          if (dynamic_cast<const fx::ArrowGroup*>(&object) && !object.removed()) found = true;
          if (const auto* group = dynamic_cast<const platform::Group*>(&object)) {
            for (std::size_t k = 0; k < group->numChildren(); ++k) walk(group->child(k));
          }
        };
    walk(rt.stage());
    return found;
  }
  std::string nextRankText(int copy) {
    const platform::Text* label = live().nextRankLabel(copy);
    // A missing label becomes a text, so a comparison fails with a readable message where a null
    // pointer would end the whole run.
    return label ? label->text() : "(none)";
  }
};

TEST_F(SkillRanksSheet, RowsShowNamesLocksAndTheNextRankOverThePrice) {
  player(5000, 3, {2, 0, -1, -1, -1});
  openSheet();
  overlays::SkillBlock& rows = live();

  EXPECT_EQ(rows.rowName(0)->text(), "Mental Block");
  EXPECT_EQ(rows.rowName(1)->text(), "Psychic Drill");
  EXPECT_EQ(rows.rowName(2)->text(), "LOCKED");
  EXPECT_TRUE(shows("- SKILL LOCKED -"));
  EXPECT_EQ(rows.addIcon(2), nullptr) << "a locked skill has no add icon";
  EXPECT_EQ(rows.tip(2), nullptr) << "nor a tooltip";
  // One rank above 1: the next costs 2 SP and the table's second price.
  EXPECT_EQ(rows.price().sp, 2);
  EXPECT_EQ(rows.price().cash, 1000);
  EXPECT_TRUE(rows.canBuy());
  // The line reads SP held over SP needed. It is drawn in two copies that must agree; copy 1 is
  // the one that blinks.
  EXPECT_EQ(nextRankText(0), "Next Rank: 3/2 SP");
  EXPECT_EQ(nextRankText(1), "Next Rank: 3/2 SP");
}

TEST_F(SkillRanksSheet, ANamePressedShowsTheEffectAtTheRankAndTheTriggerUntilTheFingerLifts) {
  player(5000, 3, {2, 0, -1, -1, -1});
  openSheet();
  // The reference belongs to the present sheet, so it must not be used after a rebuild.
  const platform::Text& name = *live().rowName(0);
  press(name);
  ASSERT_TRUE(live().tip(0)->shown());
  EXPECT_TRUE(shows("Lowers the target's speed by 35%")) << "rank 2's value";
  EXPECT_TRUE(shows("Trigger:"));
  EXPECT_FALSE(shows("x streak")) << "a combo of two kinds shows both icons, no streak";
  lift(name);
  EXPECT_FALSE(live().tip(0)->shown());
  EXPECT_FALSE(dialogOpen()) << "a name is no row: nothing is bought";
}

TEST_F(SkillRanksSheet, AGuestSheetHasNoNextRankLineAndIgnoresRowsWhileItsTooltipsWork) {
  player(99999, 0, {0, 0, 0, 0, 0});
  // The guest has 9 SP at a price of 1 and the player has ample cash, so the guest sheet itself is
  // what makes canBuy false.
  openSheet({{"guest", heroBase(9, {1, 1, 1, 0, 0})}});
  overlays::SkillBlock& rows = live();
  EXPECT_EQ(rows.nextRankLabel(0), nullptr);
  EXPECT_EQ(rows.poolIcon(), nullptr);
  EXPECT_FALSE(rows.canBuy());
  for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(rows.addIcon(k)->alpha, 0.5) << "row " << k + 1;
  // tapRow counts rows from 1, while rowName, tip and addIcon count from 0. This touches the first
  // row.
  tapRow(1);
  // Gives a dialog the time to appear, so the check that none is open means something.
  run(kSettledMs);
  EXPECT_FALSE(dialogOpen());
  press(*rows.rowName(1));
  EXPECT_TRUE(rows.tip(1)->shown());
  lift(*rows.rowName(1));
  EXPECT_TRUE(buys.empty());
}

TEST_F(SkillRanksSheet, EveryRefusalIsAMessageAndNothingIsSent) {
  struct Case {
    const char* what;
    std::int64_t cash;
    std::int64_t sp;
    std::array<int, 5> ranks;
    int row;
    const char* says;
  };
  // Each case gets past the checks before its own. In "3 SP of 5" the ranks {3, 3, 0} cost 2 + 2 +
  // 1 = 5, and with {1, 0, 0} the first price is $500 against 499 in hand.
  for (const Case& c : {
           Case{"a locked skill", 99999, 9, {1, 1, -1, -1, -1}, 3,
                "This skill is locked, must complete a special mission to unlock this skill"},
           Case{"rank 5", 99999, 9, {5, 1, 1, -1, -1}, 1, "Mental Block is already maxed"},
           Case{"3 SP of 5", 99999, 3, {3, 3, 0, -1, -1}, 2,
                "Not enough SP  3/ 5\nComplete Missions to earn SP"},
           Case{"a dollar short before the market's visit", 499, 1, {1, 0, 0, -1, -1}, 2,
                "Not enough cash $500\nComplete Missions to earn more cash"},
           // Twelve ranks above 1: the thirteenth price is past the cash-cost table.
           Case{"no price past the table", 99999, 20, {5, 5, 1, 5, 1}, 3,
                "Error: cant do it at this time"},
       }) {
    SCOPED_TRACE(c.what);
    player(c.cash, c.sp, c.ranks);
    // This flag chooses between the two cash texts, so it is set for every case and not left to
    // the fixture's state.
    sheetGame.setTutorial(kShopTutorial, false);
    openSheet();
    tapRow(c.row);
    ASSERT_TRUE(asks(c.says));
    ok();
    EXPECT_FALSE(dialogOpen()) << "an alert, closed by its one button";
    EXPECT_EQ(overlayName(), overlays::kCharacterSheetName);
    EXPECT_TRUE(buys.empty());
    // The shield goes up with a confirmed purchase. A refusal that raised it would leave the sheet
    // deaf to touches.
    EXPECT_FALSE(ui.isShowShield(kSkillRankUpShield));
    // The cases share one game, so the sheet has to be gone before the next player's is opened.
    sheetGame.fadeOverlay();
    run(kSettledMs);
  }
}

TEST_F(SkillRanksSheet, AMissingPriceIsLogged) {
  // In place before the sheet opens, so the warning is caught whichever later step writes it.
  platform::testing::LogCapture warnings("WARN");
  player(99999, 20, {5, 5, 1, 5, 1});
  openSheet();
  EXPECT_FALSE(live().canBuy());
  tapRow(3);
  ASSERT_TRUE(asks("Error: cant do it at this time"));
  // The line must name both the action and the price level with no table entry: 4 + 4 + 0 + 4 + 0
  // + 1 = 13.
  EXPECT_TRUE(std::ranges::any_of(warnings.lines, [](const std::string& line) {
    return line.find("buySkillRank") != std::string::npos && line.find("13") != std::string::npos;
  }));
}

TEST_F(SkillRanksSheet, ShortOfCashAfterTheMarketsVisitOffersTheCashShopAndComesBack) {
  // Ranks {2, 1, 0} cost 2 SP and $1,000. The 2 SP are just enough and the cash is one short, so
  // the points check passes and the cash check decides.
  player(999, 2, {2, 1, 0, -1, -1});
  sheetGame.setTutorial(kShopTutorial, true);
  openSheet();
  tapRow(1);
  ASSERT_TRUE(asks("Not enough cash $1,000\nComplete Missions to earn more cash\n\n"
                   "do you want to get more?"));
  ok();
  // Waiting for idle scenes as well as the name matters: the back key is pressed next and must
  // meet a finished shop.
  ASSERT_TRUE(runUntil([this] { return overlayName() == overlays::kCashShopName && scenes.idle(); }));
  pressKey("back");
  ASSERT_TRUE(runUntil([this] { return block() != nullptr && scenes.idle(); }))
      << "closing the shop brings the sheet back";
  EXPECT_EQ(live().rowName(0)->text(), "Mental Block") << "the same hero";
  EXPECT_TRUE(buys.empty());
  // Leaving for the shop does not complete the sheet. Its completion runs when the sheet is closed
  // for good, as the mid-flight test shows with a count of 1.
  EXPECT_EQ(completions, 0);
}

TEST_F(SkillRanksSheet, AFourPointRankFliesItsPointsThenSendsAndBooksTheReplyInOrder) {
  // Three ranks above 1: the next costs 4 SP and $2,000. The first purchase: the arrow shows.
  player(5000, 6, {2, 2, 2, 0, 0}, /*arrowDue=*/true);
  // The reply must be in place before the confirmation, because the request goes out by itself
  // when the flight ends. It holds 6 - 4 = 2 SP and the third skill at rank 3.
  answer(heroBase(2, {2, 2, 3, 0, 0}), 2000);
  openSheet();
  tapRow(3);
  ASSERT_TRUE(asks("Upgrade Stupor Wave for 4 SP and $2,000 cash?\n"
                   "Effect: Units at or below 30% health fall asleep"));
  okNow();
  ASSERT_TRUE(runUntil([this] { return ui.isShowShield(kSkillRankUpShield); }));
  // The clock is read once the shield is up, and the sending time below is measured from here.
  const double confirmed = rt.now();
  EXPECT_TRUE(live().purchaseUnderWay());

  run(overlays::kPointIntervalMs * 2 + 50);  // two points on their way
  // The shown SP falls as each point leaves: two of the 6 are gone, which gives 4 of 4. The stored
  // record is not touched until the reply.
  EXPECT_EQ(nextRankText(0), "Next Rank: 4/4 SP");
  EXPECT_EQ(nextRankText(1), "Next Rank: 4/4 SP");
  run(overlays::kPointFlightMs + overlays::kPointBurstMs);  // the first has burst: no shield
  EXPECT_FALSE(ui.isShowShield(kSkillRankUpShield));
  EXPECT_EQ(audio.count("playBoostPerfect"), 1) << "the new pip has appeared";
  EXPECT_TRUE(buys.empty()) << "the last point is still flying";

  ASSERT_TRUE(runUntil([this] { return !buys.empty(); }));
  // Four points 100 ms apart, the last bursting 800 ms after it left.
  EXPECT_NEAR(buys[0].atMs - confirmed, 1200, 40);
  EXPECT_EQ(buys[0].charId, Json(10));
  // The request numbers skills from 1, so skill 3 is index 2 of skillRanks below.
  EXPECT_EQ(buys[0].skill, Json(3));
  ASSERT_TRUE(runUntil([this] { return !live().purchaseUnderWay(); }));

  // 5000 - 2000. The cash falls when the reply is booked, not at the confirmation.
  EXPECT_EQ(sheetGame.getCash(), 3000) << "the reply's price, taken once";
  ASSERT_TRUE(stored());
  EXPECT_EQ(stored()->sp, 2);
  EXPECT_EQ(stored()->skillRanks[2], 3);
  EXPECT_TRUE(sheetGame.isTutorialDone(overlays::kSkillUpTutorial));
  // The new record: four ranks above 1, 2 SP left, so nothing more can be bought.
  EXPECT_EQ(live().price().sp, 5);
  EXPECT_EQ(live().price().cash, 2500);
  // The 3000 cash left would cover the price of $2,500, so it is the 2 SP against 5 that stop the
  // next purchase.
  EXPECT_FALSE(live().canBuy());
  EXPECT_EQ(nextRankText(0), "Next Rank: 2/5 SP");
  EXPECT_EQ(nextRankText(1), "Next Rank: 2/5 SP");
  const platform::Text& blinking = *live().nextRankLabel(1);
  // Long enough for a blink to show, so a full alpha afterwards means the blinking has stopped.
  run(700);
  EXPECT_DOUBLE_EQ(blinking.alpha, 1) << "the blinking copy stands still";
  EXPECT_DOUBLE_EQ(live().poolIcon()->alpha, 0.5);
  EXPECT_EQ(buys.size(), 1U);

  // The tooltip reads the rebuilt record: the effect at rank 3.
  press(*live().rowName(2));
  EXPECT_TRUE(shows("Units at or below 30% health fall asleep"));
  lift(*live().rowName(2));
}

TEST_F(SkillRanksSheet, TouchesWaitFromOkUntilTheAnswer) {
  player(50000, 20, {1, 1, 1, 0, 0});
  // The reply is delayed, which opens a gap between the end of the flight and the answer. The
  // second touch below falls into that gap.
  answer(heroBase(19, {2, 1, 1, 0, 0}), 500, 2000);
  openSheet();
  tapRow(1);
  // The effect is the one at the rank being bought: rank 2 gives the 35% that the tooltip shows
  // for a skill already at rank 2.
  ASSERT_TRUE(asks("Upgrade Mental Block for 1 SP and $500 cash?\n"
                   "Effect: Lowers the target's speed by 35%"));
  okNow();
  run(300);
  tapRow(2);  // under the shield
  run(200);
  EXPECT_FALSE(dialogOpen());
  ASSERT_TRUE(runUntil([this] { return !buys.empty(); }));
  // With this shield down, something else has to hold back the touch that follows.
  ASSERT_FALSE(ui.isShowShield(kSkillRankUpShield));
  tapRow(2);  // the shield is gone, the answer not yet here
  run(200);
  EXPECT_FALSE(dialogOpen()) << "a second purchase waits for the first's answer";
  ASSERT_TRUE(runUntil([this] { return !live().purchaseUnderWay(); }));
  EXPECT_EQ(buys.size(), 1U);
  EXPECT_EQ(sheetGame.getCash(), 49500);

  run(kSettledMs);  // the network shield fades
  tapRow(2);  // answered: the next purchase may begin
  // The new ranks {2, 1, 1} raise the price to 2 SP and $1,000. The dialog would still offer 1 SP
  // and $500 if it read the old record.
  EXPECT_TRUE(asks("Upgrade Psychic Drill for 2 SP and $1,000 cash?\n"
                   "Effect: Lowers the target's defence by 20%"));
  cancel();
}

TEST_F(SkillRanksSheet, ClosingTheSheetMidFlightSendsNothingAndNothingFiresLate) {
  // Declared first, so it also sees errors raised by timers that outlive the sheet.
  platform::testing::ErrorCapture errors;
  player(5000, 6, {2, 2, 2, 0, 0});
  // A valid reply stands ready, so a request sent by mistake would show in the cash and the SP
  // below.
  answer(heroBase(2, {2, 2, 3, 0, 0}), 2000);
  openSheet();
  tapRow(3);
  ASSERT_TRUE(asks("Upgrade Stupor Wave for 4 SP and $2,000 cash?\n"
                   "Effect: Units at or below 30% health fall asleep"));
  okNow();
  // Two of the four points have left by now and none has burst.
  run(250);
  pressKey("back");  // the shield does not hold the back key
  ASSERT_TRUE(runUntil([this] { return sheet() == nullptr && scenes.idle(); }));
  // Well past the 1200 ms at which the request would have gone out, so a timer left running would
  // have fired.
  run(3000);

  EXPECT_TRUE(buys.empty());
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(ui.isShowShield(kSkillRankUpShield));
  EXPECT_EQ(audio.count("playBoostPerfect"), 0);
  EXPECT_EQ(sheetGame.getCash(), 5000);
  // The flight had lowered just the shown number. The record still holds all 6 SP.
  EXPECT_EQ(stored()->sp, 6);
  EXPECT_TRUE(errors.errors.empty());
}

TEST_F(SkillRanksSheet, AFailedPurchaseIsAlertedAndTheSheetRebuiltUnchanged) {
  player(5000, 2, {1, 0, 0, -1, -1}, /*arrowDue=*/true);
  failing();
  openSheet();
  tapRow(2);
  ASSERT_TRUE(asks("Upgrade Psychic Drill for 1 SP and $500 cash?\n"
                   "Effect: Lowers the target's defence by 15%"));
  ok();
  ASSERT_TRUE(asks("Error: cant do it at this time"));
  // The reference turns false once its block is destroyed. That is how the wait below tells the
  // rebuilt sheet from the old one.
  const platform::Ref<overlays::SkillBlock> before(live());
  EXPECT_EQ(nextRankText(0), "Next Rank: 1/1 SP") << "counted down until the rebuild";
  ok();
  ASSERT_TRUE(runUntil([&] { return !before && block() != nullptr && scenes.idle(); }))
      << "the sheet is built anew once the alert is closed";

  // The request did go out, so the failure comes from the exchange and not from a flight that
  // never ended.
  EXPECT_FALSE(buys.empty());
  EXPECT_EQ(sheetGame.getCash(), 5000);
  EXPECT_EQ(stored()->sp, 2);
  EXPECT_EQ(stored()->skillRanks[1], 0);
  // The rebuild reads the untouched record, so the point that flew is back: 2 of 1.
  EXPECT_EQ(nextRankText(0), "Next Rank: 2/1 SP");
  EXPECT_TRUE(live().canBuy());
  // The guidance counts as done with a booked purchase, not with an attempt.
  EXPECT_FALSE(sheetGame.isTutorialDone(overlays::kSkillUpTutorial));
}

TEST_F(SkillRanksSheet, AReplyWhoseRecordTheRosterRefusesCountsAsAFailure) {
  player(5000, 2, {1, 0, 0, -1, -1}, /*arrowDue=*/true);
  // Good in every part but the ranks, and paired with a whole price, so the record alone can sink
  // the reply.
  Json noRanks = heroBase(1, {1, 1, 0, -1, -1});
  noRanks.erase("skillRanks");
  answerRaw({{"character", noRanks}, {"cash", 500}});
  openSheet();
  tapRow(2);
  ASSERT_TRUE(asks("Upgrade Psychic Drill for 1 SP and $500 cash?\n"
                   "Effect: Lowers the target's defence by 15%"));
  ok();
  ASSERT_TRUE(asks("Error: cant do it at this time"));
  ok();
  // The reply names 500, yet nothing is taken. Cash and record are booked together or not at all,
  // so the record has to be accepted before the cash moves.
  EXPECT_EQ(sheetGame.getCash(), 5000);
  EXPECT_EQ(stored()->sp, 2);
  EXPECT_EQ(stored()->skillRanks[1], 0);
  EXPECT_FALSE(sheetGame.isTutorialDone(overlays::kSkillUpTutorial));
}

// Four conditions must hold together: an own sheet, no item to equip, a rank that can be bought
// and the guidance still due. Each hidden case breaks one of them.
TEST_F(SkillRanksSheet, TheArrowLeadsOnlyToAFirstPurchaseThatCanBeMade) {
  struct Case {
    const char* what;
    std::int64_t cash;
    bool arrowDue;
    Json params;
    bool shown;
  };
  for (const Case& c : {
           Case{"an own sheet, affordable, before the first purchase", 5000, true, Json::object(),
                true},
           Case{"after the first purchase", 5000, false, Json::object(), false},
           Case{"no rank affordable", 499, true, Json::object(), false},
           Case{"equip mode", 5000, true, Json{{"item", {{"id", 1}}}}, false},
           Case{"a guest sheet", 5000, true, Json{{"guest", heroBase(9, {1, 1, 1, 0, 0})}}, false},
       }) {
    SCOPED_TRACE(c.what);
    // These ranks cost 1 SP and $500, and 3 SP are in hand, so the cash of the case decides
    // whether a rank is affordable.
    player(c.cash, 3, {1, 1, 0, -1, -1}, c.arrowDue);
    openSheet(c.params);
    EXPECT_EQ(arrowShown(), c.shown);
    sheetGame.fadeOverlay();
    run(kSettledMs);
    // An arrow left on the stage would also be found by the next case's walk.
    EXPECT_FALSE(arrowShown()) << "the arrow goes with the sheet";
  }
}

}  // namespace
}  // namespace vostrel::testing
