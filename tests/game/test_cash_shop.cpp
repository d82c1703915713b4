// The cash shop on a recording store: its rows and drawer, the ads hint, one purchase at a time
// with whatever the store's purchase came to, and the follow and share rewards with the server's
// answers canned.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/colors.hpp"
#include "shops_fixture.hpp"

namespace vostrel::testing {
namespace {

using overlays::CashShopOverlay;

constexpr const char* kMayNotBeComplete =
    "The purchase may not be complete, please restart the game or reboot the device to verify your "
    "purchase";

std::string apple(const char* item) { return dorvex::productId(dorvex::StoreKind::Apple, item); }

// Listed from the cheapest pack to the dearest. The row checks compare whole vectors, so this
// order is part of what they test.
const std::vector<std::string> kPacks{apple("tier1"), apple("tier5"), apple("tier9"),
                                      apple("tier25"), apple("tier50")};

// Takes the first list by value, so a caller can pass a braced list and the shared kPacks is never
// changed. For example, then({"facebook"}, kPacks) gives six keys with facebook in front.
std::vector<std::string> then(std::vector<std::string> first, const std::vector<std::string>& rest) {
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

class CashShop : public ShopsFixture {
 protected:
  // Counts from the store's call log, so a tap that the shop refuses before reaching the store
  // leaves the number as it was.
  int purchasesAsked() const {
    return static_cast<int>(std::ranges::count_if(
        store.calls(), [](const std::string& call) { return call.starts_with("purchase "); }));
  }
  bool logged(const std::string& event) const {
    // Held in one local so that the iterator found and the end() it is compared with belong to the
    // same vector.
    const std::vector<std::string> names = analytics.names();
    return std::ranges::find(names, event) != names.end();
  }
};

TEST_F(CashShop, FollowRowsComeFirstUntilTakenThenTheCheapestPack) {
  struct Case {
    const char* what;
    Json credits;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"none taken", Json::object(), then({"twitter", "facebook"}, kPacks)},
      {"Twitter taken", {{"twitterFollow", true}}, then({"facebook"}, kPacks)},
      {"both taken", bothFollowsTaken(), kPacks},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player(1000, c.credits);
    // With ads on, opening the shop brings up the ads hint dialog, which would lie over the rows
    // under test.
    ads.noAds();
    openCashShop();
    // The tripler, the starter pack and the story lines are loaded but never listed.
    EXPECT_EQ(rowKeys(), c.rows);
    // The shop is closed and given time to settle, so the next case builds a new one from its own
    // credits.
    cashShop()->done();
    run(kSettledMs);
  }
}

TEST_F(CashShop, TheMostPopularAndTheBestDealAreDrawnInDarkYellow) {
  player(1000, bothFollowsTaken());
  ads.noAds();
  openCashShop();
  const platform::Color yellow = hexColor(colors::yellowDark);
  for (const char* text : {"Get $600,000 cash", "[MOST POPULAR]", "\u00a5900", "Get $5,000,000 cash",
                           "[BEST DEAL]", "\u00a55000"}) {
    const platform::Text* drawn = textReading(text);
    ASSERT_TRUE(drawn) << text;
    EXPECT_EQ(drawn->fillColor(), yellow) << text;
  }
  const platform::Text* plain = textReading("Get $50,000 cash");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->fillColor(), hexColor(colors::white));
  const platform::Text* line = textReading("Enough Cash to bootstrap your Agency");
  ASSERT_TRUE(line);
  EXPECT_EQ(line->fillColor(), hexColor(colors::grey));
}

TEST_F(CashShop, TheStarterDrawerOpensByItselfUntilThePackIsBought) {
  player(1000, bothFollowsTaken());
  ads.noAds();
  openCashShop();
  ASSERT_TRUE(cashShop()->starterBlock());
  ASSERT_TRUE(cashShop()->starterDrawer());
  EXPECT_TRUE(cashShop()->starterDrawer()->showing());
  EXPECT_TRUE(shows("Limited Offer Start Dash!\n$500,000 cash"));
  cashShop()->done();
  run(kSettledMs);

  // The same player with one more credit: the pack's own flag is what removes both the block and
  // its drawer text from the next build.
  Json credits = bothFollowsTaken();
  credits["starterPack"] = true;
  player(1000, credits);
  openCashShop();
  EXPECT_EQ(cashShop()->starterBlock(), nullptr);
  EXPECT_FALSE(shows("Limited Offer Start Dash!\n$500,000 cash"));
}

TEST_F(CashShop, TheAdsHintShowsAtEachBuildWhileAdsAreOn) {
  player(1000, bothFollowsTaken());
  openCashShop();
  EXPECT_TRUE(asks(CashShopOverlay::kAdsHintText));
  ok();
  cashShop()->done();
  run(kSettledMs);
  // The player is not reloaded here, so the missing hint on the second build comes from the ads
  // being off and not from other credits.
  ads.noAds();  // as the first purchase does
  openCashShop();
  EXPECT_FALSE(dialogOpen());
}

TEST_F(CashShop, APurchaseShowsTheServersGainThenTheCashChangeAndTakesOneTapAtATime) {
  player(1000, bothFollowsTaken());
  ads.noAds();
  openCashShop();
  // The tap logs the click, raises the shield and sets the busy flag before the store has
  // answered; the purchase stays pending until completePurchase below.
  tap(row(apple("tier1")));
  EXPECT_TRUE(logged("design:shop:click:" + apple("tier1")));
  EXPECT_TRUE(shielded());
  EXPECT_TRUE(cashShop()->busy());
  // The shield takes the taps; a purchase asked past it would still be refused by the flag.
  tap(row(apple("tier5")));
  EXPECT_EQ(purchasesAsked(), 1);

  // The server's total, not the pack's listed 50,000, makes the gain.
  store.completePurchase(credited("tier1", 61000));
  EXPECT_EQ(shops.getCash(), 61000);
  // The gain is the new total less the old one: 61,000 - 1,000 = 60,000. Using the pack's listed
  // amount would show $50,000 here.
  ASSERT_TRUE(gainShownAndTapped("$60,000"));
  EXPECT_FALSE(shielded());
  ASSERT_TRUE(asks("Cash: $1,000 \u2192 $61,000\nThank you! You're purchase helps us develop new "
                   "features for V-Ostrel!"));
  EXPECT_TRUE(shows("$61,000")) << "the frame's cash";
  // The shield and the flag end at different moments. The shield is down once the gain has been
  // tapped away, while busy lasts until the thank-you alert is closed.
  EXPECT_TRUE(cashShop()->busy());
  ok();
  EXPECT_FALSE(cashShop()->busy());
  EXPECT_TRUE(cashShop()->starterBlock()) << "not rebuilt after a pack";
}

TEST_F(CashShop, TheStarterPackRebuildsTheShopWithoutTheDrawer) {
  player(1000, bothFollowsTaken());
  ads.noAds();
  openCashShop();
  // Refers to the block without keeping it alive: it turns false when the old shop's block is
  // destroyed, which is how the wait below can tell a rebuild from the shop that was already open.
  const platform::Ref<platform::Group> block(*cashShop()->starterBlock());
  tap(*cashShop()->starterBlock());
  ASSERT_EQ(store.calls().back(), "purchase " + apple("starter"));
  store.completePurchase(credited("starter", 501000));
  ASSERT_TRUE(gainShownAndTapped("$500,000"));
  ASSERT_TRUE(asks("Cash: $1,000 \u2192 $501,000\nThank you! You're purchase helps us develop new "
                   "features for V-Ostrel!"));
  ok();
  // Waits for three things at once: the old block gone, a shop present again and the scenes at
  // rest. The shop pointer is tested because there may be none while the old one is being
  // replaced.
  ASSERT_TRUE(runUntil([&] { return !block && cashShop() && scenes.idle(); })) << "rebuilt";
  EXPECT_TRUE(shops.boughtStarterPack());
  EXPECT_EQ(cashShop()->starterBlock(), nullptr);
  EXPECT_EQ(rowKeys(), kPacks);
}

// One shop serves all the cases, so each must leave it ready for the next purchase. The answer
// without credits carries cash 5, yet the cash must stay at 1000: a result is taken whole or not
// at all.
TEST_F(CashShop, ACancelIsSilentAndEverythingElseMayBeUnfinished) {
  struct Case {
    const char* what;
    dorvex::PurchaseOutcome outcome;
    bool alerts;
  };
  const dorvex::Transaction bought{.state = "purchased", .productIdentifier = apple("tier5")};
  const Case cases[] = {
      {"cancelled by the player", {.transaction = dorvex::Transaction{.state = "cancelled"}}, false},
      {"a failed transaction", {.transaction = dorvex::Transaction{.state = "failed"}}, true},
      {"a receipt the server refused", {.transaction = bought}, true},
      {"an answer without credits", {.transaction = bought, .result = Json{{"cash", 5}}}, true},
      {"another purchase under way",
       {.errorMessage = "already purchasing", .refused = dorvex::PurchaseRefusal::AlreadyPurchasing},
       true},
  };
  player(1000, bothFollowsTaken());
  ads.noAds();
  openCashShop();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tap(row(apple("tier5")));
    // Shows that the purchase really reached the store, and so that the case before it released
    // the busy flag.
    ASSERT_TRUE(store.purchasePending());
    store.completePurchase(c.outcome);
    run(kSettledMs);
    EXPECT_FALSE(shielded());
    EXPECT_EQ(shops.getCash(), 1000);
    if (c.alerts) {
      ASSERT_TRUE(asks(kMayNotBeComplete));
      EXPECT_TRUE(cashShop()->busy()) << "until the alert is closed";
      ok();
    } else {
      EXPECT_FALSE(dialogOpen());
    }
    EXPECT_FALSE(cashShop()->busy());
  }
}

