// Rewards, coupons, the switched-off roulette and the entry boosts.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "agents_fixture.hpp"
#include "model/rewards.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

// Times and durations in these tests are in milliseconds.
constexpr std::int64_t kMinute = 60'000;

// Runs Rewards against the fixture's player, inventory and roster, with a clock that stands still
// and an alert that stays open until the test closes it.
class RewardRules : public AgentsFixture {
 protected:
  RewardRules() { player.setPlayer(Json{{"credits", {{"cash", 500}}}}); }

  Rewards make(bool fakeRoulette = false) {
    return Rewards{{.player = player,
                    .inventory = inventory,
                    .roster = roster,
                    .now = [this] { return now; },
                    .boostMinutes = [this] { return 60 + (loungeRank - 1) * 10; },
                    .logDesign = [this](const std::string& e) { events.push_back(e); },
                    .storeMissionKey =
                        [this](const std::string& key) {
                          // Writes the key straight into the player record, where the tests look
                          // for it.
                          player.edit([&](Json& r) { r["progress"]["keys"][key] = 1; });
                        },
                    .request = request,
                    .alert =
                        [this](const std::string& text, std::function<void()> onClosed) {
                          alerts.push_back(text);
                          // Kept instead of called, so a test can check that nothing is handed
                          // over while the alert is still open.
                          closeAlert = std::move(onClosed);
                        },
                    .devFakeRoulette = fakeRoulette}};
  }
  // Maps the kind of boost, as text, to the time at which it ends, not to the time left.
  Json boosts() const { return player.player()["items"]["entryBoosts"]; }

  // Large enough that a time some minutes earlier is still positive: five minutes before it is
  // 9,700,000.
  std::int64_t now = 10'000'000;
  // Read through the lambda at each call, so a test can change it after Rewards is built. Rank 1
  // gives 60 minutes and rank 3 gives 60 + 2 * 10 = 80.
  int loungeRank = 1;
  std::vector<std::string> events;
  std::function<void()> closeAlert;
  Rewards rewards = make();
};

TEST_F(RewardRules, ABoostWithoutDurationRunsTheLoungesMinutes) {
  struct Case {
    int rank;
    std::int64_t duration;
  };
  for (const Case c : {Case{1, 3'600'000}, Case{3, 80 * kMinute}}) {
    loungeRank = c.rank;
    // An empty record drops the boost of the previous case. Otherwise the second reward would
    // extend it to 60 + 80 = 140 minutes. It also shows that a boost can be stored where there are
    // no items yet.
    player.setPlayer(Json::object());
    Json list = Json::array({Json{{"entryBoost", 2}}});
    rewards.getRewards(list);
    // The minutes used are written back into the caller's list, so whoever shows the reward can
    // name its duration.
    EXPECT_EQ(list[0]["duration"], c.duration) << c.rank;
    EXPECT_EQ(rewards.getBoost(2), c.duration) << c.rank;
  }
}

TEST_F(RewardRules, ARewardExtendsARunningBoostAndRestartsAnExpiredOne) {
  // One boost has ten minutes left, the other ended five minutes ago.
  player.edit([&](Json& r) {
    r["items"]["entryBoosts"] = {{"1", now + 10 * kMinute}, {"3", now - 5 * kMinute}};
  });
  Json list = Json::array({Json{{"entryBoost", 1}, {"duration", 30 * kMinute}},
                           Json{{"entryBoost", 3}, {"duration", 30 * kMinute}}});
  rewards.getRewards(list);
  // The new time is added to the running end: 10 + 30 = 40 minutes from now.
  EXPECT_EQ(boosts()["1"], now + 40 * kMinute);
  // An expired end is not built upon. The full 30 minutes count from now, not the 25 that the old
  // end would leave.
  EXPECT_EQ(boosts()["3"], now + 30 * kMinute);
}

TEST_F(RewardRules, BoostsListExpiredKindsWithZero) {
  player.edit([&](Json& r) { r["items"]["entryBoosts"] = {{"1", now + 5}, {"4", now - 5}}; });
  // The values are the time left, never below zero, and an expired kind stays in the list.
  EXPECT_EQ(rewards.getBoosts(), (std::map<std::string, std::int64_t>{{"1", 5}, {"4", 0}}));
  // A kind that was never boosted reads as 0, the same as an expired one.
  EXPECT_EQ(rewards.getBoost(2), 0);
  EXPECT_EQ(rewards.getBoost(4), 0);
}

