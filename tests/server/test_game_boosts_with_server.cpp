// The Game's entry boosts and mission keys against the local game server: a boost bought is
// booked on both sides with the same figures, so that the next login sync leaves the game's
// record as it was; and a request the server refuses changes neither side.
#include <gtest/gtest.h>

#include "seeded_game_against_server.hpp"

namespace vostrel::testing {
namespace {

constexpr std::int64_t kBoostPrice = 10000;  // the lounge's price
constexpr std::int64_t kMinute = 60000;

class BoostsAgainstServer : public SeededGameAgainstServer {};

TEST_F(BoostsAgainstServer, ABoughtBoostIsBookedTheSameOnBothSides) {
  startWith(Json{{"cash", 25000}, {"agency", {{"lounge", 3}}}});
  std::optional<std::string> err;
  agents.buyBoost(2, kBoostPrice, [&](const std::string& e, const Json&) { err = e; });
  settle();
  ASSERT_EQ(err, std::string());
  EXPECT_EQ(agents.getCash(), 25000 - kBoostPrice);
  EXPECT_GT(agents.getBoost(2), 79 * kMinute);
  EXPECT_LE(agents.getBoost(2), 80 * kMinute) << "the lounge's 80 minutes at rank 3";
  EXPECT_EQ(serverRecord()["credits"]["cash"], 25000 - kBoostPrice);
  expectBothSidesAgree();
  expectASyncChangesNothing();
}

TEST_F(BoostsAgainstServer, ABoostStillRunningOrBeyondTheCashIsRefusedByTheServer) {
  startWith(Json{{"cash", 15000}});
  request("user", "buyBoost", Json{{"boost", "1"}});
  sync();
  ASSERT_EQ(agents.getCash(), 15000 - kBoostPrice);
  struct Case {
    const char* what;
    Json boost;
  };
  for (const Case& c : {Case{"still running", "1"}, Case{"beyond the cash", "3"},
                        Case{"no such kind", "5"}}) {
    const Json before = serverRecord();
    Json result;
    agents.requestServer("user", "buyBoost", Json{{"boost", c.boost}},
                         [&](const std::string&, const Json& r) { result = r; });
    settle();
    EXPECT_FALSE(result.is_object() && result.contains("duration")) << c.what;
    EXPECT_EQ(serverRecord(), before) << c.what;
  }
}

TEST_F(BoostsAgainstServer, AKeyIsConfirmedOnlyWhenHeld) {
  startWith(Json{{"cash", 0}, {"keys", {{"arc3", 1}}}});
  ASSERT_TRUE(agents.hasMissionKey("arc3"));
  struct Case {
    Json key;
    bool answered;
  };
  for (const Case& c : {Case{"arc3", true}, Case{"arc9", false}}) {
    const Json before = serverRecord();
    Json result;
    agents.requestServer("user", "unlockKey", Json{{"key", c.key}},
                         [&](const std::string&, const Json& r) { result = r; });
    settle();
    EXPECT_EQ(result == Json(true), c.answered) << c.key;
    EXPECT_EQ(serverRecord(), before) << "keys are booked by purchases and missions";
  }
}

}  // namespace
}  // namespace vostrel::testing
