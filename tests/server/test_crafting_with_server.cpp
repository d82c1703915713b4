// Crafting against the local game server, reached from the workshop as an opener would open it:
// a craft takes the cost and the components on both sides, adds the target, counts toward the
// craft achievements and shows the item's pop-up, and the next sync changes nothing; a worn
// copy beyond what the craft needs stays on its hero on both sides; and after an unequip whose
// craft the server refuses, the copies stay off and the next touch needs no unequipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "nav/overlay_params.hpp"
#include "overlays/workshop/crafting_overlay.hpp"
#include "overlays/workshop/workshop_overlay.hpp"
#include "platform/display/image.hpp"
#include "record_seed.hpp"
#include "served_screen_rig.hpp"
#include "support/screen_text.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;

constexpr double kLimitMs = 20000;
constexpr int kHero = 10;
constexpr int kGadget = 2500;        // misc, worn by heroes
constexpr int kGadgetPair = 11400;   // 2500, 2500, 7, 5 and the facility 91; workshop rank 5
constexpr std::int64_t kPairCost = 12740;  // $13,000 less 2 % at rank 5
constexpr double kPopupSide = 100;   // the gained item's picture
constexpr double kWindowMiddle = 120;  // below the list's top

// A free copy has no charId key at all, rather than a null one.
Json entry(int id, std::optional<int> charId = std::nullopt) {
  Json e{{"id", id}};
  if (charId) e["charId"] = *charId;
  return e;
}

// Matches by exact width and height, whatever the picture shows, so the side must be one that no
// other picture on the stage has at that moment.
bool hasPicture(const platform::DisplayObject& object, double side) {
  if (const auto* image = dynamic_cast<const platform::Image*>(&object))
    return image->width() == side && image->height() == side;
  if (const auto* group = dynamic_cast<const platform::Group*>(&object)) {
    for (std::size_t k = 0; k < group->numChildren(); ++k)
      if (hasPicture(group->child(k), side)) return true;
  }
  return false;
}

// Each test seeds an account, goes through the workshop to crafting and taps the same target. It
// then compares the game's counts with the server's record, which the helpers below read
// separately.
class CraftingAgainstServer : public ::testing::Test {
 protected:
  // The garage at 5 gives the workshop rank that the pair and its discount need. A worn copy is
  // recorded twice, in the inventory with its charId and among the hero's items, so a caller must
  // pass both lists in agreement.
  void startWith(std::int64_t cash, const Json& inventory, const Json& worn) {
    rig.seed = {{"cash", cash},
                {"agency", {{"trainer", 1}, {"shed", 1}, {"allies", 1}, {"lounge", 1},
                            {"garage", 5}, {"radar", 1}}},
                {"inventory", inventory},
                {"characters", {{std::to_string(kHero), {{"items", worn}}}}},
                {"tutorial", {{overlays::kWorkshopTutorial, true}}}};
    rig.start();
    ASSERT_EQ(rig.root.scenes().currentSceneName(), "menu");
    rig.settle();
  }
  void openWorkshop() {
    rig.game().showOverlay(overlays::kWorkshopName, makeOverlayParams());
    // workshop() is null while another overlay is open, so it serves as the condition and as the
    // accessor.
    ASSERT_TRUE(runUntil([this] { return workshop() && rig.root.scenes().idle(); }));
    rig.settle();
  }
  // The workshop's row of the unworn gadget, then crafting for it.
  void openCraftingForTheFreeGadget() {
    openWorkshop();
    for (const auto& row : workshop()->rows()) {
      // Skips the row of a worn copy, since crafting is to be opened from the free one.
      if (row.item.id != kGadget || row.item.charId) continue;
      rig.tap(*row.row.get());
      ASSERT_TRUE(runUntil([this] { return crafting() && rig.root.scenes().idle(); }));
      rig.settle();
      // Leaves the loop at once, because crafting has replaced the workshop whose rows were being
      // walked.
      return;
    }
    FAIL() << "no row of the free gadget";
  }
  void tapThePair() {
    for (const auto& target : crafting()->targets()) {
      if (target.item.id != kGadgetPair) continue;
      platform::Group& strip = *target.stripArea.get();
      // Brings the strip 120 below the top of the list so that the tap lands on it. The lower
      // bound of 0 serves targets near the top: a strip at 500 scrolls to 380, one at 80 leaves
      // the list at 0.
      crafting()->scrollView->scrollTo(platform::Point{0, std::max(0.0, strip.y - kWindowMiddle)});
      // One step, so that the strip stands at its scrolled place when the tap works out where to
      // touch.
      rig.run(AppRootRig::kStepMs);
      rig.tap(strip);
      return;
    }
    FAIL() << "no target " << kGadgetPair;
  }
  overlays::WorkshopOverlay* workshop() {
    return dynamic_cast<overlays::WorkshopOverlay*>(rig.root.scenes().overlay());
  }
  overlays::CraftingOverlay* crafting() {
    return dynamic_cast<overlays::CraftingOverlay*>(rig.root.scenes().overlay());
  }
  bool runUntil(const std::function<bool()>& reached) {
    for (double ran = 0; ran < kLimitMs; ran += AppRootRig::kStepMs) {
      if (reached()) return true;
      rig.run(AppRootRig::kStepMs);
    }
    return reached();
  }
  bool dialogSays(const std::string& words) {
    return runUntil([&] {
      const ui::ToolTipWindow* window = openDialogWindow(rig);
      return window && platform::testing::showsText(*window, words);
    });
  }
  // Copies of `id` in the server's inventory, and those of them worn.
  std::pair<int, int> serverCopies(int id) {
    int count = 0, worn = 0;
    // Kept in a local because the loop runs over a part of it. A temporary record could be gone
    // before the first entry is read.
    const Json stored = rig.serverRecord();
    for (const Json& e : stored["items"]["inventory"]) {
      if (!e.contains("id") || e["id"] != id) continue;
      ++count;
      // A missing charId and a null one both mean that nobody wears the copy.
      if (e.contains("charId") && !e["charId"].is_null()) ++worn;
    }
    return {count, worn};
  }
  // Counts from the hero's list, where serverCopies counts from the inventory. A craft or an
  // unequip that changed just one of the two lists would show as a difference between them.
  int serverWornBy(int charId, int id) {
    int worn = 0;
    const Json stored = rig.serverRecord();
    for (const Json& e : stored["characters"][std::to_string(charId)]["items"])
      if (e["id"] == id) ++worn;
    return worn;
  }
  // An achievement without a record counts as 0, so a test need not know whether one exists yet.
  int achievementCount(const char* id) {
    const Json achievement = rig.game().getAchievement(id);
    return achievement.is_object() ? achievement.value("count", 0) : 0;
  }

