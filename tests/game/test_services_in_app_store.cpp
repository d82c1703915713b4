// ST over a scripted store library: every state a transaction can report, with and without a
// purchase pending; transactions held while the products load; one purchase at a time, and one
// the library never answers; the receipt as the server receives it; the cash table.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/defines_progress.hpp"
#include "platform/timer.hpp"
#include "services/desktop_store_backend.hpp"
#include "services/in_app_store.hpp"
#include "services/store_catalogue.hpp"
#include "services/store_receipt.hpp"

namespace vostrel::dorvex {
namespace {

using platform::Json;

// Answers nothing by itself: the test hands out the product list and the transactions.
class ScriptedBackend final : public StoreBackend {
 public:
  // Keeping the listener lets report() speak for the library. It stays empty until the store opens
  // the backend.
  void open(Listener l) override { listener = std::move(l); }
  bool isActive() const override { return active; }
  bool canMakePurchases() const override { return active; }
  // Nothing is answered here, so the store stays in its loading state until answerProducts() runs
  // or its own time limit passes.
  void loadProducts(const std::vector<std::string>& ids, ProductsLoaded onLoaded) override {
    asked = ids;
    loaded = std::move(onLoaded);
  }
  // Only recorded: a purchase stays pending until the test reports a transaction for it.
  void purchase(const std::string& id) override { purchases.push_back(id); }
  void finish(const Transaction& t) override { finished.push_back(t.identifier); }
  void consume(const std::vector<std::string>& ids) override {
    consumed.insert(consumed.end(), ids.begin(), ids.end());
  }
  void restore() override { ++restores; }

  // The exchange empties the stored callback before running it, so one request gets at most one
  // list. A call with no request waiting does nothing.
  void answerProducts(std::vector<Product> products) {
    if (loaded) std::exchange(loaded, nullptr)(std::move(products));
  }
  // Needs an earlier open(), because calling an empty std::function throws.
  void report(const Transaction& t) { listener(t); }

  // Answers both isActive() and canMakePurchases(), so clearing it before init makes the whole
  // store inactive.
  bool active = true;
  Listener listener;
  ProductsLoaded loaded;
  std::vector<std::string> asked, purchases, finished, consumed;
  int restores = 0;
};

const std::string kTier9 = "com.dorvex.vostrel.android.tier9";
const Product kTier9Product{.productIdentifier = kTier9, .price = 900, .localizedPrice = "\u00a5900"};

// Every transaction carries the same product and the identifier "t1". A test that needs to tell
// two apart has to change the identifier itself.
Transaction transaction(std::string state, std::string errorType = "") {
  return {.state = std::move(state), .productIdentifier = kTier9, .receipt = "r",
          .signature = "s", .identifier = "t1", .errorType = std::move(errorType)};
}

// Holds one store over the scripted backend and records what the store asks of the game. The store
// refers to timers and backend, which are declared before it and so outlive it.
class InAppStore : public ::testing::Test {
 protected:
  explicit InAppStore(StoreKind kind = StoreKind::Google) : store(backend, timers, {.kind = kind}) {}

