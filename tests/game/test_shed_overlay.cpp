// The Shed on screen with canned server answers: its storage drawer, its sort row and stored
// key, selling with its cues and failure, equipping's questions and a swap whose second step
// fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/user_settings.hpp"
#include "overlays/agency/agency_alerts.hpp"
#include "shed_fixture.hpp"

namespace vostrel::testing {
namespace {

class TheShedStorage : public ShedFixture {};
class TheShedSorting : public ShedFixture {};
class TheShedSelling : public ShedFixture {};
class TheShedEquipping : public ShedFixture {};

constexpr int kSizeOneMisc = 700;

// `count` copies of a misc item of size 1.
Json plainItems(int count) {
  Json list = Json::array();
  for (int k = 0; k < count; ++k) list.push_back({{"id", kSizeOneMisc}});
  return list;
}

TEST_F(TheShedStorage, FilledToCapacityIsNotFullOneMoreIsAndOpensTheDrawerWithItsWarning) {
  player(0, 1, plainItems(100));
  shed.setTutorial("agency:shed:04", false);
  openShed();
  EXPECT_EQ(live().storage().used, 100);
  EXPECT_EQ(live().storage().capacity, 100);
  EXPECT_FALSE(live().storageDrawer()->showing());
  EXPECT_FALSE(shows("YOUR SHED IS FULL!"));
  EXPECT_EQ(storiesUnder(rt.stage()), 0);
  EXPECT_TRUE(shows("* Current Storage Area  10.0 /  10.0 m²"));

  Json more = plainItems(101);
  player(0, 1, more);
  shed.setTutorial("agency:shed:04", false);
  live().refresh();
  run(kSettledMs);
  EXPECT_TRUE(live().storageDrawer()->showing());
  EXPECT_TRUE(shows("YOUR SHED IS FULL!"));
  EXPECT_EQ(storiesUnder(rt.stage()), 1) << "the full Shed's narration";
  EXPECT_FALSE(shed.doOnceTutorial("agency:shed:04")) << "used up";

  while (storiesUnder(rt.stage()) > 0) {
    rt.injectTouch(1, platform::TouchPhase::Began, 240, 160);
    rt.injectTouch(1, platform::TouchPhase::Ended, 240, 160);
    run(kSettledMs);
  }
  live().refresh();
  run(kSettledMs);
  EXPECT_EQ(storiesUnder(rt.stage()), 0) << "once per player";
  EXPECT_TRUE(shows("YOUR SHED IS FULL!"));
}

TEST_F(TheShedStorage, MetricAndImperialLinesAlignEachNumberInFiveCharacters) {
  player(0, 1, plainItems(53));
  openShed();
  EXPECT_TRUE(shows("* Current Storage Area   5.3 /  10.0 m²"));
  shed.setSetting("celsius", false);
  live().refresh();
  run(kSettledMs);
  EXPECT_TRUE(shows("* Current Storage Area  53.0 / 100.0 ft²"));
}

TEST_F(TheShedStorage, AnUnsetUnitIsTheCountrysAndIsStoredSoTheSettingsScreenAgrees) {
  player(0, 1, plainItems(15));
  ASSERT_NE(shed.getIPCountry(), "US");
  shed.setSetting("celsius", Json());  // as never set
  openShed();
  EXPECT_TRUE(live().storage().metric) << "outside the United States";
  EXPECT_EQ(shed.getSetting("celsius", "unread"), true) << "stored with its default";
  EXPECT_TRUE(shows(" size: 0.1 m²"));
}

TEST_F(TheShedSorting, AKeyOutsideTheCycleSortsByKindAndOneTapStepsToName) {
  player(0, 1, Json::array({entry(kFineMisc), entry(kHeadA), entry(kPlainMisc)}));
  shed.setSetting(user_setting::kShedSortOrder, "health");
  openShed();
  EXPECT_EQ(live().list()->key(), "kind");
  EXPECT_TRUE(shows("Sort by kind"));
  EXPECT_EQ(listedIds(), (std::vector<int>{kPlainMisc, kFineMisc, kHeadA})) << "misc before head";
  tap(*live().list()->sortRow());
  run(kSettledMs);
  EXPECT_EQ(live().list()->key(), "name");
  EXPECT_TRUE(shows("Sort by name"));

  live().done();
  run(kSettledMs);
  EXPECT_EQ(shed.getSetting(user_setting::kShedSortOrder, ""), "name") << "stored at the close";
}

TEST_F(TheShedSorting, InEquipModeTheHerosOwnItemsCloseTheListUnderEveryKey) {
  player(0, 1,
         Json::array({entry(kHeadA, kHero), entry(kFineMisc), entry(kHeadB, kOtherHero),
                      entry(kLegendaryBody)}),
         {{"10", hero(kHero, {kHeadA})}, {"20", hero(kOtherHero, {kHeadB})}});
  openShed({{"action", "equip"}, {"charId", kHero}});
  for (std::size_t step = 0; step < 8; ++step) {
    const std::vector<int> ids = listedIds();
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(ids.back(), kHeadA) << live().list()->key();
    EXPECT_EQ(ids[2], kHeadB) << "worn by another hero, after the free items: "
                              << live().list()->key();
    tap(*live().list()->sortRow());
    run(kSettledMs);
  }
}

TEST_F(TheShedSelling, TheServersCashIsBookedOneFreeCopyGoesAndTheCashCuePlaysThrice) {
  player(500, 1, Json::array({entry(kFineMisc, kHero), entry(kFineMisc), entry(kFineMisc)}),
         {{"10", hero(kHero, {kFineMisc})}});
  answer("shop/marketSell", {{"cash", 1234}});
  openShed({{"action", "sell"}});
  // The free copy, not the worn one.
  const overlays::ShedOverlay::Row* free = nullptr;
  for (const auto& row : live().rows()) {
    if (!row.item.charId) free = &row;
  }
  ASSERT_TRUE(free);
  EXPECT_EQ(free->label.text, "sell");
  const platform::Ref<platform::Group> before(*live().rows()[0].row.get());
  tap(*free->row.get());
  ASSERT_TRUE(asks("You are about to sell a fine " + free->item.name +
                   " for $1,100 cash (55% of original price)"));
  EXPECT_EQ(audio.count("playCash"), 0) << "nothing before the answer";
  const platform::Text* sellIt = nullptr;
  platform::testing::forEachText(rt.stage(), [&](const platform::Text& t) {
    if (t.text() == "Sell it") sellIt = &t;
  });
  ASSERT_TRUE(sellIt);
  tap(*sellIt);
  for (int ms = 0; ms < kLimitMs && audio.count("playCash") == 0; ++ms) run(1);
  EXPECT_EQ(audio.count("playCash"), 1) << "the first at once";
  run(490);
  EXPECT_EQ(audio.count("playCash"), 1);
  run(20);
  EXPECT_EQ(audio.count("playCash"), 2) << "after 500 ms";
  run(470);
  EXPECT_EQ(audio.count("playCash"), 2);
  run(40);
  EXPECT_EQ(audio.count("playCash"), 3) << "after 1000 ms";
  run(2000);
  EXPECT_EQ(audio.count("playCash"), 3);

  EXPECT_EQ(sent, std::vector<std::string>{"shop/marketSell"});
  EXPECT_EQ(shed.getCash(), 1234) << "the reply's cash, not the estimate";
  EXPECT_EQ(shed.getItemCount(kFineMisc).count, 2);
  EXPECT_EQ(shed.getItemCount(kFineMisc).equipped, 1) << "the worn copy stays on";
  ASSERT_TRUE(shown());
  EXPECT_FALSE(before) << "rebuilt";
  EXPECT_EQ(live().rows().size(), 2u);
  EXPECT_EQ(live().mode(), overlays::ShedMode::Sell);
}

TEST_F(TheShedSelling, AFailedSaleAlertsAndRebuildsWithNothingChanged) {
  player(500, 1, Json::array({entry(kFineMisc)}));
  failing("shop/marketSell");
  openShed({{"action", "sell"}});
  const platform::Ref<platform::Group> before(*live().rows()[0].row.get());
  tapItem(kFineMisc);
  press("Sell it");
  ASSERT_TRUE(asks(overlays::kNetworkProblemText));
  EXPECT_TRUE(before) << "not before the alert is dismissed";
  pressKey("enter");
  ASSERT_TRUE(runUntil([&] { return !before && shown(); }));
  EXPECT_EQ(shed.getCash(), 500);
  EXPECT_EQ(shed.getItemCount(kFineMisc).count, 1);
  EXPECT_EQ(audio.count("playCash"), 0);
}

// A server that refuses answers with no result and no error: that is no sale either.
TEST_F(TheShedSelling, ASaleTheServerRefusesAlertsAndKeepsTheItem) {
  player(500, 1, Json::array({entry(kFineMisc)}));
  answer("shop/marketSell", Json());
  openShed({{"action", "sell"}});
  tapItem(kFineMisc);
  press("Sell it");
  ASSERT_TRUE(asks(overlays::kNetworkProblemText));
  EXPECT_EQ(shed.getCash(), 500);
  EXPECT_EQ(shed.getItemCount(kFineMisc).count, 1);
  EXPECT_EQ(audio.count("playCash"), 0);
}

TEST_F(TheShedSelling, AWornItemAsksToUnequipFirstAndCancelEndsTheSale) {
  player(500, 1, Json::array({entry(kFineMisc, kHero)}), {{"10", hero(kHero, {kFineMisc})}});
  answer("shop/marketSell", {{"cash", 1600}});
  openShed({{"action", "sell"}});
  EXPECT_EQ(rowOf(kFineMisc).label.text, "\nsell");
  const std::string name = shed.makeCharacter(*shed.getCharacter(kHero)).name;
  tapItem(kFineMisc);
  ASSERT_TRUE(asks("This item is equipped by " + name + ", you must unequip it first"));
  press("Cancel");
  EXPECT_FALSE(dialogOpen());
  tapItem(kFineMisc);
  press("Unequip");
  const ItemRecord fine = rowOf(kFineMisc).item;
  ASSERT_TRUE(asks("You are about to sell a " + fine.rarityText + " " + fine.name +
                   " for $1,100 cash (55% of original price)"));
  EXPECT_TRUE(sent.empty()) << "the unequip sends nothing of its own";
  press("Sell it");
  ASSERT_TRUE(runUntil([&] { return shed.getCash() == 1600; }));
  EXPECT_EQ(shed.getItemCount(kFineMisc).count, 0);
  EXPECT_TRUE(shed.getCharacter(kHero)->items.empty()) << "taken off its wearer";
}

TEST_F(TheShedSelling, AnItemPricedNothingCannotBeSoldAndIgnoresTouches) {
  player(500, 1, Json::array({entry(-1000)}));
  openShed({{"action", "sell"}});
  ASSERT_EQ(live().rows().size(), 1u);
  EXPECT_EQ(live().rows()[0].label.text, "can't\nsell");
  EXPECT_TRUE(shows("can't\nsell"));
  tap(*live().rows()[0].row.get());
  run(kSettledMs);
  EXPECT_FALSE(dialogOpen());
  EXPECT_TRUE(sent.empty());
}

TEST_F(TheShedEquipping, AnOccupiedSlotOffersTheSwapAndTheUnequipSlotRow) {
  player(0, 1, Json::array({entry(kHeadA, kHero), entry(kFineMisc)}),
         {{"10", hero(kHero, {kHeadA})}});
  openShed({{"action", "equip"}, {"charId", kHero}, {"itemSelected", entry(kHeadA, kHero)}});
  EXPECT_EQ(live().titleText(), "Equip (" + live().hero()->name + ")");
  ASSERT_TRUE(live().closingRow());
  EXPECT_TRUE(shows("Unequip Slot"));
  tapItem(kFineMisc);
  ASSERT_TRUE(asks("This slot is already in use, what do you want to do?"));
  press("Cancel");
  EXPECT_TRUE(sent.empty());
}

TEST_F(TheShedEquipping, WhenTheUnequipOfASwapSucceedsAndTheEquipFailsTheFirstStaysOff) {
  player(0, 1, Json::array({entry(kHeadA, kHero), entry(kHeadB)}),
         {{"10", hero(kHero, {kHeadA})}});
  answer("shop/unequipItem", true);
  failing("shop/equipItem");
  openShed({{"action", "equip"}, {"charId", kHero}});
  EXPECT_EQ(rowOf(kHeadB).label.text, "slot used");
  tapItem(kHeadB);
  ASSERT_TRUE(asks("This kind of item is already equipped, what do you want to do?"));
  press("Swap Items");
  ASSERT_TRUE(asks(overlays::kNetworkProblemText));
  // The client tries a failing request again; the unequip went once, before the equip.
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent.front(), "shop/unequipItem");
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "shop/unequipItem"), 1);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "shop/equipItem"),
            static_cast<std::ptrdiff_t>(sent.size() - 1));
  EXPECT_TRUE(shed.getCharacter(kHero)->items.empty()) << "the old head item stays off";
  EXPECT_EQ(shed.getItemCount(kHeadA).equipped, 0);
  EXPECT_EQ(shed.getItemCount(kHeadB).equipped, 0);
  EXPECT_TRUE(shown()) << "open until the alert is dismissed";
  pressKey("enter");
  ASSERT_TRUE(runUntil([&] { return !shown(); })) << "closes after the alert";
}

