// Store purchases redeemed with the server, the one-time feature flags, the follow and share
// rewards and the item market's purchase: what is sent, what is shown, and that a refusal
// changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "agents_fixture.hpp"
#include "model/purchases.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

// The receipt is hex text in angle brackets. It stands for the five bytes 01 to 05, which the
// first receipt case expects as the Base64 text AQIDBAU=, while the Android case expects this text
// untouched.
const dorvex::Transaction kBought{.state = "purchased",
                                  .productIdentifier = "com.dorvex.vostrel.ios.tier1",
                                  .receipt = "<01020304 05>",
                                  .signature = "sig",
                                  .identifier = "T-1",
                                  .date = "1700000000000"};

// Builds a Purchases whose every outside effect lands in a member of the fixture. The dialogs and
// the key storage hand their callbacks to the test, so a test decides when and how each step goes
// on.
class PurchaseRules : public AgentsFixture {
 protected:
  // Runs after the member purchases is built, so make() must not read the player record itself; it
  // only hands the player on. The record starts without a noAds flag.
  PurchaseRules() { player.setPlayer(Json{{"credits", {{"cash", 500}}}}); }

  // The argument changes nothing but receiptAsGiven; the target stays "desktop" for both kinds of
  // receipt.
  Purchases make(bool android = false) {
    return Purchases{{.player = player,
                      .request = request,
                      .noAds = [this] { ++adsOff; },
                      .addMissionKey =
                          [this](const std::string& key,
                                 std::function<void(const std::string&)> done) {
                            keyRequests.push_back(key);
                            // Held back instead of called, so a test can see that the next key is
                            // not asked for until this one has been answered.
                            keyDone = std::move(done);
                          },
                      .addItem = [this](const Json& item) { added.push_back(item); },
                      .openRedirect = [this](const Json& fields) { redirects.push_back(fields); },
                      .localize = [](const std::string& text) { return "L:" + text; },
                      .alert =
                          [this](const std::string& text, std::function<void()> onClosed) {
                            // Alerts and choice dialogs share this list, so it holds the texts of
                            // both in the order they were shown.
                            shown.push_back(text);
                            // The alert counts as closed at once: whatever the code does after an
                            // alert has already run when this call returns.
                            onClosed();
                          },
                      .choose =
                          [this](const std::string& text, const std::vector<std::string>& options,
                                 std::function<void(int)> onChoice) {
                            shown.push_back(text);
                            offered = options;
                            // Only the latest dialog's callback is kept. Its argument counts the
                            // options from 1, so with "retry" and "support" offered, 1 means retry
                            // and 2 means support.
                            chosen = std::move(onChoice);
                          },
                      .storeName = "desktop",
                      .receiptAsGiven = android}};
  }
  // Answers the oldest unanswered request.
  void answer(const std::string& err, const Json& result) {
    // Stops an answer to a request that was never sent from reading past the end of the list. The
    // assertion leaves only this helper; the calling test runs on, marked as failed.
    ASSERT_LT(answered, sent.size());
    // The counter has moved on before the callback runs, so a request sent from inside the
    // callback is the next one to be answered.
    sent[answered++].done(err, result);
  }
  std::vector<std::string> actionsSent() const {
    std::vector<std::string> names;
    for (const Sent& s : sent) names.push_back(s.service + "/" + s.action);
    return names;
  }
  // A flag that is absent reads as false, so a test using this helper cannot tell "never set" from
  // "set to false".
  bool flag(const char* name) const {
    return player.player()["credits"].value(name, false);
  }

  int adsOff = 0;
  std::vector<std::string> keyRequests;
  std::function<void(const std::string&)> keyDone;
  std::vector<Json> added, redirects;
  std::vector<std::string> shown, offered;
  std::function<void(int)> chosen;
  std::size_t answered = 0;
  // Declared last, so the counters, lists and callbacks that its lambdas reach through this are
  // constructed before it and destroyed after it.
  Purchases purchases = make();
};