  ServedScreenRig rig;
};

TEST_F(CraftingAgainstServer, ACraftBooksTheSameOnBothSidesAndTheNextSyncChangesNothing) {
  // The inventory holds exactly the four components and the facility, with nothing worn, so the
  // craft needs no unequipping and leaves no gadget over.
  startWith(20000,
            Json::array({entry(kGadget), entry(kGadget), entry(7), entry(5), entry(91)}),
            Json::array());
  openCraftingForTheFreeGadget();
  tapThePair();
  ASSERT_TRUE(dialogSays("Are you sure you want to craft this item for $12,740?"));
  ASSERT_TRUE(answerDialog(rig, "Craft"));
  ASSERT_TRUE(runUntil([this] { return rig.game().getItemCount(kGadgetPair).count == 1; }));
  // Looked for before the rig settles, while the pop-up may still be on the stage.
  EXPECT_TRUE(runUntil([this] { return hasPicture(rig.runtime.stage(), kPopupSide); }))
      << "the gained item's pop-up";
  ASSERT_TRUE(runUntil([this] { return workshop() && rig.root.scenes().idle(); }))
      << "back to the workshop";
  rig.settle();

  EXPECT_EQ(rig.received("shop", "unequipManyItems").size(), 0u);
  EXPECT_EQ(rig.received("shop", "craftItem").size(), 1u);
  // 20,000 less 12,740 leaves 7,260, booked by the game and by the server alike.
  EXPECT_EQ(rig.game().getCash(), 20000 - kPairCost);
  EXPECT_EQ(rig.serverRecord()["credits"]["cash"], 20000 - kPairCost);
  for (const int id : {kGadget, 7, 5}) {
    EXPECT_EQ(rig.game().getItemCount(id).count, 0) << id;
    EXPECT_EQ(serverCopies(id).first, 0) << id;
  }
  EXPECT_EQ(rig.game().getItemCount(91).count, 1) << "the facility stays";
  EXPECT_EQ(serverCopies(91).first, 1);
  EXPECT_EQ(serverCopies(kGadgetPair).first, 1);
  EXPECT_EQ(achievementCount("1072"), 1) << "the craft counts toward the craft achievements";
  EXPECT_TRUE(rig.game().isAchievementUnlocked("1071"));
  EXPECT_TRUE(workshop()->rows().empty()) << "no gadget left to craft";
  // The first sync carries the unlocked achievement to the server. Without it the check that
  // follows would meet a change still waiting to be sent.
  ASSERT_TRUE(rig.sync()) << "the unlock travels";
  rig.expectASyncChangesNothing();
  EXPECT_EQ(rig.errors(), std::vector<std::string>{});
}

