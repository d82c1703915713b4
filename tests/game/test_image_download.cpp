// The image download against a server in this process on 127.0.0.1: the two chains, retries,
// failures and the files left behind. Loop time stands still while a reply is awaited (the
// test then waits for the socket, a few milliseconds) and runs on frame by frame otherwise, so
// the 3 s retry delays pass on the stepped clock without any waiting.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "assets/image_download.hpp"
#include "platform/guard.hpp"
#include "platform/log.hpp"
#include "platform/net/curl_transport.hpp"
#include "platform/runtime.hpp"
#include "support/loopback_server.hpp"
#include "support/runtime_options.hpp"

namespace vostrel {
namespace {

namespace fs = std::filesystem;
using platform::Folder;
using platform::testing::LoopbackReply;
using platform::testing::LoopbackRequest;
using platform::testing::LoopbackServer;

// One call of the progress callback. Equality lets a test compare the whole sequence at once, and
// the stream operator makes a mismatch readable, as in {1, 5, ok}.
struct Report {
  int progress;
  int total;
  bool ok;
  friend bool operator==(const Report&, const Report&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Report& r) {
    return out << "{" << r.progress << ", " << r.total << ", " << (r.ok ? "ok" : "failed") << "}";
  }
};

// One logged request. The time comes from the stepped clock, so the difference between two entries
// is the retry delay in loop time, whatever the sockets took.
struct Requested {
  double timeMs;  // loop time
  std::string url;
};

// Records the backup flags asked for; can be told to refuse them as a phone might.
class RecordingShell final : public platform::device::DeviceShell {
 public:
  void setBadge(int) override {}
  int badge() const override { return 0; }
  void setStatusBarVisible(bool) override {}
  bool hasAudioMixModes() const override { return false; }
  void setAudioMixMode(platform::device::AudioMixMode) override {}
  platform::FileStatus setExcludedFromBackup(std::string_view name, Folder folder,
                                             bool excluded) override {
    // Noted before the refusal below, so a refused name is still recorded. A flag for another
    // folder, or one that clears the exclusion, is left out and would show as a missing name in a
    // comparison.
    if (folder == Folder::Documents && excluded) excludedNames.insert(std::string{name});
    if (refuse) return platform::FileError{"refused: " + std::string{name}};
    return {};
  }
  bool startRemoteDebugger() override { return false; }

  std::set<std::string> excludedNames;
  bool refuse = false;
};

// Holds the server's replies back until opened, so a test can keep one chain busy.
class Gate {
 public:
  void open() {
    // A promise can be fulfilled once; a second set_value throws. A test may open the gate and the
    // fixture's destructor opens it again, so the exchange lets just the first call through.
    if (!opened_.exchange(true)) promise_.set_value();
  }
  // Bounded, so a server thread can't hang for good when a test fails before opening the gate.
  // After 5 s the reply goes out as if it had been opened.
  void wait() const { future_.wait_for(std::chrono::seconds{5}); }
  bool isOpen() const { return opened_; }

 private:
  std::promise<void> promise_;
  // Taken from the promise, which must therefore be declared first.
  std::shared_future<void> future_ = promise_.get_future().share();
  std::atomic<bool> opened_{false};
};

// Joins a real client and a real server to a stepped clock. A test sets routes, calls download()
// and then steps frames through runUntil() or runToEnd(). Results are read from three places: the
// callback's reports, the log lines caught by the sink, and the files under a temporary root.
class ImageDownloadTest : public ::testing::Test {
 protected:
  ImageDownloadTest() {
    fs::remove_all(root);
    platform::setLogEnabled(true);
    // The client moves only when a frame calls this service, so a request makes no progress while
    // a test isn't stepping the runtime.
    runtime.services.add([this](double now) { http.update(now); });
    previousSink = platform::setLogSink([this](std::string_view tag, std::string_view message) {
      // The tests see requests through the log: each line under "url" becomes one entry, stamped
      // with loop time. Logging has to be switched on for this, which is done above.
      if (tag == "url") requested.push_back({runtime.now(), std::string{message}});
      if (tag == "WARN") warnings.emplace_back(message);
    });
  }
  ~ImageDownloadTest() override {
    // Comes first because a server thread may still be waiting in a held reply, and the server is
    // destroyed after this body.
    gate.open();
    // The sink captures this fixture, so it must be taken out before the members it writes to are
    // gone.
    platform::setLogSink(previousSink);
    platform::setLogEnabled(logWasEnabled);
    fs::remove_all(root);
  }

