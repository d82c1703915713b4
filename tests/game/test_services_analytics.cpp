// The analytics service's areas and events as the recording one keeps them, and the null one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/analytics.hpp"

namespace vostrel::dorvex {
namespace {

// An event takes the area and sub-area in force when it is logged, joined by a colon, with "none"
// for one not set. Clearing the sub-area leaves the area, hence "menu:none" for the sale.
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
  // A sale's name holds only the product; currency and price travel in the params.
  EXPECT_EQ(analytics.events()[2].params, (platform::Json{{"currency", "$"}, {"ammount", 0.99}}));
}

// The blank goes before every part, the first included, so {"x", "3"} becomes " x 3".
TEST(ServicesAnalytics, AQualityMessageIsEachPartAfterABlankAndTheNetworkTimesAreTwoEvents) {
  RecordingAnalytics analytics;
  analytics.logQuality("error", {"x", "3"});
  analytics.logNetwork(120, 80);
  // One quality event and two from logNetwork: 120 goes into the first of these and 80 into the
  // second.
  ASSERT_EQ(analytics.events().size(), 3u);
  EXPECT_EQ(analytics.events()[0].params,
            (platform::Json{{"severity", "error"}, {"message", " x 3"}}));
  EXPECT_EQ(analytics.names()[1], "design:network:clientResponseTime");
  EXPECT_EQ(analytics.events()[2].params, (platform::Json{{"value", 80}}));
}

// The setter is accepted and dropped, so the sub-area still reads "none" after "news" was set.
TEST(ServicesAnalytics, TheNullOneKeepsNothing) {
  NullAnalytics analytics;
  analytics.setSubArea("news");
  analytics.logFlow("start:overlay:news");
  EXPECT_EQ(analytics.subArea(), "none");
  EXPECT_EQ(analytics.area(), "none");
}

}  // namespace
}  // namespace vostrel::dorvex
