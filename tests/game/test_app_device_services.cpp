// The device services as the composition root starts them: the sounds are there, the desktop
// sink holds the run's events, an error line is uploaded to the build's analytics address
// (which play.sh points at the local server), and a reboot finds every service running as it
// was.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/json.hpp"
#include "platform/log.hpp"
#include "services/analytics_sink.hpp"
#include "support/app_root_rig.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;

// Starts the whole application on a fake transport and checks its services from the outside,
// through the sink's file and the requests sent. The constructor installs the responder before a
// test calls rig.start(), so the first upload already finds an answer. The helpers parse both
// records into JSON, which the tests count and compare after letting the rig's time run.
class AppDeviceServices : public ::testing::Test {
 protected:
  AppDeviceServices() {
    rig.transport->setResponder(AppRootRig::withImageList(
        [this](const platform::TransportRequest& r) -> std::optional<platform::FakeReply> {
          if (r.url != analyticsUrl()) return std::nullopt;  // the game server never answers
          return platform::FakeReply{.status = 200, .body = "{}"};
        }));
  }

  const std::string& analyticsUrl() const {
    return rig.root.info().services.analytics.dorvexAnalyticsUrl;
  }
  // A file not yet written gives an empty list. A line that does not decode makes std::get throw,
  // which fails the test.
  std::vector<Json> sinkLines() const {
    std::vector<Json> lines;
    const auto text = rig.folders.read(dorvex::DesktopAnalyticsSink::kFileName,
                                       platform::Folder::Documents);
    if (!text) return lines;
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);) {
      lines.push_back(std::get<Json>(platform::decodeJson(line)));
    }
    return lines;
  }
  // Counts the lines that hold all the given fields; further fields in a line are ignored, so
  // {"type", "start"} also matches a start line with a build. A missing key compares as null.
  int count(const std::vector<Json>& lines, const Json& fields) const {
    int n = 0;
    for (const Json& line : lines) {
      bool all = true;
      for (const auto& [key, value] : fields.items()) all = all && line.value(key, Json()) == value;
      n += all;
    }
    return n;
  }
  std::vector<Json> analyticsUploads() const {
    std::vector<Json> bodies;
    for (const platform::TransportRequest& r : rig.transport->started()) {
      if (r.url == analyticsUrl()) bodies.push_back(std::get<Json>(platform::decodeJson(r.body)));
    }
    return bodies;
  }

  AppRootRig rig;
};

TEST_F(AppDeviceServices, TheRunsEventsReachTheSinkAndAnErrorLineIsUploadedAtOnce) {
  rig.start();
  rig.settle();
  EXPECT_TRUE(rig.root.audio().hasCue("playClick"));
  EXPECT_TRUE(rig.root.audio().playClick()) << "the generated sounds are found";
  EXPECT_TRUE(rig.root.analytics().initialised());

  const std::vector<Json> lines = sinkLines();
  EXPECT_EQ(count(lines, {{"type", "start"}, {"build", "D.3.7"}}), 1);
  EXPECT_EQ(count(lines, {{"type", "event"}, {"event", "flow:start:scene:top"}}), 1);

  platform::print("ERROR", "test", "boom");
  rig.run(100);
  // One upload carries both the event queued earlier and the error, in that order, hence the
  // checks on the first and last entries of its log.
  const std::vector<Json> uploads = analyticsUploads();
  ASSERT_EQ(uploads.size(), 1u);
  const Json& log = uploads[0]["log"];
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0][0], "design:flow:start:scene:top");
  EXPECT_EQ(log.back()[0], "quality:error");
  EXPECT_EQ(log.back()[1]["message"], " test boom");
  EXPECT_TRUE(rig.root.analytics().queue().empty()) << "delivered";
}

TEST_F(AppDeviceServices, ARebootFindsTheServicesRunningAsTheyWere) {
  rig.start();
  rig.settle();
  // Read before the reboot, to compare with the id found after it.
  const std::string session = rig.root.analytics().sessionId();
  rig.root.ads().noAds();
  rig.runtime.events().dispatchSystem("reboot");
  rig.settle();
  ASSERT_EQ(rig.root.starts(), 2);
  EXPECT_EQ(rig.root.analytics().sessionId(), session);
  EXPECT_FALSE(rig.root.ads().isAds()) << "the no-ads flag stays for the process";
  EXPECT_EQ(count(sinkLines(), {{"type", "start"}}), 1) << "the outside service starts once";
  // The file keeps the lines from before the reboot, so the title's event counts once per start, 1
  // + 1 = 2.
  EXPECT_EQ(count(sinkLines(), {{"type", "event"}, {"event", "flow:start:scene:top"}}), 2);
}

}  // namespace
}  // namespace vostrel::app::testing