  AssetServer assetServer() const {
    return AssetServer{.host = "127.0.0.1", .port = std::to_string(server.port()),
                       .path = "/assets"};
  }
  std::string urlOf(std::string_view file) const {
    return server.url("/assets/" + std::string{file});
  }

  void serve(const std::string& file, std::string body) {
    server.route("GET", "/assets/" + file, LoopbackReply{.body = std::move(body)});
  }
  void serveHeld(const std::string& file, std::string body) {
    server.route("GET", "/assets/" + file, [this, body](const LoopbackRequest&) {
      // Counts replies being held at this moment. Tests wait for held == 1 to know that the
      // request has reached the server, and runUntil() uses the count to tell a held reply from
      // one that is on its way.
      ++held;
      gate.wait();
      --held;
      return LoopbackReply{.body = body};
    });
  }

  int download(std::vector<std::string> images) {
    return downloader->download(ImageList{std::move(images)},
                                [this](int progress, int total, bool ok) {
                                  reports.push_back({progress, total, ok});
                                });
  }

  // Runs frames until done(); false if it never came.
  bool runUntil(const std::function<bool()>& done) {
    // Two limits, because each branch below moves a different clock: real time bounds the waiting
    // on sockets, and the frame count bounds the stepping of loop time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{10};
    int frames = 0;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline || frames > 3000) return false;
      // Once the gate is open a held reply is on its way, and loop time must wait for it.
      const int stillHeld = gate.isOpen() ? 0 : held.load();
      // With one reply held and another awaited, 2 > 1, so loop time stands still. When just the
      // held one is left, 1 > 1 is false and frames run on, which lets the other chain's retry
      // delays pass.
      if (http.pendingCount() > static_cast<std::size_t>(stillHeld)) {
        runtime.step();  // the same loop time: only the socket moves
        // Gives the server's threads real time to answer instead of spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds{1});
      } else {
        runtime.stepFrames(1);
        ++frames;
      }
    }
    return true;
  }
  // Both parts are needed. Between two tries nothing is pending, but the retry's timer still
  // counts, so the work is not over.
  bool idle() { return http.pendingCount() == 0 && runtime.timers().count() == 0; }
  bool runToEnd() {
    return runUntil([this] { return idle(); });
  }

  std::vector<std::string> requestedUrls() const {
    std::vector<std::string> urls;
    for (const Requested& r : requested) urls.push_back(r.url);
    return urls;
  }
  std::vector<Requested> requestsOf(std::string_view file) const {
    std::vector<Requested> found;
    const std::string url = urlOf(file);
    for (const Requested& r : requested) {
      // Compares the beginning only, so that retries, which add "?retry=" and a value to the same
      // address, are found with the first try.
      if (r.url.compare(0, url.size(), url) == 0) found.push_back(r);
    }
    return found;
  }
  // A retry goes out on the first frame at or after its delay (frame times carry rounding).
  void expectRetryDelay(double delayMs) const {
    // The small allowance below the delay is for rounding in the frame times; the upper limit is
    // one frame.
    EXPECT_GT(delayMs, ImageDownloader::kRetryDelayMs - 1e-6);
    EXPECT_LT(delayMs, ImageDownloader::kRetryDelayMs + runtime.frameIntervalMs());
  }
  // Every file in the documents folder, hidden ones included.
  std::set<std::string> documents() const {
    std::set<std::string> names;
    const fs::path base = folders.base(Folder::Documents);
    // The folder may not exist before the first write; that counts as empty.
    if (!fs::exists(base)) return names;
    for (const auto& entry : fs::recursive_directory_iterator(base)) {
      // The walk lists subfolders as well as files, so an exact comparison also catches a stray
      // folder.
      names.insert(fs::relative(entry.path(), base).string());
    }
    return names;
  }
  std::optional<std::string> stored(std::string_view name) const {
    return folders.read(name, Folder::Documents);
  }

