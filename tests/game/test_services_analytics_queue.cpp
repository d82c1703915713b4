// The analytics queue and its uploads on the scripted transport: what a reply removes, what an
// error line reports, what the upload carries, and what survives a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.hpp"
#include "support/capture.hpp"
#include "test_services_analytics_fixture.hpp"

namespace vostrel::dorvex {
namespace {

using platform::Json;
using Names = std::vector<std::string>;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class AnalyticsQueueing : public testing::AnalyticsTest {};

// Five entries in flight, two more arrive before the reply.
TEST_F(AnalyticsQueueing, OnlyADeliveredUploadRemovesWhatItCarried) {
  struct Case {
    const char* name;
    platform::FakeReply reply;
    Names left;
  };
  const Names all = {"design:event:1", "design:event:2", "design:event:3", "design:event:4",
                     "design:event:5", "design:event:6", "design:event:7"};
  // 200 and 204 both count as delivered and leave only the two newcomers. Every other outcome
  // keeps all seven in their order, so the carried events can be sent again.
  const Case cases[] = {
      {"200", {.status = 200, .body = "{}", .delayMs = 500}, {"design:event:6", "design:event:7"}},
      {"204", {.status = 204, .delayMs = 500}, {"design:event:6", "design:event:7"}},
      {"network failure", {.delayMs = 500, .failure = platform::HttpError::Network}, all},
      {"500", {.status = 500, .body = "{}", .delayMs = 500}, all},
      {"404", {.status = 404, .delayMs = 500}, all},
      {"timeout", {.delayMs = 60'000}, all},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (void)storage.clear(DesktopAnalytics::kStorageKey);
    // start() loads the stored queue, which is why the storage is cleared for each row. The remake
    // also brings a new transport, so started() counts from zero.
    remake();
    start();
    transport->enqueue(c.reply);
    logDesigns(1, 5);
    analytics->upload();
    runtime.stepFrames(1);
    ASSERT_EQ(transport->started().size(), 1u);
    EXPECT_EQ(uploads()[0]["log"].size(), 5u);
    logDesigns(6, 7);
    // Not sent while the first is in flight, and not remembered either: events 6 and 7 just stay
    // queued.
    analytics->upload();
    runtime.stepFrames(1);
    EXPECT_EQ(transport->started().size(), 1u) << "one upload at a time";
    // Long enough for the timeout row: its reply is 60 seconds away, so uploading() can be false
    // only because the client gave up waiting.
    runtime.advance(31'000);
    EXPECT_FALSE(analytics->uploading());
    EXPECT_EQ(queued(), c.left);
  }
}

// An upload that was waiting when the game was suspended may answer after a newer one.
TEST_F(AnalyticsQueueing, ALateReplyAfterAResumeRemovesNothingTwice) {
  // The first upload carries events 1 to 5 and is answered after 5000 ms, the second carries 1 to
  // 7 and is answered after 100 ms. When the late reply comes its five are already gone, and event
  // 8 must not be removed in their place, as dropping five from the front would do.
  start();
  logDesigns(1, 5);
  transport->enqueue({.status = 200, .delayMs = 5000});  // the first upload's reply comes late
  transport->enqueue({.status = 200, .delayMs = 100});
  analytics->upload();
  runtime.stepFrames(1);
  runtime.events().dispatchSystem("applicationSuspend");
  EXPECT_FALSE(analytics->uploading()) << "a suspend lets the next upload start";
  runtime.events().dispatchSystem("applicationResume");
  logDesigns(6, 7);
  analytics->upload();
  // Enough for the second reply at 100 ms, too short for the first at 5000 ms.
  runtime.advance(1000);
  ASSERT_EQ(uploads().size(), 2u);
  EXPECT_EQ(uploads()[1]["log"].size(), 7u);
  EXPECT_EQ(queued(), Names{}) << "the second upload carried all seven";
  logDesigns(8, 8);
  runtime.advance(5000);
  EXPECT_EQ(queued(), Names{"design:event:8"}) << "the first upload's reply removes only its own";
}

// An ERROR line becomes a quality event even when the log is switched off, so error reports do not
// depend on the log being written.
TEST_F(AnalyticsQueueing, AnErrorLineIsQueuedAsAnErrorAndUploadedAtOnceEvenUnwritten) {
  for (const bool written : {true, false}) {
    SCOPED_TRACE(written ? "log written" : "log silenced");
    // The storage is not cleared between the rounds. Nothing here saves the queue, so the second
    // round starts empty as well.
    remake();
    start();
    platform::testing::LogCapture quiet;
    platform::setLogEnabled(written);
    platform::print("ERROR", "x", 3);
    platform::print("ERROR", "y");  // while the first upload waits: queued, not sent
    // The switch is global, so it is turned back on before the first assertion that could leave
    // the test early.
    platform::setLogEnabled(true);
    EXPECT_TRUE(analytics->uploading());
    runtime.stepFrames(1);
    ASSERT_EQ(transport->started().size(), 1u);
    const Json log = uploads()[0]["log"];
    // The upload took its entries when the first line was printed. The second line is in the queue
    // but not in this body.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0][0], "quality:error");
    EXPECT_EQ(log[0][1]["severity"], "error");
    EXPECT_EQ(log[0][1]["message"], " x 3");
    EXPECT_EQ(queued(), (Names{"quality:error", "quality:error"}));
    EXPECT_EQ(analytics->queue().entries()[1].params["message"], " y");
  }
}

// User events go to the sink alone, sales and design events to both the sink and the queue.
TEST_F(AnalyticsQueueing, EachCategoryGoesWhereItShould) {
  start();
  analytics->setArea("menu");
  analytics->logEvent(AnalyticsCategory::User, "login", {{"level", 3}});
  analytics->logQuality("warning", {"low", "memory"});
  // Named "error" but with a number for its severity, this event reaches neither side: the two
  // queued names and three sink events below leave no place for it.
  analytics->logEvent(AnalyticsCategory::Quality, "error", {{"severity", 3}});
  analytics->logSales("P", "$", 0.99);
  analytics->logEvent(AnalyticsCategory::Design, "teampower", {{"power", Json::array({1, 2})}});

  EXPECT_EQ(queued(), (Names{"business:P", "design:teampower"}))
      << "user events go to the outside service only; a warning nowhere";
  // A queued entry is stamped with area, version, session and time, since it may be sent much
  // later. The sink's copy of an event gets only the area, as the login record shows.
  EXPECT_EQ(analytics->queue().entries()[0].params,
            (Json{{"currency", "$"},
                  {"ammount", 0.99},
                  {"area", "menu:none"},
                  {"version", "D.3.7"},
                  {"sessionId", analytics->sessionId()},
                  {"time", testing::kDeviceSeconds}}));
  ASSERT_EQ(sink.events.size(), 3u);
  EXPECT_EQ(sink.events[0],
            (SentEvent{AnalyticsCategory::User, "login", {{"level", 3}, {"area", "menu:none"}}}));
  EXPECT_EQ(sink.events[1].params["event_id"], "P");
  EXPECT_EQ(sink.events[2].params["power"], "[1,2]") << "the outside service takes flat records";
  EXPECT_EQ(sink.build, "D.3.7");
  EXPECT_TRUE(sink.runInSimulator);
}

// An id of 0 counts as none, 42 is taken, and 7 comes too late. The sink hears of the id once,
// with its text form.
TEST_F(AnalyticsQueueing, TheUploadCarriesTheKeyAndTheUserIdOnlyOnceOneIsSet) {
  start();
  platform::testing::LogCapture log;
  // Answers every request, where enqueue would script one reply for each upload.
  transport->setResponder([](const platform::TransportRequest&) {
    return platform::FakeReply{.status = 200, .body = "{}"};
  });
  logDesigns(1, 1);
  analytics->upload();
  runtime.stepFrames(2);
  analytics->setUserId(0);
  analytics->setUserId(42);
  analytics->setUserId(7);
  logDesigns(2, 2);
  analytics->upload();
  runtime.stepFrames(2);

  const std::vector<Json> bodies = uploads();
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_FALSE(bodies[0].contains("userId"));
  EXPECT_EQ(bodies[0]["key"], testing::kEndpointKey);
  EXPECT_EQ(bodies[1]["userId"], 42) << "the first id stays";
  EXPECT_EQ(sink.userIds, std::vector<std::string>{"42"});
  const platform::TransportRequest& request = transport->started()[0];
  EXPECT_EQ(request.method, platform::HttpMethod::Post);
  EXPECT_EQ(request.url, testing::kEndpoint);
  EXPECT_EQ(platform::findHeader(request.headers, "content-type"), "application/json");
  // The key belongs in the request body alone, so each line logged during the uploads is searched
  // for it.
  for (const std::string& line : log.lines) {
    EXPECT_EQ(line.find(testing::kEndpointKey), std::string::npos) << line;
  }
}

// The clock is read 100 ms before the interval ends and 100 ms after. A further full interval
// passes a second tick, which sends nothing because the queue is empty.
TEST_F(AnalyticsQueueing, TheTimerUploadsEveryThreeMinutes) {
  start();
  transport->setResponder([](const platform::TransportRequest&) {
    return platform::FakeReply{.status = 200};
  });
  logDesigns(1, 1);
  runtime.advance(DesktopAnalytics::kUploadIntervalMs - 100);
  EXPECT_TRUE(transport->started().empty());
  runtime.advance(200);
  EXPECT_EQ(transport->started().size(), 1u);
  runtime.advance(DesktopAnalytics::kUploadIntervalMs);
  EXPECT_EQ(transport->started().size(), 1u) << "nothing left to send";
}

// A suspend saves the queue, and so does a delivered reply. Without the second save the restart
// would load events 1 to 3 again and send them twice.
TEST_F(AnalyticsQueueing, TheQueueSurvivesARestartAndADeliveredUploadIsSavedAtOnce) {
  start();
  logDesigns(1, 3);
  runtime.events().dispatchSystem("applicationSuspend");
  remake();
  start();
  EXPECT_EQ(queued(), (Names{"design:event:1", "design:event:2", "design:event:3"}));

  transport->enqueue({.status = 200});
  analytics->upload();
  runtime.stepFrames(2);
  logDesigns(4, 4);  // not saved: the process ends before the next save
  remake();
  start();
  // Event 4 is missing too, which shows that logging alone does not write to the storage.
  EXPECT_EQ(queued(), Names{}) << "the delivered upload was saved";
}

// A resume replaces the session id, a repeated init does not.
TEST_F(AnalyticsQueueing, AResumeStartsANewSessionAndASecondInitChangesNothing) {
  start();
  const std::string first = analytics->sessionId();
  EXPECT_EQ(first.size(), 36u);
  runtime.events().dispatchSystem("applicationResume");
  EXPECT_NE(analytics->sessionId(), first);
  const std::string second = analytics->sessionId();
  // The second init returns the same service and ignores its options: the version stays "D.3.7"
  // and the sink is not started again.
  EXPECT_EQ(&analytics->init({.version = "P.9"}), analytics.get());
  EXPECT_EQ(analytics->sessionId(), second);
  EXPECT_EQ(analytics->version(), "D.3.7");
  EXPECT_EQ(sink.starts, 1);
}

}  // namespace
}  // namespace vostrel::dorvex
