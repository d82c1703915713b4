// The cash shop and the story-line shop against the local game server, buying through the
// desktop store's own alert ("Buy" is its last button, so the enter key buys and the back key
// cancels): what the server books is what the screens show, and the next login sync changes
// nothing. The desktop has no share sheet, so a share double sends the shares.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/i18n.hpp"
#include "nav/screen_registry.hpp"
#include "overlays/shops/cash_shop_overlay.hpp"
#include "overlays/shops/story_line_shop_overlay.hpp"
#include "seeded_game_against_server.hpp"
#include "services/desktop_store_backend.hpp"
#include "services/in_app_store.hpp"
#include "support/stage_text.hpp"

namespace vostrel::testing {
namespace {

constexpr const char* kThanks =
    "Thanks for helping us out, and please enjoy V-Ostrel ads free from now on!";
constexpr const char* kMayNotBeComplete =
    "The purchase may not be complete, please restart the game or reboot the device to verify your "
    "purchase";
constexpr double kLimitMs = 30000;
constexpr double kStepMs = 50;
constexpr double kGainMs = 2500;

// Product ids are built for the same store kind the fixture's store is given, and the cash shop
// keys its pack rows by them, so one id finds both the row and the product.
std::string apple(const char* item) { return dorvex::productId(dorvex::StoreKind::Apple, item); }

// Fixture that joins a seeded server account, the desktop store and the real shop screens. A test
// calls start, then open, then taps a row and answers the dialogs in the order they come up. The
// ASSERT lines in its void helpers leave only the helper, so the test body goes on after such a
// failure.
class ShopsAgainstServer : public SeededGameAgainstServer {
 protected:
  GameUses shopUses() {
    GameUses uses = servedUses();
    uses.store = {.store = &store, .storeName = "desktop"};
    return uses;
  }
  // The shops' game logs in as the seeded account and opens the store; the shops are
  // registered as the app registers them.
  void start(std::int64_t cash) {
    // The order matters: the account is seeded first, the game takes over that player and syncs
    // with the server, and only then are the store's products loaded and the screens registered.
    startWith(Json{{"cash", cash}});
    shop.setPlayer(agents.getPlayerCopy());
    sync(shop);
    shop.initStore();
    ASSERT_EQ(store.getProducts().size(), 10u);
    const overlays::OverlayContext context{shop, ui, effects, assets, random, keyboard, browser, client};
    nav::ScreenRegistry screens;
    // The share double reports success at once, inside the call, so a share flow goes on without
    // waiting. It keeps no record of what was shared.
    overlays::registerCashShop(screens,
                               {.context = context, .share = [this](ShareOptions options) {
                                  if (options.onComplete) options.onComplete(true, "");
                                }});
    overlays::registerStoryLineShop(screens, {.context = context});
    screens.installInto(scenes);
    shop.listen();
  }
  void sync(Game& which) {
    // Starts empty rather than as an empty string, so a login that never calls back fails the
    // check below just as one that reports an error does.
    std::optional<std::string> err;
    which.loginAccount([&](const std::string& e) { err = e; });
    settle();
    ASSERT_EQ(err, std::string());
  }
  void open(const char* name, Json data = Json::object()) {
    OverlayParamsRef record = makeOverlayParams(std::move(data));
    record->game = &shop;
    shop.showOverlay(name, record);
    // Waits for the scene change to end as well as for the name to match, since a tap is aimed at
    // where an object is at that moment.
    ASSERT_TRUE(runUntil([&] { return scenes.overlay() && scenes.overlayName() == name && scenes.idle(); }));
    settle();
    // The hint is answered only if it came up. Left open, it would still cover the shop when the
    // test taps a row and would take the next key press.
    if (dialogSays(name == std::string(overlays::kShopCashName)
                       ? overlays::CashShopOverlay::kAdsHintText
                       : overlays::StoryLineShopOverlay::kAdsHintText))
      answer("enter");
  }
  // Looked up afresh on each call and null while another overlay or none is up. Tests that expect
  // the shop to come back wait on this instead of keeping a pointer across the change.
  overlays::CashShopOverlay* cashShop() const {
    return dynamic_cast<overlays::CashShopOverlay*>(scenes.overlay());
  }
  overlays::StoryLineShopOverlay* storyLineShop() const {
    return dynamic_cast<overlays::StoryLineShopOverlay*>(scenes.overlay());
  }
  // Entries without a built row are skipped, and a missing id throws, which ends the test with the
  // id in the message instead of dereferencing null.
  const platform::Group& packRow(const std::string& id) const {
    for (const auto& shown : cashShop()->rows())
      if (shown.key == id && shown.row.get()) return *shown.row.get();
    throw std::runtime_error("no row " + id);
  }

