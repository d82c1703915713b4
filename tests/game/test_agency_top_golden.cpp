// The Agency H.Q. as drawn at scale 1 with flat stand-in pictures, below the Lounge's lock
// (the Shed still closed, the Command Center showing its rank) with the H.Q. drawer pulled open.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "agency_top_fixture.hpp"
#include "flat_picture.hpp"
#include "platform/display/shapes.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"
#include "support/golden.hpp"

namespace vostrel::testing {
namespace {

using assets::AssetClass;
using platform::Json;

class AgencyTopGolden : public AgencyTopFixture {
 protected:
  // Each picture a colour of its own, so the rows' parts can be told apart.
  AgencyTopGolden() {
    putFlatPicture(AssetClass::Icons, "allies", 0x4060ff);
    putFlatPicture(AssetClass::Icons, "trainer", 0x30a050);
    putFlatPicture(AssetClass::Icons, "shed", 0xc06030);
    putFlatPicture(AssetClass::Icons, "lounge", 0xc0c0c0);
    putFlatPicture(AssetClass::Icons, "base", 0xffffff);
    putFlatPicture(AssetClass::Flags, "CZ", 0xd04040);
  }

  void putFlatPicture(AssetClass cls, const char* id, std::uint32_t rgb) {
    testing::putFlatPicture(tree.folders().base(platform::Folder::Resource), assets, cls, id, rgb);
  }

  ::testing::AssertionResult drawnAs(const std::string& golden) {
    rt.renderer().render(rt.stage(), rt.canvas());
    return platform::testing::matchesGolden(rt.canvas(), golden);
  }
};

TEST_F(AgencyTopGolden, BelowTheLoungeLockWithTheDrawerOpen) {
  std::filesystem::create_directories(std::filesystem::path(VOSTREL_GOLDEN_DIR) / "screens");
  pastLocationStep();
  for (const char* seen : {"agency:rankup:04"}) hq.setTutorial(seen, true);
  ranks(4, 1, 2);  // rank 7: past the allies lock, below the Lounge's
  locate({{"lat", 50.08},
          {"lng", 14.42},
          {"code", "CZ"},
          {"country", "Czechia"},
          {"region", "Prague"},
          {"city", "Prague"}});
  hq.setCash(12500);
  open();
  live().hqDrawer()->reveal();
  run(kSettledMs);
  ASSERT_TRUE(live().hqDrawer()->showing());
  ASSERT_EQ(story(), nullptr);
  EXPECT_TRUE(drawnAs("screens/agencyTop-locked.png"));
}

}  // namespace
}  // namespace vostrel::testing
