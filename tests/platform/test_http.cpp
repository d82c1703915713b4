// The HTTP client on the fake transport and the stepped clock: nothing here touches a socket or
// waits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "platform/files.hpp"
#include "platform/net/fake_transport.hpp"
#include "platform/net/http.hpp"
#include "support/capture.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Drives the client with no real network or waiting: a test scripts replies on the fake transport,
// sends requests, then moves time with at(), and callbacks run inside that update. Each test gets
// its own folder, so the files a download leaves can be listed exactly.
class HttpTest : public ::testing::Test {
 protected:
  HttpTest() {
    auto transport = std::make_unique<FakeTransport>();
    // The raw pointer is taken before the move, because the client then owns the transport. It
    // dangles once http is reset, so a test that destroys the client must not use fake afterwards.
    fake = transport.get();
    http = std::make_unique<Http>(std::move(transport), HttpOptions{.userAgent = "Test/1.0"});
  }

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Test name and process id together keep test processes running at the same time out of each
    // other's folder. A folder left by an earlier run under the same id is removed before the test
    // starts.
    dir = fs::temp_directory_path() /
          ("http-" + std::string{info->name()} + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Takes an absolute time, not a step, and runs exactly one update at it. Sending alone moves
  // nothing, so tests call this once to start a transfer and again to reach its due time.
  void at(double ms) {
    clock.set(ms);
    http->update(clock.nowMs());
  }

  Folders folders() const { return Folders::underRoot(dir, dir / "resource"); }
  fs::path documents() const { return folders().base(Folder::Documents); }

  // Every file below the documents folder, hidden ones included.
  std::set<std::string> files() const {
    std::set<std::string> names;
    // Iterating a folder that does not exist would throw, and a download that wrote nothing may
    // never have created it, so absence counts as no files.
    if (!fs::exists(documents())) return names;
    for (const auto& entry : fs::recursive_directory_iterator(documents())) {
      if (entry.is_regular_file()) names.insert(fs::relative(entry.path(), documents()).string());
    }
    return names;
  }

  RequestHandle send(HttpRequest request, std::vector<HttpReply>& replies) {
    // The callback holds a reference to the caller's vector, which must therefore outlive the
    // request or the last update that could answer it.
    return http->send(std::move(request), [&replies](const HttpReply& r) { replies.push_back(r); });
  }

  RequestHandle download(std::string name, std::vector<DownloadEvent>& events,
                         double timeoutMs = 30000, bool progress = false) {
    DownloadRequest request;
    // The URL is built while name still holds its text; two lines down it is moved away.
    request.request.url = "http://assets.test/" + name;
    request.request.timeoutMs = timeoutMs;
    request.name = std::move(name);
    request.progress = progress;
    return http->download(std::move(request), folders(),
                          [&events](const DownloadEvent& e) { events.push_back(e); });
  }

  SteppedClock clock;
  FakeTransport* fake = nullptr;
  std::unique_ptr<Http> http;
  fs::path dir;
};

// --- requests ---

TEST_F(HttpTest, AReplyArrivesOnceAfterItsScriptedDelayAndNotBefore) {
  fake->enqueue({.status = 200,
                 .headers = {{"Content-Type", "application/json"}, {"X-Seq", "7"}},
                 .body = R"({"ok":true})",
                 .delayMs = 500});
  std::vector<HttpReply> replies;
  const RequestHandle handle = send({.method = HttpMethod::Post,
                                     .url = "http://game.test/api/1/user/sync?%24r=1",
                                     .headers = {{"Content-Type", "application/json"}},
                                     .body = R"({"a":1})"},
                                    replies);
  EXPECT_FALSE(handle.empty());
  EXPECT_TRUE(fake->started().empty()) << "send only queues; the update starts it";

  // The scripted delay counts from the update that starts the transfer, not from send(): started
  // at 100 with a delay of 500, the reply is due at 600, so 599 must still show nothing.
  at(100);
  ASSERT_EQ(fake->started().size(), 1u);
  const TransportRequest& sent = fake->started()[0];
  EXPECT_EQ(sent.method, HttpMethod::Post);
  // The escaped %24 must reach the transport as written, neither decoded nor escaped a second
  // time.
  EXPECT_EQ(sent.url, "http://game.test/api/1/user/sync?%24r=1");
  EXPECT_EQ(sent.body, R"({"a":1})");
  // Header names are matched without regard to case, both here on the request and below on the
  // reply.
  EXPECT_EQ(findHeader(sent.headers, "content-type"), "application/json");
  EXPECT_EQ(sent.userAgent, "Test/1.0");

  at(599);
  EXPECT_TRUE(replies.empty());
  EXPECT_TRUE(http->pending(handle));
  at(600);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_FALSE(replies[0].isError);
  EXPECT_EQ(replies[0].error, HttpError::None);
  EXPECT_EQ(replies[0].status, 200);
  EXPECT_EQ(replies[0].body, R"({"ok":true})");
  EXPECT_EQ(replies[0].header("x-seq"), "7");
  EXPECT_EQ(replies[0].header("CONTENT-TYPE"), "application/json");
  EXPECT_EQ(replies[0].header("Missing"), std::nullopt);
  EXPECT_FALSE(http->pending(handle));

  at(5000);
  EXPECT_EQ(replies.size(), 1u);
}

// For a plain request an error status is still a completed exchange: isError stays false and the
// body is handed over. Downloads differ, and report the same 404 or 500 as HttpError::Status.
TEST_F(HttpTest, ErrorStatusesAreAnswersThatTheCallerReads) {
  for (int status : {204, 302, 403, 404, 500, 503}) {
    fake->enqueue({.status = status, .body = "page"});
    std::vector<HttpReply> replies;
    send({.url = "http://game.test/x"}, replies);
    // One update is enough, because a reply scripted without a delay arrives in the same update
    // that starts its request.
    at(clock.nowMs() + 1);
    ASSERT_EQ(replies.size(), 1u) << status;
    EXPECT_FALSE(replies[0].isError) << status;
    EXPECT_EQ(replies[0].status, status);
    EXPECT_EQ(replies[0].body, "page");
  }
}

// One race between a reply and its time limit, both in milliseconds from the start; timesOut says
// which should win.
struct LimitCase {
  double replyDelayMs;
  double timeoutMs;
  bool timesOut;
};

TEST_F(HttpTest, TheTimeLimitRunsOnTheCallersClock) {
  const std::vector<LimitCase> cases = {
      {999, 1000, false},
      {1000, 1000, false},  // whole by the update the limit ends in: the reply wins
      {1001, 1000, true},
      {60000, 0, false},  // no limit
  };
  for (const auto& c : cases) {
    // Clears whatever an earlier case left pending, since its callback would refer to a vector
    // that has gone out of scope.
    http->cancelAll();
    const double start = clock.nowMs();
    fake->enqueue({.body = "late", .delayMs = c.replyDelayMs});
    std::vector<HttpReply> replies;
    send({.url = "http://game.test/slow", .timeoutMs = c.timeoutMs}, replies);
    at(start);
    // The set sorts the moments and drops repeats, so the clock only moves forward. A delay of
    // 1001 against a limit of 1000 gives 999, 1000, 1001 and 1002; with no limit, -1 and 0 are
    // dropped and 59999, 60000 and 60001 remain.
    std::set<double> times;
    for (double t :
         {c.timeoutMs - 1, c.timeoutMs, c.replyDelayMs - 1, c.replyDelayMs, c.replyDelayMs + 1}) {
      if (t > 0) times.insert(t);
    }
    for (double t : times) {
      at(start + t);
      // Silence is required only before the earlier of the two moments; without a limit only the
      // reply's delay counts.
      if (t < c.replyDelayMs && (c.timeoutMs <= 0 || t < c.timeoutMs)) {
        EXPECT_TRUE(replies.empty()) << "at " << t;
      }
    }
    ASSERT_EQ(replies.size(), 1u) << c.replyDelayMs << " / " << c.timeoutMs;
    EXPECT_EQ(replies[0].isError, c.timesOut);
    EXPECT_EQ(replies[0].error, c.timesOut ? HttpError::Timeout : HttpError::None);
    EXPECT_EQ(replies[0].body, c.timesOut ? "" : "late");
    at(start + c.replyDelayMs + 5000);
    EXPECT_EQ(replies.size(), 1u) << "a late reply after a time-out must not be delivered";
  }
}

TEST_F(HttpTest, ARequestNobodyAnswersTimesOutAndItsTransferIsStopped) {
  std::vector<HttpReply> replies;
  // No reply is scripted, so the fake holds the transfer open and only the time limit can end it.
  const RequestHandle handle = send({.url = "http://game.test/never", .timeoutMs = 15000}, replies);
  at(0);
  at(14999);
  EXPECT_TRUE(replies.empty());
  at(15000);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_TRUE(replies[0].isError);
  EXPECT_EQ(replies[0].error, HttpError::Timeout);
  EXPECT_EQ(replies[0].status, 0);
  EXPECT_FALSE(replies[0].errorMessage.empty());
  // The handle's id is also the transport's transfer id, which lets the test check that the
  // timed-out transfer itself was stopped and not merely forgotten.
  EXPECT_EQ(fake->cancelled(), std::vector<TransferId>{handle.id});
  EXPECT_EQ(fake->activeCount(), 0u);
}

TEST_F(HttpTest, ATransportFailureIsANetworkErrorWithoutABody) {
  // Breaks off after four bytes, so the status has arrived but the body is incomplete and must be
  // dropped. The next reply fails before any status, which leaves 0.
  fake->enqueue({.status = 200,
                 .body = "partial reply",
                 .delayMs = 10,
                 .failure = HttpError::Network,
                 .failAfterBytes = 4});
  fake->enqueue({.delayMs = 10, .failure = HttpError::Network});
  std::vector<HttpReply> replies;
  send({.url = "http://game.test/a"}, replies);
  send({.url = "http://game.test/b"}, replies);
  at(0);
  at(10);
  ASSERT_EQ(replies.size(), 2u);
  for (const HttpReply& reply : replies) {
    EXPECT_TRUE(reply.isError);
    EXPECT_EQ(reply.error, HttpError::Network);
    EXPECT_EQ(reply.body, "");
  }
  EXPECT_EQ(replies[0].status, 200) << "the status of a reply that broke off is kept";
  EXPECT_EQ(replies[1].status, 0);
}

TEST_F(HttpTest, ACancelledRequestIsNeverCalledBack) {
  std::vector<HttpReply> replies;
  fake->enqueue({.body = "x", .delayMs = 100});
  const RequestHandle started = send({.url = "http://game.test/started"}, replies);
  // Despite its name this one starts at the same update as the first. It takes no scripted reply,
  // so it stays in flight until it is cancelled below.
  const RequestHandle queued = send({.url = "http://game.test/queued"}, replies);
  at(0);
  EXPECT_TRUE(http->cancel(started));
  EXPECT_FALSE(http->cancel(started));
  EXPECT_FALSE(http->pending(started));
  EXPECT_EQ(fake->cancelled(), std::vector<TransferId>{started.id});

  const RequestHandle later = send({.url = "http://game.test/later"}, replies);
  EXPECT_TRUE(http->cancel(later));
  at(1000);
  // The two are the requests sent before the first update; the later one was cancelled while still
  // waiting to start.
  EXPECT_EQ(fake->started().size(), 2u) << "a request cancelled before its start never starts";
  EXPECT_TRUE(http->cancel(queued));
  at(2000);
  EXPECT_TRUE(replies.empty());
  EXPECT_EQ(http->pendingCount(), 0u);
  EXPECT_FALSE(http->cancel(RequestHandle{}));
}

TEST_F(HttpTest, ACallbackMayCancelARequestWhoseReplyArrivedInTheSameUpdate) {
  fake->enqueue({.body = "first", .delayMs = 50});
  fake->enqueue({.body = "second", .delayMs = 50});
  std::vector<std::string> bodies;
  // Declared ahead of both sends so that the first callback can refer to it. It is filled in
  // before any update runs, hence before that callback can use it.
  RequestHandle second;
  http->send({.url = "http://game.test/1"}, [&](const HttpReply& r) {
    bodies.push_back(r.body);
    // Cancelling succeeds although the second reply is already due in this update, because its
    // callback has not run yet.
    EXPECT_TRUE(http->cancel(second));
  });
  second = http->send({.url = "http://game.test/2"},
                      [&](const HttpReply& r) { bodies.push_back(r.body); });
  at(0);
  at(50);
  EXPECT_EQ(bodies, std::vector<std::string>{"first"});
}

TEST_F(HttpTest, ARequestSentFromACallbackStartsAtTheNextUpdate) {
  fake->setResponder([](const TransportRequest& r) {
    return std::optional<FakeReply>{FakeReply{.body = "re:" + r.url}};
  });
  std::vector<std::string> bodies;
  http->send({.url = "a"}, [&](const HttpReply& r) {
    bodies.push_back(r.body);
    // Waiting for the next update keeps a callback that sends again from growing the running
    // update without end.
    http->send({.url = "b"}, [&](const HttpReply& again) { bodies.push_back(again.body); });
  });
  at(0);
  EXPECT_EQ(bodies, std::vector<std::string>{"re:a"});
  EXPECT_EQ(fake->started().size(), 1u);
  at(33);
  EXPECT_EQ(bodies, (std::vector<std::string>{"re:a", "re:b"}));
}

// The exception must not escape update(), or request b would lose its callback. It is caught for
// each callback and reported with the context "http reply".
TEST_F(HttpTest, AThrowingCallbackIsReportedAndTheOthersStillRun) {
  testing::ErrorCapture errors;
  fake->setResponder([](const TransportRequest&) { return std::optional<FakeReply>{FakeReply{}}; });
  int calls = 0;
  http->send({.url = "a"}, [&](const HttpReply&) {
    ++calls;
    throw std::runtime_error("listener broke");
  });
  http->send({.url = "b"}, [&](const HttpReply&) { ++calls; });
  at(0);
  EXPECT_EQ(calls, 2);
  ASSERT_EQ(errors.errors.size(), 1u);
  EXPECT_EQ(errors.errors[0].message, "listener broke");
  EXPECT_EQ(errors.errors[0].context, "http reply");
}

TEST_F(HttpTest, ACallbackMayDestroyTheClientInTheMiddleOfAnUpdate) {
  fake->setResponder([](const TransportRequest&) { return std::optional<FakeReply>{FakeReply{}}; });
  int calls = 0;
  for (int i = 0; i < 3; ++i) {
    http->send({.url = "a"}, [&](const HttpReply&) {
      ++calls;
      // Destroys the client while its own update() is on the stack. The update must notice and
      // touch no member afterwards; the two replies still to come are dropped, so calls stays at
      // 1.
      http.reset();
    });
  }
  std::vector<DownloadEvent> events;
  download("a.png", events, 10);
  clock.set(100);
  http->update(clock.nowMs());
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(files(), std::set<std::string>{});
}

// --- downloads ---

TEST_F(HttpTest, ADownloadReplacesTheTargetOnlyOnceTheBodyIsWhole) {
  // The old copy shows when the target changes: the callback below reads it at each piece and must
  // find "old" every time. It also has to exist because that read is dereferenced.
  ASSERT_TRUE(folders().write("characters+12.png", Folder::Documents, "old"));
  const std::string body = "0123456789abcdef";
  fake->enqueue({.status = 200,
                 .headers = {{"Content-Type", "image/png"}},
                 .body = body,
                 .delayMs = 20,
                 .chunkBytes = 5});
  std::vector<DownloadEvent> events;
  std::vector<std::string> seenDuringBody;
  DownloadRequest request;
  request.request.url = "http://assets.test/characters/12.png";
  request.name = "characters+12.png";
  request.progress = true;
  http->download(std::move(request), folders(), [&](const DownloadEvent& e) {
    events.push_back(e);
    if (e.phase == DownloadPhase::Progress)
      seenDuringBody.push_back(*folders().read("characters+12.png", Folder::Documents));
  });
  at(0);
  EXPECT_TRUE(events.empty());
  at(20);

  ASSERT_EQ(events.size(), 6u);  // began, four pieces, ended
  EXPECT_EQ(events[0].phase, DownloadPhase::Began);
  EXPECT_EQ(events[0].reply.status, 200);
  EXPECT_EQ(events[0].reply.header("content-type"), "image/png");
  EXPECT_EQ(events[0].bytesExpected, 16);
  EXPECT_EQ(events[0].bytesReceived, 0);
  // Running totals, not piece sizes: 16 bytes in chunks of 5 come as 5, 5, 5 and 1.
  const std::vector<std::int64_t> progress = {5, 10, 15, 16};
  for (std::size_t i = 0; i < progress.size(); ++i) {
    EXPECT_EQ(events[i + 1].phase, DownloadPhase::Progress);
    EXPECT_EQ(events[i + 1].bytesReceived, progress[i]);
  }
  EXPECT_EQ(seenDuringBody, std::vector<std::string>(4, "old"));

  const DownloadEvent& ended = events.back();
  EXPECT_EQ(ended.phase, DownloadPhase::Ended);
  EXPECT_FALSE(ended.reply.isError);
  EXPECT_EQ(ended.reply.status, 200);
  EXPECT_EQ(ended.reply.body, "") << "the body is in the file";
  EXPECT_EQ(ended.bytesReceived, 16);
  EXPECT_EQ(ended.path, documents() / "characters+12.png");
  EXPECT_EQ(folders().read("characters+12.png", Folder::Documents), body);
  // An exact match of the whole folder also proves that no partly written file stays beside the
  // target.
  EXPECT_EQ(files(), std::set<std::string>{"characters+12.png"});
}

// A scripted failure and what the final event must report. Only an error status carries a body,
// the server's page, which goes into the reply and never into the file.
struct FailedDownload {
  const char* what;
  FakeReply reply;
  double timeoutMs;
  HttpError error;
  int status;
  std::string body;
};

TEST_F(HttpTest, AFailedDownloadLeavesNoFileOfItsOwnAndAnOldCopyUntouched) {
  const std::vector<FailedDownload> cases = {
      {"404",
       {.status = 404, .body = "not here", .delayMs = 5},
       30000,
       HttpError::Status,
       404,
       "not here"},
      {"500", {.status = 500, .body = "boom", .delayMs = 5}, 30000, HttpError::Status, 500, "boom"},
      {"dropped mid-body",
       {.body = "0123456789", .delayMs = 5, .failure = HttpError::Network, .failAfterBytes = 6},
       30000,
       HttpError::Network,
       200,
       ""},
      {"no connection",
       {.delayMs = 5, .failure = HttpError::Network},
       30000,
       HttpError::Network,
       0,
       ""},
      {"time limit", {.body = "slow", .delayMs = 500}, 100, HttpError::Timeout, 0, ""},
  };
  // Every failure runs both without and with an earlier file under the same name: the first must
  // leave the folder empty, the second must keep the old contents.
  for (bool oldCopy : {false, true}) {
    for (const auto& c : cases) {
      fs::remove_all(dir);
      if (oldCopy) {
        ASSERT_TRUE(folders().write("story+a.png", Folder::Documents, "old"));
      }
      fake->enqueue(c.reply);
      std::vector<DownloadEvent> events;
      download("story+a.png", events, c.timeoutMs);
      const double start = clock.nowMs();
      // Running to 600 passes the 500 ms reply of the time limit case, which had already failed at
      // 100, so a late reply would show up as a second Ended event.
      for (double t = 0; t <= 600; t += 5) at(start + t);

      ASSERT_FALSE(events.empty()) << c.what;
      EXPECT_EQ(events.back().phase, DownloadPhase::Ended) << c.what;
      int ended = 0;
      for (const auto& e : events) ended += e.phase == DownloadPhase::Ended ? 1 : 0;
      EXPECT_EQ(ended, 1) << c.what;
      const HttpReply& reply = events.back().reply;
      EXPECT_TRUE(reply.isError) << c.what;
      EXPECT_EQ(reply.error, c.error) << c.what;
      EXPECT_EQ(reply.status, c.status) << c.what;
      EXPECT_EQ(reply.body, c.body) << c.what;
      EXPECT_TRUE(events.back().path.empty()) << c.what;
      if (oldCopy) {
        EXPECT_EQ(files(), std::set<std::string>{"story+a.png"}) << c.what;
        EXPECT_EQ(folders().read("story+a.png", Folder::Documents), "old") << c.what;
      } else {
        EXPECT_EQ(files(), std::set<std::string>{}) << c.what;
      }
    }
  }
}

TEST_F(HttpTest, ADownloadCancelledMidBodyRemovesWhatItWrote) {
  fake->enqueue({.body = std::string(100, 'x'), .chunkBytes = 10});
  std::vector<DownloadEvent> events;
  RequestHandle handle;
  DownloadRequest request;
  request.request.url = "http://assets.test/big.bin";
  request.name = "fx/big.bin";
  request.progress = true;
  // The callback uses handle by reference before this assignment is complete, which works because
  // events arrive only in an update, after download() has returned.
  handle = http->download(std::move(request), folders(), [&](const DownloadEvent& e) {
    events.push_back(e);
    // True first at the third piece of ten bytes. If another piece followed the cancel, the second
    // cancel would return false and fail the check.
    if (e.bytesReceived >= 30) {
      EXPECT_TRUE(http->cancel(handle));
    }
  });
  at(0);
  at(100);
  ASSERT_EQ(events.size(), 4u);  // began, 10, 20, 30: nothing after the cancel, not even Ended
  EXPECT_EQ(events.back().phase, DownloadPhase::Progress);
  EXPECT_EQ(files(), std::set<std::string>{});
}

TEST_F(HttpTest, ADownloadToAnUnsafeNameFailsWithoutTouchingTheNetwork) {
  // Three names are refused for themselves: one climbs out of the folder, one is absolute, one is
  // empty. The last name is fine, but the resource folder takes no downloads.
  for (const auto& [name, folder] :
       std::vector<std::pair<std::string, Folder>>{{"../escape.png", Folder::Documents},
                                                   {"/etc/passwd", Folder::Caches},
                                                   {"", Folder::Temporary},
                                                   {"ok.png", Folder::Resource}}) {
    std::vector<DownloadEvent> events;
    DownloadRequest request;
    request.request.url = "http://assets.test/x.png";
    request.name = name;
    request.folder = folder;
    http->download(std::move(request), folders(),
                   [&](const DownloadEvent& e) { events.push_back(e); });
    EXPECT_TRUE(events.empty()) << "failures too arrive in an update";
    at(clock.nowMs() + 1);
    ASSERT_EQ(events.size(), 1u) << name;
    EXPECT_EQ(events[0].phase, DownloadPhase::Ended);
    EXPECT_EQ(events[0].reply.error, HttpError::File) << name;
    EXPECT_TRUE(events[0].reply.isError);
  }
  EXPECT_TRUE(fake->started().empty());
  EXPECT_FALSE(fs::exists(dir / "escape.png"));
}

TEST_F(HttpTest, DestroyingTheClientDropsEverythingSilently) {
  fake->enqueue({.body = "x", .delayMs = 100});
  int calls = 0;
  http->send({.url = "a"}, [&](const HttpReply&) { ++calls; });
  std::vector<DownloadEvent> events;
  download("a.png", events);
  // Puts both the request and the download in flight, so the reset has live transfers to drop and
  // not just queued ones.
  at(0);
  http.reset();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(files(), std::set<std::string>{});
}

}  // namespace
}  // namespace platform