  // Brings the store past loading, so a transaction reported afterwards is handled at once instead
  // of being held.
  void open() {
    store.init(setup());
    backend.answerProducts({kTier9Product});
  }
  // Every callback that owes an answer gives it within the call, so a single report() runs a
  // transaction through redemption, alerts and reboot before it returns. The lambdas write to the
  // fixture, so even a store local to a test leaves its traces here.
  StoreSetup setup() {
    return {.redeem = [this](const Transaction& t, StoreSetup::Reply reply) {
              redeemed.push_back(t.identifier);
              // A non-empty first argument means refusal, and an empty one means success with the
              // credits. The flag is read at each redemption, so a test can refuse first and
              // accept later.
              if (refuseRedeem) reply("server error", Json());
              else reply("", Json{{"credits", {{"cash", 600000}}}});
            },
            .keepUnconsumed = [this](const Transaction& t) { kept.push_back(t.identifier); },
            .dropUnconsumed = [this](const Transaction& t) { dropped.push_back(t.identifier); },
            .request = [this](const std::string& service, const std::string& action,
                              const Json& payload, StoreSetup::Reply reply) {
              requests.push_back(service + "/" + action + " " + payload.dump());
              reply("", Json{{"credits", {{"cash", 1}}}});
            },
            .alert = [this](const std::string& text, std::function<void()> onClosed) {
              alerts.push_back(text);
              onClosed();
            },
            .reboot = [this] { ++reboots; },
            .logDesign = [this](const std::string& e) { events.push_back(e); },
            .logSale = [this](const std::string& id, const std::string& mark, double price) {
              // The cast drops the decimals that std::to_string would add to a double, so 900 is
              // logged as "900".
              sales.push_back(id + " " + mark + " " + std::to_string(static_cast<int>(price)));
            }};
  }
  // Outcomes are appended in the order they arrive, which need not be the order of the purchases:
  // a refusal comes back before the purchase still waiting.
  void buy() {
    store.purchase(kTier9Product, [this](PurchaseOutcome o) { outcomes.push_back(std::move(o)); });
  }