// The canned totals build on a player who starts with 1,000. The follow answers 11,000, a gain of
// 10,000; the share answers 36,000, a gain of 25,000 on top of that.
class CashShopFollow : public CashShop {
 protected:
  void SetUp() override {
    answer("shop", "followTwitterPurchase", Json{{"cash", 11000}});
    answer("shop", "sharePurchase", Json{{"cash", 36000}});
  }
  // Taps the Twitter row and lets the claim's pop-up count.
  void follow() {
    openCashShop();
    tap(row("twitter"));
    // Half the delay is too early for the claim, so nothing may have been sent yet. This also
    // leaves room for the second tap to land while the first claim is waiting.
    run(CashShopOverlay::kClaimDelayMs / 2);
    EXPECT_EQ(sentCount("shop", "followTwitterPurchase"), 0) << "claimed a moment later";
    tap(row("twitter"));  // while the claim is under way: nothing
    ASSERT_TRUE(runUntil([this] { return sentCount("shop", "followTwitterPurchase") == 1; }));
    ASSERT_TRUE(gainShownAndTapped("$10,000"));
    // Counted again after the pop-up, so a second claim started by the repeated tap would show up
    // here.
    EXPECT_EQ(sentCount("shop", "followTwitterPurchase"), 1);
  }
  static constexpr const char* kOffer =
      "LIMITED TIME BONUS!\nWant to share with your friends for $25,000 extra Cash?";
};

