// Crafting on screen with canned server answers: the cost line, the strip's short places and
// tags, the answers to a touch (rank, components, cash), the unequip-then-craft sequence and
// its bodies, what a success books, and that a failure books nothing.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "core/colors.hpp"

#include "workshop_fixture.hpp"

namespace vostrel::testing {
namespace {

// The three fixtures add nothing to WorkshopFixture; they just sort the tests into cost,
// components and flow.
class CraftingCost : public WorkshopFixture {};
class CraftingComponents : public WorkshopFixture {};
class CraftingFlow : public WorkshopFixture {};

// The request's payload, as the client wraps it.
Json bodyOf(const std::string& body) {
  // A body that will not decode becomes a null Json, and one without a payload wrapper is returned
  // whole.
  auto decoded = platform::decodeJson(body);
  if (!std::holds_alternative<Json>(decoded)) return Json();
  const Json& json = std::get<Json>(decoded);
  return json.contains("payload") ? json["payload"] : json;
}

TEST_F(CraftingCost, TheLineCarriesTheDiscountedCostInTheCashColour) {
  struct Case {
    int garage;
    std::int64_t cash;
    int target;
    std::string line;
    std::uint32_t colour;
  };
  // With a cost of 347, cash of 346 shows red and 347 yellow, so having exactly the cost is
  // enough.
  for (const Case& c : {Case{4, 4000, kFacility93, "Craft cost: $3,920", colors::yellow},
                        Case{2, 346, kMaterialTwelve, "Craft cost: $347", colors::red},
                        Case{2, 347, kMaterialTwelve, "Craft cost: $347", colors::yellow}}) {
    player(c.cash, c.garage, Json::array({entry(kWorkbench)}));
    openCrafting(kWorkbench, {c.target});
    const platform::Text* line = target(c.target).requirementLine.get();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), c.line);
    EXPECT_EQ(line->fillColor(), hexColor(c.colour)) << c.line << " with " << c.cash;
    // done() just starts the closing; the run lets it finish before the next case replaces the
    // player and opens crafting again.
    crafting().done();
    run(kSettledMs);
  }
}

TEST_F(CraftingCost, APriceOfNothingReadsFreeInTheLineAndTheQuestion) {
  // The whole table is taken out, changed and put back, since update() replaces it under its name.
  // Items are keyed by their number as text.
  Json items = shipped.get("items");
  items[std::to_string(kScrapPlus)]["price"] = 0;
  // No storage holds it; the table is in use all the same.
  (void)shipped.spec().update("items", items);
  // No cash at all, so the question below can come up just because the price is nothing.
  player(0, 1, joined({copies(kScrap, 3), Json::array({entry(kWorkbench)})}));
  openCrafting(kScrap, {kScrapPlus});
  EXPECT_EQ(target(kScrapPlus).requirementLine.get()->text(), "FREE");
  tapTarget(kScrapPlus);
  EXPECT_TRUE(asks("Are you sure you want to craft this item for FREE?"));
}

TEST_F(CraftingCost, ARankBelowTheMinimumShowsTheRedLineAndAnswersWithTheRankAlert) {
  // Cash and components suffice for the pair; rank 4 is the single thing that falls short of 5.
  player(100000, 4, joined({copies(kGadget, 2), Json::array({entry(7), entry(5), entry(91)})}));
  openCrafting(kGadget, {kGadgetPair});
  const platform::Text* line = target(kGadgetPair).requirementLine.get();
  EXPECT_EQ(line->text(), "Requires workshop rank of 5 of higher");
  EXPECT_EQ(line->fillColor(), hexColor(colors::red));
  tapTarget(kGadgetPair);
  EXPECT_TRUE(asks("workshop rank5"));
  // The refusal is decided on the client, before any request.
  EXPECT_TRUE(sent.empty());
}

TEST_F(CraftingComponents, OneCopyInTwoPlacesLeavesTheSecondRedAndTheCraftRefused) {
  // The recipe names the gadget in two places, and a copy can cover one place. The first place
  // takes the one copy and the second is left short; rank and cash are enough, so nothing else can
  // cause the refusal.
  player(100000, 5, Json::array({entry(kGadget), entry(7), entry(5), entry(91)}));
  openCrafting(kGadget, {kGadgetPair});
  const auto& places = target(kGadgetPair).places;
  ASSERT_EQ(places.size(), 5u);
  EXPECT_FALSE(places[0].facts.shortOf);
  EXPECT_TRUE(places[1].facts.shortOf);
  EXPECT_EQ(places[1].count.get()->text(), "/1");
  EXPECT_EQ(places[1].count.get()->fillColor(), hexColor(colors::red));
  tapTarget(kGadgetPair);
  EXPECT_TRUE(asks("Not enough components"));
  EXPECT_TRUE(sent.empty());
}