  platform::Timers timers;
  ScriptedBackend backend;
  ST store;
  bool refuseRedeem = false;
  std::vector<std::string> redeemed, kept, dropped, requests, alerts, events, sales;
  std::vector<PurchaseOutcome> outcomes;
  int reboots = 0;
};

// Crosses each state with a pending and a missing purchase. A paid transaction that nobody waits
// for is still redeemed, finished and consumed, but ends in an alert and a reboot instead of an
// outcome.
TEST_F(InAppStore, EveryStateIsHandledAsTheTableSays) {
  const std::string cancelCode(C::PURCHASE::GOOGLE_ERROR::CANCELLED);
  struct Case {
    const char* what;
    Transaction t;
    bool pending;
    bool finished;
    bool consumed;
    bool completed;
    bool withResult;
    bool recovered;  // "recovered uncomplete purchase" and a reboot
    std::vector<std::string> events;
  };
  // Three rows stand out. A failure with the cancel code is logged as a cancel. "consumed" is not
  // finished and leaves a pending purchase waiting. An unknown state is finished and ends the
  // pending purchase without a result or an event. With none pending, cancel and fail events say
  // "unknown" although the transaction names its product.
  const Case cases[] = {
      {"purchased", transaction("purchased"), true, true, true, true, true, false,
       {"shop:commit:" + kTier9}},
      {"purchased, none pending", transaction("purchased"), false, true, true, false, false, true,
       {"shop:commit:" + kTier9}},
      {"restored", transaction("restored"), true, true, true, true, true, false,
       {"shop:commit:" + kTier9}},
      {"restored, none pending", transaction("restored"), false, true, true, false, false, true,
       {"shop:commit:" + kTier9}},
      {"cancelled", transaction("cancelled"), true, true, false, true, false, false,
       {"shop:cancel:" + kTier9}},
      {"cancelled, none pending", transaction("cancelled"), false, true, false, false, false,
       false, {"shop:cancel:unknown"}},
      {"failed", transaction("failed"), true, true, false, true, false, false,
       {"shop:fail:" + kTier9}},
      {"failed, none pending", transaction("failed"), false, true, false, false, false, false,
       {"shop:fail:unknown"}},
      {"failed with the cancel code", transaction("failed", cancelCode), true, true, false, true,
       false, false, {"shop:cancel:" + kTier9}},
      {"consumed", transaction("consumed"), true, false, false, false, false, false, {}},
      {"consumed, none pending", transaction("consumed"), false, false, false, false, false,
       false, {}},
      {"another state", transaction("deferred"), true, true, false, true, false, false, {}},
      {"another state, none pending", transaction("deferred"), false, true, false, false, false,
       false, {}},
  };
  for (const Case& c : cases) {
    // Backend, timers and store are new for each case, so no pending purchase or held transaction
    // leaks into the next one.
    ScriptedBackend b;
    platform::Timers t;
    ST st(b, t, {.kind = StoreKind::Google});
    // The recording vectors belong to the fixture and outlive the local store, so those checked
    // below must be emptied for each case.
    events.clear();
    alerts.clear();
    outcomes.clear();
    dropped.clear();
    reboots = 0;
    st.init(setup());
    b.answerProducts({kTier9Product});
    if (c.pending) {
      st.purchase(kTier9Product, [this](PurchaseOutcome o) { outcomes.push_back(std::move(o)); });
      // Proves the purchase reached the library, so the outcome checked later belongs to a
      // purchase that was really pending.
      ASSERT_EQ(b.purchases, std::vector<std::string>{kTier9}) << c.what;
    }
    b.report(c.t);
    EXPECT_EQ(!b.finished.empty(), c.finished) << c.what;
    EXPECT_EQ(!b.consumed.empty(), c.consumed) << c.what;
    ASSERT_EQ(outcomes.size(), c.completed ? 1u : 0u) << c.what;
    if (c.completed) {
      EXPECT_EQ(outcomes[0].result.has_value(), c.withResult) << c.what;
      ASSERT_TRUE(outcomes[0].transaction) << c.what;
      EXPECT_EQ(outcomes[0].transaction->state, c.t.state) << c.what;
    }
    // Among the rows with a pending purchase, only "consumed" keeps it open.
    EXPECT_EQ(st.purchasePending(), c.pending && !c.completed) << c.what;
    // Compares the whole list, so the recovery text must be the only alert shown.
    const bool recovered = alerts == std::vector<std::string>{"recovered uncomplete purchase"};
    EXPECT_EQ(recovered, c.recovered) << c.what;
    EXPECT_EQ(reboots, c.recovered ? 1 : 0) << c.what;
    std::vector<std::string> design;
    for (const std::string& e : events) design.push_back(e);
    EXPECT_EQ(design, c.events) << c.what;
    // The game drops its kept copy once the library confirms the consumption, whether or not a
    // purchase is pending.
    EXPECT_EQ(dropped.size(), c.t.state == "consumed" ? 1u : 0u) << c.what;
  }
}

TEST_F(InAppStore, ARedeemedSaleIsLoggedWithItsCurrencyMarkAndKeptUntilConsumed) {
  open();
  buy();
  backend.report(transaction("purchased"));
  EXPECT_EQ(sales, std::vector<std::string>{kTier9 + " \u00a5 900"});
  EXPECT_EQ(kept, std::vector<std::string>{"t1"});
  // Consuming goes by product id, while keeping and finishing go by transaction identifier.
  EXPECT_EQ(backend.consumed, std::vector<std::string>{kTier9});
}

TEST_F(InAppStore, ARefusedRedemptionLeavesTheTransactionUnfinishedForTheNextRestore) {
  open();
  buy();
  refuseRedeem = true;
  // The refusal ends the pending purchase with an outcome but no result. The transaction is
  // neither finished nor consumed, because finishing it would stop the library from offering it
  // again.
  backend.report(transaction("purchased"));
  EXPECT_EQ(alerts, std::vector<std::string>{"ERROR: Purchase failed, try again later"});
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_FALSE(outcomes[0].result);
  EXPECT_TRUE(backend.finished.empty());
  EXPECT_TRUE(backend.consumed.empty());

  refuseRedeem = false;
  alerts.clear();
  // The scripted restore only counts the call, so the test reports the restored transaction
  // itself. No purchase is pending by now, so it takes the recovery path with alert and reboot.
  store.restore();
  EXPECT_EQ(backend.restores, 1);
  backend.report(transaction("restored"));
  EXPECT_EQ(backend.finished, std::vector<std::string>{"t1"});
  EXPECT_EQ(alerts, std::vector<std::string>{"recovered uncomplete purchase"});
  EXPECT_EQ(reboots, 1);
}

TEST_F(InAppStore, ATransactionDuringLoadingWaitsForTheListWithoutATimerPolling) {
  store.init(setup());
  ASSERT_TRUE(store.loading());
  // init asks for the ten products of this store kind but gets no list yet, which keeps loading()
  // true.
  EXPECT_EQ(backend.asked.size(), 10u);
  backend.report(transaction("purchased"));
  EXPECT_TRUE(redeemed.empty()) << "held while the list loads";
  EXPECT_EQ(timers.count(), 1u) << "one limit, no polling";
  backend.answerProducts({kTier9Product});
  EXPECT_FALSE(store.loading());
  EXPECT_EQ(redeemed, std::vector<std::string>{"t1"});
  EXPECT_EQ(events, std::vector<std::string>{"shop:commit:" + kTier9}) << "the list was there";
  // The arriving list also removes the time limit. A timer left behind could fire long after
  // loading ended.
  EXPECT_EQ(timers.count(), 0u);
}

TEST_F(InAppStore, HeldTransactionsGoOnInOrderWhenTheListNeverAnswers) {
  store.init(setup());
  backend.report(transaction("cancelled"));
  // A second identifier makes the order of release visible, and a different state shows that held
  // transactions need not be alike.
  Transaction second = transaction("failed");
  second.identifier = "t2";
  backend.report(second);
  // One millisecond before the limit both transactions are still held. At the limit loading ends
  // and they go on, first in, first out.
  timers.update(ST::kHoldMs - 1);
  EXPECT_TRUE(backend.finished.empty());
  timers.update(ST::kHoldMs);
  EXPECT_FALSE(store.loading());
  EXPECT_EQ(backend.finished, (std::vector<std::string>{"t1", "t2"}));
  // The limit ends the waiting but not the request: the callback is still there, and a list that
  // comes late fills the products.
  backend.answerProducts({kTier9Product});
  EXPECT_EQ(store.getProducts().size(), 1u) << "a late list is still taken";
}

TEST_F(InAppStore, AnInactiveStoreLoadsNothingAndLeavesNoLockNorTimer) {
  backend.active = false;
  store.init(setup());
  EXPECT_FALSE(store.loading());
  EXPECT_TRUE(backend.asked.empty());
  EXPECT_EQ(timers.count(), 0u);
  // The report works because init opens the backend even when it is inactive. Nothing is loading,
  // so the transaction isn't held.
  backend.report(transaction("cancelled"));
  EXPECT_EQ(backend.finished, std::vector<std::string>{"t1"}) << "handled at once";
}

TEST_F(InAppStore, ASecondPurchaseIsADupeAndTheFirstStillCompletes) {
  open();
  buy();
  buy();
  // This outcome belongs to the second buy(). It is refused within the call and never reaches the
  // library, while the first stays pending and becomes outcomes[1].
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].refused, PurchaseRefusal::AlreadyPurchasing);
  EXPECT_EQ(outcomes[0].errorMessage, "already purchasing");
  EXPECT_EQ(backend.purchases.size(), 1u);
  backend.report(transaction("purchased"));
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_TRUE(outcomes[1].result);
}