TEST_F(PurchaseRules, TheReceiptGoesAsTheServerReadsItAndMissingFieldsStayOut) {
  struct Case {
    const char* what;
    bool android;
    Json expected;
  };
  const Case cases[] = {
      {"Apple form: the bytes in Base64", false,
       Json{{"target", "desktop"}, {"productId", kBought.productIdentifier},
            {"state", "purchased"}, {"receipt", "AQIDBAU="}, {"signature", "sig"},
            {"identifier", "T-1"}, {"date", "1700000000000"}}},
      {"Android: as given", true,
       Json{{"target", "desktop"}, {"productId", kBought.productIdentifier},
            {"state", "purchased"}, {"receipt", kBought.receipt}, {"signature", "sig"},
            {"identifier", "T-1"}, {"date", "1700000000000"}}},
  };
  for (const Case& c : cases) {
    sent.clear();
    answered = 0;
    Purchases p = make(c.android);
    // The empty callback is harmless here, because the request is never answered and nothing
    // completes.
    p.inAppPurchase(kBought, {});
    ASSERT_EQ(actionsSent(), std::vector<std::string>{"shop/creditsPurchase"}) << c.what;
    // Compares the whole object, so a field too many fails the case just as a wrong value does.
    EXPECT_EQ(sent[0].payload, c.expected) << c.what;
  }
}

TEST_F(PurchaseRules, AConfirmedPurchaseSwitchesTheAdsOffAndThanksOnlyANewSupporter) {
  // Two keys stand at 1 and one at 0. The Json object keeps its names sorted, which gives "11"
  // before "tutorial" whatever the order written here, and "old" is expected to be skipped.
  const Json result{{"credits", {{"cash", 50500}, {"noAds", true}}},
                    {"progress", {{"keys", {{"tutorial", 1}, {"11", 1}, {"old", 0}}}}}};
  struct Case {
    const char* what;
    bool hadNoAds;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"first purchase", false,
       {"L:Thanks for helping us out, and please enjoy V-Ostrel ads free from now on!"}},
      {"already without ads", true, {}},
  };
  for (const Case& c : cases) {
    // Replaces the whole record, so the flag set by the previous case is gone and only hadNoAds
    // decides whether the thanks appear.
    player.setPlayer(Json{{"credits", {{"cash", 500}, {"noAds", c.hadNoAds}}}});
    shown.clear();
    keyRequests.clear();
    std::vector<std::string> order;
    purchases.inAppPurchase(kBought, [&](const std::string& err, const Json& r) {
      order.push_back("done " + err);
      EXPECT_EQ(r, result) << c.what;
    });
    // The list of requests is not cleared between these cases; the running counter makes the
    // second round answer the second request.
    answer("", result);
    EXPECT_EQ(shown, c.shown) << c.what;
    // Exactly one completion, without an error, and already made while the first key is still
    // waiting: the purchase does not wait for the keys to be stored.
    EXPECT_EQ(order, std::vector<std::string>{"done "}) << c.what;
    EXPECT_TRUE(flag("noAds")) << c.what;
    // The result says 50500 but the record keeps 500. The callback receives the whole result, and
    // booking the cash is left to whoever passed it in.
    EXPECT_EQ(player.getCash(), 500) << c.what << ": the cash shop takes the new cash";
    // The keys at 1, one after the other.
    EXPECT_EQ(keyRequests, std::vector<std::string>{"11"}) << c.what;
    // An error for one key does not end the chain: "tutorial" is still requested after it.
    keyDone("some error");
    EXPECT_EQ(keyRequests, (std::vector<std::string>{"11", "tutorial"})) << c.what;
    keyDone("");
    EXPECT_EQ(keyRequests.size(), 2u) << c.what;
  }
  // One call per confirmed purchase, so ads are switched off again even for a player who already
  // had none.
  EXPECT_EQ(adsOff, 2);
}

