// The agency's earnings and the login bonus against the local game server: what the game shows
// is what the server pays, hour for hour across days and the new year, and a collection the
// server does not owe changes neither side.
#include <gtest/gtest.h>

#include <ctime>

#include "seeded_game_against_server.hpp"

namespace vostrel::testing {
namespace {

// Earnings fall due only once this mission is cleared. startEarning() seeds it as cleared, and one
// test leaves it out to see that nothing is paid.
constexpr const char* kEarningsMission = "story.main.1-5";
// The starting agents 10 and 20 at levels 1 and 10, radar rank 1: ceil((35 + 280) x 1.01).
constexpr std::int64_t kDaily = 319;

class EarningsAgainstServer : public SeededGameAgainstServer {
 protected:
  // Agent 20 is raised to level 10 while agent 10 keeps its starting level, which gives the daily
  // sum above. Cash starts at 0, so the balance is exactly what has been collected.
  void startEarning() {
    startWith(Json{{"cash", 0},
                   {"missions", {{kEarningsMission, {{"i", 1}}}}},
                   {"characters", {{"20", {{"level", 10}}}}}});
  }
  // Returns the error text of one collection. An answer that never came fails the check and is
  // returned as "unanswered", so it can't pass for a success.
  std::string collect(std::int64_t earnings, const DayStamp& stamp) {
    std::optional<std::string> err;
    agents.collectEarnings(earnings, stamp, [&](const std::string& e) { err = e; });
    settle();
    EXPECT_TRUE(err.has_value());
    return err.value_or("unanswered");
  }
  std::int64_t serverCash() { return serverRecord()["credits"]["cash"].get<std::int64_t>(); }
};

TEST_F(EarningsAgainstServer, TheShownEarningsArePaidOnBothSidesHourForHour) {
  startEarning();
  ASSERT_EQ(agents.calculateTotalEarnings(), kDaily);
  struct Step {
    const char* what;
    std::int64_t at;
    std::int64_t earnings;
  };
  // The steps share one record and must stay in order, as each span runs from the last collection.
  // An hour's share is 319 / 24 = 13.3, rounded up to 14; two hours over the new year give 26.6,
  // rounded up to 27.
  const Step steps[] = {
      {"no record: one hour", utcMs(2026, 3, 3, 10), 14},
      {"34 hours", utcMs(2026, 3, 4, 20), kDaily + 67},
      {"clock moved back", utcMs(2026, 3, 4, 19), 0},
      {"many days: one day", utcMs(2026, 12, 31, 23), kDaily},
      {"23:00 to 01:00 across the year", utcMs(2027, 1, 1, 1), 27},
  };
  for (const Step& step : steps) {
    moveTo(step.at);
    const EarningsDue due = agents.checkEarnings();
    EXPECT_EQ(due.earnings, step.earnings) << step.what;
    // With the clock moved back there is nothing to collect, so the record of the last collection
    // stays as the step before left it.
    if (due.earnings == 0) continue;
    const std::int64_t before = agents.getCash();
    EXPECT_EQ(collect(due.earnings, due.stamp), "") << step.what;
    EXPECT_EQ(agents.getCash(), before + step.earnings) << step.what;
    EXPECT_EQ(serverCash(), agents.getCash()) << step.what;
    EXPECT_EQ(agents.player()["stats"]["earnings"], serverRecord()["stats"]["earnings"]);
    EXPECT_EQ(agents.checkEarnings().earnings, 0) << "collected: " << step.what;
  }
  expectBothSidesAgree();
}

TEST_F(EarningsAgainstServer, TheServerPaysNoMoreThanItReckonsDue) {
  startEarning();
  moveTo(utcMs(2026, 3, 3, 10));
  // This collection sets the start of the span: the next one is reckoned from 10:00, which makes
  // six hours at 16:00.
  ASSERT_EQ(collect(14, agents.checkEarnings().stamp), "");
  moveTo(utcMs(2026, 3, 3, 16));
  const EarningsDue due = agents.checkEarnings();
  ASSERT_EQ(due.earnings, 80) << "ceil(319 x 6 / 24)";
  // The sum asked for is far above the 80 due. The request still succeeds, but the server pays 80,
  // and the game books the sum paid and not the sum asked for.
  EXPECT_EQ(collect(1000000, due.stamp), "");
  EXPECT_EQ(serverCash(), 14 + 80);
  EXPECT_EQ(agents.getCash(), serverCash());
  const Json before = serverRecord();
  EXPECT_NE(collect(500, due.stamp), "") << "nothing is due in the same hour";
  EXPECT_EQ(serverRecord(), before);
  EXPECT_EQ(agents.getCash(), 14 + 80);
}

TEST_F(EarningsAgainstServer, NothingIsDueBeforeTheEarningsMissionIsCleared) {
  // Only cash is seeded, so the mission that starts the earnings is not cleared.
  startWith(Json{{"cash", 0}});
  moveTo(utcMs(2026, 3, 4, 12));
  const EarningsDue due = agents.checkEarnings();
  EXPECT_EQ(due.earnings, 0);
  const Json before = serverRecord();
  // The server is asked for 100 all the same, to see that it refuses by its own reckoning and not
  // just because the game shows nothing.
  EXPECT_NE(collect(100, due.stamp), "");
  EXPECT_EQ(serverRecord(), before);
  EXPECT_EQ(agents.getCash(), 0);
}

TEST_F(EarningsAgainstServer, TheLoginBonusStreakIsKeptAlikeAcrossTheNewYear) {
  startWith(Json{{"cash", 0}});
  struct Step {
    const char* what;
    std::int64_t at;
    std::optional<int> streak;
    std::int64_t cash;
  };
  // Noon UTC keeps the local date the same in every time zone the tests run in.
  const Step steps[] = {
      {"first login", utcMs(2026, 12, 29, 12), 1, 1000},
      {"same day", utcMs(2026, 12, 29, 13), std::nullopt, 0},
      {"next day", utcMs(2026, 12, 30, 12), 2, 2000},
      {"31 December", utcMs(2026, 12, 31, 12), 3, 3000},
      {"1 January", utcMs(2027, 1, 1, 12), 4, 5000},
      {"two days later", utcMs(2027, 1, 3, 12), 1, 1000},
  };
  // Each step builds on the bonus collected before it. Consecutive days raise the streak from 1 to
  // 4, also from 31 December to 1 January, and the missed 2 January sets it back to 1.
  for (const Step& step : steps) {
    moveTo(step.at);
    const LoginBonusDue due = agents.checkLoginBonus();
    ASSERT_EQ(due.bonus.has_value(), step.streak.has_value()) << step.what;
    const std::int64_t before = serverCash();
    std::optional<std::string> err;
    // On the same day the game offers no bonus, so a made-up one of 1000 is sent. Without it the
    // server's own refusal would not be tested.
    const Json bonus = due.bonus.value_or(Json{{"cash", 1000}});
    agents.collectLoginBonus(bonus, due.streak, due.stamp,
                             [&](const std::string& e) { err = e; });
    settle();
    ASSERT_TRUE(err.has_value()) << step.what;
    if (!step.streak) {
      EXPECT_NE(*err, "") << "the server refuses a second bonus the same day";
      EXPECT_EQ(serverCash(), before);
      continue;
    }
    EXPECT_EQ(*err, "") << step.what;
    EXPECT_EQ(due.streak, *step.streak) << step.what;
    EXPECT_EQ(bonus["cash"], step.cash) << step.what;
    EXPECT_EQ(serverCash(), before + step.cash) << step.what;
    EXPECT_EQ(agents.getLoginBonus(), serverRecord()["stats"]["loginBonus"]) << step.what;
    // The accumulation kept in the record must equal the streak that was offered, since the next
    // day's streak follows from it.
    EXPECT_EQ((*agents.getLoginBonus())["accumulation"], *step.streak) << step.what;
  }
}

}  // namespace
}  // namespace vostrel::testing
