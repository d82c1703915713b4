// A desktop purchase end to end: the Game opens the desktop store, the player buys through the
// store's alert, the local server books the receipt once, and the game's cash agrees after the
// next sync. A transaction delivered again books nothing; a refused receipt changes nothing and
// stays with the store until a later delivery is redeemed.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "seeded_game_against_server.hpp"
#include "services/desktop_store_backend.hpp"
#include "services/in_app_store.hpp"
#include "ui/dialog_panel.hpp"

namespace vostrel::testing {
namespace {

// The tests pin what this pack books by the server's totals: bought on 1000 cash it leaves 51000,
// so it is worth 50000.
constexpr const char* kTier1 = "com.dorvex.vostrel.ios.tier1";
// Worth 300000 by the same reckoning: 1000 becomes 301000 once the receipt is redeemed.
constexpr const char* kTier5 = "com.dorvex.vostrel.ios.tier5";
constexpr const char* kStoryPack = "com.dorvex.vostrel.ios.character.rei";
constexpr const char* kStoryKey = "11";  // the mission-shop row selling that pack

// Each test drives "shop", a Game with a store attached, while the base's seeding supplies the
// account it logs in as. Purchases go from the store's alert through the store to "shop" and on to
// the server. What the store answers lands in "outcomes", and what the server booked is read
// straight from its record, so the two sides can be compared.
class PurchasesAgainstServer : public SeededGameAgainstServer {
 protected:
  // Runs inside the initializer of "shop" and hands over the address of "store", so "store" has to
  // be declared before "shop".
  GameUses shopUses() {
    GameUses uses = servedUses();
    uses.store = {.store = &store, .storeName = "desktop"};
    return uses;
  }
  // The shop's game logs in as the seeded account, from the record the first start saved.
  void start(std::int64_t cash) {
    startWith(Json{{"cash", cash}});
    // The copied record carries the seeded account's identity; with it the login below continues
    // that account, so the shop's cash and the server's record speak of the same player.
    shop.setPlayer(agents.getPlayerCopy());
    std::optional<std::string> err;
    shop.loginAccount([&](const std::string& e) { err = e; });
    settle();
    ASSERT_EQ(err, std::string());
    // The products have to be listed before "buy", because "product" looks them up in this list.
    shop.initStore();
    ASSERT_EQ(store.getProducts().size(), 10u);
  }
  // Reports an unknown identifier with ADD_FAILURE, as the ASSERT macros cannot be used in a
  // function that returns a value. The caller then gets an empty product and the test goes on as
  // failed.
  dorvex::Product product(const std::string& id) const {
    for (const dorvex::Product& p : store.getProducts())
      if (p.productIdentifier == id) return p;
    ADD_FAILURE() << "not sold: " << id;
    return {};
  }
  // Starts the purchase and answers the store's alert with "Buy".
  void buy(const std::string& id) {
    // The outcome may arrive long after this call returns, once later alerts are answered, so it
    // is kept in a member and not in a local.
    store.purchase(product(id), [this](dorvex::PurchaseOutcome o) { outcomes.push_back(o); });
    // With exactly one alert open, the key press below can only answer this purchase's question.
    ASSERT_EQ(alerts.openCount(), 1u) << "the store asks";
    pressKey("enter");
    settle();
  }
  // Closes the drawn dialog in front with its last answer.
  void answerDialog() {
    ASSERT_TRUE(ui.dialogs().anyOpen());
    pressKey("enter");
    settle();
  }
  void shopSync() {
    std::optional<std::string> err;
    shop.loginAccount([&](const std::string& e) { err = e; });
    settle();
    ASSERT_EQ(err, std::string());
  }
  // The bodies of one action's requests that reached the server.
  std::vector<Json> bodiesOf(std::string_view action) const {
    std::vector<Json> found;
    for (const auto& in : gameServer.received()) {
      // The leading slash makes the whole last path segment match, so a longer action that merely
      // ends in the same word is not counted. Requests the server refused count too, which is how
      // the retry is seen.
      if (in.path.ends_with("/" + std::string(action))) found.push_back(rig::decoded(in.body));
    }
    return found;
  }
  std::int64_t serverCash() { return serverRecord()["credits"]["cash"].get<std::int64_t>(); }
  int reboots() const {
    return static_cast<int>(std::count(systemEvents.begin(), systemEvents.end(), "reboot"));
  }