TEST_F(InAppStore, APurchaseNeverAnsweredTimesOutAndFreesTheNext) {
  open();
  buy();
  timers.update(ST::kPurchaseTimeoutMs - 1);
  EXPECT_TRUE(outcomes.empty());
  // The limit ends the purchase with a refusal and clears the pending state. Without that, the
  // next buy() would be turned away as already purchasing.
  timers.update(ST::kPurchaseTimeoutMs);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].refused, PurchaseRefusal::TimedOut);
  EXPECT_EQ(outcomes[0].errorMessage, "purchase timeout");
  EXPECT_FALSE(outcomes[0].result);
  buy();
  EXPECT_EQ(backend.purchases.size(), 2u);
  backend.report(transaction("purchased"));
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_TRUE(outcomes[1].result);
  // Far enough for the second purchase's limit to have passed. A timer left running would add a
  // third outcome here.
  timers.update(2 * ST::kPurchaseTimeoutMs);
  EXPECT_EQ(outcomes.size(), 2u) << "a completed purchase leaves no timer";
}

TEST_F(InAppStore, ReleasedForARebootItForgetsTheGameAndItsPendingPurchaseWithoutACall) {
  open();
  buy();
  // Drops the pending purchase and the game's callbacks in one go. The purchase callback isn't
  // run, since whatever it refers to may be gone.
  store.release();
  EXPECT_FALSE(store.purchasePending());
  timers.update(2 * ST::kPurchaseTimeoutMs);
  EXPECT_TRUE(outcomes.empty()) << "the screen that asked is gone";
  // The library still holds its listener and may report after the release. The store must then
  // neither redeem nor finish, or a paid transaction would be lost.
  backend.report(transaction("purchased"));
  EXPECT_TRUE(redeemed.empty()) << "the old game redeems nothing";
  EXPECT_TRUE(backend.finished.empty()) << "left for the next restore";
  // No list is handed out after this second init, yet the purchase and its transaction go through
  // without being held.
  store.init(setup());
  buy();
  EXPECT_EQ(backend.purchases.size(), 2u) << "the next game buys again";
  backend.report(transaction("purchased"));
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_TRUE(outcomes[0].result);
}