TEST_F(PurchaseRules, ARefusedPurchaseChangesNothingAndOffersRetryOrSupport) {
  struct Case {
    const char* what;
    std::string err;
    Json result;
  };
  // Three forms of failure that must end alike: an error text, an empty error with a null result,
  // and a result that is present but holds no credits.
  const Case cases[] = {
      {"an error", "network error", Json()},
      {"a refusal: no result", "", Json()},
      {"a result without credits", "", Json(true)},
  };
  for (const Case& c : cases) {
    player.setPlayer(Json{{"credits", {{"cash", 500}}}});
    sent.clear();
    // Must be reset together with the list above, or answer() would look for the new request at an
    // old position.
    answered = 0;
    redirects.clear();
    std::vector<std::string> outcomes;
    purchases.inAppPurchase(kBought, [&](const std::string& err, const Json& r) {
      // The suffix makes a result passed along with the failure visible. The expected plain
      // "purchase failure" therefore also proves that the callback got null.
      outcomes.push_back(err + (r.is_null() ? "" : " with a result"));
    });
    answer(c.err, c.result);
    EXPECT_EQ(offered, (std::vector<std::string>{"L:retry", "L:support"})) << c.what;
    EXPECT_FALSE(flag("noAds")) << c.what;
    EXPECT_EQ(adsOff, 0) << c.what;
    // Retry sends the same transaction again without completing; the callback stays silent until
    // the player gives up.
    chosen(1);
    ASSERT_EQ(sent.size(), 2u) << c.what << ": retry sends again";
    EXPECT_EQ(sent[1].payload, sent[0].payload) << c.what;
    answer(c.err, c.result);
    chosen(2);
    // One completion for two failed attempts, and always this text: the "network error" of the
    // first case is not passed on.
    EXPECT_EQ(outcomes, std::vector<std::string>{"purchase failure"}) << c.what;
    ASSERT_EQ(redirects.size(), 1u) << c.what;
    // Support gets the receipt as the store delivered it, not the Base64 form sent to the server,
    // along with the product and the kind of problem.
    EXPECT_EQ(redirects[0], (Json{{"target", "support"},
                                  {"problem", "shopCredits"},
                                  {"productId", kBought.productIdentifier},
                                  {"state", "purchased"},
                                  {"receipt", kBought.receipt},
                                  {"signature", "sig"},
                                  {"identifier", "T-1"},
                                  {"date", "1700000000000"}}))
        << c.what << ": the raw fields";
  }
}

TEST_F(PurchaseRules, FeatureFlagsOnlyGoFromUnsetToTrue) {
  EXPECT_FALSE(purchases.boughtStarterPack());
  EXPECT_FALSE(purchases.boughtCashTripler());
  purchases.didBuyStarterPack();
  EXPECT_TRUE(purchases.boughtStarterPack());
  EXPECT_FALSE(purchases.boughtCashTripler());
  purchases.didBuyCashTripler();
  EXPECT_TRUE(purchases.boughtCashTripler());
  // The full credits are compared: each purchase adds its own flag, the cash is untouched, and the
  // earlier questions about unset flags left no entries behind.
  EXPECT_EQ(player.player()["credits"],
            (Json{{"cash", 500}, {"starterPack", true}, {"featureCashTripler", true}}));
}

// Each case asks four times: an error, a refusal, a success and a repeat. The three rewards differ
// only in method, flag, action and payload, so one sequence covers them.
TEST_F(PurchaseRules, FollowAndShareRewardsArePaidOnceAtTheServersTotal) {
  struct Case {
    const char* what;
    // Wraps the method under test, because sharePurchase takes a tag that the two follow methods
    // do not have.
    std::function<void(Purchases&, Purchases::Done)> ask;
    const char* flag;
    const char* action;
    Json payload;
  };
  const Case cases[] = {
      {"twitter", [](Purchases& p, Purchases::Done d) { p.shopFollowTwitter(std::move(d)); },
       "twitterFollow", "shop/followTwitterPurchase", Json::object()},
      {"facebook", [](Purchases& p, Purchases::Done d) { p.shopFollowFacebook(std::move(d)); },
       "facebookFollow", "shop/followFacebookPurchase", Json::object()},
      {"share", [](Purchases& p, Purchases::Done d) { p.sharePurchase("twitterShare", std::move(d)); },
       "twitterShare", "shop/sharePurchase", Json{{"tag", "twitterShare"}}},
  };
  for (const Case& c : cases) {
    player.setPlayer(Json{{"credits", {{"cash", 500}}}});
    sent.clear();
    answered = 0;
    shown.clear();
    std::vector<std::string> outcomes;
    const auto record = [&](const std::string& err) { outcomes.push_back("done " + err); };

    c.ask(purchases, record);
    // A real error text reaches the callback unchanged, while the null result of the next attempt
    // becomes "purchase failure".
    answer("network error", Json());
    c.ask(purchases, record);
    answer("", Json());  // refused
    // Neither failure may set the flag, otherwise the third attempt would be turned away as
    // already done.
    EXPECT_EQ(player.getCash(), 500) << c.what;
    EXPECT_FALSE(flag(c.flag)) << c.what;

    c.ask(purchases, record);
    EXPECT_EQ(sent.back().payload, c.payload) << c.what;
    answer("", Json{{"cash", 10500}});
    // The server sends a total, not an amount to add: 500 becomes 10500, not 11000.
    EXPECT_EQ(player.getCash(), 10500) << c.what;
    EXPECT_TRUE(flag(c.flag)) << c.what;

    c.ask(purchases, record);
    // Four attempts but three requests. The flag is checked before sending, and the repeat still
    // completes with an empty error, so a caller waiting for it is not left hanging.
    EXPECT_EQ(sent.size(), 3u) << c.what << ": a second one sends nothing";
    EXPECT_EQ(shown, (std::vector<std::string>{"L:ERROR: Sorry can't do this at this time",
                                               "L:ERROR: Sorry can't do this at this time",
                                               "Already done!"}))
        << c.what;
    EXPECT_EQ(outcomes, (std::vector<std::string>{"done network error", "done purchase failure",
                                                  "done ", "done "}))
        << c.what;
    EXPECT_EQ(actionsSent(), std::vector<std::string>(3, c.action)) << c.what;
  }
}

