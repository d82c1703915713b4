// The item market with canned listings: which entries become rows and what they offer, what a
// touch answers, the listing kept over a visit to the cash shop or The Shed, the row-by-row
// reveal that holds the close back, a failed listing, a purchase the server refuses, and the
// tutorial told once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fx/arrow.hpp"
#include "fx/story_bit.hpp"
#include "item_market_fixture.hpp"
#include "overlays/shed/shed_overlay.hpp"
#include "overlays/shops/cash_shop_overlay.hpp"
#include "overlays/shops/market_rows.hpp"
#include "ui/layout.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;
using Market = overlays::ItemMarketOverlay;

// Drives the market overlay from outside through the fixture's rig: a test sets the cash, cans a
// reply to shop/marketView, opens the market, then reads its rows, its dialogs and the count of
// requests sent. The reply has to be canned before the market opens, since opening is what asks
// for it. Tests of a finished listing go through openListed(), while those that watch the reveal,
// a failure or the tutorial call open() and wait for the moment themselves. Requests are counted
// as well as rows, because a second request could bring the same rows unnoticed.
class ItemMarket : public ItemMarketFixture {};

TEST_F(ItemMarket, UnknownTemplatesAreLeftOutAndTheRowsCloseUp) {
  game().setCash(1000);
  // The unknown id stands between two known ones, so a slot left empty for it would show in the
  // spacing checked below.
  rig.answer("shop", "marketView",
             listingOf({kCheap, kUnknown, kPlain, kPricedZero, kRankFive}));
  openListed();

  EXPECT_EQ(market()->titleText(), "Grey Market");
  EXPECT_EQ(listedIds(), (std::vector<int>{kCheap, kPlain, kPricedZero, kRankFive}));
  // Top to bottom, one slot after the other: the V-Change Center, the items, "Sell Surplus".
  std::vector<double> ys{market()->vChangeRow()->y};
  for (const auto& row : market()->items()) ys.push_back(row.row.get()->y);
  ys.push_back(market()->sellSurplusRow()->y);
  // Six rows give k = 1 to 5, the last comparing slot 6 with slot 1. Only distances from the first
  // row are compared, so the list as a whole may stand at any height.
  for (std::size_t k = 1; k < ys.size(); ++k)
    EXPECT_DOUBLE_EQ(ys[k] - ys[0], ui::getVerticleSlot(static_cast<double>(k + 1)) -
                                        ui::getVerticleSlot(1))
        << "row " << k;
  EXPECT_EQ(rig.sentCount("shop", "marketView"), 1);
  EXPECT_EQ(rig.errors(), std::vector<std::string>{});
}

TEST_F(ItemMarket, EachRowOffersWhatATouchAnswers) {
  struct Case {
    int id;
    const char* label;
    const char* answer;  // the dialog a touch opens
  };
  // $55 lies between the two prices: enough for the $50 item, too little for the $60 one.
  game().setCash(55);
  rig.answer("shop", "marketView", listingOf({kCheap, kPlain, kPricedZero, kRankFive}));
  openListed();
  const std::string cheapName = rowOf(kCheap).item.name;
  // A null answer marks the purchase question, which is put together below because it holds the
  // item's name, its price and, in brackets, the cash in hand.
  for (const Case& c : {
           Case{kPricedZero, "Not\nfor sale", Market::kNotForSaleText},
           Case{kRankFive, "Not\nfor sale", "Insufficient agency rank [Required:5]"},
           Case{kPlain, "Buy\n$60", Market::kGetMoreCashText},
           Case{kCheap, "Buy\n$50", nullptr},
       }) {
    SCOPED_TRACE(c.id);
    const auto& row = rowOf(c.id);
    ASSERT_NE(row.parts.label, nullptr);
    EXPECT_EQ(row.parts.label->text(), c.label);
    tapItem(c.id);
    const std::string asked =
        c.answer ? std::string(c.answer) : "Buy " + cheapName + " for $50 ($55) cash?";
    EXPECT_TRUE(dialogSays(asked));
    ASSERT_TRUE(dismiss());
    ASSERT_EQ(front(), overlays::kShopMarketName) << "an answered dialog leaves the market";
  }
  // The affordable item's question was dismissed rather than answered with OK, so even that touch
  // sends no purchase.
  EXPECT_EQ(rig.sentCount("shop", "marketPurchase"), 0);
}