TEST_F(RewardRules, OnlyTheFirstKindOfAnEntryCounts) {
  struct Case {
    const char* what;
    Json entry;
    std::int64_t cash;
    std::size_t inventory;
    bool keyHeld;
    bool boosted;
  };
  // The cases fix the order of precedence: cash, then boost, then item, then key. An entry with
  // none of them changes nothing and raises no error.
  const std::vector<Case> cases{
      {"cash over item", {{"cash", 40}, {"item", {{"id", 1}}}}, 540, 0, false, false},
      {"boost over item", {{"entryBoost", 1}, {"item", {{"id", 1}}}}, 500, 0, false, true},
      {"item over key", {{"item", {{"id", 1}}}, {"key", "k"}}, 500, 1, false, false},
      {"key alone", {{"key", "k"}}, 500, 0, true, false},
      {"nothing", {{"other", 1}}, 500, 0, false, false},
  };
  for (const Case& c : cases) {
    // Also takes back what the previous case gave: the expected inventory goes from 1 in the third
    // case to 0 in the fourth.
    player.setPlayer(Json{{"credits", {{"cash", 500}}}});
    Json list = Json::array({c.entry});
    rewards.getRewards(list);
    EXPECT_EQ(player.getCash(), c.cash) << c.what;
    EXPECT_EQ(inventory.entries().size(), c.inventory) << c.what;
    EXPECT_EQ(player.getPlayerCopy()["progress"]["keys"].contains("k"), c.keyHeld) << c.what;
    EXPECT_EQ(rewards.getBoost(1) > 0, c.boosted) << c.what;
  }
}

TEST_F(RewardRules, ACharacterIsStoredAndItsKeyGranted) {
  Json list = Json::array({Json{{"character", agent(20)}}});
  rewards.getRewards(list);
  EXPECT_TRUE(roster.getCharacter(20).has_value());
  // The key is named by the character's id as text.
  EXPECT_EQ(player.player()["progress"]["keys"]["20"], 1);
  EXPECT_EQ(events, (std::vector<std::string>{"character:recruit:20", "keys:add:20"}));
}

TEST_F(RewardRules, AnItemRewardIsMadeAndStocked) {
  // Only the id is given; the name expected below has to come from making the item.
  Json list = Json::array({Json{{"item", {{"id", 3}}}}});
  rewards.getRewards(list);
  ASSERT_EQ(inventory.entries().size(), 1u);
  EXPECT_EQ(inventory.entries()[0].id, 3);
  // The finished item replaces the bare id in the caller's list, so the caller can show what was
  // really given.
  EXPECT_EQ(list[0]["item"]["id"], 3);
  EXPECT_TRUE(list[0]["item"].contains("name"));
  EXPECT_EQ(events, std::vector<std::string>{"item:reward:3"});
}

TEST_F(RewardRules, ACouponGrantsItsRewardOrItsList) {
  struct Case {
    const char* what;
    std::string err;
    Json reply;
    Json handed;
    std::int64_t cash;
  };
  // An error outweighs a reward that comes with it, and a null reply without an error counts as an
  // error too. A list pays every entry, 500 + 10 + 5 = 515, but hands over an empty object because
  // there is no single reward.
  const std::vector<Case> cases{
      {"one reward", "", {{"reward", {{"cash", 10}}}}, {{"cash", 10}}, 510},
      {"a list", "", {{"rewards", {{{"cash", 10}}, {{"cash", 5}}}}}, Json::object(), 515},
      {"neither", "", {{"ok", true}}, Json::object(), 500},
      {"an error", "Network Error", {{"reward", {{"cash", 10}}}}, {{"isError", "error"}}, 500},
      {"no reply", "", Json(), {{"isError", "error"}}, 500},
  };
  for (const Case& c : cases) {
    player.setPlayer(Json{{"credits", {{"cash", 500}}}});
    // Each case then finds its own request at position 0.
    sent.clear();
    std::optional<Json> handed;
    rewards.tradeInCoupon("ABC", [&](const Json& r) { handed = r; });
    ASSERT_EQ(sent.size(), 1u) << c.what;
    EXPECT_EQ(sent[0].action, "collectCoupon");
    EXPECT_EQ(sent[0].payload, (Json{{"coupon", "ABC"}}));
    sent[0].done(c.err, c.reply);
    EXPECT_EQ(handed, c.handed) << c.what;
    EXPECT_EQ(player.getCash(), c.cash) << c.what;
  }
}

