// Coupons and the bonus roulette against the local game server: a coupon of the server's list
// grants the same rewards on both sides once per account, so that the next login sync leaves
// the game's record as it was; an unknown or used coupon, and the switched-off roulette, grant
// nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "game_against_server.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

constexpr std::int64_t kMinute = 60000;

// The two coupons differ in shape: WELCOME holds a list under "rewards" and ONE a single entry
// under "reward". Both shapes are needed, because the game's reply differs between them.
void writeCoupons(const std::filesystem::path& dataFolder) {
  std::ofstream(dataFolder / "coupons.json") << R"({
    "WELCOME": {"rewards": [{"cash": 500}, {"entryBoost": 2}, {"key": "arc9"},
                            {"item": {"id": 1}}]},
    "ONE": {"reward": {"cash": 100, "item": {"id": 1}}}
  })";
}

class CouponsAgainstServer : public GameAgainstServer {
 protected:
  CouponsAgainstServer() : GameAgainstServer(writeCoupons) {}

  // Sends one coupon and waits for its reply. If none comes, the check here fails and a null value
  // is returned, so the calling test goes on to its own comparison instead of reading an unset
  // optional.
  Json tradeIn(const std::string& coupon) {
    std::optional<Json> reply;
    game2.tradeInCoupon(coupon, [&](const Json& r) { reply = r; });
    settle();
    EXPECT_TRUE(reply) << coupon;
    return reply.value_or(Json());
  }
  Json serverRecord() { return gameServer.playerRecord(1).value_or(Json()); }
  void expectBothSidesAgree() {
    const Json stored = serverRecord();
    // Only these four parts of the record are compared. A part that one side lacks reads as null
    // and so differs from a part the other side has.
    for (const char* field : {"credits", "items", "characters", "progress"})
      EXPECT_EQ(game2.player().value(field, Json()), stored.value(field, Json())) << field;
  }
  void expectASyncChangesNothing() {
    // Here the game's whole record must survive the login, including the parts that the comparison
    // of both sides leaves out.
    const Json before = game2.player();
    std::optional<std::string> err;
    game2.loginAccount([&](const std::string& e) { err = e; });
    settle();
    ASSERT_EQ(err, std::string());
    EXPECT_EQ(game2.player(), before);
  }
};

TEST_F(CouponsAgainstServer, ACouponGrantsTheSameRewardsOnBothSidesOnce) {
  firstStart();
  EXPECT_EQ(tradeIn("WELCOME"), Json::object()) << "a list of rewards hands back an empty record";
  EXPECT_EQ(game2.getCash(), 500);
  // The boost is already running down when it is read, so a span of one minute is accepted: above
  // 59 and at most 60 minutes.
  EXPECT_GT(game2.getBoost(2), 59 * kMinute);
  EXPECT_LE(game2.getBoost(2), 60 * kMinute) << "the lounge's hour at rank 1";
  EXPECT_TRUE(game2.hasMissionKey("arc9"));
  expectBothSidesAgree();

  EXPECT_EQ(tradeIn("ONE"), (Json{{"cash", 100}, {"item", {{"id", 1}}}}))
      << "only the first kind of an entry counts";
  // 500 from the first coupon and 100 from the second make 600.
  EXPECT_EQ(game2.getCash(), 600);
  expectBothSidesAgree();
  expectASyncChangesNothing();
}

TEST_F(CouponsAgainstServer, AnUnknownOrUsedCouponAndTheRouletteGrantNothing) {
  firstStart();
  // This first trade is the valid one. It makes "ONE" a used coupon for the loop below and
  // accounts for the 100 cash checked at the end.
  tradeIn("ONE");
  const Json before = serverRecord();
  for (const char* coupon : {"ONE", "NOSUCH", ""})
    EXPECT_EQ(tradeIn(coupon), (Json{{"isError", "error"}})) << coupon;

  std::optional<Json> reply;
  game2.collectBonusRouletteReward(Json(412), [&](const Json& r) { reply = r; });
  settle();
  EXPECT_EQ(reply, (Json{{"isError", "error"}})) << "the roulette is switched off";
  EXPECT_EQ(serverRecord(), before);
  EXPECT_EQ(game2.getCash(), 100);
}

}  // namespace
}  // namespace vostrel::testing
