// The item market as the running game reaches it, against the local game server: the home
// map's market icon opens it on the server's listing, asked for with the store's name; a
// purchase books what the server booked, so the next login sync changes nothing; and a
// purchase the server refuses leaves cash and inventory as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/defines_progress.hpp"
#include "overlays/shops/market_overlay.hpp"
#include "scenes/home_map/home_map_scene.hpp"
#include "served_screen_rig.hpp"
#include "server_rig.hpp"
#include "support/screen_text.hpp"
#include "support/stage_text.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;
using Market = overlays::ItemMarketOverlay;

// Drives the market by taps on a served game: startWith seeds the account and lands on the home
// map, openFromTheHomeMap opens the overlay, tapItem picks a row and dialogSays waits for the
// question that follows. Waiting means stepping the game in runUntil until a condition holds.
// Results are read from the game, from the server's record and from the requests it received.
// market() looks the overlay up anew on each call and gives null when none or another one is in
// front.
constexpr double kLimitMs = 30000;
constexpr double kWindowMiddle = 120;  // below the list's top
constexpr int kCloth = 3;              // priced $50
constexpr int kPricey = 1800;          // priced $300

class ItemMarketAgainstServer : public ::testing::Test {
 protected:
  void startWith(std::int64_t cash) {
    rig.seed = {{"cash", cash},
                {"missions", {{std::string(C::MISSIONS::TUTORIAL_1), {{"c", 1}, {"i", 1}}},
                              {std::string(C::MISSIONS::OPEN_SHOP), {{"c", 1}, {"i", 1}}}}},
                {"tutorial", {{Market::kTutorialFlag, true}}}};
    // The seed has to be complete before the start, which brings the game up on it.
    rig.start();
    ASSERT_EQ(rig.root.scenes().currentSceneName(), "menu");
    rig.settle();
  }
  // The home map's market icon, until every row of the listing is shown.
  void openFromTheHomeMap() {
    auto* home = dynamic_cast<scenes::HomeMapScene*>(rig.root.scenes().currentScene());
    ASSERT_NE(home, nullptr);
    ASSERT_NE(home->part("market"), nullptr);
    rig.tap(*home->part("market"));
    // An open overlay is not enough, since the listing comes with the server's reply; the surplus
    // row is the sign that the rows stand.
    ASSERT_TRUE(runUntil([this] { return market() && market()->sellSurplusRow(); }))
        << "in front: " << (rig.root.scenes().overlay() ? rig.root.scenes().overlayName() : "");
    rig.settle();
  }
  Market* market() {
    return rig.root.scenes().overlay() && rig.root.scenes().overlayName() == overlays::kShopMarketName
               ? dynamic_cast<Market*>(rig.root.scenes().overlay())
               : nullptr;
  }
  void tapItem(int id) {
    for (const auto& row : market()->items()) {
      if (row.item.id != id || !row.row.get()) continue;
      // Brings the row into view before the tap. A row at y 500 scrolls the list to 380, while one
      // at y 50 would give -70 and is held at 0.
      market()->scrollView->scrollTo(platform::Point{0, std::max(0.0, row.row.get()->y - kWindowMiddle)});
      // One step lets the scroll take effect before the tap goes to the row.
      rig.run(AppRootRig::kStepMs);
      rig.tap(*row.row.get());
      // Leaves the loop straight after the tap, so items() is not walked further if the tap
      // changes it.
      return;
    }
    ADD_FAILURE() << "no row of item " << id;
  }
  // Checks before it steps, so a condition that already holds costs no time, and once more at the
  // end to count the last step.
  bool runUntil(const std::function<bool()>& reached) {
    for (double ran = 0; ran < kLimitMs; ran += AppRootRig::kStepMs) {
      if (reached()) return true;
      rig.run(AppRootRig::kStepMs);
    }
    return reached();
  }
  bool dialogSays(const std::string& words) {
    const bool said = runUntil([&] {
      const ui::ToolTipWindow* window = openDialogWindow(rig);
      return window && platform::testing::showsText(*window, words);
    });
    // Lets the dialog come to rest before the test taps a button on it.
    rig.settle();
    return said;
  }
  // Gives a null Json when no such request came, so the caller's comparison fails and back() is
  // not called on an empty list.
  Json lastPayload(const std::string& action) {
    const auto sent = rig.received("shop", action);
    return sent.empty() ? Json() : server::testing::decoded(sent.back().body);
  }
  std::string itemName(int id) { return rig.game().getItemTemplate(id)->name; }