TEST_F(RewardRules, TheRouletteIsOffAndItsFakeGrantsNothing) {
  // A negative time stands for a roulette that is switched off.
  EXPECT_LT(rewards.timeUntilNextRoulette(), 0);
  // A second Rewards on the same player, with the same list of alerts and the same held callback.
  Rewards fake = make(true);
  std::optional<Json> handed;
  fake.collectBonusRouletteReward(Json::object(), [&](const Json& r) { handed = r; });
  EXPECT_EQ(alerts, std::vector<std::string>{"Fake rewards"});
  EXPECT_FALSE(handed);
  closeAlert();
  // The fake reward is only reported; the check after this one shows that no boost was started.
  EXPECT_EQ(handed, (Json{{"reward", {{"entryBoost", 1}}}}));
  EXPECT_EQ(rewards.getBoost(1), 0);
  EXPECT_TRUE(sent.empty());

  // The request is still sent although the time above says the roulette is off; the caller's
  // object travels inside "playInfo".
  rewards.collectBonusRouletteReward(Json{{"spin", 1}}, [&](const Json& r) { handed = r; });
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].payload, (Json{{"playInfo", {{"spin", 1}}}}));
  sent[0].done("", Json{{"reward", {{"cash", 7}}}, {"nextTime", 99}});
  EXPECT_EQ(player.getCash(), 507);
  // The whole reply is passed on, not just the reward, so the caller also sees the next time.
  EXPECT_EQ((*handed)["nextTime"], 99);
}

TEST_F(RewardRules, BuyingABoostTakesTheCostOnlyOnSuccess) {
  std::vector<std::string> errs;
  auto done = [&](const std::string& err, const Json&) { errs.push_back(err); };
  // 600 is more than the 500 at hand, so the purchase ends with an error before any request.
  rewards.buyBoost(2, 600, done);
  EXPECT_EQ(errs, std::vector<std::string>{"not enough cash"});
  EXPECT_TRUE(sent.empty());

  rewards.buyBoost(2, 400, done);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].action, "buyBoost");
  // The kind goes out as text and the cost stays out of the payload.
  EXPECT_EQ(sent[0].payload, (Json{{"boost", "2"}}));
  sent[0].done("Network Error", Json());
  EXPECT_EQ(player.getCash(), 500);
  EXPECT_EQ(rewards.getBoost(2), 0);

  // A refusal comes as a reply without a boost: nothing is bought, and it is no success.
  rewards.buyBoost(2, 400, done);
  ASSERT_EQ(sent.size(), 2u);
  sent[1].done("", Json());
  EXPECT_EQ(player.getCash(), 500);
  EXPECT_EQ(rewards.getBoost(2), 0);

  rewards.buyBoost(2, 400, done);
  ASSERT_EQ(sent.size(), 3u);
  // How long the boost runs is the server's word; the cost of 400 taken from 500 leaves 100.
  sent[2].done("", Json{{"duration", 60 * kMinute}});
  EXPECT_EQ(player.getCash(), 100);
  EXPECT_EQ(rewards.getBoost(2), 60 * kMinute);
  // One completion per attempt, in order, with the empty error only for the purchase that went
  // through.
  EXPECT_EQ(errs,
            (std::vector<std::string>{"not enough cash", "Network Error", "boost refused", ""}));
}

TEST_F(RewardRules, ARunningBoostIsRefusedWithAnErrorOnceTheAlertCloses) {
  // A single millisecond left still counts as running.
  player.edit([&](Json& r) { r["items"]["entryBoosts"] = {{"3", now + 1}}; });
  std::optional<std::string> err;
  rewards.buyBoost(3, 10, [&](const std::string& e, const Json&) { err = e; });
  EXPECT_EQ(alerts, std::vector<std::string>{"Already boosted"});
  EXPECT_FALSE(err);
  closeAlert();
  // The error arrives only after closing the alert, and no request has gone out and no cash is
  // taken.
  EXPECT_EQ(err, "already boosted");
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(player.getCash(), 500);
}

}  // namespace
}  // namespace vostrel::testing