// The same fixture with the Apple kind. The scripted library ignores ids, so the Android tier9
// product serves here as well.
class AppleStore : public InAppStore {
 protected:
  AppleStore() : InAppStore(StoreKind::Apple) {}
};

TEST_F(AppleStore, FinishesWithoutConsumingAndTakesNoCancelCode) {
  open();
  EXPECT_EQ(backend.asked.front(), "com.dorvex.vostrel.ios.starter");
  buy();
  backend.report(transaction("purchased"));
  EXPECT_EQ(backend.finished, std::vector<std::string>{"t1"});
  // Apple transactions end with finish alone; the consume step and the kept copy belong to the
  // other kinds.
  EXPECT_TRUE(backend.consumed.empty());
  EXPECT_TRUE(kept.empty()) << "only the Android stores keep unconsumed transactions";
  const std::string googleCancel(C::PURCHASE::GOOGLE_ERROR::CANCELLED);
  // Google's cancel code means nothing to the Apple kind, so this counts as a plain failure.
  EXPECT_FALSE(store.isCancelled(transaction("failed", googleCancel)));
}

TEST(InAppStoreCancels, EachStoreTellsItsOwnCancelCode) {
  const std::string google(C::PURCHASE::GOOGLE_ERROR::CANCELLED);
  const std::string amazon(C::PURCHASE::KINDLE_ERROR::CANCELLED);
  struct Case {
    StoreKind kind;
    std::string errorType;
    bool cancelled;
  };
  // Amazon accepts Google's code as well as its own, but Google doesn't accept Amazon's. An empty
  // error type on a failure is no cancel.
  const Case cases[] = {
      {StoreKind::Google, google, true},  {StoreKind::Google, amazon, false},
      {StoreKind::Amazon, google, true},  {StoreKind::Amazon, amazon, true},
      {StoreKind::Apple, amazon, false},  {StoreKind::Google, "", false},
  };
  for (const Case& c : cases) {
    ScriptedBackend b;
    platform::Timers t;
    ST st(b, t, {.kind = c.kind});
    EXPECT_EQ(st.isCancelled(transaction("failed", c.errorType)), c.cancelled)
        << storePlatform(c.kind) << " " << c.errorType;
    // The state "cancelled" is enough for every kind, with no error type set.
    EXPECT_TRUE(st.isCancelled(transaction("cancelled")));
  }
}