// Runs a purchase through scripted answers and dialog choices, then checks cash, items, texts and
// outcome together, so a half-done purchase shows up.
TEST_F(PurchaseRules, AMarketItemIsBoughtAtTheServersCashAndARefusalKeepsEverything) {
  const Json listing{{"id", "m-7"}, {"list", Json::array({Json{{"id", 3}}})}};
  struct Case {
    const char* what;
    std::int64_t price;
    std::vector<std::pair<std::string, Json>> answers;  // in order; retried after the first
    std::vector<int> choices;                           // to the retry dialog
    std::string outcome;
    std::int64_t cash;
    std::size_t itemsAdded;
    std::vector<std::string> shown;
  };
  // The cash of 0 is the server's word. In the retried case the price is 100, so a local
  // subtraction would give 400, yet 0 is expected.
  const Json bought{{"item", {{"id", 3}}}, {"credits", {{"cash", 0}}}};
  // A price equal to the cash is allowed, one above it is turned down before any request. The last
  // case carries a cash of 1 that must be ignored, because without an item the result does not
  // count.
  const Case cases[] = {
      {"priced at the cash", 500, {{"", bought}}, {}, "", 0, 1, {}},
      {"above the cash", 501, {}, {}, "purchase failure", 500, 0, {"not enough cash"}},
      {"refused, then cancelled", 100, {{"", Json()}}, {2}, "purchase failure", 500, 0,
       {"L:Could not complete purchase"}},
      {"error, retried, bought", 100, {{"network error", Json()}, {"", bought}}, {1}, "", 0, 1,
       {"L:Could not complete purchase"}},
      {"no item in the result", 100, {{"", Json{{"credits", {{"cash", 1}}}}}}, {},
       "purchase failure", 500, 0, {"L:ERROR: This purchase is not valid at this time"}},
  };
  for (const Case& c : cases) {
    player.setPlayer(Json{{"credits", {{"cash", 500}}}});
    sent.clear();
    answered = 0;
    shown.clear();
    added.clear();
    const Json item{{"id", 3}, {"price", c.price}, {"name", "Knife"}};
    // Optional, so a callback that never ran is told apart from a success, whose error is the
    // empty string.
    std::optional<std::string> outcome;
    purchases.shopMarketPurchase(listing, item, [&](const std::string& err) { outcome = err; });
    // Counted apart from the answers, since only some answers open a dialog.
    std::size_t choice = 0;
    for (const auto& [err, result] : c.answers) {
      ASSERT_LT(answered, sent.size()) << c.what;
      // The retry must send the same listing id and the same complete item as the first attempt.
      EXPECT_EQ(sent[answered].payload, (Json{{"marketId", "m-7"}, {"item", item}})) << c.what;
      answer(err, result);
      // The retry dialog opens only for an error or a null result. A result that merely lacks the
      // item leads to an alert, with nothing to choose.
      if (choice < c.choices.size() && (err != "" || result.is_null())) {
        chosen(c.choices[choice++]);
      }
    }
    EXPECT_EQ(outcome, c.outcome) << c.what;
    EXPECT_EQ(player.getCash(), c.cash) << c.what;
    EXPECT_EQ(added.size(), c.itemsAdded) << c.what;
    EXPECT_EQ(shown, c.shown) << c.what;
  }
}

}  // namespace
}  // namespace vostrel::testing
