// The home map's earnings offer against the local game server: earnings that are due are paid
// once, alike on both sides, and the offer ends once with them collected.
#include <gtest/gtest.h>

#include <ctime>
#include <vector>

#include "platform/lifetime.hpp"
#include "scenes/home_map/home_offers.hpp"
#include "seeded_game_against_server.hpp"

namespace vostrel::testing {
namespace {

// Seeds both sides with the same cash, mission and hero, moves the clock on until earnings are
// due, and runs the offer with callbacks that count. The test then plays the player's part in
// order: enter on the dialog, a wait, and a tap that ends the cash effect. The callbacks, the
// requests received and both balances then have to show a single payment.
constexpr const char* kEarningsMission = "story.main.1-5";
constexpr std::int64_t kCash = 700;
constexpr double kLookMs = 3000;

class HomeEarningsAgainstServer : public SeededGameAgainstServer {
 protected:
  // The slash in front keeps out an action whose name merely ends in this one.
  std::size_t received(std::string_view action) const {
    std::size_t count = 0;
    for (const auto& in : gameServer.received())
      if (in.path.ends_with("/" + std::string(action))) ++count;
    return count;
  }
  // Each phase gets a frame of its own, so the touch is seen as down before it is lifted.
  void tap() {
    const platform::Point centre = rt.screenBounds().centre();
    rt.injectTouch(1, platform::TouchPhase::Began, centre.x, centre.y);
    rt.stepFrames();
    rt.injectTouch(1, platform::TouchPhase::Ended, centre.x, centre.y);
    rt.stepFrames();
  }

  platform::Lifetime visit;
};

TEST_F(HomeEarningsAgainstServer, DueEarningsAreCollectedOnceOnBothSides) {
  startWith(Json{{"cash", kCash},
                 {"missions", {{kEarningsMission, {{"i", 1}}}}},
                 {"characters", {{"20", {{"level", 10}}}}}});
  moveTo(utcMs(2026, 3, 3, 10));
  // Read before the offer runs, because once collected the same call gives 0.
  const std::int64_t due = agents.checkEarnings().earnings;
  ASSERT_GT(due, 0);

  // A list and not a flag, so that a second call of the callback would show.
  std::vector<bool> results;
  int cashShown = 0;
  // No story kit: the first time's story bits go on at once.
  scenes::home::runEarnings(
      scenes::home::OfferUses{.game = agents,
                              .ui = ui,
                              .effects = effects,
                              .kit = nullptr,
                              .visit = visit.watch(),
                              .showCash = [&] { ++cashShown; },
                              .updateBoosts = {}},
      [&](bool collected) { results.push_back(collected); });
  settle();
  ASSERT_TRUE(ui.dialogs().anyOpen()) << "the collected amount is told";
  pressKey("enter");
  run(kLookMs);
  EXPECT_TRUE(results.empty()) << "the cash effect waits for a tap";
  tap();
  run(kLookMs);

  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(cashShown, 1);
  EXPECT_EQ(received("collectEarnings"), 1u);
  EXPECT_EQ(agents.getCash(), kCash + due);
  EXPECT_EQ(serverRecord()["credits"]["cash"], kCash + due);
  EXPECT_EQ(agents.checkEarnings().earnings, 0) << "nothing more is due this hour";
  expectBothSidesAgree();
}

}  // namespace
}  // namespace vostrel::testing
