// The home map's earnings and microfilm offers against a Game on the shipped tables: what the
// player is shown and told, what is booked, and that each sequence ends exactly once, and only
// while the hub's visit lasts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/i18n.hpp"
#include "home_offers_fixture.hpp"
#include "util/util_format.hpp"

namespace vostrel::scenes::home::testing {
namespace {

// Spending this flag with doOnceTutorial before start() skips the first-time story, so a test that
// wants the plain collection does that first.
constexpr const char* kFirstTimeFlag = "menu:collectEarnings";
constexpr const char* kCantCollect = "Can't collect earnings at this time";
constexpr const char* kProblem = "Sorry, there was a problem, try again later.";
constexpr std::int64_t kCash = 1000;

// Keeps the order of the keys, so a whole told story can be compared in one check, with its lines
// in sequence.
std::vector<std::string> localized(std::initializer_list<const char*> keys) {
  std::vector<std::string> texts;
  for (const char* key : keys) texts.push_back(L(key));
  return texts;
}

// Drives the earnings sequence through runEarnings and records each ending. The number of entries
// in results shows how often it ended, and the value shows whether the cash was collected.
class HomeEarnings : public HomeOffersFixture {
 protected:
  // Earnings are due and the server pays them.
  std::int64_t due() {
    earning(kCash);
    const EarningsDue owed = offered.checkEarnings();
    // The server's answer repeats the amount the game itself worked out, so the cash booked can be
    // checked against the value returned here.
    answer("collectEarnings", Json{{"earnings", {{"cash", owed.earnings}}}});
    return owed.earnings;
  }
  void start() {
    runEarnings(uses(), [this](bool collected) { results.push_back(collected); });
  }
  // Builds the expected message with the game's own table and cash format, so the check follows
  // the wording and tests only the amount.
  std::string collectedText(std::int64_t amount) {
    return L("menu:250", Json{{"cash", util::formatCash(static_cast<double>(amount))}});
  }

