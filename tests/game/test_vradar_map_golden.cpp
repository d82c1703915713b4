// The V-Radar map as drawn in the developer build, where the simulator has no map view: a
// briefed outbreak, a briefed trader, and an area without encounters.
#include <gtest/gtest.h>

#include <filesystem>

#include "vradar_map_fixture.hpp"

namespace vostrel::app::testing {
namespace {

class VRadarMapGolden : public VRadarMapFixture {
 protected:
  VRadarMapGolden() {
    std::filesystem::create_directories(std::filesystem::path(VOSTREL_GOLDEN_DIR) / "screens");
  }
};

TEST_F(VRadarMapGolden, ABriefedOutbreak) {
  rig.answer("location", "get", reply(outbreakPlaces(1)));
  ASSERT_NO_FATAL_FAILURE(openSearched());
  rig.settle();
  EXPECT_TRUE(rig.matchesGolden("screens/gpsUpdate-outbreak.png"));
}

TEST_F(VRadarMapGolden, ABriefedTrader) {
  rig.answer("location", "get", reply(platform::Json::array({traderPlace("plTRADE01", "Corner Store")})));
  ASSERT_NO_FATAL_FAILURE(openSearched());
  rig.settle();
  EXPECT_TRUE(rig.matchesGolden("screens/gpsUpdate-trader.png"));
}

TEST_F(VRadarMapGolden, AnEmptyArea) {
  ASSERT_NO_FATAL_FAILURE(openSearched());
  ASSERT_TRUE(nativeSays(Map::kSafeAreaText));
  answerNative(true);
  rig.settle();
  EXPECT_TRUE(rig.matchesGolden("screens/gpsUpdate-empty.png"));
}

}  // namespace
}  // namespace vostrel::app::testing
