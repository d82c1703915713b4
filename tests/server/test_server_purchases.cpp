// The server's purchase actions, run on a record with services that keep the booked
// transactions in memory: what each product grants, what is refused, and that a transaction
// id books once for all accounts.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "platform/json.hpp"
#include "protocol/proofs.hpp"
#include "quiet_action_services.hpp"
#include "server_rig.hpp"
#include "server/actions.hpp"

namespace vostrel::server {
namespace {

using platform::Json;

// Answers what the purchase actions ask of their surroundings and lets a test steer it: the
// account, the developer switch and the refusal of receipts are plain public fields, and the map
// shows what was booked.
class BookingServices final : public testing::QuietActionServices {
 public:
  // Knows a single table; for other names it gives null.
  const Json* ruleTable(std::string_view name) const override {
    return name == "missionShop" ? &missionShop_ : nullptr;
  }
  bool developer() const override { return developerBuild; }
  // The first account to bring an id keeps it. After account 1 books "T-1", a second try by
  // account 1 gives BookedBefore and one by account 2 gives OtherAccount, and neither changes the
  // map.
  PurchaseBooking bookPurchase(std::string_view id, std::string_view) override {
    const auto it = booked.find(std::string(id));
    if (it != booked.end())
      return it->second == account ? PurchaseBooking::BookedBefore : PurchaseBooking::OtherAccount;
    booked[std::string(id)] = account;
    return PurchaseBooking::Booked;
  }
  bool receiptsRejected() const override { return rejecting; }
  std::string proofKey() const override { return testing::proofPublicKey(); }

  // Also copied into the context of each run, so that changing this one field switches the account
  // for the action and for the booking alike.
  std::int64_t account = 1;
  std::map<std::string, std::int64_t> booked;
  bool developerBuild = false;
  bool rejecting = false;

 private:
  // Row 11 is sold in two stores but has no "kindle" entry, which one refused receipt relies on.
  // Row 7 has no product at all, so a search through the rows has to cope with that.
  Json missionShop_ = Json::array(
      {Json{{"id", 11},
            {"ios", {{"productIdentifier", "com.dorvex.vostrel.ios.character.rei"}}},
            {"android", {{"productIdentifier", "com.dorvex.vostrel.android.character.rei"}}}},
       Json{{"id", 7}, {"isPremium", false}}});
};

// Runs the actions from the built-in table on a bare record, without a server. The record lives on
// between the runs of one test, so later steps see what earlier ones granted.
class PurchaseActions : public ::testing::Test {
 protected:
  std::optional<Json> run(const std::string& action, const Json& payload) {
    return runOf("shop", action, payload);
  }
  // Looks the action up by service and name and calls it with a context made for this run. An
  // empty optional is the action's way of refusing; changes to the record are seen in "player".
  std::optional<Json> runOf(const std::string& service, const std::string& action,
                            const Json& payload) {
    const Action* found = actions.find(service, action);
    EXPECT_NE(found, nullptr) << service << " " << action;
    // The ASSERT macros cannot be used in a function that returns a value, so a missing action is
    // reported and then left by hand.
    if (!found) return std::nullopt;
    ActionContext c{.accountId = services.account, .now = now, .player = player,
                    .payload = payload, .services = services};
    return (*found)(c);
  }
  // A complete receipt whose signature covers the product and the transaction id but not the
  // state. Changing either of those two afterwards needs a new signature.
  static Json receipt(const std::string& productId, const std::string& id,
                      const std::string& state = "purchased") {
    return Json{{"target", "desktop"}, {"productId", productId}, {"state", state},
                {"receipt", "AQID"}, {"identifier", id},
                {"signature", protocol::signReceipt(testing::kProofSeed, productId, id).value()}};
  }

