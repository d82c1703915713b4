// The Shed against the local game server: a sale offers the estimate, carries the wearer of a
// worn item and books the server's cash; a swap takes the old item off before it puts the new
// one on; and the H.Q.'s row opens the inventory once the Shed's mission is cleared. Each
// leaves the game's record as the server holds it, so the next login sync changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/defines_progress.hpp"
#include "nav/overlay_params.hpp"
#include "overlays/shed/shed_overlay.hpp"
#include "served_screen_rig.hpp"
#include "server_rig.hpp"
#include "support/screen_text.hpp"
#include "support/stage_text.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;

// Counted in the rig's own steps, not in time on the wall clock.
constexpr double kLimitMs = 20000;
constexpr int kHero = 10;
// The price and rarity give the offer the test expects: 55% of 2,000 is 1,100.
constexpr int kFineMisc = 3905;        // rarity 2, priced 2,000
// At this rarity the offer is 75%, and 75% of 78,000 is 58,500.
constexpr int kLegendaryBody = 5505;  // rarity 6, priced 78,000
// Two items for the same place on the hero, so that putting on one while the other is worn calls
// for a swap.
constexpr int kHeadA = 5201;
constexpr int kHeadB = 5202;

// The character's side of what is worn. The inventory given to startWith must name the hero as the
// wearer of the same items, since the seed holds both.
Json heroWearing(const std::vector<int>& worn) {
  Json items = Json::array();
  for (const int id : worn) items.push_back({{"id", id}, {"charId", kHero}});
  return {{"charId", kHero}, {"xp", 0},     {"sp", 0},
          {"skillRanks", {1, 0, 0, 0, 0}}, {"slots", 0}, {"items", items}};
}

class TheShedAgainstServer : public ::testing::Test {
 protected:
  // The seed has to be filled before rig.start(), which brings the game up to the menu with it. A
  // failed ASSERT in this helper ends only the helper, not the test that called it.
  void startWith(std::int64_t cash, const Json& inventory, const Json& characters = Json::object()) {
    rig.seed = {{"cash", cash},
                {"agency", {{"trainer", 1}, {"shed", 1}, {"allies", 1}, {"lounge", 1}}},
                {"inventory", inventory},
                {"characters", characters},
                {"tutorial",
                 {{"agency:shed:01", true}, {"agency:shed:02", true}, {"agency:shed:03", true}}}};
    rig.start();
    ASSERT_EQ(rig.root.scenes().currentSceneName(), "menu");
  }
  void openShed(const Json& data) {
    rig.game().showOverlay(overlays::kShedName, makeOverlayParams(data));
    // Waits for both the overlay and idle scenes, so that no tap lands while the Shed is still
    // coming in.
    ASSERT_TRUE(runUntil([this] { return shed() && rig.root.scenes().idle(); }));
    rig.settle();
  }
  // Null when no overlay is open or another one is. Looked up on each call rather than kept, as
  // the Shed can close during a test.
  overlays::ShedOverlay* shed() {
    return dynamic_cast<overlays::ShedOverlay*>(rig.root.scenes().overlay());
  }
  // Needs an open Shed. Rows without a live element are passed over, and the loop is left right
  // after the tap, since that may change the rows being walked.
  void tapItem(int id) {
    for (const auto& row : shed()->rows()) {
      if (row.item.id == id && row.row.get()) {
        rig.tap(*row.row.get());
        return;
      }
    }
    ADD_FAILURE() << "no row of item " << id;
  }
  // Looks before each step and once more after the last, so a state reached on the final step
  // still counts.
  bool runUntil(const std::function<bool()>& reached) {
    for (double ran = 0; ran < kLimitMs; ran += AppRootRig::kStepMs) {
      if (reached()) return true;
      rig.run(AppRootRig::kStepMs);
    }
    return reached();
  }
  // Keeps running until a dialog with these words shows, so the dialog need not be open yet when
  // this is called.
  bool dialogSays(const std::string& words) {
    return runUntil([&] {
      const ui::ToolTipWindow* window = openDialogWindow(rig);
      return window && platform::testing::showsText(*window, words);
    });
  }
  // The payload of the last request of `action`.
  Json lastPayload(const std::string& action) {
    // A null value if nothing was sent, which makes a comparison fail instead of reading the end
    // of an empty list.
    const auto sent = rig.received("shop", action);
    return sent.empty() ? Json() : server::testing::decoded(sent.back().body);
  }

