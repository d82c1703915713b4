// The Game's side of the store: initStore opens the store with the game's redemption (and asks
// an Android store for what it holds), the unconsumed transactions travel with the save state,
// and the developer's achievement reset empties the records.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/rankings.hpp"
#include "services/store.hpp"
#include "test_game_navigation_fixture.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

class GameStore : public GameNavigationFixture {
 protected:
  // The platform flag goes in twice, to the game's uses and to the store's, so the two agree. The
  // store is a plain pointer that the caller owns: the tests declare it before the Game, so it is
  // destroyed after it.
  GameUses withStore(dorvex::Store* store, bool android) {
    GameUses uses = gameUses(noTables, android);
    uses.store = {.store = store, .android = android};
    return uses;
  }
};

TEST_F(GameStore, InitStoreOpensTheStoreAndAnAndroidOneDeliversWhatItHolds) {
  // Each pass takes a new store and a new Game, so the recorded calls hold that platform's alone.
  for (const bool android : {false, true}) {
    dorvex::RecordingStore store;
    Game shop{withStore(&store, android)};
    shop.initStore();
    const std::vector<std::string> expected =
        android ? std::vector<std::string>{"init", "restore"} : std::vector<std::string>{"init"};
    EXPECT_EQ(store.calls(), expected) << android;
    EXPECT_EQ(shop.store(), &store);
  }
  game.initStore();  // no store: nothing to open
  EXPECT_EQ(game.store(), nullptr);
}

TEST_F(GameStore, UnconsumedTransactionsAreKeptOnAndroidOnlyAndTravelWithTheSaveState) {
  const dorvex::Transaction bought{.state = "purchased",
                                   .productIdentifier = "com.dorvex.vostrel.android.tier1",
                                   .receipt = "r==",
                                   .identifier = "GPA.1"};
  for (const bool android : {false, true}) {
    dorvex::NullStore store;
    Game shop{withStore(&store, android)};
    // The save starts as an empty object, so what dirtyUnconsumed holds later can only come from
    // the adds below.
    shop.restoreSaveState(Json::object());
    shop.addUnconsumedTransaction(bought);
    shop.addUnconsumedTransaction({.identifier = ""});  // no id: nothing to key it by
    const Json saved = shop.prepareSaveState().value_or(Json());
    const Json kept = saved.value("dirtyUnconsumed", Json());
    // Off Android the field is still written, as an empty object: a missing one would read as the
    // null fallback above and fail the comparison.
    if (!android) {
      EXPECT_EQ(kept, Json::object()) << "the other stores never consume";
      continue;
    }
    ASSERT_TRUE(kept.is_object());
    // Two transactions were added and one entry is kept, under its identifier "GPA.1"; the one
    // without an identifier was dropped.
    EXPECT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept["GPA.1"]["receipt"], "r==");

    // A second Game restored from the first one's save plays the restart, and must save the same
    // entry again.
    Game restarted{withStore(&store, android)};
    restarted.restoreSaveState(saved);
    EXPECT_EQ(restarted.prepareSaveState().value_or(Json())["dirtyUnconsumed"], kept);
    // The entry is found by its identifier alone: this transaction carries no product and no
    // receipt, and still removes it.
    restarted.resetUnconsumedTransaction({.state = "consumed", .identifier = "GPA.1"});
    EXPECT_EQ(restarted.keptSaveFields().get(SaveField::DirtyUnconsumed), Json::object());
    // Put back first, so that the clear has an entry to remove and the last check cannot pass on a
    // field that was already empty.
    restarted.addUnconsumedTransaction(bought);
    restarted.debugClearUnconsumedTransaction();
    EXPECT_EQ(restarted.keptSaveFields().get(SaveField::DirtyUnconsumed), Json::object());
  }
}

// The restored record "3" fills the saved achievements and the count added to "5" fills the unsent
// ones, so both fields have something to lose.
TEST_F(GameStore, TheAchievementResetEmptiesTheRecordsAndTheirUnsentCopies) {
  game.restoreSaveState(Json{{"achievements", {{"3", {{"count", 4}, {"unlocked", false}}}}}});
  game.addAchievementCount("5", 2);
  ASSERT_FALSE(game.keptSaveFields().get(SaveField::DirtyAchievements).empty());
  int completed = 0;
  // The count is read straight after the call, so the completion has to run once before the reset
  // returns.
  game.debugResetAllAchievements([&] { ++completed; });
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(game.keptSaveFields().get(SaveField::Achievements), Json::object());
  EXPECT_EQ(game.keptSaveFields().get(SaveField::DirtyAchievements), Json::object());
  EXPECT_EQ(game.getAchievementCount("3"), 0);
}

TEST(Rankings, EachRequestSendsItsPayloadAndPassesTheAnswerOn) {
  std::vector<std::string> sent;
  // The completions are kept instead of being called at once, so the test can check what was sent
  // before any answer arrives.
  std::vector<RequestCompletion> replies;
  Rankings rankings{{.request =
                         [&](const std::string& service, const std::string& action,
                             const Json& payload, RequestCompletion done) {
                           sent.push_back(service + "/" + action + " " + payload.dump());
                           replies.push_back(std::move(done));
                         },
                     .localDayOfYear = [] { return 363; },
                     .fetchAllies = {}}};
  std::vector<std::string> answers;
  const auto record = [&](const std::string& err, const Json& result) {
    answers.push_back(err + " " + result.dump());
  };
  // The payload carries the 300 alone, printed as 300.0 because it is a floating-point number.
  rankings.addScore(12.5, 300, record);
  rankings.getTodaysRanking(record);
  rankings.getLastRanking(record);
  rankings.collectRankingRewards(record);
  EXPECT_EQ(sent, (std::vector<std::string>{"ranking/add {\"points\":300.0}",
                                            "ranking/today {\"today\":363}", "ranking/last {}",
                                            "ranking/collectRewards {}"}));
  // Replies lie in the order of the requests: the first belongs to addScore, the second to
  // getTodaysRanking. An error reaches the caller unchanged, with its null result.
  replies[0]("", Json(true));
  replies[1]("network error", Json());
  EXPECT_EQ(answers, (std::vector<std::string>{" true", "network error null"}));
}

TEST(Rankings, InvasionsAreOffAndTheListIsEmptyOnceTheAlliesAreFetched) {
  // The stub below dereferences this, so it must be set before a list is asked for. The two checks
  // made before that must not fetch the allies.
  std::optional<std::string> alliesErr;
  Rankings rankings{{.request = {},
                     .localDayOfYear = {},
                     .fetchAllies =
                         [&](std::function<void(const std::string&, const Json&)> done) {
                           // One ally comes back even beside an error, so the empty mission list
                           // is not owed to a lack of allies, and the failed fetch must still
                           // answer null.
                           done(*alliesErr, Json{{"allies", {{"7", {{"id", 7}}}}}});
                         }}};
  EXPECT_FALSE(rankings.hasInvasion(7));
  EXPECT_EQ(rankings.getInvasionCount(), 0);
  std::vector<std::string> lists;
  const auto record = [&](const std::string& err, const Json& group) {
    lists.push_back(err + " " + group.dump());
  };
  alliesErr = "no allies";
  rankings.getInvasionList(record);
  alliesErr = "";
  rankings.getInvasionList(record);
  EXPECT_EQ(lists,
            (std::vector<std::string>{
                "no allies null",
                " {\"hint\":\"Help allied agencies under invasion to earn cash and rare items from "
                "their area!\",\"missions\":[],\"name\":\"Invasions\"}"}));
}

}  // namespace
}  // namespace vostrel::testing