TEST(InAppStoreSimulator, SellsTheFixedListThroughFakePurchasesOnly) {
  ScriptedBackend backend;
  platform::Timers timers;
  // The backend is passed in but must stay untouched: the simulator serves a built-in product list
  // and sends its purchases to the game's server as fakes.
  ST store(backend, timers, {.kind = StoreKind::Apple, .fakePurchases = true, .simulator = true});
  std::vector<std::string> alerts, requests;
  // Only the two callbacks this path uses are given. Both answer inside the call, so the purchase
  // below has its outcome when it returns.
  store.init({.request = [&](const std::string& s, const std::string& a, const Json& payload,
                             StoreSetup::Reply reply) {
                requests.push_back(s + "/" + a + " " + payload.dump());
                reply("", Json{{"credits", {{"cash", 50000}}}});
              },
              .alert = [&](const std::string& text, std::function<void()> closed) {
                alerts.push_back(text);
                closed();
              }});
  EXPECT_FALSE(backend.listener) << "no store is opened";
  const std::vector<Product> products = store.getProducts();
  ASSERT_EQ(products.size(), 10u);
  EXPECT_EQ(products[1].productIdentifier, "com.dorvex.vostrel.ios.starter");
  EXPECT_EQ(products[1].localizedPrice, "\u00a5300");
  std::optional<PurchaseOutcome> outcome;
  // Index 1 is the starter pack, so index 2 is tier1, whose id must appear in the request payload.
  store.purchase(products[2], [&](PurchaseOutcome o) { outcome = std::move(o); });
  EXPECT_EQ(alerts, std::vector<std::string>{"DEV fake purchase"});
  EXPECT_EQ(requests,
            std::vector<std::string>{"shop/fakePurchase {\"productId\":\"com.dorvex.vostrel.ios.tier1\"}"});
  ASSERT_TRUE(outcome);
  EXPECT_TRUE(outcome->result);
  EXPECT_TRUE(backend.purchases.empty());
  EXPECT_FALSE(store.purchasePending());
}

