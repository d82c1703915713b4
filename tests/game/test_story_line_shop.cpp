// The story-line shop on a recording store: which agents it offers and in which order, the
// tutorial cards before each answer, and a premium purchase that does not go through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/i18n.hpp"
#include "fx/tutorial_cards.hpp"
#include "shops_fixture.hpp"

namespace vostrel::testing {
namespace {

using overlays::StoryLineShopOverlay;

// Drives the story-line shop through taps and dialogs over a store that records its calls. A
// purchase passes through a fixed sequence: tap the row, tap away the tutorial cards, confirm,
// then wait behind a shield until the test completes the transaction. Which arcs are offered
// depends on the mission keys and characters in the player's data, so that data must be set before
// the shop opens.
constexpr const char* kMayNotBeComplete =
    "The purchase may not be complete, please restart the game or reboot the device to verify your "
    "purchase";

class StoryLineShop : public ShopsFixture {
 protected:
  static constexpr double kRowReach = 100;  // a row this far below the window's top shows

  // Keeps the listing order, which the tests compare as well as the content.
  std::vector<int> offered() const {
    std::vector<int> ids;
    for (const Json& arc : storyLineShop()->arcs()) ids.push_back(arc["id"].get<int>());
    return ids;
  }
  // The row of an arc, as listed.
  const platform::Group& rowOf(int arcId) const {
    // Rows and arcs share their indices. The closing row comes after the last arc and so never
    // matches an id.
    const Json& arcs = storyLineShop()->arcs();
    for (std::size_t k = 0; k < arcs.size(); ++k)
      if (arcs[k]["id"] == arcId) return *storyLineShop()->rows().at(k);
    throw std::runtime_error("arc not offered");
  }
  // Cards that are closing can still be children of the stage, so they are passed over; the result
  // is null when no other cards are there.
  const fx::TutorialCards* cards() {
    for (std::size_t k = 0; k < rt.stage().numChildren(); ++k) {
      if (const auto* shown = dynamic_cast<const fx::TutorialCards*>(&rt.stage().child(k)))
        if (!shown->closing()) return shown;
    }
    return nullptr;
  }
  // Taps the row, checks its cards and taps them away.
  void tapRowAndCards(int arcId) {
    // The list scrolled so the row stands in the window.
    const platform::Group& shown = rowOf(arcId);
    storyLineShop()->scrollView->scrollTo(platform::Point{0, shown.y - kRowReach});
    rt.stepFrames();
    tap(shown);
    run(kSettledMs);
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(cards()) << "the cards come first";
    EXPECT_FALSE(dialogOpen());
    const platform::Point centre = rt.screenBounds().centre();
    // The touch needs a frame between its start and its end to count as a tap.
    rt.injectTouch(1, platform::TouchPhase::Began, centre.x, centre.y);
    rt.stepFrames();
    rt.injectTouch(1, platform::TouchPhase::Ended, centre.x, centre.y);
    run(kSettledMs);
  }
  // Arc 11 belongs to character 110, whose name the question shows. Returns once the purchase is
  // confirmed, leaving the store's answer to the test.
  void buyRei() {
    tapRowAndCards(11);
    ASSERT_TRUE(asks(L("Purchase %(name)s's story line?", Json{{"name", L("FullName:110")}})));
    ok();
  }
  // Player data holding the mission keys of the given arcs: {8} becomes progress.keys = {"8": 1}.
  static Json keysOf(const std::vector<int>& arcs) {
    Json held = Json::object();
    for (const int arc : arcs) held[std::to_string(arc)] = 1;
    return {{"progress", {{"keys", held}}}};
  }
};

TEST_F(StoryLineShop, SecretAgentsLastToFirstThenPremiumOnesAndTheClosingRow) {
  player(0);
  openStoryLineShop();
  // This player still has ads, so the hint about them comes before the list. The other tests call
  // noAds to avoid it.
  EXPECT_TRUE(asks(StoryLineShopOverlay::kAdsHintText));
  ok();
  EXPECT_EQ(offered(), (std::vector<int>{6, 3, 5, 7, 8, 4, 11}));
  // Seven arcs and the closing row.
  EXPECT_EQ(storyLineShop()->rows().size(), 8u);
  EXPECT_TRUE(shows(StoryLineShopOverlay::kArrivingText));
  EXPECT_EQ(storyLineShop()->titleText(), "Scout Secret Agents");
}

TEST_F(StoryLineShop, AnAgentOwnedEitherWayIsNotOfferedAndAllOwnedLeavesTheClosingRowAlone) {
  struct Case {
    const char* what;
    Json more;
    std::vector<int> offered;
  };
  // Character 40 goes with arc 4, so owning her hides that arc without any key.
  Json fumaOwned{{"characters", {{"40", {{"level", 1}}}}}};
  const Case cases[] = {
      {"Fuma's character without the key", fumaOwned, {6, 3, 5, 7, 8, 11}},
      {"Kuku's key without the character", keysOf({8}), {6, 3, 5, 7, 4, 11}},
      {"every agent's key", keysOf({11, 4, 8, 7, 5, 3, 6}), {}},
  };
  ads.noAds();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player(0, Json::object(), c.more);
    openStoryLineShop();
    EXPECT_EQ(offered(), c.offered);
    EXPECT_EQ(storyLineShop()->rows().size(), c.offered.size() + 1);
    EXPECT_TRUE(shows(StoryLineShopOverlay::kArrivingText));
    // Closed before the next case, which opens the shop again with other player data.
    storyLineShop()->done();
    run(kSettledMs);
  }
}

TEST_F(StoryLineShop, ASecretAgentIsExplainedAfterItsCards) {
  player(0);
  ads.noAds();
  openStoryLineShop();
  tapRowAndCards(6);
  EXPECT_TRUE(asks(L(StoryLineShopOverlay::kSecretText, Json{{"name", L("FullName:60")}})));
  ok();
  // Secret agents are only explained, so the store must not have been asked for anything.
  EXPECT_EQ(store.calls(), std::vector<std::string>{});
}

TEST_F(StoryLineShop, AnUnloadedProductIsNotAvailableAndBuysNothing) {
  player(0);
  ads.noAds();
  // With no products loaded the question is still asked; the answer comes only after the player
  // confirms.
  store.setProducts({});
  openStoryLineShop();
  buyRei();
  EXPECT_TRUE(asks(StoryLineShopOverlay::kNotAvailableText));
  ok();
  EXPECT_EQ(store.calls(), std::vector<std::string>{});
}

TEST_F(StoryLineShop, ACancelLeavesTheShopAsItWasAndAFailureMayBeUnfinished) {
  player(0);
  ads.noAds();
  openStoryLineShop();
  buyRei();
  ASSERT_EQ(store.calls(), std::vector<std::string>{"purchase com.dorvex.vostrel.ios.character.rei"});
  EXPECT_TRUE(shielded());
  // Keeps the row's address: if the list were rebuilt, its first row would be another object.
  const platform::Group* before = storyLineShop()->rows().front();
  store.completePurchase({.transaction = dorvex::Transaction{.state = "cancelled"}});
  run(kSettledMs);
  EXPECT_FALSE(shielded());
  EXPECT_FALSE(dialogOpen());
  EXPECT_EQ(storyLineShop()->rows().front(), before) << "not rebuilt";

  buyRei();
  store.completePurchase({.transaction = dorvex::Transaction{.state = "failed"}});
  run(kSettledMs);
  EXPECT_FALSE(shielded());
  EXPECT_TRUE(asks(kMayNotBeComplete));
  ok();
  // Rei's arc 11 is still offered, as neither the cancelled nor the failed purchase granted the
  // key.
  EXPECT_EQ(offered(), (std::vector<int>{6, 3, 5, 7, 8, 4, 11}));
  EXPECT_FALSE(shops.hasMissionKey("11"));
}

}  // namespace
}  // namespace vostrel::testing