  // Steps the game by 50 ms up to 600 times (30000 / 50), checking before each step and once more
  // after the last, so a condition met by the final step still counts.
  bool runUntil(const std::function<bool()>& reached) {
    for (double ran = 0; ran < kLimitMs; ran += kStepMs) {
      if (reached()) return true;
      run(kStepMs);
    }
    return reached();
  }
  bool shows(const std::string& words) { return platform::testing::showsText(rt.stage(), words); }
  // The words are searched for on the whole stage, not inside the dialog alone, so the open-dialog
  // check keeps text on the screen behind from passing when no dialog is up.
  bool dialogSays(const std::string& words) { return ui.dialogs().anyOpen() && shows(words); }
  ::testing::AssertionResult asks(const std::string& words) {
    if (runUntil([&] { return dialogSays(words); })) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no dialog says \"" << words << "\"";
  }
  void answer(const std::string& key) {
    pressKey(key);
    settle();
  }
  // The desktop store's alert, answered with that key.
  void storeAsks(const std::string& key) {
    // Exactly one alert must be open. If none comes, the key is not pressed, so it cannot land on
    // some other dialog.
    ASSERT_TRUE(runUntil([this] { return alerts.openCount() == 1; })) << "the store asks";
    answer(key);
  }
  // Began and Ended each get their own frames, so the game sees a press and then a release. Unlike
  // tapScreen it does not settle; callers wait for what the tap brings up.
  void tapAt(const platform::DisplayObject& object) {
    const platform::Point centre = object.contentBounds().centre();
    rt.injectTouch(1, platform::TouchPhase::Began, centre.x, centre.y);
    rt.stepFrames();
    rt.injectTouch(1, platform::TouchPhase::Ended, centre.x, centre.y);
    rt.stepFrames();
  }
  void tapScreen() {
    const platform::Point centre = rt.screenBounds().centre();
    rt.injectTouch(1, platform::TouchPhase::Began, centre.x, centre.y);
    rt.stepFrames();
    rt.injectTouch(1, platform::TouchPhase::Ended, centre.x, centre.y);
    settle();
  }
  ::testing::AssertionResult gainShownAndTapped(const std::string& shown) {
    // The pop-up is given 2500 ms to reach its final figure and is then checked once, with no
    // polling, so a longer count-up needs a larger kGainMs.
    run(kGainMs);
    if (!shows(shown)) return ::testing::AssertionFailure() << "the pop-up does not show " << shown;
    tapScreen();
    return ::testing::AssertionSuccess();
  }
  std::int64_t serverCash() { return serverRecord()["credits"]["cash"].get<std::int64_t>(); }
  std::size_t received(std::string_view action) const {
    std::size_t count = 0;
    // The leading slash makes the whole last path segment match; without it, an action whose name
    // merely ends in the same letters would be counted too.
    for (const auto& in : gameServer.received())
      if (in.path.ends_with("/" + std::string(action))) ++count;
    return count;
  }
  void expectTheSyncChangesNothing() {
    // A copy taken before the login, so that the credits can be compared with what the server
    // sends back. The cash is then checked against the server's own record as well.
    const Json before = shop.player();
    sync(shop);
    EXPECT_EQ(shop.player()["credits"], before["credits"]);
    EXPECT_EQ(shop.getCash(), serverCash());
  }