  // The members from here to "shop" depend on each other in order: the folders and the clock feed
  // the backend, the backend feeds the store, and the store feeds the game. Destruction runs
  // backwards, so the game goes before the store it points to.
  platform::Folders storeFolders = platform::Folders::underRoot(folder.path() / "device",
                                                                VOSTREL_DATA_DIR);
  std::int64_t deviceMs = 1'766'258'616'000;
  // Each reading of "now" moves the device clock on by a second, so successive readings differ;
  // the first gives 1'766'258'617'000. The signer reads the same clock without moving it.
  dorvex::DesktopStoreBackend library{
      {.folders = storeFolders,
       .alerts = alerts,
       .now = [this] { return deviceMs += 1000; },
       .signer = dorvex::ProofSigner(Secret(rig::kProofSeed), [this] { return deviceMs; })}};
  dorvex::ST store{library, rt.timers(), {.kind = dorvex::StoreKind::Apple}};
  Game shop{shopUses()};
  std::vector<dorvex::PurchaseOutcome> outcomes;
};

TEST_F(PurchasesAgainstServer, ABoughtPackRaisesTheCashOnceOnBothSides) {
  start(1000);
  buy(kTier1);
  // The purchase is already redeemed here, but its callback waits until the thank-you alert is
  // closed.
  ASSERT_TRUE(outcomes.empty()) << "the thank-you alert comes first";
  answerDialog();
  ASSERT_EQ(outcomes.size(), 1u);
  ASSERT_TRUE(outcomes[0].result) << outcomes[0].errorMessage;
  EXPECT_EQ((*outcomes[0].result)["credits"]["cash"], 51000);
  EXPECT_EQ(serverCash(), 51000);
  EXPECT_TRUE(shop.isNoAds());
  EXPECT_EQ(serverRecord()["credits"]["noAds"], true);
  EXPECT_TRUE(library.unfinished().empty()) << "redeemed, so finished";
  const std::vector<Json> sent = bodiesOf("creditsPurchase");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["target"], "desktop");
  EXPECT_EQ(sent[0]["productId"], kTier1);
  EXPECT_TRUE(sent[0].contains("signature")) << "the store's signature goes with the receipt";

  // The same transaction redeemed again, as when the store never heard it was finished.
  const dorvex::Transaction bought = *outcomes[0].transaction;
  std::optional<std::string> replayed;
  // Goes to the game directly, past the store, so no outcome is added: the next purchase brings
  // the count to 2, not 3.
  shop.inAppPurchase(bought, [&](const std::string& err, const Json& result) {
    replayed = err;
    EXPECT_EQ(result["credits"]["cash"], 51000);
  });
  settle();
  EXPECT_EQ(replayed, std::string()) << "the same account is answered";
  EXPECT_EQ(serverCash(), 51000) << "a replayed transaction books nothing";