TEST_F(CraftingComponents, AConditionCountsOnlyUnderItsWeatherAndIsNeverConsumed) {
  answer("/shop/craftItem", true);
  // The items of the recipe are owned from the start, so the fourth place can be short just
  // through the weather.
  player(100000, 3, Json::array({entry(6), entry(6), entry(5)}));
  openCrafting(6, {kSnowPiece});
  EXPECT_TRUE(target(kSnowPiece).places[3].facts.shortOf) << "no snow now";
  crafting().done();
  run(kSettledMs);

  // The weather changes while crafting is closed, and the next opening works out the places
  // afresh.
  weather.weather = -kSnow;
  openCrafting(6, {kSnowPiece});
  EXPECT_FALSE(target(kSnowPiece).strip.shortOfComponents);
  tapTarget(kSnowPiece);
  ASSERT_TRUE(asks("Are you sure you want to craft this item for $4,455?"));
  press("Craft");
  ASSERT_EQ(sentCount("shop", "craftItem"), 1);
  // Components go out as counts by item id, so the two copies of 6 become one entry. The weather
  // place has no entry, though the craft needed it.
  EXPECT_EQ(bodyOf(bodies.back())["components"], (Json{{"5", 1}, {"6", 2}}));
  EXPECT_EQ(game.getItemCount(kSnowPiece).count, 1);
}

TEST_F(CraftingFlow, AFacilityIsRequiredStaysOwnedAndIsNoComponent) {
  answer("/shop/craftItem", true);
  // The scrap is used up by the craft, while the workbench just has to be owned.
  player(1000, 1, joined({copies(kScrap, 3), Json::array({entry(kWorkbench)})}));
  openCrafting(kScrap, {kScrapPlus});
  tapTarget(kScrapPlus);
  ASSERT_TRUE(asks("Are you sure you want to craft this item for $250?"));
  press("Craft");
  // Checked with ASSERT because bodies.back() below needs at least one request.
  ASSERT_EQ(sentCount("shop", "craftItem"), 1);
  const Json body = bodyOf(bodies.back());
  EXPECT_EQ(body["components"], (Json{{"1", 3}}));
  EXPECT_EQ(body["cost"], 250);
  EXPECT_EQ(body["item"]["id"], kScrapPlus);
  EXPECT_EQ(game.getItemCount(kWorkbench).count, 1);
  EXPECT_EQ(game.getItemCount(kScrap).count, 0);
  EXPECT_EQ(game.getItemCount(kScrapPlus).count, 1);
  // 1000 less the cost of 250. The booking is in place right after the press, with no frames run;
  // the closing of the screen does take frames.
  EXPECT_EQ(game.getCash(), 750);
  EXPECT_TRUE(runUntil([this] { return overlayName() != overlays::kCraftingName; }))
      << "a craft closes crafting";
}

TEST_F(CraftingFlow, TwoOwnedOneWornTagsThePlaceAndUnequipsBeforeTheCraft) {
  answer("/shop/unequipManyItems", true);
  answer("/shop/craftItem", true);
  // The worn copy is told twice, by its entry naming the hero and by the hero's own item list, and
  // the two must agree.
  player(100000, 5,
         Json::array({entry(kGadget, kHero), entry(kGadget), entry(7), entry(5), entry(91)}),
         {{"10", hero(kHero, {kGadget})}});
  openCrafting(kGadget, {kGadgetPair}, kHero);
  const auto& places = target(kGadgetPair).places;
  // Free copies are handed out before worn ones, although the worn copy comes first in the
  // inventory. So the free one covers place one and the worn one is left for place two.
  EXPECT_EQ(places[0].equippedWord.get(), nullptr);
  EXPECT_NE(places[1].equippedWord.get(), nullptr) << "only the worn copy covers place two";
  tapTarget(kGadgetPair);
  ASSERT_TRUE(asks("Must unequip required components first. What do you want to do?"));
  press("Unequip & Craft");
  // The craft is sent after the unequip has been answered, so it takes frames to appear.
  ASSERT_TRUE(runUntil([this] { return sentCount("shop", "craftItem") == 1; }));
  run(kSettledMs);
  ASSERT_EQ(sent, (std::vector<std::string>{"/shop/unequipManyItems", "/shop/craftItem"}));
  EXPECT_EQ(bodyOf(bodies[0])["itemList"], (Json{{"2500", true}}));
  // 2500 is the gadget, sent with a count of 2: the copy just taken off and the free one. 91 is
  // owned but not listed, so it is not consumed.
  EXPECT_EQ(bodyOf(bodies[1])["components"], (Json{{"2500", 2}, {"5", 1}, {"7", 1}}));
  EXPECT_EQ(bodyOf(bodies[1])["cost"], 12740);
  // The first number is the copies owned and the second the copies worn.
  EXPECT_EQ(game.getItemCount(kGadget), (ItemCount{0, 0}));
  EXPECT_TRUE(game.getCharacter(kHero)->items.empty()) << "the hero wears nothing now";
  EXPECT_EQ(game.getItemCount(kGadgetPair).count, 1);
  EXPECT_EQ(game.getCash(), 100000 - 12740);
}