  // Members are built in this order and destroyed in reverse: the library needs the folders and
  // the clock, the store needs the library, and the game holds a pointer to the store.
  platform::Folders storeFolders =
      platform::Folders::underRoot(folder.path() / "device", VOSTREL_DATA_DIR);
  std::int64_t deviceMs = 1'766'258'616'000;
  dorvex::DesktopStoreBackend library{
      {.folders = storeFolders,
       .alerts = alerts,
       .now = [this] { return deviceMs += 1000; },
       .signer = dorvex::ProofSigner(Secret(rig::kProofSeed), [this] { return deviceMs; })}};
  dorvex::ST store{library, rt.timers(), {.kind = dorvex::StoreKind::Apple}};
  Game shop{shopUses()};
};

class CashShopAgainstServer : public ShopsAgainstServer {};
class StoryLineShopAgainstServer : public ShopsAgainstServer {};

TEST_F(CashShopAgainstServer, ABoughtPackPopsUpTheServersGainThenTheCashChange) {
  start(1000);
  open(overlays::kShopCashName);
  tapAt(packRow(apple("tier1")));
  storeAsks("enter");
  ASSERT_TRUE(asks(kThanks)) << "the first purchase ends the ads";
  answer("enter");
  ASSERT_TRUE(gainShownAndTapped("$50,000"));
  // 1,000 seeded plus the 50,000 gain gives 51,000, the figure then expected from the server, the
  // game and the screen alike.
  ASSERT_TRUE(asks("Cash: $1,000 \u2192 $51,000\nThank you! You're purchase helps us develop new "
                   "features for V-Ostrel!"));
  answer("enter");
  EXPECT_FALSE(cashShop()->busy());
  EXPECT_EQ(received("creditsPurchase"), 1u);
  EXPECT_EQ(serverCash(), 51000);
  EXPECT_EQ(shop.getCash(), 51000);
  EXPECT_TRUE(shows("$51,000"));
  EXPECT_FALSE(ui.isShowShield(overlays::kPurchaseShield));
  expectTheSyncChangesNothing();
}

TEST_F(CashShopAgainstServer, TheStarterPackIsBookedAndTheShopComesBackWithoutTheDrawer) {
  start(1000);
  open(overlays::kShopCashName);
  ASSERT_TRUE(cashShop()->starterBlock());
  tapAt(*cashShop()->starterBlock());
  storeAsks("enter");
  ASSERT_TRUE(asks(kThanks));
  answer("enter");
  ASSERT_TRUE(gainShownAndTapped("$500,000"));
  ASSERT_TRUE(asks("Cash: $1,000 \u2192 $501,000\nThank you! You're purchase helps us develop new "
                   "features for V-Ostrel!"));
  answer("enter");
  ASSERT_TRUE(runUntil([this] { return cashShop() && scenes.idle(); }));
  settle();
  // The starter pack can be bought once, so the shop that comes back has no block for it, and both
  // the game and the server hold the flag.
  EXPECT_EQ(cashShop()->starterBlock(), nullptr);
  EXPECT_TRUE(shop.boughtStarterPack());
  EXPECT_EQ(serverRecord()["credits"]["starterPack"], true);
  EXPECT_EQ(serverCash(), 501000);
  expectTheSyncChangesNothing();
}

TEST_F(CashShopAgainstServer, ACancelInTheStoreSaysNothingAndBooksNothing) {
  start(1000);
  open(overlays::kShopCashName);
  // Taken after the shop is open, so the comparison covers only the cancelled purchase.
  const Json before = serverRecord();
  tapAt(packRow(apple("tier5")));
  storeAsks("back");
  EXPECT_FALSE(ui.dialogs().anyOpen());
  EXPECT_FALSE(cashShop()->busy());
  EXPECT_FALSE(ui.isShowShield(overlays::kPurchaseShield));
  EXPECT_EQ(received("creditsPurchase"), 0u);
  EXPECT_EQ(serverRecord(), before);
}

TEST_F(CashShopAgainstServer, ARefusedReceiptEndsWithTheMayNotBeCompleteAlert) {
  start(1000);
  // The current switches are read, one is changed and the set is written back, which leaves the
  // others as they were. It is done after the login and before the purchase.
  server::Switches switches = gameServer.switches();
  switches.rejectReceipts = true;
  gameServer.setSwitches(switches);
  open(overlays::kShopCashName);
  const Json before = serverRecord();
  tapAt(packRow(apple("tier5")));
  storeAsks("enter");
  // "Could not complete purchase": enter opens the support page, then the store's own failure.
  ASSERT_TRUE(asks("Could not complete purchase"));
  answer("enter");
  ASSERT_TRUE(asks("ERROR: Purchase failed, try again later"));
  answer("enter");
  ASSERT_TRUE(asks(kMayNotBeComplete));
  // The shop stays busy through all three dialogs and is freed only when the last one is answered.
  EXPECT_TRUE(cashShop()->busy());
  answer("enter");
  EXPECT_FALSE(cashShop()->busy());
  EXPECT_EQ(serverRecord(), before);
  EXPECT_EQ(shop.getCash(), 1000);
  EXPECT_TRUE(shows("$1,000"));
}

TEST_F(CashShopAgainstServer, AFollowAndItsShareArePaidOnceAtTheServersTotals) {
  // The steps of start are repeated here because this test needs a share double that records each
  // call.
  startWith(Json{{"cash", 1000}});
  shop.setPlayer(agents.getPlayerCopy());
  sync(shop);
  shop.initStore();
  const overlays::OverlayContext context{shop, ui, effects, assets, random, keyboard, browser, client};
  std::vector<ShareOptions> shares;
  nav::ScreenRegistry screens;
  overlays::registerCashShop(screens, {.context = context, .share = [&shares](ShareOptions options) {
                                         shares.push_back(options);
                                         if (options.onComplete) options.onComplete(true, "");
                                       }});
  screens.installInto(scenes);
  shop.listen();
  open(overlays::kShopCashName);

  ASSERT_EQ(cashShop()->rows().front().key, "twitter");
  tapAt(*cashShop()->rows().front().row.get());
  ASSERT_TRUE(gainShownAndTapped("$10,000"));
  ASSERT_TRUE(asks("LIMITED TIME BONUS!\nWant to share with your friends for $25,000 extra Cash?"));
  answer("enter");
  ASSERT_EQ(shares.size(), 1u);
  ASSERT_TRUE(gainShownAndTapped("$25,000"));
  ASSERT_TRUE(runUntil([this] { return cashShop() && scenes.idle(); }));
  settle();
  // With its follow and share both paid, the first row is gone and the next one has moved up.
  EXPECT_EQ(cashShop()->rows().front().key, "facebook");
  EXPECT_EQ(received("followTwitterPurchase"), 1u);
  EXPECT_EQ(received("sharePurchase"), 1u);
  // 1,000 seeded + 10,000 for the follow + 25,000 for the share = 36,000.
  EXPECT_EQ(serverCash(), 36000);
  const Json credits = serverRecord()["credits"];
  EXPECT_EQ(credits["twitterFollow"], true);
  EXPECT_EQ(credits["twitterShare"], true);
  expectTheSyncChangesNothing();
}

TEST_F(StoryLineShopAgainstServer, ABoughtStoryLineUnlocksItsArcAndTheShopComesBackWithoutIt) {
  // No cash is seeded: the story line is paid for through the store, not from the player's cash.
  start(0);
  open(overlays::kStoryLineShopName, {{"kind", "premium"}});
  ASSERT_EQ(storyLineShop()->arcs().back()["id"], 11);
  platform::ScrollView& list = *storyLineShop()->scrollView;
  // Scrolled to the end because the row wanted is the last of seven, index 6, and the touch goes
  // to its position on the screen. The frames let the scroll take effect before that position is
  // read.
  list.scrollTo(list.maxScrollPosition());
  rt.stepFrames();
  tapAt(*storyLineShop()->rows().at(6));
  settle();
  tapScreen();  // the tutorial cards
  ASSERT_TRUE(asks(L("Purchase %(name)s's story line?", Json{{"name", L("FullName:110")}})));
  answer("enter");
  storeAsks("enter");
  ASSERT_TRUE(asks(kThanks));
  answer("enter");
  ASSERT_TRUE(asks(L(overlays::StoryLineShopOverlay::kUnlockedText,
                     Json{{"name", L("FullName:110")}})));
  answer("enter");
  ASSERT_TRUE(runUntil([this] { return storyLineShop() && scenes.idle(); }));
  settle();
  std::vector<int> offered;
  for (const Json& arc : storyLineShop()->arcs()) offered.push_back(arc["id"].get<int>());
  // The six other arcs remain in their order; only arc 11, which stood last, has gone.
  EXPECT_EQ(offered, (std::vector<int>{6, 3, 5, 7, 8, 4}));
  EXPECT_TRUE(shop.hasMissionKey("11"));
  EXPECT_EQ(received("unlockKey"), 1u) << "a key already held is not asked for again";
  EXPECT_EQ(serverRecord()["progress"]["keys"]["11"], 1);
  expectTheSyncChangesNothing();
}

}  // namespace
}  // namespace vostrel::testing