  std::vector<bool> results;
};

TEST_F(HomeEarnings, ACollectionBooksTheCashOnceShowsItAndWaitsForATap) {
  (void)offered.doOnceTutorial(kFirstTimeFlag);  // collected once before
  const std::int64_t amount = due();
  // With nothing owed, the later comparison with kCash + amount would hold even if no cash had
  // been booked.
  ASSERT_GT(amount, 0);
  start();
  EXPECT_EQ(story(), nullptr) << "no story after the first time";
  ASSERT_TRUE(waitForDialog());
  EXPECT_TRUE(shows(collectedText(amount)));
  // The cash is already booked while the dialog is still open. Closing the dialog and tapping the
  // effect away only change what is shown.
  EXPECT_EQ(offered.getCash(), kCash + amount);
  press("enter");
  // Three seconds without a tap show that time alone doesn't end the effect, report a result or
  // refresh the hub's cash label.
  run(3000);
  EXPECT_TRUE(results.empty()) << "the cash effect waits for a tap";
  EXPECT_TRUE(hub.empty());
  tap();
  run(kLookMs);
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(hub, std::vector<std::string>{"showCash"});
  EXPECT_EQ(offered.getCash(), kCash + amount) << "booked once";
  EXPECT_EQ(sent["collectEarnings"], 1);
  // A further tap and three more seconds would bring out a second ending if the sequence were
  // still listening.
  tap();
  run(3000);
  EXPECT_EQ(results.size(), 1u);
}

// The flag is left unspent here, so five story lines come before the collection and two more after
// the cash effect. The result arrives only once in all.
TEST_F(HomeEarnings, TheFirstCollectionIsToldAroundByTheStory) {
  const std::int64_t amount = due();
  start();
  EXPECT_EQ(tellAway(), localized({"menu:240", "menu:241", "menu:242", "menu:243", "menu:244"}));
  ASSERT_TRUE(waitForDialog());
  EXPECT_EQ(sent["collectEarnings"], 1) << "collected after the story";
  EXPECT_TRUE(shows(collectedText(amount)));
  press("enter");
  EXPECT_EQ(story(), nullptr) << "the cash effect first";
  tap();
  EXPECT_EQ(tellAway(), localized({"menu:245", "menu:246"}));
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(hub, std::vector<std::string>{"showCash"});
  EXPECT_EQ(offered.getCash(), kCash + amount);
  // A false answer means the sequence itself has used up the flag. The call would spend an unused
  // flag, so it comes last.
  EXPECT_FALSE(offered.doOnceTutorial(kFirstTimeFlag)) << "the story is told once ever";
}

// The two ways a collection can fail: the server answers without paying, or the request itself
// fails. Both must look the same to the player.
enum class Refusal { Refused, ServerDown };

class HomeEarningsFailure : public HomeEarnings, public ::testing::WithParamInterface<Refusal> {
 protected:
  void serve() {
    if (GetParam() == Refusal::Refused) {
      answer("collectEarnings", Json::object());  // no earnings record: nothing was paid
    } else {
      failing("collectEarnings");
    }
  }
};

TEST_P(HomeEarningsFailure, IsToldThenConsoledAndEndsOnceUncollected) {
  (void)offered.doOnceTutorial(kFirstTimeFlag);
  ASSERT_GT(due(), 0);
  // Has to follow due(), which has just set up a paying answer for the same request. This replaces
  // it with the failure under test.
  serve();
  start();
  ASSERT_TRUE(waitForDialog());
  EXPECT_TRUE(shows(L(kCantCollect)));
  EXPECT_EQ(offered.getCash(), kCash);
  EXPECT_TRUE(results.empty());
  press("enter");
  // One consoling line follows the closed alert, and after it the sequence reports false. The flag
  // was spent above, so this line doesn't depend on the first-time story.
  EXPECT_EQ(tellAway(), localized({"menu:247"}));
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_TRUE(hub.empty());
  run(3000);
  EXPECT_EQ(results.size(), 1u);
  EXPECT_FALSE(dialogOpen());
}

INSTANTIATE_TEST_SUITE_P(HomeEarnings, HomeEarningsFailure,
                         ::testing::Values(Refusal::Refused, Refusal::ServerDown),
                         [](const ::testing::TestParamInfo<Refusal>& param) {
                           // The name becomes part of the test's name, where GoogleTest accepts
                           // only letters, digits and underscores.
                           return param.param == Refusal::Refused ? "Refused" : "ServerDown";
                         });

TEST_F(HomeEarnings, NothingGoesOnOnceTheVisitHasEnded) {
  (void)offered.doOnceTutorial(kFirstTimeFlag);
  ASSERT_GT(due(), 0);
  start();
  ASSERT_TRUE(waitForDialog());
  // Ends the visit while the dialog is up, the point where a callback is still pending. Neither
  // the key press nor the passing time may then reach results or the hub.
  visit.reset();
  press("enter");
  run(3000);
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(hub.empty());
  EXPECT_FALSE(dialogOpen());
}

// Plays the microfilm offer from a stored tape. Each test sets its own collectVideo answer before
// watch(), because finishing the video is what leads to that request.
class HomeMicrofilm : public HomeOffersFixture {
 protected:
  void start(const Json& tape) {
    offered.setFoundSecretTape(tape);
    runMicrofilm(uses(), [this] { ++ends; });
    // A failed ASSERT in a helper leaves only the helper. The test body carries on, so more
    // failures may follow this one.
    ASSERT_TRUE(waitForDialog()) << "the offer";
  }
  // The offer's first choice, and the video watched to its end (or not).
  void watch(bool toTheEnd) {
    // The choice has to come first, since it starts the video that the next line finishes.
    press("back");
    ads.finishedVideo(toTheEnd);
    run(kLookMs);
  }

