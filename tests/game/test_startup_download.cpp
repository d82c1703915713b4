// The start-up download: which images the server's lists bring past the last completed
// download, the reports the start-up turns into its progress display, and the texts it shows.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/startup_display.hpp"
#include "model/startup_download.hpp"
#include "platform/device/shell.hpp"
#include "platform/files.hpp"
#include "platform/net/fake_transport.hpp"
#include "platform/net/http.hpp"
#include "platform/runtime.hpp"
#include "support/app_root_rig.hpp"
#include "support/runtime_options.hpp"

namespace vostrel {
namespace {

using platform::Json;

// Tests the download at three levels: the gathering of images from decoded lists, the progress
// text, and whole runs over HTTP. In a whole run the test first scripts the fake transport, then
// run() starts a download, moves the runtime clock on and returns the reports in the order they
// came. Requests progress only while that clock advances, because the fixture registers the HTTP
// update as a runtime service. What was asked for is read back from the transport afterwards.
struct ListCase {
  const char* name;
  const char* lists;
  // A list counts only when its version is strictly greater than this: with 3, the list of version
  // 3 is left out and those of 4 and 5 are taken.
  double last;
  std::vector<std::string> images;
  std::optional<double> version;
};

TEST(StartupDownloadLists, GatherTheNewerListsInReplyOrder) {
  // Order matters in these rows: versions 5 then 4 give version 4, because the later list wins
  // even with the smaller number. In the path row, two dots drop an entry only as a whole path
  // segment, so "a..b.png" stays while "a/../../c.png" goes.
  const std::vector<ListCase> cases = {
      {"3, 4, 5 after 3",
       R"([{"version": 3, "images": ["a.png"]}, {"version": 4, "images": ["b.png"]},
           {"version": 5, "images": ["c.png", "d.png"]}])",
       3, {"b.png", "c.png", "d.png"}, 5},
      {"only old lists", R"([{"version": 2, "images": ["a.png"]}, {"version": 3, "images": ["b.png"]}])",
       3, {}, std::nullopt},
      {"a missing version is 0", R"([{"images": ["a.png"]}])", 0, {}, std::nullopt},
      {"the last newer list names the version, not the largest",
       R"([{"version": 5, "images": ["a.png"]}, {"version": 4, "images": ["b.png"]}])", 0,
       {"a.png", "b.png"}, 4},
      {"paths outside the images are skipped",
       R"([{"version": 1, "images": ["../x.png", "/etc/a.png", "ok/b.png", "a/../../c.png",
                                     "a..b.png"]}])",
       0, {"ok/b.png", "a..b.png"}, 1},
      {"not a list", R"({"version": 9})", 0, {}, std::nullopt},
  };
  for (const ListCase& c : cases) {
    // std::get throws if decoding gave an error instead of a Json, so each row must hold valid
    // JSON. The "not a list" row is valid JSON of the wrong shape.
    const GatheredImages got =
        gatherImageLists(std::get<Json>(platform::decodeJson(c.lists)), c.last);
    EXPECT_EQ(got.images, c.images) << c.name;
    EXPECT_EQ(got.version, c.version) << c.name;
  }
}

// Single digits get a padding space in front, so the text keeps one length from 0 to 99.
TEST(StartupDownloadTexts, TheRateIsRightAlignedInTwoCharacters) {
  EXPECT_EQ(app::progressText(0), "Updating Assets:  0 %");
  EXPECT_EQ(app::progressText(5), "Updating Assets:  5 %");
  EXPECT_EQ(app::progressText(42), "Updating Assets: 42 %");
}

// One call of the report callback. The defaulted equality lets a test compare a whole run,
// including the number and order of its reports, in one expectation.
struct Report {
  int rate;
  bool ok;
  std::optional<double> version;
  friend bool operator==(const Report&, const Report&) = default;
};