TEST_F(ItemMarket, ShortOfCashOpensTheCashShopAndTheReturnShowsTheSameListing) {
  game().setCash(10);
  rig.answer("shop", "marketView", listingOf({kCheap, kPlain}));
  openListed({{"shopId", 1}, {"shopName", "Corner Store"}});
  tapItem(kCheap);
  ASSERT_TRUE(dialogSays(Market::kGetMoreCashText));
  ASSERT_TRUE(answerDialog(rig, "OK"));
  // The cash shop can be in front while the scene change is still running, so both conditions are
  // awaited before anything is pressed.
  ASSERT_TRUE(runUntil([this] {
    return front() == overlays::kShopCashName && rig.root.scenes().idle();
  })) << "in front: " << front();
  rig.settle();
  while (rig.root.ui().dialogs().anyOpen()) {  // the cash shop's hint about ads
    rig.pressEnter();
    rig.settle();
  }
  // Cash changes during the visit while the listing must not: the label has to show the new sum,
  // yet the rows stay those of the first reply.
  game().setCash(4321);
  rig.answer("shop", "marketView", listingOf({kRankFive}));  // what a new request would get
  dynamic_cast<overlays::Overlay*>(rig.root.scenes().overlay())->done();
  // The "Sell Surplus" row is the last to appear, so its presence means the whole listing is back.
  ASSERT_TRUE(runUntil([this] { return market() && market()->sellSurplusRow(); }));
  rig.settle();

  EXPECT_EQ(listedIds(), (std::vector<int>{kCheap, kPlain}));
  EXPECT_EQ(rig.sentCount("shop", "marketView"), 1);
  EXPECT_EQ(market()->titleText(), "Corner Store");
  ASSERT_NE(market()->currentCashLabel, nullptr);
  EXPECT_EQ(market()->currentCashLabel->text(), "$4,321");
}

TEST_F(ItemMarket, TheVChangeRowAndSellSurplusLeadOnAndBackWithoutARequest) {
  // Without this flag the sell mode would tell its story over the overlay the test wants to read.
  game().setTutorial("agency:shed:01", true);  // the sell mode's story, told before
  rig.answer("shop", "marketView", listingOf({kCheap}));
  openListed();
  rig.tap(*market()->sellSurplusRow());
  ASSERT_TRUE(runUntil([this] { return front() == overlays::kShedName && rig.root.scenes().idle(); }));
  rig.settle();
  auto* shed = dynamic_cast<overlays::ShedOverlay*>(rig.root.scenes().overlay());
  ASSERT_NE(shed, nullptr);
  EXPECT_EQ(shed->mode(), overlays::ShedMode::Sell);
  while (rig.root.ui().dialogs().anyOpen()) {
    rig.pressEnter();
    rig.settle();
  }
  shed->done();
  ASSERT_TRUE(runUntil([this] { return market() && market()->sellSurplusRow(); }));
  rig.settle();

  rig.tap(*market()->vChangeRow());
  ASSERT_TRUE(runUntil([this] { return front() == overlays::kShopCashName; }));
  // Still the one request from the first opening, although the market was shown again after The
  // Shed.
  EXPECT_EQ(rig.sentCount("shop", "marketView"), 1);
}

TEST_F(ItemMarket, AnEmptyListingShowsOnlyTheVChangeAndSellSurplusRows) {
  // A listing with no entries is a valid answer, unlike the replies without a listing that raise
  // the alert further down.
  rig.answer("shop", "marketView", listingOf({}));
  openListed();
  EXPECT_TRUE(market()->items().empty());
  EXPECT_DOUBLE_EQ(market()->sellSurplusRow()->y - market()->vChangeRow()->y,
                   ui::getVerticleSlot(2) - ui::getVerticleSlot(1))
      << "the next slot";
  EXPECT_TRUE(shows(overlays::kVChangeRowText));
  EXPECT_TRUE(shows(overlays::kSellSurplusRow));
}

TEST_F(ItemMarket, ClosingDoesNothingUntilTheSellSurplusRowIsShown) {
  // Thirty entries of the same id each get a row of their own. With the two fixed rows that makes
  // 32, and 31 gaps of 50 ms are the 1.55 s named below.
  rig.answer("shop", "marketView", listingOf(std::vector<int>(30, kCheap)));
  open();
  const auto shownRows = [this] {
    // An entry whose turn has not come has a null row, so this counts the item rows revealed so
    // far.
    return std::ranges::count_if(market()->items(),
                                 [](const auto& row) { return row.row.get() != nullptr; });
  };
  ASSERT_TRUE(runFramesUntil([this] { return market()->vChangeRow(); }));
  ASSERT_EQ(market()->sellSurplusRow(), nullptr) << "32 rows take 1.55 s to appear";
  // The back key, done() and the close button are tried in turn, as each is a separate way to ask
  // for the close.
  rig.pressBack();
  market()->done();
  rig.tap(*market()->closeButton());
  ASSERT_NE(market(), nullptr);
  EXPECT_FALSE(market()->isClosing());
  // The rows keep coming, 50 ms apart.
  const auto before = shownRows();
  rig.run(Market::kRowGapMs * 4);
  EXPECT_EQ(shownRows(), before + 4);

  ASSERT_TRUE(runFramesUntil([this] { return market()->sellSurplusRow(); }));
  rig.pressBack();
  ASSERT_TRUE(runUntil([this] { return !market() && rig.root.scenes().idle(); }))
      << "the back key closes it once every row is shown";
}