  ServedScreenRig rig;
};

TEST_F(TheShedAgainstServer, AFineItemOffersFiftyFivePerCentAndTheServersCashIsBooked) {
  startWith(1000, Json::array({{{"id", kFineMisc}}}));
  openShed({{"action", "sell"}});
  const ItemRecord fine = *rig.game().getItemTemplate(kFineMisc);
  tapItem(kFineMisc);
  ASSERT_TRUE(dialogSays("You are about to sell a " + fine.rarityText + " " + fine.name +
                         " for $1,100 cash (55% of original price)"));
  ASSERT_TRUE(answerDialog(rig, "Sell it"));
  // The cash changes only some steps after the answer, and the Shed must be open again before its
  // rows can be read.
  ASSERT_TRUE(runUntil([this] { return rig.game().getCash() != 1000 && shed(); }));
  rig.settle();

  // The 1,000 at the start and the 1,100 offered.
  EXPECT_EQ(rig.game().getCash(), 2100);
  EXPECT_EQ(rig.game().getItemCount(kFineMisc).count, 0);
  // Names the item's full price of 2,000, not the offer. The payload is compared whole, so a
  // charId in it would fail.
  EXPECT_EQ(lastPayload("marketSell"),
            Json({{"item", {{"id", kFineMisc}, {"price", 2000}, {"rarity", 2}}}}))
      << "an unworn item names no wearer";
  ASSERT_TRUE(shed());
  EXPECT_TRUE(shed()->rows().empty());
  // The client's cash and the server's are checked apart, as each keeps its own record.
  EXPECT_EQ(rig.serverRecord()["credits"]["cash"], 2100);
  rig.expectASyncChangesNothing();
  EXPECT_EQ(rig.errors(), std::vector<std::string>{});
}

TEST_F(TheShedAgainstServer, AWornLegendaryItemIsSoldOffItsWearerAtSeventyFivePerCent) {
  // A worn item stands in the seed twice, in the inventory with its wearer and among the
  // character's items.
  startWith(0, Json::array({{{"id", kLegendaryBody}, {"charId", kHero}}}),
            {{"10", heroWearing({kLegendaryBody})}});
  openShed({{"action", "sell"}});
  const std::string name = rig.game().makeCharacter(*rig.game().getCharacter(kHero)).name;
  tapItem(kLegendaryBody);
  ASSERT_TRUE(dialogSays("This item is equipped by " + name + ", you must unequip it first"));
  ASSERT_TRUE(answerDialog(rig, "Cancel"));
  rig.settle();
  EXPECT_EQ(openDialogWindow(rig), nullptr) << "Cancel ends the sale";
  // After Cancel the sale has to begin again from the same question, with the item still worn.
  tapItem(kLegendaryBody);
  ASSERT_TRUE(dialogSays("This item is equipped by " + name + ", you must unequip it first"));
  ASSERT_TRUE(answerDialog(rig, "Unequip"));
  const ItemRecord body = *rig.game().getItemTemplate(kLegendaryBody);
  ASSERT_TRUE(dialogSays("You are about to sell a " + body.rarityText + " " + body.name +
                         " for $58,500 cash (75% of original price)"));
  // Agreeing to unequip must not sell anything yet; the request goes out only after the second
  // dialog is answered.
  EXPECT_TRUE(rig.received("shop", "marketSell").empty());
  ASSERT_TRUE(answerDialog(rig, "Sell it"));
  ASSERT_TRUE(runUntil([this] { return rig.game().getCash() != 0 && shed(); }));
  rig.settle();

  // The wearer goes along with the sale, unlike in the sale of an unworn item.
  EXPECT_EQ(lastPayload("marketSell")["item"]["charId"], kHero);
  EXPECT_EQ(rig.game().getCash(), 58500);
  // The item must be gone from the character too, not only from the inventory.
  EXPECT_TRUE(rig.game().getCharacter(kHero)->items.empty());
  EXPECT_EQ(rig.game().getItemCount(kLegendaryBody).count, 0);
  rig.expectASyncChangesNothing();
  EXPECT_EQ(rig.errors(), std::vector<std::string>{});
}

