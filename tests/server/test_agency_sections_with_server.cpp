// The Agent Lounge against the local game server: a section's rank-up and a pep boost bought
// on the screen are booked by the server with the same figures as by the game, so the next
// login sync changes nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "nav/overlay_params.hpp"
#include "overlays/agency/agency_lounge_overlay.hpp"
#include "platform/lifetime.hpp"
#include "served_screen_rig.hpp"
#include "support/screen_text.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;

constexpr double kLimitMs = 20000;
constexpr std::int64_t kMinuteMs = 60000;

class AgencySectionsAgainstServer : public ::testing::Test {
 protected:
  // An agency whose Lounge is open (trainer + shed + allies reach the lounge's lock).
  void startWith(std::int64_t cash, int lounge) {
    // The seed must be in place before start(), because only the account's first login sync
    // applies it.
    rig.seed = {{"cash", cash},
                {"agency", {{"trainer", 8}, {"shed", 1}, {"allies", 1}, {"lounge", lounge}}}};
    rig.start();
    ASSERT_EQ(rig.root.scenes().currentSceneName(), "menu");
  }
  // The lounge as the home map's boost icons open it.
  void openLounge() {
    rig.game().showOverlay(overlays::kAgencyLoungeName, makeOverlayParams({{"shopId", 1}}));
    ASSERT_TRUE(runUntil([this] { return lounge() && rig.root.scenes().idle(); }));
    rig.settle();
  }
  overlays::AgencyLoungeOverlay* lounge() {
    // Null while no overlay or another one is open. Call it afresh after a wait, since a rank-up
    // replaces the lounge and an earlier pointer would dangle.
    return dynamic_cast<overlays::AgencyLoungeOverlay*>(rig.root.scenes().overlay());
  }
  // Steps the rig until the condition holds, for at most 20000 ms of rig time. The condition is
  // tested before each step, so one already true costs no time, and once more after the last.
  bool runUntil(const std::function<bool()>& reached) {
    for (double ran = 0; ran < kLimitMs; ran += AppRootRig::kStepMs) {
      if (reached()) return true;
      rig.run(AppRootRig::kStepMs);
    }
    return reached();
  }
  bool dialogSays(const std::string& words) {
    // The dialog is looked up at each step, as it may open some steps after the tap.
    return runUntil([&] {
      const ui::ToolTipWindow* window = openDialogWindow(rig);
      return window && platform::testing::showsText(*window, words);
    });
  }

  ServedScreenRig rig;
};

// Empty subclasses give the two tests their own suite names over one fixture.
class SectionRankUpAgainstServer : public AgencySectionsAgainstServer {};
class AgencyLoungeAgainstServer : public AgencySectionsAgainstServer {};

TEST_F(SectionRankUpAgainstServer, TheServerTakesTheRankUpsCostAndTheNextSyncChangesNothing) {
  // The cash equals the price shown at rank 99, so both balances must end at exactly 0, and rank
  // 100 is the last.
  startWith(99000, 99);
  openLounge();
  // This reference empties when the old row is destroyed, which is how the test sees the rebuild.
  const platform::Ref<platform::Group> before(*lounge()->rows()[0].row.get());
  rig.tap(lounge()->rankUp()->control());
  ASSERT_TRUE(dialogSays("Upgrade for $99,000 ($99,000) cash"));
  ASSERT_TRUE(answerDialog(rig, "OK"));
  // Without the check on the old row, the lounge still open from before the tap would end the wait
  // at once.
  ASSERT_TRUE(runUntil([&] { return !before && lounge() && rig.root.scenes().idle(); }))
      << "the lounge comes back rebuilt";
  rig.settle();

  EXPECT_EQ(rig.received("user", "agencyUpgrade").size(), 1u);
  EXPECT_EQ(rig.game().getAgencyRecord().lounge, 100);
  EXPECT_EQ(rig.game().getCash(), 0);
  const Json stored = rig.serverRecord();
  EXPECT_EQ(stored["agency"]["lounge"], 100);
  EXPECT_EQ(stored["credits"]["cash"], 0);
  EXPECT_EQ(lounge()->rankUp()->shownText(), "RANK: MAX");
  EXPECT_FALSE(lounge()->rankUp()->blinking());
  // A sync takes the server's record, so a figure the two sides booked differently would show as a
  // change here.
  rig.expectASyncChangesNothing();
  EXPECT_EQ(rig.errors(), std::vector<std::string>{});
}

TEST_F(AgencyLoungeAgainstServer, TenThousandBuysABoostOnBothSidesAndLeavesNothing) {
  startWith(10000, 3);
  openLounge();
  rig.tap(*lounge()->rows()[0].row.get());
  ASSERT_TRUE(dialogSays("Buy Pep attack boost for $10,000?\n($10,000) cash"));
  ASSERT_TRUE(answerDialog(rig, "OK"));
  // The boost's remaining time turns positive once the purchase is booked in the game.
  ASSERT_TRUE(runUntil([this] { return rig.game().getBoost(1) > 0; }));
  rig.settle();

  EXPECT_EQ(rig.received("user", "buyBoost").size(), 1u);
  EXPECT_EQ(rig.game().getCash(), 0);
  // The remaining time runs down while the rig settles, so a range is checked: above 4,740,000 ms
  // and at most 4,800,000 ms.
  EXPECT_GT(rig.game().getBoost(1), 79 * kMinuteMs);
  EXPECT_LE(rig.game().getBoost(1), 80 * kMinuteMs) << "the lounge's 80 minutes at rank 3";
  const Json stored = rig.serverRecord();
  EXPECT_EQ(stored["credits"]["cash"], 0);
  // The server's record keys its boosts by id as text, so boost 1 is found under "1".
  EXPECT_TRUE(stored["items"]["entryBoosts"].contains("1"));
  ASSERT_TRUE(lounge());
  EXPECT_TRUE(lounge()->rows()[0].running);
  rig.expectASyncChangesNothing();
  EXPECT_EQ(rig.errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace vostrel::app::testing
