// The Agent Lounge: a pep boost bought at its price, the rows lit while boosts run and dark
// again within a second of their end, the remaining time's colours, all four boosts at once,
// the drawer's benefits by rank, the daily challenges a purchase counts, and the refusals and
// the failed purchase.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "agency_lounge_fixture.hpp"
#include "core/colors.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::testing {
namespace {

// Serves both as the duration the server answers and as the time given to a boost that is already
// running.
constexpr std::int64_t kHourMs = 3600000;

// Drives the lounge through taps and dialogs and reads the result from its rows and from the
// player's sections. Rows are addressed by slot, their place on screen counted from 1, while
// getBoost and activateBoost take the boost's kind. The two numbers can differ: speed is kind 4
// but stands in slot 3.
class AgencyLounge : public AgencyLoungeFixture {
 protected:
  const overlays::AgencyLoungeOverlay::Row& row(std::size_t slot) { return live().rows().at(slot - 1); }
  // A tap on the row, OK to its question, and time for the request.
  void buy(std::size_t slot) {
    // An ASSERT that fails here leaves only this helper; the calling test records the failure and
    // runs on to its own checks.
    tapRow(slot);
    ASSERT_TRUE(runUntil([this] { return dialogOpen(); }));
    ok();
    run(kSettledMs);
  }
  // The row's icons as they stand once their fades are over: lit (the colour icon whole, the
  // shadow drawn as nothing) or dark (the colour icon faint over a multiplied black shadow).
  bool lit(std::size_t slot) {
    // Ask only once kIconFadeMs has passed: during a fade the colour icon's alpha matches neither
    // value, so lit and dark are both false.
    const auto& shown = row(slot);
    return near(shown.colour->alpha, overlays::AgencyLoungeOverlay::kLitAlpha) &&
           shown.dark->fillColor().a == 0 && shown.dark->blendMode == platform::BlendMode::Normal;
  }
  bool dark(std::size_t slot) {
    const auto& shown = row(slot);
    return near(shown.colour->alpha, overlays::AgencyLoungeOverlay::kDarkAlpha) &&
           shown.dark->fillColor().a == 1 && shown.dark->blendMode == platform::BlendMode::Multiply;
  }
  // Fades compute their alpha in floating point, so an exact comparison could miss the end value.
  static bool near(double a, double b) { return std::abs(a - b) < 1e-6; }
  // Calls the renewal directly without moving the clock, so a test can check a remaining time to
  // the millisecond.
  void nextSecond() { live().onSecond(platform::TimerEvent{.handle = {}, .count = 1, .timeMs = rt.now()}); }
};

TEST_F(AgencyLounge, TheRowsListTheFourBoostsAtTheirPrice) {
  player(0);
  openLounge();
  const std::vector<std::string> labels{"attack  +1 Boost", "defense +1 Boost", "speed   +1 Boost",
                                        "health  +1 Boost"};
  for (const std::string& label : labels) EXPECT_TRUE(shows(label)) << label;
  EXPECT_TRUE(shows("Buy temporary boost for $10,000"));
  EXPECT_TRUE(shows("Remain: 0:00:00"));
  for (std::size_t slot = 1; slot <= 4; ++slot) EXPECT_TRUE(dark(slot)) << slot;
}

TEST_F(AgencyLounge, TenThousandBuysABoostAndLeavesNothing) {
  // Exactly the price, the smallest sum that buys: 10,000 less 10,000 leaves 0.
  player(10000);
  answer("buyBoost", {{"duration", kHourMs}});
  openLounge();
  tapRow(1);
  ASSERT_TRUE(asks("Buy Pep attack boost for $10,000?\n($10,000) cash"));
  ok();
  run(kSettledMs);

  EXPECT_EQ(sent["buyBoost"], 1);
  EXPECT_EQ(sections.getCash(), 0);
  // Five seconds of slack for the time that runs on while the request settles.
  EXPECT_GT(sections.getBoost(1), kHourMs - 5000);
  EXPECT_TRUE(shows("$0")) << "the cash box is renewed";
  ASSERT_TRUE(lounge());
  // The renewal may come up to a second after the purchase and the fade begins only then, so the
  // wait covers both.
  run(overlays::AgencyLoungeOverlay::kIconFadeMs + 1000);
  EXPECT_TRUE(lit(1)) << "the row lights at the next renewal";
  for (std::size_t slot = 2; slot <= 4; ++slot) EXPECT_TRUE(dark(slot)) << slot;
}

TEST_F(AgencyLounge, TheRemainingTimeIsYellowFromTenMinutesRedBelowAndGreyAtNothing) {
  player(0);
  openLounge();
  struct Case {
    std::int64_t leftMs;
    const char* text;
    platform::Color colour;
  };
  // 600000 ms is exactly ten minutes and still yellow. One millisecond less is cut down to
  // 0:09:59, not rounded up, and turns red.
  for (const Case& c : {Case{600000, "Remain: 0:10:00", hexColor(colors::yellow)},
                        Case{599999, "Remain: 0:09:59", hexColor(colors::red)},
                        Case{0, "Remain: 0:00:00", hexColor(colors::grey, 0.5)}}) {
    // Setting the player anew clears the boost of the case before; without it the last case would
    // still show time remaining.
    sections.setPlayer(Json{{"credits", {{"cash", 0}}}});
    if (c.leftMs > 0) sections.activateBoost(2, c.leftMs);
    nextSecond();
    const platform::Text& remain = *row(2).remain.get();
    EXPECT_EQ(remain.text(), c.text);
    EXPECT_EQ(remain.fillColor(), c.colour) << c.text;
  }
}

TEST_F(AgencyLounge, ABoostEndingWhileOpenTurnsDarkWithinASecondAndCanBeBoughtAgain) {
  player(10000);
  sections.activateBoost(4, 3000);
  openLounge();
  // Opening the lounge uses up part of the three seconds, so the test first makes sure that some
  // are left.
  ASSERT_GT(sections.getBoost(4), 0);
  run(overlays::AgencyLoungeOverlay::kIconFadeMs);
  ASSERT_TRUE(lit(3)) << "speed stands in slot 3";
  ASSERT_TRUE(runUntil([this] { return sections.getBoost(4) == 0; }));
  run(1000);
  // The running flag is checked before the fade: it must drop within the second, while the icons
  // get their fade time afterwards.
  EXPECT_FALSE(row(3).running) << "renewed within a second of its end";
  run(overlays::AgencyLoungeOverlay::kIconFadeMs);
  EXPECT_TRUE(dark(3));
  tapRow(3);
  // Getting the question and not "Already Pep Boosted" shows that the row sells again; cancelling
  // keeps the purchase from going through.
  EXPECT_TRUE(asks("Buy Pep speed boost for $10,000?\n($10,000) cash"));
  cancel();
}

TEST_F(AgencyLounge, AllFourBoostsRunAtOnceEachBoughtOnItsOwn) {
  player(40000);
  answer("buyBoost", {{"duration", kHourMs}});
  openLounge();
  for (std::size_t slot = 1; slot <= 4; ++slot) {
    // Checked before each purchase, so three running boosts must not yet count as all; only the
    // fourth changes the answer.
    EXPECT_FALSE(live().isAllBoostUnlocked());
    buy(slot);
  }
  EXPECT_EQ(sent["buyBoost"], 4);
  EXPECT_EQ(sections.getCash(), 0);
  EXPECT_TRUE(live().isAllBoostUnlocked());
  run(overlays::AgencyLoungeOverlay::kIconFadeMs + 1000);
  for (std::size_t slot = 1; slot <= 4; ++slot) EXPECT_TRUE(lit(slot)) << slot;
}

TEST_F(AgencyLounge, TheDrawerReadsTheTeamSyncAndTheDurationOfTheLoungesRank) {
  struct Case {
    int rank;
    const char* sync;
    const char* lasts;
  };
  // The duration starts at one hour and gains ten minutes with each rank, while the sync rises
  // only from rank 1 to rank 2.
  for (const Case& c : {Case{1, "* Team Sync starts at 0%", "* Peps last 1:00:00"},
                        Case{2, "* Team Sync starts at 1%", "* Peps last 1:10:00"},
                        Case{3, "* Team Sync starts at 1%", "* Peps last 1:20:00"}}) {
    player(0, {{"lounge", c.rank}});
    openLounge();
    EXPECT_TRUE(shows("Section Rank Benefits:"));
    EXPECT_TRUE(shows(c.sync)) << c.rank;
    EXPECT_TRUE(shows(c.lasts)) << c.rank;
    EXPECT_EQ(live().rankUp()->shownText(), "RANK: " + std::to_string(c.rank));
    // Closes the lounge before the next rank, so that shows cannot find a text left from this one.
    sections.fadeOverlay();
    run(kSettledMs);
  }
}

TEST_F(AgencyLounge, APurchaseCountsTheDailyChallengeOfItsKindButNotInTutorialMode) {
  // Today's lounge challenges, by the kind each counts.
  std::vector<std::pair<std::string, int>> open;
  for (const ChallengeEntry& entry : sections.challenge().getOpenedDailyChallengeList()) {
    const Json& lock = entry.row.value("lock", Json::object());
    // Other daily challenges are passed over; for the rest the id is kept with the boost kind that
    // counts for it.
    if (lock.value("type", "") != "loungeBoost") continue;
    open.emplace_back(entry.row["id"].dump(), lock["param"]["boostType"].get<int>());
  }
  ASSERT_FALSE(open.empty()) << "the shipped table opens a lounge challenge every day";
  // Which challenges are open depends on the day, so the kind is taken from the first one found
  // and its slot is looked up in kLoungeBoosts, as buying goes by slot.
  const int kind = open.front().second;
  std::size_t slot = 0;
  for (std::size_t k = 0; k < overlays::kLoungeBoosts.size(); ++k) {
    if (overlays::kLoungeBoosts[k].kind == kind) slot = k + 1;
  }
  struct Case {
    const char* what;
    bool tutorialMode;
    std::int64_t counted;
  };
  answer("buyBoost", {{"duration", kHourMs}});
  for (const Case& c : {Case{"in tutorial mode", true, 0}, Case{"past the tutorial", false, 1}}) {
    SCOPED_TRACE(c.what);
    // Both branches give the same cash, so only the tutorial mode differs between the two
    // purchases.
    if (c.tutorialMode) {
      sections.setPlayer(Json{{"credits", {{"cash", 10000}}}});
    } else {
      player(10000);
    }
    openLounge();
    buy(slot);
    ASSERT_EQ(sections.getCash(), 0);
    for (const auto& [id, counts] : open) {
      // Each open lounge challenge is checked: those of the bought kind must show the expected
      // count, those of another kind must stay at 0.
      EXPECT_EQ(sections.getDailyChallengeCount(id), counts == kind ? c.counted : 0) << id;
    }
    sections.fadeOverlay();
    run(kSettledMs);
  }
}

TEST_F(AgencyLounge, ARunningExcludedOrUnaffordableBoostIsRefusedWithoutARequest) {
  struct Case {
    const char* what;
    std::int64_t cash;
    bool running;
    Json exclude;
    const char* says;
  };
  // The first two cases have cash for two boosts, so the refusal cannot come from the price; the
  // last is one dollar short.
  for (const Case& c : {Case{"running", 20000, true, Json(), "Already Pep Boosted"},
                        Case{"excluded", 20000, false, Json{{"1", true}}, "Already Pep Boosted"},
                        Case{"short of cash", 9999, false, Json(), "Not enough cash"}}) {
    SCOPED_TRACE(c.what);
    player(c.cash);
    sections.setTutorial(kShopTutorial, true);  // the lounge only tells, whatever the market
    if (c.running) sections.activateBoost(1, kHourMs);
    // Without an exclusion the parameter is left out altogether, not passed as null.
    openLounge(c.exclude.is_null() ? Json::object() : Json{{"exclude", c.exclude}});
    tapRow(1);
    ASSERT_TRUE(asks(c.says));
    ok();
    EXPECT_FALSE(dialogOpen());
    EXPECT_EQ(overlayName(), overlays::kAgencyLoungeName);
    EXPECT_EQ(sent["buyBoost"], 0);
    EXPECT_EQ(sections.getCash(), c.cash);
    sections.fadeOverlay();
    run(kSettledMs);
  }
}

TEST_F(AgencyLounge, AFailedPurchaseIsAlertedAndTheLoungeRebuiltWithNothingTaken) {
  player(10000);
  failing("buyBoost");
  openLounge();
  tapRow(2);
  ASSERT_TRUE(asks("Buy Pep defense boost for $10,000?\n($10,000) cash"));
  ok();
  ASSERT_TRUE(asks("Error: cant do it at this time"));
  // Taken before the alert is closed. The reference turns empty when its row is destroyed, which
  // tells a rebuilt lounge from the old one still standing.
  const platform::Ref<platform::Group> before(*row(1).row.get());
  ok();
  ASSERT_TRUE(runUntil([&] { return !before && lounge() && scenes.idle(); })) << "rebuilt";
  EXPECT_EQ(sections.getCash(), 10000);
  EXPECT_EQ(sections.getBoost(2), 0);
  run(overlays::AgencyLoungeOverlay::kIconFadeMs);
  // Read from the new rows, which must show that the failed purchase started nothing.
  EXPECT_TRUE(dark(2));
}

}  // namespace
}  // namespace vostrel::testing