TEST_F(CashShopFollow, AClaimShowsTheServersGainThenASentShareEarnsItsOwn) {
  player(1000);
  ads.noAds();
  follow();
  EXPECT_TRUE(shops.isFollowTwitter());
  ASSERT_TRUE(asks(kOffer));
  ok();
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0].service, "twitter");
  EXPECT_EQ(shares[0].message, "Come join me discover the Darks Lurking in our town!");
  EXPECT_EQ(shares[0].url, shops.getProfileUrl());
  EXPECT_EQ(shares[0].tag, "isFollowTwitter");
  // The share's reward is a second request, sent after the share itself has gone out; the follow
  // was already credited before the offer appeared.
  ASSERT_TRUE(runUntil([this] { return sentCount("shop", "sharePurchase") == 1; }));
  ASSERT_TRUE(gainShownAndTapped("$25,000"));
  ASSERT_TRUE(runUntil([this] { return cashShop() && scenes.idle(); }));
  run(kSettledMs);
  EXPECT_EQ(shops.getCash(), 36000);
  EXPECT_EQ(rowKeys(), then({"facebook"}, kPacks)) << "rebuilt without the taken reward";
  EXPECT_TRUE(shows("$36,000"));
}

// In all three cases the cash stays at 11,000, the follow's total, and sharePurchase is never
// sent. When the tag is taken, the share goes out but is answered with "Already done!" and a gain
// of $0.
TEST_F(CashShopFollow, ADeclinedUnsentOrTakenShareOnlyRebuildsWithTheFollowKept) {
  struct Case {
    const char* what;
    bool accept;
    bool sent;
    bool tagTaken;
    const char* gain;  // the share's pop-up, if any
  };
  const Case cases[] = {
      {"declined", false, true, false, nullptr},
      {"not sent", true, false, false, nullptr},
      {"tag taken", true, true, true, "$0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player(1000, c.tagTaken ? Json{{"twitterShare", true}} : Json::object());
    ads.noAds();
    shareSent = c.sent;
    // sentCount looks at the whole record, so without this the second case would find the first
    // case's claim and follow() would fail at its check for 0.
    sent.clear();
    follow();
    ASSERT_TRUE(asks(kOffer));
    if (c.accept) {
      ok();
    } else {
      cancel();
    }
    if (c.tagTaken) {
      ASSERT_TRUE(asks("Already done!"));
      ok();
    }
    if (c.gain) {
      ASSERT_TRUE(gainShownAndTapped(c.gain));
    }
    run(kSettledMs);
    EXPECT_EQ(sentCount("shop", "sharePurchase"), 0);
    EXPECT_TRUE(shops.isFollowTwitter());
    EXPECT_EQ(shops.getCash(), 11000);
    EXPECT_EQ(rowKeys(), then({"facebook"}, kPacks));
    EXPECT_FALSE(cashShop()->busy());
    cashShop()->done();
    run(kSettledMs);
  }
}

}  // namespace
}  // namespace vostrel::testing
