// The social network's login: the profile arrives with the second event and is stored, the
// token lives in memory only, an error event unbinds, and the simulator refuses every call
// that needs the network. Run over the recording network (the test sends its events) and the
// desktop one (answers on the next tick) with a real encrypted storage.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/random.hpp"
#include "services/fb.hpp"
#include "services/social_network.hpp"
#include "test_services_analytics_fixture.hpp"
#include "util/scheduler.hpp"

namespace vostrel::dorvex {
namespace {

using platform::Json;

const Json kProfile = {{"id", "1001"}, {"first_name", "Ada"}};

// The first of the two events of a login. It carries the token but no profile, so it completes
// nothing for the caller.
SocialEvent sessionLogin(std::string token = "tok-1") {
  return {.type = SocialEventType::Session, .phase = "login", .token = std::move(token)};
}
// The response travels as text, so the record is dumped here and the wrapper has to parse it
// again.
SocialEvent answerOf(const Json& record) {
  return {.type = SocialEventType::Request, .response = record.dump()};
}

// The test plays the network: calls on the wrapper are recorded by it, and each event sent back
// runs the wrapper's handling at once, so results can be checked right after a send.
class FBTest : public ::testing::Test {
 protected:
  // Calling this again destroys the earlier wrapper and builds a new one over the same network and
  // storage. What lived in memory, such as the token, is lost while the stored profile stays,
  // which is how the tests imitate a restart.
  FB& fb(bool simulator = false) {
    service.emplace(FBUses{.network = network,
                           .storage = storage,
                           .simulator = simulator,
                           .debugAlert = [this](const std::string& t) { alerts.push_back(t); }});
    return *service;
  }
  Social::Done keep() {
    return [this](SocialAnswer a) { answers.push_back(std::move(a)); };
  }
  // The order matters: the login sets the callback, the session event brings the token and starts
  // the profile request, and the answer to that request binds.
  void fullLogin(FB& social, const std::string& token = "tok-1") {
    social.login(keep());
    network.send(sessionLogin(token));
    network.send(answerOf(kProfile));
  }

