// The game clock's developer options as the root reads them: the settings first, then the
// build's switches, and neither in a release build.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/composition_root.hpp"
#include "core/info.hpp"
#include "core/settings.hpp"
#include "support/capture.hpp"
#include "support/fixed_platform.hpp"

namespace vostrel::app {
namespace {

using FakePlatform = testing::FixedPlatform;

// Runs a table of cases along the path from environment variables to clock options: a row's env
// becomes Settings, these and the release flag make a BuildInfo, and devClockOptions reads both.
// The two optional fields hold the expected result, with nullopt for an option that must stay
// unset.
struct DevClockCase {
  const char* name;
  bool release;
  std::map<std::string, std::string, std::less<>> env;
  std::optional<std::int64_t> timeMs;
  std::optional<double> offsetSeconds;
};

TEST(DevClockOptions, CountInDeveloperBuildsOnly) {
  // The release row sets the same 5000 and 60 as the row "both" yet expects neither, so the
  // release flag alone makes the difference. The text "noon" must leave the time unset, not turn
  // it into 0.
  const std::vector<DevClockCase> cases = {
      {"no settings", false, {}, std::nullopt, std::nullopt},
      {"a fixed time", false, {{"VOSTREL_DEV_TIME", "86400000"}}, 86'400'000, std::nullopt},
      {"an offset", false, {{"VOSTREL_DEV_TIME_OFFSET", "-3600.5"}}, std::nullopt, -3600.5},
      {"both", false,
       {{"VOSTREL_DEV_TIME", "5000"}, {"VOSTREL_DEV_TIME_OFFSET", "60"}}, 5000, 60},
      {"not a number", false, {{"VOSTREL_DEV_TIME", "noon"}}, std::nullopt, std::nullopt},
      {"a release build", true,
       {{"VOSTREL_DEV_TIME", "5000"}, {"VOSTREL_DEV_TIME_OFFSET", "60"}}, std::nullopt,
       std::nullopt},
  };
  platform::testing::LogCapture quiet;  // the unset deployment settings warn
  const FakePlatform platform;
  for (const DevClockCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Settings settings =
        Settings::load({.files = {}, .env = platform::device::fixedEnvironment(c.env)});
    const BuildInfo info = makeInfo(c.release, InfoSources(platform, settings));
    const DevClockOptions options = devClockOptions(info, settings);
    EXPECT_EQ(options.devTimeMs, c.timeMs);
    EXPECT_EQ(options.devTimeOffsetSeconds, c.offsetSeconds);
  }
}

}  // namespace
}  // namespace vostrel::app