  ServedScreenRig rig;
};

TEST_F(ItemMarketAgainstServer, TheHomeMapsMarketIconOpensTheServersListing) {
  startWith(1000);
  openFromTheHomeMap();
  EXPECT_EQ(lastPayload("marketView"), Json({{"target", "desktop"}, {"shopId", 1}}));
  const Json listed = market()->overlayParams()->data[Market::kListingKey];
  ASSERT_TRUE(listed["list"].is_array());
  ASSERT_FALSE(listed["list"].empty());
  EXPECT_EQ(market()->items().size(), listed["list"].size()) << "the server lists known items";
  EXPECT_EQ(market()->items().front().item.id, listed["list"][0]["id"]);
  EXPECT_EQ(rig.errors(), std::vector<std::string>{});
}

TEST_F(ItemMarketAgainstServer, APurchaseBooksTheServersCashAndItem) {
  startWith(1000);
  openFromTheHomeMap();
  tapItem(kCloth);
  // $50 is the price, and the amount in brackets is the cash the game holds.
  ASSERT_TRUE(dialogSays("Buy " + itemName(kCloth) + " for $50 ($1,000) cash?"));
  ASSERT_TRUE(answerDialog(rig, "OK"));
  // Waits for any change of cash and not for 950, so a wrong amount fails at once in the
  // comparison below and not by running out of time.
  ASSERT_TRUE(runUntil([this] { return rig.game().getCash() != 1000; }));
  rig.settle();

  EXPECT_EQ(rig.game().getCash(), 950);
  EXPECT_EQ(rig.game().getItemCount(kCloth).count, 1);
  EXPECT_EQ(market()->currentCashLabel->text(), "$950");
  EXPECT_EQ(lastPayload("marketPurchase")["marketId"], 1);
  EXPECT_EQ(lastPayload("marketPurchase")["item"]["id"], kCloth);
  EXPECT_EQ(rig.serverRecord()["credits"]["cash"], 950);
  EXPECT_EQ(openDialogWindow(rig), nullptr) << "a purchase asks nothing more";
  rig.expectASyncChangesNothing();
  EXPECT_EQ(rig.errors(), std::vector<std::string>{});
}

TEST_F(ItemMarketAgainstServer, APurchaseTheServerRefusesLeavesCashAndInventory) {
  startWith(100);
  openFromTheHomeMap();
  // The game believes in more cash than the server holds: the server refuses.
  rig.game().setCash(5000);
  tapItem(kPricey);
  ASSERT_TRUE(dialogSays("Buy " + itemName(kPricey) + " for $300 ($5,000) cash?"));
  ASSERT_TRUE(answerDialog(rig, "OK"));
  ASSERT_TRUE(dialogSays("Could not complete purchase"));
  // The refusal takes two dialogs: the first is cancelled, and only then does the market tell that
  // the purchase failed.
  ASSERT_TRUE(tapText(rig, "cancel"));
  ASSERT_TRUE(dialogSays(Market::kPurchaseFailedText));

  EXPECT_EQ(rig.game().getCash(), 5000);
  EXPECT_EQ(rig.game().getItemCount(kPricey).count, 0);
  // Neither side has taken the $300. The two balances differ on purpose here, so this test does
  // not ask for a sync that changes nothing.
  EXPECT_EQ(rig.serverRecord()["credits"]["cash"], 100);
  ASSERT_NE(market(), nullptr) << "the market stays, its listing unchanged";
}

}  // namespace
}  // namespace vostrel::app::testing
