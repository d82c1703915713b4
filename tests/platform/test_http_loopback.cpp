// The HTTP client with the curl transport against a server in this process on 127.0.0.1. Each
// test waits on real sockets, never longer than a couple of seconds, usually a few milliseconds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.hpp"
#include "platform/files.hpp"
#include "platform/net/curl_transport.hpp"
#include "platform/net/http.hpp"
#include "support/loopback_server.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::LoopbackReply;
using testing::LoopbackRequest;
using testing::LoopbackServer;

// Each test gets its own server, client, clock and scratch folder. The tests drive the client
// themselves: they send a request, then call http.update through runUntil or runFor and read what
// the callback stored in local variables.
class HttpLoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test name and the process id together keep tests that run at the same time in separate
    // folders. Process ids are reused, so a folder left by an interrupted run is removed before
    // the test starts; its files would otherwise turn up in files().
    dir = fs::temp_directory_path() /
          ("http-loopback-" + std::string{info->name()} + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs frames until done() or the limit; false when the limit was reached.
  bool runUntil(const std::function<bool()>& done, double limitMs = 2000) {
    const double end = clock.nowMs() + limitMs;
    // The condition is tested before the clock, so a result that arrives in the last update still
    // counts even if the limit has passed by then.
    while (!done()) {
      if (clock.nowMs() > end) return false;
      http.update(clock.nowMs());
      std::this_thread::sleep_for(std::chrono::milliseconds{1});
    }
    return true;
  }
  // Runs frames with no condition to end early, for tests that must show that something does not
  // happen.
  void runFor(double ms) {
    const double end = clock.nowMs() + ms;
    while (clock.nowMs() < end) {
      http.update(clock.nowMs());
      std::this_thread::sleep_for(std::chrono::milliseconds{1});
    }
  }

  // Built from dir on each call, so it is meaningful only after SetUp has run.
  Folders folders() const { return Folders::underRoot(dir, dir / "resource"); }
  std::set<std::string> files() const {
    std::set<std::string> names;
    const fs::path documents = folders().base(Folder::Documents);
    // The directory iterator throws on a missing path. A Documents folder that was never created
    // therefore counts as an empty set, which is what the failed downloads compare with.
    if (!fs::exists(documents)) return names;
    for (const auto& entry : fs::recursive_directory_iterator(documents)) {
      // Subfolders are walked too and names are relative to Documents, so a stray temporary file
      // at any depth changes the set.
      if (entry.is_regular_file()) names.insert(fs::relative(entry.path(), documents).string());
    }
    return names;
  }

  // Starts a download and runs frames until its last event is Ended, then returns the events in
  // the order they arrived. With progress false, a test can expect just Began and Ended.
  std::vector<DownloadEvent> download(const std::string& path, const std::string& name,
                                      bool progress = false) {
    std::vector<DownloadEvent> events;
    DownloadRequest request;
    request.request.url = server.url(path);
    request.request.timeoutMs = 2000;
    request.name = name;
    request.progress = progress;
    http.download(std::move(request), folders(),
                  [&events](const DownloadEvent& e) { events.push_back(e); });
    // The emptiness test has to come first, because back() on an empty vector is undefined.
    EXPECT_TRUE(
        runUntil([&] { return !events.empty() && events.back().phase == DownloadPhase::Ended; }));
    return events;
  }

  // Declared first so that it outlives the client's connections.
  LoopbackServer server;
  RealClock clock;
  // GetCarriesHeadersBothWays expects this exact agent string at the server, so the two must
  // change together.
  Http http{makeCurlTransport(), HttpOptions{.userAgent = "LoopbackTest/2"}};
  fs::path dir;
};

TEST_F(HttpLoopbackTest, GetCarriesHeadersBothWays) {
  // Neither status nor content type is given here, so the 200 and text/plain expected below are
  // the defaults of LoopbackReply.
  server.route("GET", "/hello", LoopbackReply{.headers = {{"X-Reply", "yes"}}, .body = "hi there"});
  std::optional<HttpReply> reply;
  http.send({.url = server.url("/hello?lang=en"), .headers = {{"X-Token", "abc"}}},
            [&](const HttpReply& r) { reply = r; });
  // This has to be an ASSERT: the lines below dereference reply, which is undefined while it is
  // empty.
  ASSERT_TRUE(runUntil([&] { return reply.has_value(); }));

  EXPECT_FALSE(reply->isError) << reply->errorMessage;
  EXPECT_EQ(reply->status, 200);
  EXPECT_EQ(reply->body, "hi there");
  // The server sent X-Reply, so this lookup must ignore case. The x-token check below asks the
  // same of the request side.
  EXPECT_EQ(reply->header("x-reply"), "yes");
  EXPECT_EQ(reply->header("Content-Type"), "text/plain");
  const auto received = server.received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "GET");
  EXPECT_EQ(received[0].param("lang"), "en");
  EXPECT_EQ(received[0].header("x-token"), "abc");
  EXPECT_EQ(received[0].header("User-Agent"), "LoopbackTest/2");
}

