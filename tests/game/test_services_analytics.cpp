// The analytics service's areas and events: what the desktop writes to the log and what the
// recording one keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/analytics.hpp"
#include "support/capture.hpp"

namespace vostrel::dorvex {
namespace {

TEST(ServicesAnalytics, EveryEventCarriesTheAreaAndSubAreaItHappenedIn) {
  RecordingAnalytics analytics;
  analytics.logFlow("start:scene:menu");
  analytics.setArea("menu");
  analytics.setSubArea("settingsTop");
  analytics.logSettings("lang", "en");
  analytics.clearSubArea();
  analytics.logSales("com.dorvex.vostrel.ios.tier1", "$", 0.99);

  EXPECT_EQ(analytics.names(),
            (std::vector<std::string>{"design:flow:start:scene:menu", "design:settings:lang:en",
                                      "business:com.dorvex.vostrel.ios.tier1"}));
  ASSERT_EQ(analytics.events().size(), 3u);
  EXPECT_EQ(analytics.events()[0].areas, "none:none");
  EXPECT_EQ(analytics.events()[1].areas, "menu:settingsTop");
  EXPECT_EQ(analytics.events()[2].areas, "menu:none");
  EXPECT_EQ(analytics.events()[2].params, (platform::Json{{"currency", "$"}, {"ammount", 0.99}}));
}

TEST(ServicesAnalytics, TheDesktopLogsEachEventWithItsAreasAndDropsQualityOtherThanErrors) {
  platform::testing::LogCapture log{"DEBUG"};
  DesktopAnalytics analytics;
  analytics.setSubArea("news");
  analytics.logAccount("login");
  analytics.logEvent(AnalyticsCategory::Quality, "warning", {{"severity", "warning"}});
  analytics.logEvent(AnalyticsCategory::Quality, "error",
                     {{"severity", "error"}, {"message", " x 3"}});
  std::vector<std::string> events;
  for (const std::string& line : log.lines) {
    if (line.starts_with("Analytics")) events.push_back(line);
  }
  ASSERT_EQ(events.size(), 2u);
  EXPECT_NE(events[0].find("design\taccount:login"), std::string::npos) << events[0];
  EXPECT_NE(events[0].find("none:news"), std::string::npos) << events[0];
  EXPECT_NE(events[1].find("quality\terror"), std::string::npos) << events[1];
  EXPECT_EQ(analytics.subArea(), "news");
}

TEST(ServicesAnalytics, TheNullOneKeepsNothing) {
  NullAnalytics analytics;
  analytics.setSubArea("news");
  analytics.logFlow("start:overlay:news");
  EXPECT_EQ(analytics.subArea(), "none");
  EXPECT_EQ(analytics.area(), "none");
}

}  // namespace
}  // namespace vostrel::dorvex