  // Before the server: its threads may still be leaving a held reply while it stops, so the
  // gate and the count must outlive it.
  Gate gate;
  std::atomic<int> held{0};  // replies the server is holding back
  LoopbackServer server;  // before the client, so that it outlives the client's connections
  fs::path root = fs::temp_directory_path() /
                  ("vostrel-image-download-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  platform::Folders folders = platform::Folders::underRoot(root, root / "resource");
  platform::Runtime runtime{platform::testing::logicOnly()};
  platform::Http http{platform::makeCurlTransport()};
  RecordingShell shell;
  Random random{7};
  // Held by pointer so that tests can destroy or replace it in mid-download. It is declared after
  // the services it is given and so goes before them.
  std::unique_ptr<ImageDownloader> downloader = std::make_unique<ImageDownloader>(
      ImageDownloadServices{http, runtime.timers(), folders, shell, random}, assetServer());
  std::vector<Report> reports;
  std::vector<std::string> warnings;
  std::vector<Requested> requested;
  platform::LogSink previousSink;
  // This initialiser runs before the constructor's body switches logging on, so it keeps the
  // earlier setting for the destructor to restore.
  bool logWasEnabled = platform::logEnabled();
};

// One chain has files 1, 3 and 5, the other 2 and 4. Holding file 1 shows that neither chain takes
// over the other's files.
TEST_F(ImageDownloadTest, TwoChainsTakeAlternateFilesAndReportAsFilesFinish) {
  serveHeld("f1.png", "image 1");
  for (const std::string n : {"2", "3", "4", "5"}) serve("f" + n + ".png", "image " + n);

  EXPECT_EQ(download({"f1.png", "f2.png", "f3.png", "f4.png", "f5.png"}), 5);

  // File 1 is held, so its chain waits while the other fetches 2 and then 4, and ends.
  ASSERT_TRUE(runUntil([&] { return reports.size() == 2 && held == 1; }));
  // Spare frames in which the idle chain could wrongly start file 3; the request list must stay at
  // three.
  runtime.stepFrames(30);
  EXPECT_EQ(requestedUrls(), (std::vector<std::string>{urlOf("f1.png"), urlOf("f2.png"),
                                                         urlOf("f4.png")}));
  gate.open();
  ASSERT_TRUE(runToEnd());

  EXPECT_EQ(requestedUrls(),
            (std::vector<std::string>{urlOf("f1.png"), urlOf("f2.png"), urlOf("f4.png"),
                                      urlOf("f3.png"), urlOf("f5.png")}));
  // Progress is the number of files finished, not a place in the list: the first report, {1, 5,
  // ok}, belongs to f2.png.
  EXPECT_EQ(reports, (std::vector<Report>{{1, 5, true}, {2, 5, true}, {3, 5, true}, {4, 5, true},
                                          {5, 5, true}}));
  for (const char* n : {"1", "2", "3", "4", "5"}) {
    EXPECT_EQ(stored("f" + std::string{n} + ".png"), "image " + std::string{n});
  }
  const std::set<std::string> all{"f1.png", "f2.png", "f3.png", "f4.png", "f5.png"};
  EXPECT_EQ(documents(), all);
  EXPECT_EQ(shell.excludedNames, all);
}

TEST_F(ImageDownloadTest, AnErrorStatusIsRetriedAfterThreeSecondsAndItsPageIsNeverStored) {
  // Grows with each status, because documents() lists the whole folder and files from earlier
  // rounds are still there.
  std::set<std::string> storedSoFar;
  for (const int status : {404, 403, 500, 503}) {
    SCOPED_TRACE(status);
    const std::string file = "e" + std::to_string(status) + ".png";
    // Shared with the handler, which stays on the server after this round ends, and atomic because
    // the handler runs on a server thread.
    auto calls = std::make_shared<std::atomic<int>>(0);
    server.route("GET", "/assets/" + file, [status, calls](const LoopbackRequest&) {
      if ((*calls)++ == 0) return LoopbackReply{.status = status, .body = "<html>error</html>"};
      return LoopbackReply{.body = "the picture"};
    });
    reports.clear();
    requested.clear();
    ASSERT_TRUE(folders.write(file, Folder::Documents, "old picture"));

    download({file});
    // Stops between the two tries: the error reply has been taken in, and the retry is still
    // waiting for its timer. Having no request pending would not prove by itself that the first
    // try had been made.
    ASSERT_TRUE(runUntil([&] { return *calls == 1 && http.pendingCount() == 0; }));
    EXPECT_EQ(stored(file), "old picture") << "the error page was stored";
    storedSoFar.insert(file);
    EXPECT_EQ(documents(), storedSoFar) << "nothing beside the old copies";
    EXPECT_TRUE(reports.empty());
    ASSERT_TRUE(runToEnd());

    EXPECT_EQ(reports, (std::vector<Report>{{1, 1, true}}));
    EXPECT_EQ(stored(file), "the picture");
    const auto tries = requestsOf(file);
    ASSERT_EQ(tries.size(), 2u);
    EXPECT_EQ(tries[0].url, urlOf(file));
    // Searching back from position 0 can match only at the start, so this is a "begins with" test.
    EXPECT_EQ(tries[1].url.rfind(urlOf(file) + "?retry=", 0), 0u) << tries[1].url;
    expectRetryDelay(tries[1].timeMs - tries[0].timeMs);
  }
}

// The first chain has missing.png and f3.png, the second held.png and f4.png. One first try and
// five retries make six requests, then the call fails and neither chain goes on to its second
// file.
TEST_F(ImageDownloadTest, AFileMissingAfterFiveRetriesFailsTheCallAndNoFurtherFileStarts) {
  // missing.png is not routed, so it answers 404 every time.
  serveHeld("held.png", "held picture");
  serve("f3.png", "3");
  serve("f4.png", "4");

  download({"missing.png", "held.png", "f3.png", "f4.png"});
  ASSERT_TRUE(runUntil([&] { return reports.size() == 1; }));

  EXPECT_EQ(reports, (std::vector<Report>{{1, 4, false}})) << "counted as finished, ok false";
  const auto tries = requestsOf("missing.png");
  ASSERT_EQ(tries.size(), 6u);
  // A set drops repeats, so five entries prove that the five queries all differ.
  std::set<std::string> retryQueries;
  for (std::size_t i = 1; i < tries.size(); ++i) {
    expectRetryDelay(tries[i].timeMs - tries[i - 1].timeMs);
    const std::string prefix = urlOf("missing.png") + "?retry=";
    ASSERT_EQ(tries[i].url.rfind(prefix, 0), 0u) << tries[i].url;
    retryQueries.insert(tries[i].url.substr(prefix.size()));
  }
  EXPECT_EQ(retryQueries.size(), 5u) << "each retry draws a new query";

  // The file already under way in the other chain still finishes, and reports the failure.
  gate.open();
  ASSERT_TRUE(runToEnd());
  // The flag speaks for the whole call, not for the file: held.png is fetched and stored, yet its
  // report says failed because missing.png failed before it.
  EXPECT_EQ(reports, (std::vector<Report>{{1, 4, false}, {2, 4, false}}));
  EXPECT_EQ(stored("held.png"), "held picture");
  EXPECT_TRUE(requestsOf("f3.png").empty());
  EXPECT_TRUE(requestsOf("f4.png").empty());
  EXPECT_EQ(documents(), std::set<std::string>{"held.png"});
}

TEST_F(ImageDownloadTest, ATransportFailureSixTimesReportsOnceUncountedAndKeepsTheOldCopy) {
  ASSERT_TRUE(folders.write("broken.png", Folder::Documents, "old picture"));
  // The connection closes after 10000 of 40000 bytes, so the try fails in transport, without a
  // complete reply.
  server.route("GET", "/assets/broken.png",
               LoopbackReply{.body = std::string(40000, 'n'), .dropAfterBytes = 10000});
  serve("fine.png", "fine");

  download({"broken.png", "fine.png"});
  ASSERT_TRUE(runToEnd());

  EXPECT_EQ(requestsOf("broken.png").size(), 6u);
  // fine.png finishes first while the other chain is still retrying. The final failure then
  // reports with progress still at 1, unlike a file that keeps answering with an error status,
  // which is counted.
  EXPECT_EQ(reports, (std::vector<Report>{{1, 2, true}, {1, 2, false}}));
  EXPECT_EQ(stored("broken.png"), "old picture");
  EXPECT_EQ(documents(), (std::set<std::string>{"broken.png", "fine.png"}))
      << "no partial file is left beside the old copy";
}

TEST_F(ImageDownloadTest, ASpaceIsEscapedInTheAddressAndKeptInTheStoredName) {
  serve("story/balloon 1.png", "balloon");  // the server sees the path unescaped

  download({"story/balloon 1.png"});
  ASSERT_TRUE(runToEnd());

  EXPECT_EQ(requestedUrls(), std::vector<std::string>{urlOf("story/balloon%201.png")});
  EXPECT_EQ(reports, (std::vector<Report>{{1, 1, true}}));
  // The stored name is flat: "/" is written as "+", while the space stays as it is.
  EXPECT_EQ(stored("story+balloon 1.png"), "balloon");
}

TEST_F(ImageDownloadTest, ARefusedPathIsNeverRequestedAndCountsAsFinished) {
  serve("fine.png", "fine");

  // The return value and the total include the refused paths, so the progress can still reach 4 of
  // 4 with a single request made.
  EXPECT_EQ(download({"../escape.png", "/abs.png", "fine.png", "script.sh"}), 4);
  ASSERT_TRUE(runToEnd());

  EXPECT_EQ(requestedUrls(), std::vector<std::string>{urlOf("fine.png")});
  ASSERT_EQ(reports.size(), 4u);
  EXPECT_EQ(reports.back(), (Report{4, 4, true}));
  EXPECT_EQ(documents(), std::set<std::string>{"fine.png"});
}

// Both paths would be stored as "a+b.png", and the second would overwrite the first. Refusing a
// path that holds "+" keeps stored names unique; the refused one still counts as finished, and a
// warning gives the reason.
TEST_F(ImageDownloadTest, APathHoldingPlusCannotTakeTheStoredNameOfAnother) {
  serve("a/b.png", "slash");
  serve("a+b.png", "plus");

  EXPECT_EQ(download({"a/b.png", "a+b.png"}), 2);
  ASSERT_TRUE(runToEnd());

  EXPECT_EQ(requestedUrls(), std::vector<std::string>{urlOf("a/b.png")});
  EXPECT_EQ(reports.back(), (Report{2, 2, true}));
  EXPECT_EQ(documents(), std::set<std::string>{"a+b.png"});
  EXPECT_EQ(stored("a+b.png"), "slash");
  EXPECT_EQ(warnings, std::vector<std::string>{
                          "refused image path\ta+b.png\tholds \"+\", which stored names write "
                          "for \"/\""});
}

TEST_F(ImageDownloadTest, AnEmptyListStartsNothingAndNeverReports) {
  EXPECT_EQ(download({}), 0);
  // Gives a late report or request a chance to appear before the checks.
  runtime.stepFrames(10);
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(requested.empty());
  EXPECT_TRUE(idle());
}

TEST_F(ImageDownloadTest, DestroyingTheDownloaderStopsRequestsAndRetries) {
  struct Case {
    const char* name;
    const char* file;
    std::function<bool()> until;  // when to destroy it
  };
  // missing.png answers 404; held.png never answers before the end of the test.
  serveHeld("held.png", "held");
  const Case cases[] = {
      {"while a retry waits", "missing.png", [&] { return runtime.timers().count() == 1; }},
      {"while a reply is awaited", "held.png", [&] { return held == 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own downloader, since the round before destroyed the last one. The first
    // round replaces the fixture's.
    downloader = std::make_unique<ImageDownloader>(
        ImageDownloadServices{http, runtime.timers(), folders, shell, random}, assetServer());
    requested.clear();
    download({c.file});
    ASSERT_TRUE(runUntil(c.until));
    ASSERT_EQ(requested.size(), 1u);

    downloader.reset();
    // Checked before another frame runs: destruction itself must drop both the waiting timer and
    // the pending request.
    EXPECT_TRUE(idle());
    // Loop time well beyond the 3 s delay, enough for all five retries had one timer survived.
    runtime.advance(20000);
    EXPECT_EQ(requested.size(), 1u);
    EXPECT_TRUE(reports.empty());
  }
  EXPECT_EQ(documents(), std::set<std::string>{});
}

TEST_F(ImageDownloadTest, AReportMayDestroyTheDownloader) {
  for (const char* n : {"1", "2", "3", "4"}) serve("f" + std::string{n} + ".png", n);
  // Calls the downloader directly because this callback does more than record. The report is
  // stored before the reset, which may destroy the callback together with its captures.
  downloader->download(ImageList{{"f1.png", "f2.png", "f3.png", "f4.png"}},
                       [this](int progress, int total, bool ok) {
                         reports.push_back({progress, total, ok});
                         downloader.reset();  // as a reboot from the progress display would
                       });
  ASSERT_TRUE(runToEnd());

  EXPECT_EQ(reports, (std::vector<Report>{{1, 4, true}}));
  // f1.png and f2.png were both requested at the start, one by each chain. The first to finish
  // ends the downloader, so the other never reports.
  EXPECT_EQ(requested.size(), 2u) << "no file started after the first report";
}

TEST_F(ImageDownloadTest, ARefusedBackupFlagIsRaisedAndStopsTheChain) {
  serve("f1.png", "1");
  serve("f2.png", "2");
  serve("f3.png", "3");
  shell.refuse = true;
  std::set<std::string> errors;
  // The handler is global and captures a local set, so the earlier one is put back before the set
  // goes out of scope.
  const auto previous = platform::setUnhandledErrorHandler(
      [&](const platform::UnhandledError& e) { errors.insert(e.message); });

  download({"f1.png", "f2.png", "f3.png"});
  ASSERT_TRUE(runToEnd());
  platform::setUnhandledErrorHandler(previous);

  // A set, because either chain may fail first. Each chain stops at its own first file, so f3.png,
  // next in the first chain, is never requested.
  EXPECT_EQ(errors, (std::set<std::string>{"refused: f1.png", "refused: f2.png"}));
  EXPECT_EQ(reports.size(), 2u);
  EXPECT_TRUE(requestsOf("f3.png").empty());
}

}  // namespace
}  // namespace vostrel