class StartupDownloadRun : public ::testing::Test {
 protected:
  StartupDownloadRun() {
    // Without this service runtime.advance() would not move any request. The lambda uses http, so
    // its registration is tied to the lifetime member.
    runtime.services.add([this](double now) { http.update(now); }, lifetime.watch());
    api.host = "127.0.0.1";
    api.port = "20020";
    api.assets = {.host = "127.0.0.1", .port = "20020", .path = "/assets"};
  }
  std::vector<Report> run(double last) {
    std::vector<Report> reports;
    // The callback writes to reports by reference, and both it and the download are locals. The
    // download is declared second, so it is destroyed before the vector it reports into.
    StartupDownload download(http, {http, runtime.timers(), folders, shell, random}, api);
    download.download(last, [&](int rate, bool ok, std::optional<double> version) {
      reports.push_back({rate, ok, version});
    });
    // No report can be added after this returns, so a run has to finish within these 20000 ms.
    runtime.advance(20000);
    return reports;
  }

  app::testing::TemporaryDataRoot data;
  platform::Folders folders = platform::Folders::underRoot(data.path(), VOSTREL_DATA_DIR);
  platform::Runtime runtime{platform::testing::logicOnly()};
  platform::device::DesktopShell shell{folders};
  Random random{1};
  // Must stay declared before http: the initializer of http assigns this pointer, and a later
  // declaration would reset it to null afterwards.
  platform::FakeTransport* transport = nullptr;
  // Ownership of the fake goes to Http; the raw pointer is kept so that tests can script replies
  // and read the requests.
  platform::Http http{[this] {
    auto made = std::make_unique<platform::FakeTransport>();
    transport = made.get();
    return made;
  }()};
  GameServer api;
  // Declared last and so destroyed first, before the http object that the registered service
  // refers to.
  platform::Lifetime lifetime;
};

// Three images are newer than version 3, so the rates are the truncated shares 1/3 = 33, 2/3 = 66
// and 3/3 = 100.
TEST_F(StartupDownloadRun, ReportsEachFileAndTheVersionOnlyWithTheLast) {
  transport->setResponder([](const platform::TransportRequest& r) -> std::optional<platform::FakeReply> {
    if (r.url == "http://127.0.0.1:20020/update/assets") {
      return platform::FakeReply{.body = R"([{"version": 3, "images": ["a.png"]},
          {"version": 4, "images": ["b.png"]}, {"version": 5, "images": ["c.png", "d.png"]}])"};
    }
    return platform::FakeReply{.body = "png"};
  });
  const std::vector<Report> reports = run(3);
  EXPECT_EQ(reports, (std::vector<Report>{{33, true, std::nullopt},
                                          {66, true, std::nullopt},
                                          {100, true, 5}}));
  // The list is asked for first, then the images in list order; a.png belongs to version 3 and is
  // not requested.
  std::vector<std::string> asked;
  for (const platform::TransportRequest& r : transport->started()) asked.push_back(r.url);
  EXPECT_EQ(asked, (std::vector<std::string>{"http://127.0.0.1:20020/update/assets",
                                             "http://127.0.0.1:20020/assets/b.png",
                                             "http://127.0.0.1:20020/assets/c.png",
                                             "http://127.0.0.1:20020/assets/d.png"}));
}

// Each failure gives exactly one report, with rate 0 and no version, whether the status, the
// connection or the body is at fault.
TEST_F(StartupDownloadRun, AListThatDoesNotComeOrReadIsAFailure) {
  const std::vector<std::pair<const char*, platform::FakeReply>> cases = {
      {"404", {.status = 404, .body = "not found"}},
      {"no reply", {.failure = platform::HttpError::Network}},
      {"not JSON", {.body = "<html>"}},
  };
  for (const auto& [name, reply] : cases) {
    // One reply is queued for each run, which is enough because a failed list leads to no image
    // requests.
    transport->enqueue(reply);
    EXPECT_EQ(run(0), (std::vector<Report>{{0, false, std::nullopt}})) << name;
  }
  // A newer list without images succeeds at once: a single report of 100 that carries no version.
  transport->enqueue({.body = R"([{"version": 1, "images": []}])"});
  EXPECT_EQ(run(0), (std::vector<Report>{{100, true, std::nullopt}})) << "nothing to fetch";
}

}  // namespace
}  // namespace vostrel