TEST_F(TheShedEquipping, AnEquipTheServerRefusesAlertsAndMovesNothing) {
  player(0, 1, Json::array({entry(kHeadB)}), {{"10", hero(kHero, {})}});
  answer("shop/equipItem", Json());
  openShed({{"action", "equip"}, {"charId", kHero}});
  tapItem(kHeadB);
  ASSERT_TRUE(asks(overlays::kNetworkProblemText));
  EXPECT_TRUE(shed.getCharacter(kHero)->items.empty());
  EXPECT_EQ(shed.getItemCount(kHeadB).equipped, 0);
}

TEST_F(TheShedEquipping, AnUpgradeAtTheTopRankShowsTheViewModeAndSaysSo) {
  player(0, 100, Json::array({entry(kFineMisc)}));
  openShed({{"action", "upgrade"}});
  EXPECT_EQ(live().mode(), overlays::ShedMode::View);
  EXPECT_EQ(live().titleText(), "The Shed");
  EXPECT_TRUE(asks("Already at max rank"));
  EXPECT_TRUE(shows("Sell Surplus"));
}

TEST_F(TheShedEquipping, AnItemTouchedInViewModeGoesToTheTrainingRoomWithTheItem) {
  player(0, 1, Json::array({entry(kFineMisc)}));
  openShed();
  tapItem(kFineMisc);
  ASSERT_TRUE(runUntil([&] { return overlayName() == "agencyTrainer" && scenes.idle(); }));
  const OverlayParamsRef opened = overlayParamsOf(*scenes.overlay());
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->data["action"], "equip");
  EXPECT_EQ(opened->data["item"], Json({{"id", kFineMisc}}));
  dynamic_cast<overlays::Overlay&>(*scenes.overlay()).done();
  ASSERT_TRUE(runUntil([&] { return shown() && scenes.idle(); })) << "back to the Shed";
}

}  // namespace
}  // namespace vostrel::testing