  ActionTable actions = builtInActions();
  BookingServices services;
  std::int64_t now = 1'766'923'200'000;  // 2025-12-28 12:00 UTC
  // The "tutorial" key is there to show that a purchase adds to the existing keys and does not
  // replace them.
  Json player = Json{{"credits", {{"cash", 1000}}}, {"progress", {{"keys", {{"tutorial", 1}}}}}};
};

// Cash packs add to the 1,000 the record starts with: tier1 gives 50,000, tier50 gives 5,000,000
// and the starter pack 500,000. The others leave the cash alone, and the donation brings nothing
// besides "noAds".
TEST_F(PurchaseActions, EachProductGrantsItsOwnAndEveryPurchaseSwitchesTheAdsOff) {
  struct Case {
    const char* product;
    std::int64_t cash;
    const char* flag;  // besides noAds
    const char* key;
  };
  const Case cases[] = {
      {"com.dorvex.vostrel.ios.tier1", 51000, nullptr, nullptr},
      {"com.dorvex.vostrel.android.tier50", 5001000, nullptr, nullptr},
      {"com.dorvex.vostrel.kindle.starter", 501000, "starterPack", nullptr},
      {"com.dorvex.vostrel.ios.feature.cashtripler", 1000, "featureCashTripler", nullptr},
      {"com.dorvex.vostrel.ios.donation", 1000, nullptr, nullptr},
      {"com.dorvex.vostrel.android.character.rei", 1000, nullptr, "11"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Starts over for each product, so that a flag or key from the one before cannot hide a
    // missing or surplus one.
    player = Json{{"credits", {{"cash", 1000}}}, {"progress", {{"keys", {{"tutorial", 1}}}}}};
    // Each purchase needs an id of its own ("T1", "T2" and so on); a repeated one would count as
    // booked before and grant nothing.
    const std::optional<Json> result = run("creditsPurchase", receipt(c.product, "T" + std::to_string(++n)));
    ASSERT_TRUE(result) << c.product;
    Json credits{{"cash", c.cash}, {"noAds", true}};
    if (c.flag) credits[c.flag] = true;
    EXPECT_EQ(player["credits"], credits) << c.product;
    Json keys{{"tutorial", 1}};
    // The story pack's key is the id of its shop row, written as text, with the value 1.
    if (c.key) keys[c.key] = 1;
    // The answer carries the full credits and keys, those that the purchase did not touch
    // included.
    EXPECT_EQ(*result, (Json{{"credits", credits}, {"progress", {{"keys", keys}}}})) << c.product;
  }
}

// These receipts are signed for the product and id they were built with, so what gets them refused
// is the named field and not a bad signature.
TEST_F(PurchaseActions, ReceiptsThatDoNotReadAreRefusedAndChangeNothing) {
  struct Case {
    const char* what;
    Json payload;
  };
  Json noId = receipt("com.dorvex.vostrel.ios.tier1", "x");
  noId.erase("identifier");
  Json numberId = receipt("com.dorvex.vostrel.ios.tier1", "x");
  numberId["identifier"] = 5;
  const Case cases[] = {
      {"an unknown pack", receipt("com.dorvex.vostrel.ios.tier2", "A")},
      {"another maker's id", receipt("com.other.vostrel.ios.tier1", "B")},
      {"an unknown store", receipt("com.dorvex.vostrel.desktop.tier1", "C")},
      {"a story pack no row sells", receipt("com.dorvex.vostrel.kindle.character.rei", "D")},
      {"a cancelled state", receipt("com.dorvex.vostrel.ios.tier1", "E", "cancelled")},
      {"no identifier", noId},
      {"an identifier that is no text", numberId},
      {"an overlong identifier", receipt("com.dorvex.vostrel.ios.tier1", std::string(257, 'x'))},
  };
  const Json before = player;
  for (const Case& c : cases) {
    EXPECT_FALSE(run("creditsPurchase", c.payload)) << c.what;
    EXPECT_EQ(player, before) << c.what;
  }
  EXPECT_TRUE(services.booked.empty()) << "nothing refused is booked";
  // With receipts rejected as a whole, even a well-formed and signed one is refused, and it is not
  // booked either.
  services.rejecting = true;
  EXPECT_FALSE(run("creditsPurchase", receipt("com.dorvex.vostrel.ios.tier1", "F")));
  EXPECT_EQ(player, before);
  EXPECT_TRUE(services.booked.empty());
}

TEST_F(PurchaseActions, AReceiptBooksOnlyWithTheStoresSignatureOverItsProductAndTransaction) {
  const std::string tier1 = "com.dorvex.vostrel.ios.tier1";
  const std::string tier5 = "com.dorvex.vostrel.ios.tier5";
  const std::string otherSeed(64, '7');
  // Takes a good receipt and swaps its signature, or removes the field when none is given. The
  // rest stays genuine, so the signature alone decides.
  const auto signedWith = [&](Json payload, const std::optional<std::string>& signature) {
    if (signature) {
      payload["signature"] = *signature;
    } else {
      payload.erase("signature");
    }
    return payload;
  };
  // A restored purchase is booked under its original id, so the signature has to cover that id.
  // This one is signed for "S-1" but names "S-other" as the original.
  Json restoredElsewhere = receipt(tier1, "S-1", "restored");
  restoredElsewhere["originalIdentifier"] = "S-other";  // signed for S-1, booked under another
  const struct Case {
    const char* what;
    Json payload;
  } cases[] = {
      {"unsigned", signedWith(receipt(tier1, "S-1"), std::nullopt)},
      {"an empty signature", signedWith(receipt(tier1, "S-1"), "")},
      {"another key's", signedWith(receipt(tier1, "S-1"),
                                   protocol::signReceipt(otherSeed, tier1, "S-1"))},
      {"another product's", signedWith(receipt(tier1, "S-1"),
                                       protocol::signReceipt(testing::kProofSeed, tier5, "S-1"))},
      {"another transaction's", signedWith(receipt(tier1, "S-1"),
                                           protocol::signReceipt(testing::kProofSeed, tier1, "S-2"))},
      {"a restore booked under another id", restoredElsewhere},
      {"no hexadecimal", signedWith(receipt(tier1, "S-1"), std::string(128, 'z'))},
  };
  const Json before = player;
  for (const Case& c : cases) {
    EXPECT_FALSE(run("creditsPurchase", c.payload)) << c.what;
    EXPECT_EQ(player, before) << c.what;
  }
  EXPECT_TRUE(services.booked.empty()) << "nothing unproven is booked";
  // The same id that most of the refused receipts carried still books now, so the failed attempts
  // did not use it up.
  ASSERT_TRUE(run("creditsPurchase", receipt(tier1, "S-1"))) << "the genuine one";
  EXPECT_EQ(player["credits"]["cash"], 51000);
}

TEST_F(PurchaseActions, ATransactionBooksOnceForAllAccounts) {
  const std::string tier1 = "com.dorvex.vostrel.ios.tier1";
  ASSERT_TRUE(run("creditsPurchase", receipt(tier1, "T-1")));
  ASSERT_EQ(player["credits"]["cash"], 51000);

  // A repeat by the same account succeeds and reports the current credits, but the 50,000 is not
  // added again.
  const std::optional<Json> again = run("creditsPurchase", receipt(tier1, "T-1"));
  ASSERT_TRUE(again) << "the same account is answered, so its store can finish the transaction";
  EXPECT_EQ((*again)["credits"]["cash"], 51000);
  EXPECT_EQ(player["credits"]["cash"], 51000) << "a replay books nothing";

  // The restored receipt has its own id, "R-9", and points back to "T-1". It is signed again
  // because receipt() signed it for "R-9", while the booking goes by the original.
  Json restored = receipt(tier1, "R-9", "restored");
  restored["originalIdentifier"] = "T-1";
  restored["signature"] = protocol::signReceipt(testing::kProofSeed, tier1, "T-1").value();
  ASSERT_TRUE(run("creditsPurchase", restored));
  EXPECT_EQ(player["credits"]["cash"], 51000) << "a restored one books under its original";

  // From here on the actions run, and the bookings are asked for, as another account.
  services.account = 2;
  const Json before = player;
  EXPECT_FALSE(run("creditsPurchase", receipt(tier1, "T-1"))) << "another account's";
  EXPECT_EQ(player, before);
  // One entry remains, still with its first account: neither the restored id nor the second
  // account's try added or changed anything.
  EXPECT_EQ(services.booked, (std::map<std::string, std::int64_t>{{"T-1", 1}}));
}

TEST_F(PurchaseActions, TheFakePurchaseIsTheDevelopersAndBooksWithoutAReceipt) {
  const Json payload{{"productId", "com.dorvex.vostrel.ios.tier5"}};
  // Refused outside a developer build, with the cash left as it was.
  EXPECT_FALSE(run("fakePurchase", payload));
  EXPECT_EQ(player["credits"]["cash"], 1000);
  services.developerBuild = true;
  ASSERT_TRUE(run("fakePurchase", payload));
  ASSERT_TRUE(run("fakePurchase", payload));
  // Two purchases of 300,000 on top of the first 1,000.
  EXPECT_EQ(player["credits"]["cash"], 601000) << "no transaction id: each one books";
  // The full product id is required; the bare tier name is refused even in a developer build.
  EXPECT_FALSE(run("fakePurchase", Json{{"productId", "tier5"}}));
}

// The steps share one record, so the expected cash runs on: following pays 10,000 each (1,000,
// 11,000, 21,000) and sharing 25,000 each (46,000, 71,000). A second try finds its flag set and is
// refused. The tag "noAds" is a real flag of the credits but no share reward, so it cannot be set
// this way.
TEST_F(PurchaseActions, FollowAndShareRewardsPayOncePerFlag) {
  struct Step {
    const char* action;
    Json payload;
    std::optional<std::int64_t> cash;  // the answer's; nothing: refused
  };
  const Step steps[] = {
      {"followTwitterPurchase", Json::object(), 11000},
      {"followTwitterPurchase", Json::object(), std::nullopt},
      {"followFacebookPurchase", Json::object(), 21000},
      {"followFacebookPurchase", Json::object(), std::nullopt},
      {"sharePurchase", Json{{"tag", "twitterShare"}}, 46000},
      {"sharePurchase", Json{{"tag", "twitterShare"}}, std::nullopt},
      {"sharePurchase", Json{{"tag", "facebookShare"}}, 71000},
      {"sharePurchase", Json{{"tag", "noAds"}}, std::nullopt},
      {"sharePurchase", Json::object(), std::nullopt},
  };
  for (const Step& s : steps) {
    const Json before = player;
    const std::optional<Json> result = run(s.action, s.payload);
    if (!s.cash) {
      EXPECT_FALSE(result) << s.action << " " << s.payload.dump();
      EXPECT_EQ(player, before) << s.action;
      continue;
    }
    ASSERT_TRUE(result) << s.action << " " << s.payload.dump();
    // These actions answer with the new cash total alone, not with the whole credits.
    EXPECT_EQ(*result, (Json{{"cash", *s.cash}}));
    EXPECT_EQ(player["credits"]["cash"], *s.cash);
  }
  // Comparing the whole object also shows that "noAds" is absent: rewards, unlike purchases, do
  // not switch the ads off.
  EXPECT_EQ(player["credits"], (Json{{"cash", 71000},
                                     {"twitterFollow", true},
                                     {"facebookFollow", true},
                                     {"twitterShare", true},
                                     {"facebookShare", true}}));
}

// The reward in the payload is added to the credits, 1,000 + 250, and echoed in the answer. A
// missing reward, or one that is a bare number and not an object, is refused and leaves the record
// alone.
TEST_F(PurchaseActions, AWatchedVideosRewardIsGrantedAsSent) {
  const std::optional<Json> result = runOf("user", "collectVideo", Json{{"reward", {{"cash", 250}}}});
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, (Json{{"reward", {{"cash", 250}}}}));
  EXPECT_EQ(player["credits"]["cash"], 1250);
  const Json before = player;
  EXPECT_FALSE(runOf("user", "collectVideo", Json::object()));
  EXPECT_FALSE(runOf("user", "collectVideo", Json{{"reward", 250}}));
  EXPECT_EQ(player, before);
}

TEST_F(PurchaseActions, RankingPointsAddUpWithinTheDay) {
  constexpr std::int64_t kDayMs = 24 * 60 * 60 * 1000;
  struct Step {
    const char* what;
    // Milliseconds added to the clock before the step. The clock starts at noon, so one second
    // more stays within the day, while a further whole day lands in the next.
    std::int64_t later;
    Json points;
    std::optional<double> total;  // nothing: refused
  };
  // Fractions count, 300 + 50.5 = 350.5, and on the next day the total starts again, giving 10 and
  // not 360.5.
  const Step steps[] = {
      {"first", 0, 300, 300},
      {"same day", 1000, 50.5, 350.5},
      {"negative", 0, -1, std::nullopt},
      {"no number", 0, "5", std::nullopt},
      {"next day", kDayMs, 10, 10},
  };
  for (const Step& s : steps) {
    now += s.later;
    const Json before = player;
    const std::optional<Json> result = runOf("ranking", "add", Json{{"points", s.points}});
    if (!s.total) {
      EXPECT_FALSE(result) << s.what;
      EXPECT_EQ(player, before) << s.what;
      continue;
    }
    // The answer is just true; the new total is found in the record.
    EXPECT_EQ(result, Json(true)) << s.what;
    EXPECT_EQ(player["stats"]["ranking"]["points"], *s.total) << s.what;
  }
  // The other ranking actions need no payload and answer true as well.
  for (const char* action : {"today", "last", "collectRewards"})
    EXPECT_EQ(runOf("ranking", action, Json::object()), Json(true)) << action;
}

}  // namespace
}  // namespace vostrel::server