TEST_F(CraftingAgainstServer, AWornCopyBeyondTheCraftStaysOnItsHeroOnBothSides) {
  // Three copies, one of them worn: the craft needs two and finds two free.
  startWith(20000,
            Json::array({entry(kGadget, kHero), entry(kGadget), entry(kGadget), entry(7), entry(5),
                         entry(91)}),
            Json::array({entry(kGadget, kHero)}));
  openCraftingForTheFreeGadget();
  tapThePair();
  ASSERT_TRUE(dialogSays("Are you sure you want to craft this item for $12,740?"))
      << "no unequipping is asked";
  ASSERT_TRUE(answerDialog(rig, "Craft"));
  ASSERT_TRUE(runUntil([this] { return rig.game().getItemCount(kGadgetPair).count == 1; }));
  rig.settle();

  EXPECT_EQ(rig.received("shop", "craftItem").size(), 1u);
  // Three copies less the two used leave one, and it is the worn one. Had the craft taken the
  // hero's copy, the second number would be 0.
  EXPECT_EQ(rig.game().getItemCount(kGadget), (ItemCount{1, 1}));
  EXPECT_EQ(serverCopies(kGadget), (std::pair<int, int>{1, 1}));
  EXPECT_EQ(serverWornBy(kHero, kGadget), 1);
  EXPECT_EQ(rig.game().getCharacter(kHero)->items.size(), 1u);
  ASSERT_TRUE(rig.sync());
  rig.expectASyncChangesNothing();
}

TEST_F(CraftingAgainstServer, AfterAnUnequipWhoseCraftIsRefusedTheCopiesStayOffAndNeedNoUnequip) {
  // Short of the cost on the server's side only: its cash is lowered after the login.
  startWith(20000, Json::array({entry(kGadget, kHero), entry(kGadget), entry(7), entry(5), entry(91)}),
            Json::array({entry(kGadget, kHero)}));
  openCraftingForTheFreeGadget();
  bool lowered = false;
  // The craft costs 12,740, so with 100 the server refuses what the game still offers.
  rig.game().requestServer(vostrel::testing::kSeedService, vostrel::testing::kSeedAction,
                           Json{{vostrel::testing::kSeedKey, {{"cash", 100}}}},
                           [&lowered](const std::string&, const Json&) { lowered = true; });
  // The callback writes to a local variable, so the test waits for the reply before it goes on.
  ASSERT_TRUE(runUntil([&lowered] { return lowered; }));
  rig.settle();
  ASSERT_EQ(rig.serverRecord()["credits"]["cash"], 100);
  tapThePair();
  ASSERT_TRUE(dialogSays("Must unequip required components first. What do you want to do?"));
  ASSERT_TRUE(answerDialog(rig, "Unequip & Craft"));
  // The player sees the general network message here, although the server was reached and it
  // refused the craft.
  ASSERT_TRUE(dialogSays("ERROR: there was a network problem, please try again"));
  ASSERT_TRUE(answerDialog(rig, "OK"));
  rig.settle();
  EXPECT_EQ(rig.received("shop", "unequipManyItems").size(), 1u);
  EXPECT_EQ(rig.received("shop", "craftItem").size(), 1u);
  // The unequip and the craft are separate requests, so the refused craft does not undo the
  // unequip: both copies remain and neither is worn, in the game and on the server.
  EXPECT_EQ(rig.game().getItemCount(kGadget), (ItemCount{2, 0}));
  EXPECT_EQ(serverCopies(kGadget), (std::pair<int, int>{2, 0}));
  EXPECT_EQ(serverWornBy(kHero, kGadget), 0);
  EXPECT_EQ(rig.game().getItemCount(kGadgetPair).count, 0);
  ASSERT_TRUE(crafting()) << "crafting stays open";

  // Both copies are free now, so the price question comes straight away. It is left unanswered,
  // because which question appears is all that counts here.
  tapThePair();
  EXPECT_TRUE(dialogSays("Are you sure you want to craft this item for $12,740?"));
}

}  // namespace
}  // namespace vostrel::app::testing
