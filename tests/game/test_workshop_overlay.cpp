// The workshop on screen: which owned items it lists (by the kind rules of the craft-up list),
// worn copies as rows of their own, the seven-key order and its stored key, the discount line,
// and the way on to crafting and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/user_settings.hpp"
#include "workshop_fixture.hpp"

namespace vostrel::testing {
namespace {

// Opens the workshop over a made-up player and reads its rows, sort key and texts back from the
// screen. The three empty classes share one fixture and only split the tests into suites for the
// list, the sorting and the rank. A test first sets the player's items, rank and cash with
// player(), then opens the overlay, and after a tap or a close runs the clock on before it looks
// again. The stored sort key and the tutorial flag are set before the opening, because the
// overlay's first state depends on them.
class WorkshopList : public WorkshopFixture {};
class WorkshopSorting : public WorkshopFixture {};
class WorkshopRank : public WorkshopFixture {};

TEST_F(WorkshopList, NoOwnedComponentLeavesOnlyTheSortRow) {
  player(0, 1, Json::array({entry(kPlainMisc), entry(kPlainMisc)}));
  open(overlays::kWorkshopName);
  // Two copies of an item that is no component give no rows, yet the sort row must still be there.
  EXPECT_TRUE(workshop().rows().empty());
  ASSERT_NE(workshop().list()->sortRow(), nullptr);
  EXPECT_TRUE(shows("Sort by material"));
}

TEST_F(WorkshopList, MaterialsAndFacilitiesCountOnlyTheirOwnKindsRecipes) {
  player(0, 1, Json::array({entry(kScrap), entry(kMaterialFour), entry(kWorkbench),
                            entry(kFacility92), entry(kGadget), entry(kPlainMisc)}));
  open(overlays::kWorkshopName);
  std::vector<int> ids = listedIds();
  // Sorted because this test is about which items are listed; their order has its own tests.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int>{kScrap, kWorkbench, kGadget}))
      << "material 4 and facility 92 are named only by other kinds' recipes";
}

TEST_F(WorkshopList, AWornAndAFreeCopyGiveTwoRowsTheWornFirstWithItsTag) {
  player(0, 1, Json::array({entry(kGadget), entry(kGadget, kHero)}), {{"10", hero(kHero, {kGadget})}});
  open(overlays::kWorkshopName);
  ASSERT_EQ(workshop().rows().size(), 2u);
  ASSERT_EQ(listedIds(), (std::vector<int>{kGadget, kGadget}));
  // The records are expected in the order of the rows, so the first one tells which copy leads.
  // The ids cannot, being equal.
  const std::vector<Json> records = workshop().list()->records();
  EXPECT_EQ(records[0]["wearer"], kHero) << "the worn copy first";
  for (const auto& row : workshop().rows()) {
    // A row's charId marks it as a worn copy. Such a row has a line break before "Craft" in its
    // label, and a separate part for the equipped word.
    const bool worn = row.item.charId.has_value();
    ASSERT_NE(row.parts.label, nullptr);
    EXPECT_EQ(row.parts.label->text(), worn ? "\nCraft" : "Craft");
    EXPECT_EQ(row.parts.equippedWord != nullptr, worn);
    EXPECT_EQ(row.parts.sizeLine, nullptr) << "no size or price";
  }
}

TEST_F(WorkshopList, NamesCarryTheirKindsPrefix) {
  player(0, 1, Json::array({entry(kScrap), entry(kWorkbench), entry(kGadget)}));
  open(overlays::kWorkshopName);
  for (const auto& row : workshop().rows()) {
    // The whole text is compared, so the space counts: the material prefix ends in one and the
    // facility prefix does not.
    const std::string prefix = row.item.id == kScrap       ? "(Material) "
                               : row.item.id == kWorkbench ? "(Facility)"
                                                           : "";
    EXPECT_EQ(row.parts.name->text(), prefix + row.item.name) << row.item.id;
  }
}

TEST_F(WorkshopList, ATouchOpensCraftingWithTheCraftUpListAndClosingItRebuildsTheWorkshop) {
  player(0, 1, Json::array({entry(kGadget)}));
  open(overlays::kWorkshopName);
  // Taken before the tap, this reference turns false once the row is destroyed. That is how the
  // end of the test tells a rebuilt list from a kept one with the same single row.
  const platform::Ref<platform::Group> before(*workshop().rows()[0].row.get());
  tap(*workshop().rows()[0].row.get());
  // The name may change while the scene is still moving, so both conditions are awaited before
  // crafting() is read.
  ASSERT_TRUE(runUntil([this] { return overlayName() == overlays::kCraftingName && scenes.idle(); }));
  run(kSettledMs);
  ASSERT_TRUE(crafting().source());
  EXPECT_EQ(crafting().source()->id, kGadget);
  std::vector<int> targets;
  for (const auto& t : crafting().targets()) targets.push_back(t.item.id);
  std::sort(targets.begin(), targets.end());
  EXPECT_EQ(targets, (std::vector<int>{4000, kGadgetPair}));

  crafting().done();
  ASSERT_TRUE(runUntil([this] { return overlayName() == overlays::kWorkshopName && scenes.idle(); }));
  run(kSettledMs);
  EXPECT_FALSE(before) << "built anew";
  EXPECT_EQ(workshop().rows().size(), 1u);
}

TEST_F(WorkshopSorting, MaterialAndFacilityKeysPutTheirOwnFirst) {
  player(0, 1, Json::array({entry(kGadget), entry(kWorkbench), entry(kScrap)}));
  open(overlays::kWorkshopName);
  EXPECT_EQ(listedIds(), (std::vector<int>{kScrap, kWorkbench, kGadget}));
  // One tap goes one key on, from material to facility. The gadget stays last under both keys.
  tap(*workshop().list()->sortRow());
  run(kSettledMs);
  EXPECT_EQ(workshop().list()->key(), "facility");
  EXPECT_TRUE(shows("Sort by facility"));
  EXPECT_EQ(listedIds(), (std::vector<int>{kWorkbench, kScrap, kGadget}));
}

TEST_F(WorkshopSorting, AStoredShedKeyOpensByMaterialAndTheKeyIsStoredAtTheClose) {
  player(0, 1, Json::array({entry(kGadget), entry(kScrap)}));
  game.setSetting(user_setting::kGarageSortOrder, "speed");
  open(overlays::kWorkshopName);
  EXPECT_EQ(workshop().list()->key(), "material");
  EXPECT_EQ(listedIds(), (std::vector<int>{kScrap, kGadget}));
  // The stored key is not one of the workshop's, so the cycle starts at material. Six taps then
  // reach price, the last of the seven keys.
  for (int step = 0; step < 6; ++step) {
    tap(*workshop().list()->sortRow());
    run(kSettledMs);
  }
  EXPECT_EQ(workshop().list()->key(), "price");
  // The key is read from the settings only after the close, which is when it is stored.
  workshop().done();
  run(kSettledMs);
  EXPECT_EQ(game.getSetting(user_setting::kGarageSortOrder, ""), "price");
}

TEST_F(WorkshopSorting, TheOpenersKeyGoesBeforeTheStoredOne) {
  player(0, 1, Json::array({entry(kGadget), entry(kScrap)}));
  game.setSetting(user_setting::kGarageSortOrder, "material");
  open(overlays::kWorkshopName, {{"sortOrder", "kind"}});
  EXPECT_EQ(workshop().list()->key(), "kind");
}

TEST_F(WorkshopRank, TheDiscountLineFollowsTheRank) {
  for (const auto& [rank, line] :
       std::vector<std::pair<int, std::string>>{{1, "* Crafting costs discounted by 0%"},
                                                {5, "* Crafting costs discounted by 2%"}}) {
    player(0, rank, Json::array());
    open(overlays::kWorkshopName);
    EXPECT_TRUE(shows(line)) << rank;
    EXPECT_TRUE(shows("* Crafting certain items require a minimum Workshop Rank"));
    EXPECT_EQ(workshop().rankUp()->shownText(), "RANK: " + std::to_string(rank));
    // The overlay is closed in each round, so that the next rank is read by a newly opened one.
    workshop().done();
    run(kSettledMs);
  }
}

TEST_F(WorkshopRank, TheNarrationRunsOncePerPlayer) {
  player(0, 1, Json::array());
  // Marks the narration as not yet seen; otherwise it might not run at the opening.
  game.setTutorial("agency:garage:01", false);
  open(overlays::kWorkshopName);
  EXPECT_EQ(storiesUnder(rt.stage()), 1);
  // Each touch moves the narration on, and the loop ends when no story is left on the stage. The
  // refresh after it must not start another.
  while (storiesUnder(rt.stage()) > 0) {
    rt.injectTouch(1, platform::TouchPhase::Began, 240, 160);
    rt.injectTouch(1, platform::TouchPhase::Ended, 240, 160);
    run(kSettledMs);
  }
  workshop().refresh();
  run(kSettledMs);
  EXPECT_EQ(storiesUnder(rt.stage()), 0);
}

TEST_F(WorkshopRank, AnUpgradeActionAsksForTheRankAtOnce) {
  player(5000, 1, Json::array());
  // The question must come without a tap. With 5000 in cash at rank 1 it names the price first and
  // the player's cash in brackets.
  open(overlays::kWorkshopName, {{"action", "upgrade"}});
  EXPECT_TRUE(asks("Upgrade for $1,000 ($5,000) cash"));
}

}  // namespace
}  // namespace vostrel::testing
