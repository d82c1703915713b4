// The Agent Lounge as drawn at scale 1 with flat stand-in pictures: with one boost running, and
// with the rank-up's question open over it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "agency_lounge_fixture.hpp"
#include "flat_picture.hpp"
#include "platform/display/shapes.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"
#include "support/golden.hpp"

namespace vostrel::testing {
namespace {

using assets::AssetClass;

constexpr std::int64_t kFortyMinutesMs = 2400000;

class AgencyLoungeGolden : public AgencyLoungeFixture {
 protected:
  // Each icon a colour of its own, so the rows' parts can be told apart.
  AgencyLoungeGolden() {
    putFlatPicture(AssetClass::Icons, "lounge", 0xc0c0c0, 1);
    putFlatPicture(AssetClass::Icons, "boost-attack", 0xff4040, 1);
    putFlatPicture(AssetClass::Icons, "boost-defense", 0x4060ff, 1);
    putFlatPicture(AssetClass::Icons, "boost-speed", 0xffff40, 1);
    putFlatPicture(AssetClass::Icons, "boost-health", 0xff80c0, 1);
    for (const char* white :
         {"boost-attack-white", "boost-defense-white", "boost-speed-white", "boost-health-white"}) {
      putFlatPicture(AssetClass::Icons, white, 0xffffff, 1);
    }
  }

  void putFlatPicture(AssetClass cls, const char* id, std::uint32_t rgb, double alpha) {
    testing::putFlatPicture(tree.folders().base(platform::Folder::Resource), assets, cls, id, rgb, alpha);
  }

  ::testing::AssertionResult drawnAs(const std::string& golden) {
    rt.renderer().render(rt.stage(), rt.canvas());
    return platform::testing::matchesGolden(rt.canvas(), golden);
  }
};

TEST_F(AgencyLoungeGolden, OneBoostRunning) {
  player(25000, {{"lounge", 3}});
  sections.activateBoost(2, kFortyMinutesMs);
  openLounge();
  run(overlays::AgencyLoungeOverlay::kIconFadeMs + 500);
  ASSERT_TRUE(live().rows()[1].running);
  EXPECT_TRUE(drawnAs("screens/agencyLounge-one-boost.png"));
}

TEST_F(AgencyLoungeGolden, TheRankUpQuestion) {
  player(25000, {{"lounge", 3}});
  openLounge();
  tapRankControl();
  ASSERT_TRUE(asks("Upgrade for $3,000 ($25,000) cash"));
  run(kSettledMs);
  EXPECT_TRUE(drawnAs("screens/agencyLounge-rank-up-question.png"));
}

}  // namespace
}  // namespace vostrel::testing