TEST_F(CraftingFlow, ThreeOwnedOneWornTwoRequiredCraftsWithoutUnequipping) {
  answer("/shop/craftItem", true);
  // Three owned less one worn leaves two free, just what the recipe needs, so the plain question
  // comes up.
  player(100000, 5,
         Json::array({entry(kGadget, kHero), entry(kGadget), entry(kGadget), entry(7), entry(5),
                      entry(91)}),
         {{"10", hero(kHero, {kGadget})}});
  openCrafting(kGadget, {kGadgetPair});
  tapTarget(kGadgetPair);
  ASSERT_TRUE(asks("Are you sure you want to craft this item for $12,740?"));
  press("Craft");
  EXPECT_EQ(sent, (std::vector<std::string>{"/shop/craftItem"}));
  EXPECT_EQ(game.getItemCount(kGadget), (ItemCount{1, 1})) << "the worn copy stays on its hero";
  EXPECT_EQ(game.getCharacter(kHero)->items.size(), 1u);
}

TEST_F(CraftingFlow, CancelSendsNothingAndShortOfCashAsksNoServer) {
  // 249 is one short of the cost of 250, and the 250 given further down is just enough.
  player(249, 1, joined({copies(kScrap, 3), Json::array({entry(kWorkbench)})}));
  openCrafting(kScrap, {kScrapPlus});
  tapTarget(kScrapPlus);
  EXPECT_TRUE(asks("Not enough cash"));
  ok();
  player(250, 1, joined({copies(kScrap, 3), Json::array({entry(kWorkbench)})}));
  // The player is replaced underneath the open screen, so it must be refreshed before it judges
  // the new cash.
  live<overlays::CraftingOverlay>().refresh();
  run(kSettledMs);
  tapTarget(kScrapPlus);
  ASSERT_TRUE(asks("Are you sure you want to craft this item for $250?"));
  press("Cancel");
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(game.getItemCount(kScrap).count, 3);
}

TEST_F(CraftingFlow, AFailedCraftAfterTheUnequipLeavesTheCopyOffAndTheNextTouchAsksNoUnequip) {
  answer("/shop/unequipManyItems", true);
  // The unequip succeeds and the craft fails, so just the first of the two steps is booked.
  failing("/shop/craftItem");
  player(100000, 5,
         Json::array({entry(kGadget, kHero), entry(kGadget), entry(7), entry(5), entry(91)}),
         {{"10", hero(kHero, {kGadget})}});
  openCrafting(kGadget, {kGadgetPair});
  tapTarget(kGadgetPair);
  ASSERT_TRUE(asks("Must unequip required components first. What do you want to do?"));
  press("Unequip & Craft");
  ASSERT_TRUE(asks("ERROR: there was a network problem, please try again"));
  ok();
  EXPECT_EQ(overlayName(), overlays::kCraftingName) << "crafting stays open";
  // The unequip is not undone: both copies are still owned and neither is worn.
  EXPECT_EQ(game.getItemCount(kGadget), (ItemCount{2, 0}));
  EXPECT_EQ(game.getCash(), 100000);
  EXPECT_EQ(game.getItemCount(kGadgetPair).count, 0);

  // With both copies free, the second attempt gets the ordinary craft question.
  tapTarget(kGadgetPair);
  EXPECT_TRUE(asks("Are you sure you want to craft this item for $12,740?"));
}

TEST_F(CraftingFlow, AFailedUnequipSendsNoCraft) {
  failing("/shop/unequipManyItems");
  player(100000, 5,
         Json::array({entry(kGadget, kHero), entry(kGadget), entry(7), entry(5), entry(91)}),
         {{"10", hero(kHero, {kGadget})}});
  openCrafting(kGadget, {kGadgetPair});
  tapTarget(kGadgetPair);
  ASSERT_TRUE(asks("Must unequip required components first. What do you want to do?"));
  press("Unequip & Craft");
  ASSERT_TRUE(asks("ERROR: there was a network problem, please try again"));
  EXPECT_EQ(sentCount("shop", "craftItem"), 0);
  // One copy is still worn, since a failed unequip books nothing and ends the sequence before the
  // craft.
  EXPECT_EQ(game.getItemCount(kGadget), (ItemCount{2, 1}));
}

TEST_F(CraftingFlow, WithoutAnItemTheScreenShowsNoTargetsAndCloses) {
  player(0, 1, Json::array());
  // Opened by name, without the item that openCrafting would pass.
  open(overlays::kCraftingName);
  EXPECT_FALSE(crafting().source());
  EXPECT_TRUE(crafting().targets().empty());
  crafting().done();
  EXPECT_TRUE(runUntil([this] { return overlayName().empty(); }));
}

}  // namespace
}  // namespace vostrel::testing