TEST(StoreCatalogue, TheCashTableKnowsEveryStoresPacks) {
  struct Case {
    std::string id;
    std::optional<std::int64_t> cash;
  };
  // Zero and nothing differ: 0 is a known product that grants no cash, and nothing means the table
  // has no such id. The store part counts too, so "desktop.tier9" is unknown although tier9 exists
  // for ios and android.
  const Case cases[] = {
      {"com.dorvex.vostrel.ios.tier9", 600000},
      {"com.dorvex.vostrel.android.tier9", 600000},
      {"com.dorvex.vostrel.kindle.starter", 500000},
      {"com.dorvex.vostrel.ios.feature.cashtripler", 0},
      {"com.dorvex.vostrel.android.donation", 0},
      {"com.dorvex.vostrel.ios.character.rei", std::nullopt},
      {"com.dorvex.vostrel.desktop.tier9", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(cashValueOf(c.id), c.cash) << c.id;
  EXPECT_EQ(salesLineOf("com.dorvex.vostrel.ios.tier9"), "[MOST POPULAR]");
  EXPECT_EQ(salesLineOf("com.dorvex.vostrel.ios.character.kuku"), std::nullopt);
  EXPECT_EQ(currencyMark("0,99 \u20ac"), "\u20ac");
  EXPECT_EQ(currencyMark("$1.99"), "$");
}

TEST(StoreReceipt, TheHexReceiptGoesAsTheBase64OfItsBytes) {
  struct Case {
    const char* what;
    const char* receipt;
    std::string bytes;
  };
  // Frame and blanks are skipped and digits are read in pairs. A lone last digit is a byte of its
  // own, so "f" gives 0x0f, and a pair that isn't hex is left out while the rest goes on. The
  // upper-case row passes its length, because the zero byte would otherwise end the literal early.
  const Case cases[] = {
      {"framing", "<0a1b>", std::string("\x0a\x1b")},
      {"blanks between groups", "<0a1b 2c3d 4e>", std::string("\x0a\x1b\x2c\x3d\x4e")},
      {"an odd last digit", "<0a1b f>", std::string("\x0a\x1b\x0f")},
      {"a pair that is not hex", "<0azz1b>", std::string("\x0a\x1b")},
      {"upper case", "<FF00>", std::string("\xff\x00", 2)},
      {"only the frame", "<>", ""},
      {"nothing", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(receiptBytes(c.receipt), c.bytes) << c.what;
  // The bytes 0a 1b 2c split into the six-bit values 2, 33, 44 and 44, which are C, h, s and s in
  // Base64.
  EXPECT_EQ(prepareReceipt("<0a1b 2c>", false), "Chss");
  EXPECT_EQ(prepareReceipt("<0a1b 2c>", true), "<0a1b 2c>") << "Android sends it as given";
  // Covers each padding length: one byte over a multiple of three ends in "==", two in "=", and
  // none needs no padding.
  for (const auto& [plain, encoded] :
       {std::pair{"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"", ""}})
    EXPECT_EQ(base64(plain), encoded);
}

// Keeps every alert open until the test answers it.
class HeldAlerts final : public platform::device::Alerts {
 public:
  // The handle is the number of open alerts after this one is added, so the first alert gets 1.
  platform::device::AlertHandle show(platform::device::AlertRequest request,
                                     platform::device::AlertCallback callback) override {
    shown.push_back(std::move(request));
    callbacks.push_back(std::move(callback));
    return {callbacks.size()};
  }
  bool cancel(platform::device::AlertHandle) override { return false; }
  bool isOpen(platform::device::AlertHandle) const override { return false; }
  std::size_t openCount() const override { return callbacks.size(); }
  // Answers the newest open alert, so at least one must be open. The callback is moved out and
  // removed before it runs, so it can show another alert without disturbing the vector. The
  // request stays in shown for later checks.
  void press(int button) {
    auto callback = std::move(callbacks.back());
    callbacks.pop_back();
    callback({.action = platform::device::AlertAction::Clicked, .index = button, .text = ""});
  }

  std::vector<platform::device::AlertRequest> shown;
  std::vector<platform::device::AlertCallback> callbacks;
};

class DesktopStoreLibrary : public ::testing::Test {
 protected:
  // Runs after the test body, when the stores made there are already gone, so no store is using
  // the folder while it is removed.
  ~DesktopStoreLibrary() override { std::filesystem::remove_all(root); }
  // Each call makes a new library over the same folder, alerts and fixed time, so a second call
  // stands for a later run of the game.
  DesktopStoreBackend backend() {
    return DesktopStoreBackend({.folders = platform::Folders::underRoot(root, root),
                                .alerts = alerts,
                                .now = [] { return std::int64_t{1767225600000}; }});
  }

  // The process id keeps test processes that run at the same time out of each other's folder.
  // Tests within one process share the name, and the destructor clears it between them.
  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("vostrel-store-" + std::to_string(::getpid()));
  HeldAlerts alerts;
};

TEST_F(DesktopStoreLibrary, BuyingAsksWithThePriceAndReportsAPurchaseKeptUntilFinished) {
  DesktopStoreBackend store = backend();
  std::vector<Transaction> reported;
  store.open([&](const Transaction& t) { reported.push_back(t); });
  const std::string tier1 = productId(StoreKind::Apple, "tier1");
  store.purchase(tier1);
  ASSERT_EQ(alerts.shown.size(), 1u);
  // The alert text must show both what is bought and what it costs before a button is pressed.
  EXPECT_NE(alerts.shown[0].message.find(tier1), std::string::npos);
  EXPECT_NE(alerts.shown[0].message.find("\u00a5100"), std::string::npos);
  alerts.press(DesktopStoreBackend::kBuyButton);
  ASSERT_EQ(reported.size(), 1u);
  const Transaction bought = reported[0];
  EXPECT_EQ(bought.state, "purchased");
  EXPECT_FALSE(bought.identifier.empty());
  // The receipt is hex text that decodes to the identifier, a colon and the product id, so the
  // receipt code can be exercised without a real store.
  EXPECT_EQ(receiptBytes(bought.receipt), bought.identifier + ":" + tier1)
      << "the receipt reads back through the Apple preparation";
  EXPECT_EQ(store.unfinished().size(), 1u);

  // A later run gets it again at open, and again at restore until it is finished.
  DesktopStoreBackend later = backend();
  std::vector<Transaction> again;
  later.open([&](const Transaction& t) { again.push_back(t); });
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].state, "restored");
  EXPECT_EQ(again[0].identifier, bought.identifier);
  later.finish(again[0]);
  // Once finished, the purchase isn't offered again, so the count stays at the one report made by
  // open().
  later.restore();
  EXPECT_EQ(again.size(), 1u);
  EXPECT_TRUE(later.unfinished().empty());
}

TEST_F(DesktopStoreLibrary, TheOtherButtonCancelsAndKeepsNothing) {
  DesktopStoreBackend store = backend();
  std::vector<Transaction> reported;
  store.open([&](const Transaction& t) { reported.push_back(t); });
  store.purchase(productId(StoreKind::Apple, "tier5"));
  // Declining still reports a transaction. Without it, a store waiting on this purchase would
  // learn of the cancel only by its time limit.
  alerts.press(1);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].state, "cancelled");
  EXPECT_TRUE(store.unfinished().empty());
}

// Joins the real store logic to the desktop library, so finishing and restoring go through the
// file instead of a script.
TEST_F(DesktopStoreLibrary, UnderTheStoreARedeemedPurchaseIsFinishedAndARefusedOneComesBack) {
  DesktopStoreBackend desktop = backend();
  platform::Timers timers;
  ST store(desktop, timers, {.kind = StoreKind::Apple});
  bool refuse = true;
  std::vector<std::string> alertsShown;
  int reboots = 0;
  // The reply follows a flag captured by reference, so the same store can refuse the first
  // redemption and accept the one after restore().
  store.init({.redeem = [&](const Transaction&, StoreSetup::Reply reply) {
                if (refuse) reply("server error", Json());
                else reply("", Json{{"credits", {{"cash", 50000}}}});
              },
              .alert = [&](const std::string& text, std::function<void()> closed) {
                alertsShown.push_back(text);
                closed();
              },
              .reboot = [&] { ++reboots; }});
  // Nobody hands out a list here: the desktop library has answered the product request by the time
  // init returns.
  ASSERT_EQ(store.getProducts().size(), 10u);
  std::vector<PurchaseOutcome> outcomes;
  store.purchase(store.getProducts()[1], [&](PurchaseOutcome o) { outcomes.push_back(o); });
  // One press runs the whole chain before it returns: the library reports, the store asks for
  // redemption, the refusal comes back and the outcome is delivered.
  alerts.press(DesktopStoreBackend::kBuyButton);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_FALSE(outcomes[0].result);
  EXPECT_EQ(desktop.unfinished().size(), 1u) << "a refused redemption stays unfinished";

  refuse = false;
  alertsShown.clear();
  // The library reports the kept purchase again, and this time redemption succeeds. The first
  // outcome has already ended the purchase, so the store takes the recovery path and finishes the
  // transaction, which empties the list.
  store.restore();
  EXPECT_TRUE(desktop.unfinished().empty());
  EXPECT_EQ(alertsShown, std::vector<std::string>{"recovered uncomplete purchase"});
  EXPECT_EQ(reboots, 1);
}

}  // namespace
}  // namespace vostrel::dorvex
