// The server session's developer stand-ins as the root reads them from the build's switches:
// fake game-network ids and local rewards, none of them outside a developer build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/composition_root.hpp"
#include "core/info.hpp"
#include "core/settings.hpp"
#include "support/capture.hpp"
#include "support/fixed_platform.hpp"

namespace vostrel::app {
namespace {

using platform::Json;

using FakePlatform = testing::FixedPlatform;

struct SwitchCase {
  const char* name;
  bool developer;  // false: the switches are set, but the build is not a developer build
  Json gameCenter;
  Json googlePlay;
  bool localRewards;
  Json sentGameCenter;  // null: none
  Json sentGooglePlay;
};

TEST(DevServerSwitches, CountInDeveloperBuildsOnly) {
  const std::vector<SwitchCase> cases = {
      {"all off", true, false, false, false, nullptr, nullptr},
      {"fake ids", true, "GC-7", "GP-7", false, "GC-7", "GP-7"},
      {"a number is written in decimal", true, 1234567, false, false, "1234567", nullptr},
      {"on without an id", true, true, "", false, nullptr, nullptr},
      {"local rewards", true, false, false, true, nullptr, nullptr},
      {"not a developer build", false, "GC-7", "GP-7", true, nullptr, nullptr},
  };
  platform::testing::LogCapture quiet;  // the unset deployment settings warn
  const FakePlatform platform;
  const Settings settings = Settings::load({.files = {}, .env = {}});
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.name);
    BuildInfo info = makeInfo(false, InfoSources(platform, settings));
    info.switches = info.switches.with("dev", c.developer)
                        .with("devFakeGameCenterAccount", c.gameCenter)
                        .with("devFakeGooglePlayAccount", c.googlePlay)
                        .with("devLocalRewards", c.localRewards);
    const DevServerSwitches dev = devServerSwitches(info);
    EXPECT_EQ(dev.fakeGameCenterId, c.sentGameCenter);
    EXPECT_EQ(dev.fakeGooglePlayId, c.sentGooglePlay);
    EXPECT_EQ(dev.localRewards, c.localRewards && c.developer);
  }
  const BuildInfo release = makeInfo(true, InfoSources(platform, settings));
  const DevServerSwitches none = devServerSwitches(release);
  EXPECT_TRUE(none.fakeGameCenterId.is_null());
  EXPECT_TRUE(none.fakeGooglePlayId.is_null());
  EXPECT_FALSE(none.localRewards);
}

}  // namespace
}  // namespace vostrel::app