TEST_F(ItemMarket, AFailedOrEmptyListingIsAlertedAndClosesTheMarket) {
  // A null reply, an empty object and an object with an id but no listing. The three rounds share
  // one rig, so each must end with the market gone and the scenes idle before the next opens.
  for (const Json& reply : {Json(), Json::object(), Json{{"id", 1}}}) {
    SCOPED_TRACE(reply.dump());
    rig.answer("shop", "marketView", reply);
    open();
    ASSERT_TRUE(dialogSays(Market::kListingFailedText));
    EXPECT_EQ(market()->vChangeRow(), nullptr);
    ASSERT_TRUE(answerDialog(rig, "OK"));
    ASSERT_TRUE(runUntil([this] { return !market() && rig.root.scenes().idle(); }))
        << "the market closes once the alert is dismissed";
  }
  EXPECT_EQ(rig.errors(), std::vector<std::string>{});
}

TEST_F(ItemMarket, APurchaseTheServerRefusesChangesNothing) {
  game().setCash(1000);
  rig.answer("shop", "marketView", listingOf({kCheap}));
  rig.answer("shop", "marketPurchase", Json());
  openListed();
  // Read beforehand, so the check holds whatever stock the game starts with.
  const int held = game().getItemCount(kCheap).count;
  tapItem(kCheap);
  ASSERT_TRUE(dialogSays("Buy " + rowOf(kCheap).item.name + " for $50 ($1,000) cash?"));
  ASSERT_TRUE(answerDialog(rig, "OK"));
  // Two messages follow a refusal: this one with its choice, then the market's own once "cancel"
  // is tapped.
  ASSERT_TRUE(dialogSays("Could not complete purchase"));
  // The Game's own choice between "retry" and "cancel".
  rig.settle();
  ASSERT_TRUE(tapText(rig, "cancel"));
  ASSERT_TRUE(dialogSays(Market::kPurchaseFailedText));
  EXPECT_EQ(game().getCash(), 1000);
  EXPECT_EQ(game().getItemCount(kCheap).count, held);
  EXPECT_EQ(market()->currentCashLabel->text(), "$1,000");
}

TEST_F(ItemMarket, TheTutorialIsToldOnTheFirstVisitOnly) {
  game().setTutorial(Market::kTutorialFlag, false);
  ASSERT_FALSE(game().isShopMarketTutorialDone());
  rig.answer("shop", "marketView", listingOf({kCheap}));
  open();
  const auto storyShown = [this] { return onStage<fx::StoryGroup>(); };
  const auto arrowShown = [this] { return onStage<fx::ArrowGroup>(); };
  ASSERT_TRUE(runUntil(storyShown));
  // The flag is already set while the story is on screen, so it does not depend on the story being
  // finished.
  EXPECT_TRUE(game().isShopMarketTutorialDone()) << "set as the visit begins";
  // The story's three lines tapped through, then the arrow at the V-Change Center.
  const platform::Point centre = rig.runtime.screenBounds().centre();
  // This condition acts as well as checks: each time it runs with the story still up it taps the
  // centre, and it stops tapping once the arrow is there.
  ASSERT_TRUE(runUntil([&] {
    if (arrowShown()) return true;
    if (storyShown()) rig.tap(centre.x, centre.y);
    return false;
  }));
  EXPECT_TRUE(shows(Market::kTutorialArrowText));
  rig.settle();
  // Clear of the rows: the touch that dismisses the arrow reaches what lies beneath.
  const platform::Bounds screen = rig.runtime.screenBounds();
  rig.tap(screen.xMin + 10, centre.y);
  ASSERT_TRUE(runUntil([&] { return !arrowShown(); }));
  market()->done();
  ASSERT_TRUE(runUntil([this] { return !market() && rig.root.scenes().idle(); }));

  openListed();
  rig.settle();
  EXPECT_FALSE(storyShown());
  EXPECT_FALSE(arrowShown());
}

}  // namespace
}  // namespace vostrel::app::testing