TEST_F(HttpLoopbackTest, PostSendsAJsonBodyAndQueryAndReadsTheReply) {
  // The reply is built from the request, with the body embedded as raw JSON. Comparing the reply
  // text below therefore also proves that the whole body and the decoded $r reached the server.
  server.route("POST", "/api/1.0/user/sync", [](const LoopbackRequest& in) {
    return LoopbackReply{.status = 201,
                         .body = R"({"echo":)" + in.body + R"(,"r":")" + in.param("$r") + "\"}",
                         .contentType = "application/json"};
  });
  // Larger than the size at which curl would otherwise wait for "100 Continue".
  const std::string body = R"({"pad":")" + std::string(4000, 'p') + "\"}";
  std::optional<HttpReply> reply;
  // %24 is an encoded dollar sign, so the names looked up as $r and $n show that the query was
  // decoded.
  http.send({.method = HttpMethod::Post,
             .url = server.url("/api/1.0/user/sync?%24r=123.456&%24n=1700000000000"),
             .headers = {{"Content-Type", "application/json"}},
             .body = body,
             .timeoutMs = 800},
            [&](const HttpReply& r) { reply = r; });
  // By default curl waits one second for a 100 Continue, so a client that waited for one in vain
  // would miss this 800 ms limit.
  ASSERT_TRUE(runUntil([&] { return reply.has_value(); }, 800));

  EXPECT_FALSE(reply->isError) << reply->errorMessage;
  EXPECT_EQ(reply->status, 201);
  EXPECT_EQ(reply->body, R"({"echo":)" + body + R"(,"r":"123.456"})");
  EXPECT_EQ(reply->header("content-type"), "application/json");
  const auto received = server.received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "POST");
  EXPECT_EQ(received[0].param("$n"), "1700000000000");
  EXPECT_EQ(received[0].header("Content-Type"), "application/json");
}

TEST_F(HttpLoopbackTest, AnErrorStatusIsAnAnswerAndRedirectsAreFollowed) {
  server.route("POST", "/fail", LoopbackReply{.status = 500, .body = R"({"url":"cs"})"});
  server.route("GET", "/old", LoopbackReply{.status = 302, .headers = {{"Location", "/new"}}});
  server.route("GET", "/new", LoopbackReply{.headers = {{"X-Final", "1"}}, .body = "moved"});
  std::optional<HttpReply> failed;
  std::optional<HttpReply> moved;
  http.send({.method = HttpMethod::Post, .url = server.url("/fail"), .body = "{}"},
            [&](const HttpReply& r) { failed = r; });
  http.send({.url = server.url("/old")}, [&](const HttpReply& r) { moved = r; });
  // Both requests are in flight together, and their replies may come in either order.
  ASSERT_TRUE(runUntil([&] { return failed && moved; }));

  // For a plain request isError means that no answer came, so a 500 is delivered with its status
  // and body. A download treats the same status as an error.
  EXPECT_FALSE(failed->isError);
  EXPECT_EQ(failed->status, 500);
  EXPECT_EQ(failed->body, R"({"url":"cs"})");
  EXPECT_FALSE(moved->isError) << moved->errorMessage;
  EXPECT_EQ(moved->status, 200);
  EXPECT_EQ(moved->body, "moved");
  EXPECT_EQ(moved->header("X-Final"), "1");
  EXPECT_EQ(moved->header("Location"), std::nullopt) << "headers are the final reply's";
}

TEST_F(HttpLoopbackTest, AServerSlowerThanTheTimeLimitTimesOut) {
  server.route("GET", "/slow", LoopbackReply{.body = "late", .delayMs = 3000});
  std::optional<HttpReply> reply;
  const double start = clock.nowMs();
  http.send({.url = server.url("/slow"), .timeoutMs = 150}, [&](const HttpReply& r) { reply = r; });
  ASSERT_TRUE(runUntil([&] { return reply.has_value(); }, 1000));
  const double took = clock.nowMs() - start;

  EXPECT_TRUE(reply->isError);
  EXPECT_EQ(reply->error, HttpError::Timeout);
  // The lower bound rules out a request that failed early for another reason. The upper one leaves
  // 450 ms for a busy machine yet stays far below the server's 3000 ms delay.
  EXPECT_GE(took, 150);
  EXPECT_LT(took, 600);
  EXPECT_EQ(http.pendingCount(), 0u);
}