  // Counts the calls of the end callback. Tests check for 0 while something is still on screen and
  // for 1 afterwards.
  int ends = 0;
};

TEST_F(HomeMicrofilm, ABoostShowsItsIconThenHowLongItLastsAndRefreshesTheIcons) {
  const Json tape{{"entryBoost", 1}};
  answer("collectVideo", Json{{"reward", {{"entryBoost", 1}, {"duration", 1800000}}}});
  start(tape);
  watch(true);
  EXPECT_FALSE(dialogOpen()) << "the icon first, until a tap";
  EXPECT_TRUE(offered.getFoundSecretTape().is_null());
  tap();
  ASSERT_TRUE(waitForDialog());
  // The duration is in milliseconds: 1800000 / 1000 = 1800 seconds, or 30 minutes.
  EXPECT_TRUE(shows("Boost will last 0:30:00"));
  EXPECT_TRUE(hub.empty());
  EXPECT_EQ(ends, 0);
  press("enter");
  EXPECT_EQ(hub, std::vector<std::string>{"updateBoosts"});
  EXPECT_EQ(ends, 1);
  EXPECT_GT(offered.getBoost(1), 0) << "granted by the video's offer";
  EXPECT_EQ(sent["collectVideo"], 1);
}

// The 500 is booked on top of the starting 1,000 before any tap, so 1,500 is there while the
// effect still waits. The label refresh and the ending come after the tap.
TEST_F(HomeMicrofilm, CashRollsUpAndTheLabelIsRefreshedAfterATap) {
  answer("collectVideo", Json{{"reward", {{"cash", 500}}}});
  earning(kCash);
  start(Json{{"cash", 500}});
  watch(true);
  EXPECT_EQ(offered.getCash(), kCash + 500);
  run(3000);
  EXPECT_EQ(ends, 0) << "waits for a tap";
  tap();
  run(kLookMs);
  EXPECT_EQ(hub, std::vector<std::string>{"showCash"});
  EXPECT_EQ(ends, 1);
}

TEST_F(HomeMicrofilm, AnItemPopsUpUntilATap) {
  answer("collectVideo", Json{{"reward", {{"item", {{"id", 1}}}}}});
  start(Json{{"item", {{"id", 1}}}});
  watch(true);
  EXPECT_TRUE(offered.getFoundSecretTape().is_null());
  run(3000);
  EXPECT_EQ(ends, 0) << "waits for a tap";
  tap();
  run(kLookMs);
  EXPECT_EQ(ends, 1);
  // An item changes neither the cash label nor the boost icons, so the hub is asked for nothing.
  EXPECT_TRUE(hub.empty());
  EXPECT_FALSE(dialogOpen());
}

// Declining takes two steps, the offer and then a confirmation. Only the second clears the tape,
// and the server is never asked.
TEST_F(HomeMicrofilm, ADeclinedTapeIsClearedAndEndsOnce) {
  start(Json{{"entryBoost", 2}});
  press("enter");  // no thanks
  ASSERT_TRUE(dialogOpen()) << "asked whether the tape may be lost";
  press("back");  // discard
  run(3000);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(offered.getFoundSecretTape().is_null());
  EXPECT_TRUE(hub.empty());
  EXPECT_FALSE(dialogOpen());
  EXPECT_EQ(sent["collectVideo"], 0);
}

enum class Trouble { VideoFailed, NotBooked, ServerDown };

class HomeMicrofilmTrouble : public HomeMicrofilm, public ::testing::WithParamInterface<Trouble> {
 protected:
  // Brings each trouble to the same point, with the problem dialog due next. A broken-off video
  // first shows an alert of its own, which is closed here so that the test can treat all three
  // alike.
  void happen() {
    switch (GetParam()) {
      case Trouble::VideoFailed:
        watch(false);
        press("enter");  // the video's own alert
        return;
      case Trouble::NotBooked:
        answer("collectVideo", Json::object());
        watch(true);
        return;
      case Trouble::ServerDown:
        failing("collectVideo");
        watch(true);
        return;
    }
  }
};

TEST_P(HomeMicrofilmTrouble, KeepsTheTapeSaysSoAndEndsOnce) {
  const Json tape{{"entryBoost", 3}};
  start(tape);
  happen();
  ASSERT_TRUE(waitForDialog());
  EXPECT_TRUE(shows(L(kProblem)));
  EXPECT_EQ(ends, 0);
  press("enter");
  run(3000);
  EXPECT_EQ(ends, 1);
  // Unlike a declined or rewarded tape, this one stays stored unchanged.
  EXPECT_EQ(offered.getFoundSecretTape(), tape);
  EXPECT_TRUE(hub.empty());
  EXPECT_FALSE(dialogOpen());
}

INSTANTIATE_TEST_SUITE_P(HomeMicrofilm, HomeMicrofilmTrouble,
                         ::testing::Values(Trouble::VideoFailed, Trouble::NotBooked,
                                           Trouble::ServerDown),
                         [](const ::testing::TestParamInfo<Trouble>& param) -> std::string {
                           switch (param.param) {
                             case Trouble::VideoFailed: return "VideoFailed";
                             case Trouble::NotBooked: return "NotBooked";
                             case Trouble::ServerDown: return "ServerDown";
                           }
                           // Reached only by a value outside the enum. Without it, control could
                           // run off the end of a function that returns a string.
                           return "";
                         });

}  // namespace
}  // namespace vostrel::scenes::home::testing