  // Without a thank-you alert the outcome arrives within "buy" itself. The cash goes from 51000 to
  // 101000, since the transaction is new although the product is the same.
  buy(kTier1);
  EXPECT_FALSE(ui.dialogs().anyOpen()) << "no thanks a second time";
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(serverCash(), 101000) << "a new transaction books again";
  shopSync();
  EXPECT_EQ(shop.getCash(), serverCash());
  EXPECT_EQ(shop.player()["credits"], serverRecord()["credits"]);
}

TEST_F(PurchasesAgainstServer, AStoryPackUnlocksItsKeyThroughTheServer) {
  // Starting from 0 shows that the pack gives a key and no cash.
  start(0);
  buy(kStoryPack);
  answerDialog();
  ASSERT_EQ(outcomes.size(), 1u);
  ASSERT_TRUE(outcomes[0].result);
  EXPECT_EQ((*outcomes[0].result)["progress"]["keys"][kStoryKey], 1);
  settle();
  // The key takes one request of its own, besides the one that redeems the receipt.
  EXPECT_EQ(bodiesOf("unlockKey").size(), 1u);
  EXPECT_TRUE(shop.hasMissionKey(kStoryKey));
  EXPECT_EQ(serverCash(), 0);
}

TEST_F(PurchasesAgainstServer, ARefusedReceiptChangesNothingUntilALaterDeliveryIsRedeemed) {
  start(1000);
  // The switches are set as a whole, so this copy is kept and changed again further down to accept
  // receipts.
  server::Switches switches = gameServer.switches();
  switches.rejectReceipts = true;
  gameServer.setSwitches(switches);
  const Json before = serverRecord();

  buy(kTier5);
  // "Could not complete purchase": back retries, enter opens the support page.
  ASSERT_TRUE(ui.dialogs().anyOpen());
  pressKey("back");
  settle();
  EXPECT_EQ(bodiesOf("creditsPurchase").size(), 2u) << "retried";
  // This enter picks the support page; the failure message then still has to be closed before the
  // purchase reports its outcome.
  answerDialog();
  ASSERT_EQ(browser.recorded().size(), 1u);
  EXPECT_NE(browser.recorded()[0].find("target=support"), std::string::npos);
  answerDialog();  // "ERROR: Purchase failed, try again later"
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_FALSE(outcomes[0].result);
  EXPECT_EQ(serverRecord(), before);
  EXPECT_FALSE(shop.isNoAds());
  ASSERT_EQ(library.unfinished().size(), 1u) << "left unfinished with the store";

  switches.rejectReceipts = false;
  gameServer.setSwitches(switches);
  // Delivers the unfinished transaction again. Two refusals came before, yet the pack is booked
  // once: 1000 + 300000 = 301000.
  store.restore();
  settle();
  answerDialog();  // the thank-you alert
  answerDialog();  // "recovered uncomplete purchase"
  EXPECT_EQ(reboots(), 1);
  EXPECT_EQ(serverCash(), 301000);
  EXPECT_TRUE(library.unfinished().empty());
  shopSync();
  EXPECT_EQ(shop.getCash(), 301000);
}

TEST_F(PurchasesAgainstServer, AFollowIsPaidOnceAtTheServersTotal) {
  start(1000);
  std::vector<std::string> follows;
  shop.shopFollowTwitter([&](const std::string& err) { follows.push_back("done " + err); });
  settle();
  EXPECT_EQ(serverCash(), 11000);
  // The game shows the new total from the reply alone, before any sync.
  EXPECT_EQ(shop.getCash(), 11000);
  EXPECT_TRUE(shop.isFollowTwitter());
  shop.shopFollowTwitter([&](const std::string& err) { follows.push_back("done " + err); });
  settle();
  answerDialog();  // "Already done!"
  // Both calls end with an empty error, the repeated one included.
  EXPECT_EQ(follows, (std::vector<std::string>{"done ", "done "}));
  EXPECT_EQ(bodiesOf("followTwitterPurchase").size(), 1u) << "the second sends nothing";
  EXPECT_EQ(serverCash(), 11000);
  shopSync();
  EXPECT_EQ(shop.player()["credits"], serverRecord()["credits"]);
}

TEST_F(PurchasesAgainstServer, AMarketPurchaseBooksTheSameCashAndItemOnBothSides) {
  constexpr int kItem = 7;  // priced 120 in the shipped item table
  start(1000);
  Json listing;
  shop.requestServer("shop", "marketView", Json{{"target", "desktop"}, {"shopId", 1}},
                     [&](const std::string& err, const Json& result) {
                       EXPECT_EQ(err, "");
                       listing = result;
                     });
  settle();
  ASSERT_EQ(listing["id"], 1);
  ASSERT_TRUE(std::any_of(listing["list"].begin(), listing["list"].end(),
                          [](const Json& entry) { return entry["id"] == kItem; }));
  const std::optional<ItemRecord> record = shop.getItemTemplate(kItem);
  ASSERT_TRUE(record);
  // Counted beforehand, so the test holds however many of the item the seeded account already has.
  const std::size_t held = shop.getItems(kItem).size();

  std::vector<std::string> done;
  shop.shopMarketPurchase(listing, Json{{"id", kItem}, {"price", record->price}},
                          [&](const std::string& err) { done.push_back("done " + err); });
  settle();
  EXPECT_EQ(done, std::vector<std::string>{"done "});
  // With the price of 120 this leaves 880.
  EXPECT_EQ(serverCash(), 1000 - record->price);
  EXPECT_EQ(shop.getCash(), serverCash());
  EXPECT_EQ(shop.getItems(kItem).size(), held + 1);
  const std::vector<Json> sent = bodiesOf("marketPurchase");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["marketId"], 1);

  shopSync();
  EXPECT_EQ(shop.getCash(), 1000 - record->price);
  EXPECT_EQ(shop.player()["credits"], serverRecord()["credits"]);
  EXPECT_EQ(shop.player()["items"]["inventory"], serverRecord()["items"]["inventory"]);
  // Still one more than before: the sync does not add the item a second time to the one the
  // purchase put there.
  EXPECT_EQ(shop.getItems(kItem).size(), held + 1);
}

TEST_F(PurchasesAgainstServer, AWatchedVideosRewardIsBookedOnBothSides) {
  start(1000);
  std::optional<std::string> err;
  Json granted;
  shop.showRewardVideo(Json{{"cash", 250}}, [&](const std::string& e, const Json& reward) {
    err = e;
    granted = reward;
  });
  settle();
  ASSERT_TRUE(ui.dialogs().anyOpen()) << "the offer";
  pressKey("back");  // the first choice: watch
  settle();
  // The video ends only when the test says so, and the reward is booked after that: 1000 + 250 =
  // 1250.
  ASSERT_TRUE(ads.videoPending());
  ads.finishedVideo(true);
  settle();
  EXPECT_EQ(err, std::string());
  EXPECT_EQ(granted["cash"], 250);
  EXPECT_EQ(serverCash(), 1250);
  EXPECT_EQ(shop.getCash(), 1250);
}

}  // namespace
}  // namespace vostrel::testing