TEST_F(HttpLoopbackTest, ACancelledRequestIsDroppedWithoutACallback) {
  server.route("GET", "/hang", LoopbackReply{.body = "never seen", .delayMs = 3000});
  int calls = 0;
  const RequestHandle handle =
      http.send({.url = server.url("/hang")}, [&](const HttpReply&) { ++calls; });
  // Waiting until the server has seen the request makes sure that cancel acts on one already in
  // flight, not on one still to be sent.
  ASSERT_TRUE(runUntil([&] { return !server.received().empty(); }, 1000));
  EXPECT_TRUE(http.cancel(handle));
  // Further frames give a stray callback the chance to arrive before the count is checked.
  runFor(100);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(http.pendingCount(), 0u);
}

TEST_F(HttpLoopbackTest, ARefusedConnectionIsANetworkError) {
  std::string url;
  {
    // The inner scope ends this server before the request is sent, so the URL points to a port
    // where nothing listens. The fixture's own server stays up and could not serve for this.
    LoopbackServer gone;
    url = gone.url("/x");
  }
  std::optional<HttpReply> reply;
  http.send({.url = url, .timeoutMs = 1000}, [&](const HttpReply& r) { reply = r; });
  ASSERT_TRUE(runUntil([&] { return reply.has_value(); }, 1000));
  EXPECT_TRUE(reply->isError);
  EXPECT_EQ(reply->error, HttpError::Network);
  EXPECT_FALSE(reply->errorMessage.empty());
}

// --- downloads ---

TEST_F(HttpLoopbackTest, ADownloadIsRenamedIntoPlaceWithItsByteCounts) {
  std::string body;
  // Without the i / 251 term the bytes would repeat every 251. With it byte 0 is 0 but byte 251 is
  // 1, so a lost, repeated or swapped block shows up in the comparison.
  for (int i = 0; i < 300000; ++i) body += static_cast<char>((i * 31 + i / 251) % 251);
  server.route("GET", "/assets/fx/fire.png",
               LoopbackReply{.body = body, .contentType = "image/png"});
  const auto events = download("/assets/fx/fire.png", "fx+fire.png", true);

  // At least Began, one Progress and Ended.
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events.front().phase, DownloadPhase::Began);
  EXPECT_EQ(events.front().reply.status, 200);
  EXPECT_EQ(events.front().bytesExpected, 300000);
  std::int64_t last = 0;
  // The first and last events are skipped. As last starts at 0, each Progress must report more
  // bytes than the one before, and the first must report some.
  for (std::size_t i = 1; i + 1 < events.size(); ++i) {
    EXPECT_EQ(events[i].phase, DownloadPhase::Progress);
    EXPECT_GT(events[i].bytesReceived, last);
    last = events[i].bytesReceived;
  }
  const DownloadEvent& ended = events.back();
  EXPECT_FALSE(ended.reply.isError) << ended.reply.errorMessage;
  EXPECT_EQ(ended.reply.status, 200);
  EXPECT_EQ(ended.reply.header("content-type"), "image/png");
  EXPECT_EQ(ended.bytesReceived, 300000);
  EXPECT_EQ(ended.bytesExpected, 300000);
  EXPECT_EQ(ended.path, folders().base(Folder::Documents) / "fx+fire.png");
  EXPECT_EQ(folders().read("fx+fire.png", Folder::Documents), body);
  // Exactly one file may remain, so a temporary file left beside the finished one fails here.
  EXPECT_EQ(files(), std::set<std::string>{"fx+fire.png"});
}

TEST_F(HttpLoopbackTest, AServerErrorOnADownloadLeavesNoFile) {
  server.route("GET", "/assets/a.png", LoopbackReply{.status = 500, .body = "server broke"});
  const auto events = download("/assets/a.png", "a.png");

  const DownloadEvent& ended = events.back();
  EXPECT_TRUE(ended.reply.isError);
  EXPECT_EQ(ended.reply.error, HttpError::Status);
  EXPECT_EQ(ended.reply.status, 500);
  // The error text is still handed over in the reply, although nothing is written to Documents.
  EXPECT_EQ(ended.reply.body, "server broke");
  EXPECT_EQ(files(), std::set<std::string>{});
}

TEST_F(HttpLoopbackTest, ADownloadCutShortLeavesNoPartialFile) {
  // The client is told to expect 50000 bytes, but the connection ends after 20000.
  server.route("GET", "/assets/big.png",
               LoopbackReply{.body = std::string(50000, 'b'), .dropAfterBytes = 20000});
  const auto events = download("/assets/big.png", "big.png");

  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events.front().phase, DownloadPhase::Began);
  EXPECT_EQ(events.front().bytesExpected, 50000);
  const DownloadEvent& ended = events.back();
  EXPECT_TRUE(ended.reply.isError);
  EXPECT_EQ(ended.reply.error, HttpError::Network);
  // An upper bound only, since the client may not have taken in everything sent before the
  // connection dropped.
  EXPECT_LE(ended.bytesReceived, 20000);
  EXPECT_EQ(files(), std::set<std::string>{});
}

}  // namespace
}  // namespace platform