  assets::testing::AssetTree tree;
  Storage storage = testing::openTestStorage(tree.folders());
  RecordingSocialNetwork network;
  // Declared after the storage and the network it works on, so it is destroyed before them.
  std::optional<FB> service;
  std::vector<SocialAnswer> answers;
  std::vector<std::string> alerts;
};

TEST_F(FBTest, TheProfileArrivesOnlyWithTheSecondEventAndIsStored) {
  FB& social = fb();
  social.manualLogin(keep());
  EXPECT_EQ(network.calls(), std::vector<std::string>{"login"});
  network.send(sessionLogin("secret-token"));
  EXPECT_TRUE(answers.empty()) << "the session event only starts the profile request";
  EXPECT_FALSE(social.isBound());
  EXPECT_EQ(network.requests().back(), (GraphRequest{.path = "me", .method = "GET"}));
  EXPECT_EQ(social.getAccessToken(), "secret-token");

  network.send(answerOf(kProfile));
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(std::get<Json>(answers[0]), kProfile);
  EXPECT_TRUE(social.isBound());
  EXPECT_EQ(storage.load(FB::kProfileKey).value, kProfile);

  answers.clear();
  social.userInfo(keep());
  ASSERT_EQ(answers.size(), 1u) << "the stored profile, at once";
  EXPECT_EQ(std::get<Json>(answers[0]), kProfile);
  // The two calls are the login and the profile request; userInfo added none.
  EXPECT_EQ(network.calls().size(), 2u) << "without the network";
}

// Binding is read from the stored profile, so it survives the new wrapper, while the token does
// not. A logout then has to remove the stored profile, or the next start would be bound again.
TEST_F(FBTest, AfterARestartTheLoginIsBoundWithoutAToken) {
  fullLogin(fb());
  FB& restarted = fb();
  EXPECT_TRUE(restarted.isBound());
  EXPECT_FALSE(restarted.getAccessToken());
  restarted.logout();
  EXPECT_FALSE(restarted.isBound());
  EXPECT_FALSE(storage.load(FB::kProfileKey).loaded());
  EXPECT_EQ(network.calls().back(), "logout");
}

// Each row starts from a full login with an old token and then logs in again with one thing going
// wrong. A cancelled session drops the token but keeps the stored profile, an error event drops
// both, and an unreadable profile keeps the old profile along with a token.
TEST_F(FBTest, FailedAnswersReachTheCallerAndOnlyAnErrorUnbinds) {
  struct Case {
    const char* name;
    SocialEvent event;
    std::string error;
    bool boundAfter;  // a profile was stored before
    bool tokenAfter;
  } cases[] = {
      {"cancelled session", {.type = SocialEventType::Session, .phase = "loginCancelled"},
       "loginCancelled", true, false},
      {"error event", {.isError = true, .response = "network down"}, "network down", false, false},
      {"profile not JSON", {.type = SocialEventType::Request, .response = "<html>"}, "bad profile",
       true, true},
      {"profile no record", answerOf(Json(7)), "bad profile", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new wrapper and a full login for each case, because the error event leaves the one before
    // it unbound.
    FB& social = fb();
    fullLogin(social, "old-token");
    const Json before = storage.load(FB::kProfileKey).value;
    answers.clear();
    social.login(keep());
    // A profile answer only makes sense after the session event, so the two profile cases send
    // that first. The session and error cases end the login at its first event.
    if (c.event.type == SocialEventType::Request) network.send(sessionLogin("new-token"));
    network.send(c.event);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(std::get<SocialError>(answers[0]).message, c.error);
    EXPECT_EQ(social.isBound(), c.boundAfter);
    if (c.boundAfter) {
      // The bad answer must not overwrite the good profile that was already stored.
      EXPECT_EQ(storage.load(FB::kProfileKey).value, before) << "nothing stored";
    }
    EXPECT_EQ(social.getAccessToken().has_value(), c.tokenAfter);
  }
}

// One callback waits at a time. A likes call takes the place of the login's callback, which then
// never runs, whereas share refuses as long as any is waiting. Once the likes answer has arrived
// the place is free and the second share goes out.
TEST_F(FBTest, AReplacedCallbackIsNeverCalledAndShareRefusesWhileOneWaits) {
  FB& social = fb();
  int first = 0;
  social.login([&](SocialAnswer) { ++first; });
  social.likes("page-9", keep());
  EXPECT_EQ(network.requests().back(),
            (GraphRequest{.path = "me/likes/page-9", .method = "GET", .scope = "user_likes"}));
  std::optional<std::string> refused;
  // The refusal comes inside the call, and it goes to share's own callback, leaving the waiting
  // likes callback untouched.
  social.share([&](SocialAnswer a) { refused = std::get<SocialError>(a).message; });
  EXPECT_EQ(refused, "other call in process");
  network.send(answerOf(Json{{"data", Json::array()}}));
  EXPECT_EQ(first, 0);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(social.isBound()) << "a likes answer is no profile";

  social.share(keep());
  EXPECT_EQ(network.requests().back().path, "me/feed");
  EXPECT_EQ(network.requests().back().params, (Json{{"message", "Hello Facebook"}}));
  EXPECT_EQ(network.requests().back().scope, "publish_stream");
}

// Four calls answer with the refusal, and the picker and dialog calls return without doing
// anything. The login left waiting at the top also shows that share checks for the simulator
// before it checks for a waiting call, since its answer is not "other call in process".
TEST_F(FBTest, TheSimulatorRefusesEveryNetworkCallAndOpensNoDialog) {
  FB& social = fb(true);
  social.login(keep());  // the plain login is the wrapper's own; only the entry points refuse
  // Counted after the plain login, which does reach the network, so that only the calls below are
  // measured.
  const std::size_t before = network.calls().size();
  social.manualLogin(keep());
  social.userInfo(keep());
  social.likes("x", keep());
  social.share(keep());
  ASSERT_EQ(answers.size(), 4u);
  for (const SocialAnswer& a : answers)
    EXPECT_EQ(std::get<SocialError>(a).message, "doesnt work on simulator");
  social.getPlace(Json::object(), {});
  social.getFriends({});
  social.appRequest();
  social.feedRequest(Json::object());
  EXPECT_EQ(network.calls().size(), before);
}

// Without a bound profile a picker starts a login and opens its dialog only when the profile has
// arrived. If the login fails, the picker's listener gets an event marked as an error, although
// the cancelled session event sent here does not set that mark itself.
TEST_F(FBTest, PickersLogInFirstAndReportAFailedLogin) {
  FB& social = fb();
  std::vector<bool> failed;
  social.getFriends([&](const SocialEvent& e) { failed.push_back(e.isError); });
  EXPECT_EQ(network.calls(), std::vector<std::string>{"login"});
  network.send({.type = SocialEventType::Session, .phase = "loginCancelled"});
  EXPECT_EQ(failed, std::vector<bool>{true});

  social.getPlace(Json{{"radius", 5}}, [&](const SocialEvent& e) { failed.push_back(e.isError); });
  network.send(sessionLogin());
  network.send(answerOf(kProfile));
  EXPECT_EQ(network.calls().back(), "dialog place");
  EXPECT_EQ(network.lastDialogOptions(), (Json{{"radius", 5}}));
  network.send({.type = SocialEventType::Dialog, .phase = "done"});
  EXPECT_EQ(failed, (std::vector<bool>{true, false})) << "the dialog answers its own listener";

  // The login above has bound the wrapper, so the dialog event can follow directly. With no
  // listener passed, its response is shown through the debug alert.
  social.appRequest();
  network.send({.type = SocialEventType::Dialog, .response = "sent to 2"});
  EXPECT_EQ(alerts, std::vector<std::string>{"sent to 2"});
}

// Here nothing is sent by hand: settle runs the queued answers, so both the session event and the
// profile arrive within that one call. The second login draws again from the same random source,
// which is why its token differs.
TEST_F(FBTest, TheDesktopNetworkAnswersWithItsProfileAndARandomToken) {
  ManualScheduler ticks;
  Random random(7);
  DesktopSocialNetwork desktop({.id = "desk-5", .firstName = "Kim"}, random, ticks);
  FB social({.network = desktop, .storage = storage});
  social.manualLogin(keep());
  EXPECT_TRUE(answers.empty()) << "nothing answers before the next tick";
  ticks.settle();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(std::get<Json>(answers[0]), (Json{{"id", "desk-5"}, {"first_name", "Kim"}}));
  const std::optional<std::string> token = social.getAccessToken();
  ASSERT_TRUE(token);
  EXPECT_EQ(token->size(), 32u);
  social.logout();
  social.manualLogin(keep());
  ticks.settle();
  EXPECT_NE(social.getAccessToken(), token) << "each login a new token";
}

}  // namespace
}  // namespace vostrel::dorvex