TEST_F(TheShedAgainstServer, ASwapTakesTheOldHeadItemOffThenPutsTheNewOneOn) {
  startWith(0, Json::array({{{"id", kHeadA}, {"charId", kHero}}, {{"id", kHeadB}}}),
            {{"10", heroWearing({kHeadA})}});
  openShed({{"action", "equip"}, {"charId", kHero}});
  tapItem(kHeadB);
  ASSERT_TRUE(dialogSays("This kind of item is already equipped, what do you want to do?"));
  ASSERT_TRUE(answerDialog(rig, "Swap Items"));
  ASSERT_TRUE(runUntil([this] { return !shed() && rig.root.scenes().idle(); }))
      << "the Shed closes after the equip";

  // Both moves are gathered from one list in the order the server got them, since looking up each
  // action apart would not show which came first.
  std::vector<std::string> moves;
  for (const auto& in : rig.received()) {
    if (in.path.ends_with("/shop/unequipItem") || in.path.ends_with("/shop/equipItem"))
      moves.push_back(in.path.substr(in.path.rfind('/') + 1));
  }
  EXPECT_EQ(moves, (std::vector<std::string>{"unequipItem", "equipItem"}));
  EXPECT_EQ(lastPayload("unequipItem"), Json({{"item", {{"id", kHeadA}, {"charId", kHero}}}}));
  EXPECT_EQ(lastPayload("equipItem"),
            Json({{"charId", kHero}, {"slots", 2}, {"item", {{"id", kHeadB}}}}));
  // Exactly one head item is left on the hero; a swap that only added the new one would leave two.
  const auto worn = rig.game().getCharacter(kHero)->items;
  ASSERT_EQ(worn.size(), 1u);
  EXPECT_EQ(worn[0].id, kHeadB);
  EXPECT_EQ(rig.game().getItemCount(kHeadA).equipped, 0);
  rig.expectASyncChangesNothing();
  EXPECT_EQ(rig.errors(), std::vector<std::string>{});
}

TEST_F(TheShedAgainstServer, TheHqsRowOpensTheInventoryOnceTheShedsMissionIsCleared) {
  // Seeded by hand and not through startWith, because this test also needs a location, cleared
  // missions and other tutorial steps.
  rig.seed = {{"cash", 0},
              {"agency", {{"trainer", 1}, {"shed", 1}, {"allies", 1}, {"lounge", 1}}},
              {"inventory", Json::array({{{"id", kFineMisc}}, {{"id", kHeadA}}})},
              {"location",
               {{"code", "CZ"}, {"countryCode", "CZ"}, {"country", "Czechia"},
                {"region", "Prague"}, {"city", "Prague"}, {"lat", 50.08}, {"lng", 14.42}}},
              {"missions", {{std::string(C::MISSIONS::TUTORIAL_1), {{"c", 1}, {"i", 1}}},
                            {std::string(C::MISSIONS::OPEN_SHED), {{"c", 1}, {"i", 1}}}}},
              {"tutorial",
               {{"agency:top:01", true}, {"agency:top:02", true}, {"agency:top:03", true},
                {"agency:top:04", true}, {"agency:rankup:02", true}, {"agency:rankup:04", true},
                {"agency:shed:03", true}}}};
  rig.start();
  rig.game().showOverlay("agencyTop");
  ASSERT_TRUE(runUntil([this] {
    return rig.root.scenes().overlay() && rig.root.scenes().overlayName() == "agencyTop" &&
           rig.root.scenes().idle();
  }));
  rig.settle();
  // Dialogs that open with the overlay are closed one by one before the row is tapped, with a
  // settle after each so that a following one is seen.
  while (rig.root.ui().dialogs().anyOpen()) {
    rig.pressEnter();
    rig.settle();
  }
  ASSERT_TRUE(tapText(rig, "The Shed"));
  ASSERT_TRUE(runUntil([this] { return shed() && rig.root.scenes().idle(); }))
      << rig.root.scenes().overlayName() << " shows: "
      << screen_text_detail::quotedList(textsOnScreen(rig.runtime.stage(), rig.runtime.screenBounds()));
  rig.settle();
  EXPECT_EQ(shed()->mode(), overlays::ShedMode::View);
  EXPECT_EQ(shed()->titleText(), "The Shed");
  // The two seeded items, neither of them worn.
  EXPECT_EQ(shed()->rows().size(), 2u);
  EXPECT_TRUE(platform::testing::showsText(rig.runtime.stage(), "Sell Surplus"));
  EXPECT_EQ(rig.errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace vostrel::app::testing
