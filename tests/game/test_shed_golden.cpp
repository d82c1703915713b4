// The Shed as drawn at scale 1 with flat stand-in pictures: the view mode with a worn item, the
// sell mode's prices, and the equip mode with the hero's own item last.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "flat_picture.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"
#include "shed_fixture.hpp"
#include "support/golden.hpp"

namespace vostrel::testing {
namespace {

using assets::AssetClass;

class TheShedGolden : public ShedFixture {
 protected:
  // Each part a colour of its own, so the rows' pieces can be told apart.
  TheShedGolden() {
    put(AssetClass::Icons, "shed", 0xc0c0c0);
    put(AssetClass::Icons, "sort", 0x40c0ff);
    put(AssetClass::Icons, "cash", 0x40ff40);
    put(AssetClass::Portraits, "10", 0xff80c0);
    const std::uint32_t frames[] = {0x808080, 0x40ff40, 0x4060ff, 0xc040ff, 0xffaa00, 0xff4040};
    for (int rarity = 1; rarity <= 6; ++rarity)
      put(AssetClass::ItemFrames, std::to_string(rarity).c_str(), frames[rarity - 1]);
    for (const int id : {kFineMisc, kLegendaryBody, kHeadA, kHeadB})
      put(AssetClass::Items, std::to_string(id).c_str(), 0x202020 + static_cast<std::uint32_t>(id % 7) * 0x202000);
  }

  void put(AssetClass cls, const char* id, std::uint32_t rgb) {
    putFlatPicture(tree.folders().base(platform::Folder::Resource), assets, cls, id, rgb, 1);
  }
  ::testing::AssertionResult drawnAs(const std::string& golden) {
    rt.renderer().render(rt.stage(), rt.canvas());
    return platform::testing::matchesGolden(rt.canvas(), golden);
  }
  void wornInventory() {
    player(25000, 1,
           Json::array({entry(kHeadA, kHero), entry(kFineMisc), entry(kLegendaryBody), entry(kHeadB)}),
           {{"10", hero(kHero, {kHeadA})}});
  }
};

TEST_F(TheShedGolden, ViewModeWithAWornItem) {
  wornInventory();
  openShed();
  ASSERT_TRUE(rowOf(kHeadA).parts.portrait);
  EXPECT_TRUE(drawnAs("screens/agencyShed-view-worn.png"));
}

TEST_F(TheShedGolden, SellMode) {
  wornInventory();
  openShed({{"action", "sell"}});
  EXPECT_TRUE(drawnAs("screens/agencyShed-sell.png"));
}

TEST_F(TheShedGolden, EquipMode) {
  wornInventory();
  openShed({{"action", "equip"}, {"charId", kHero}});
  EXPECT_TRUE(drawnAs("screens/agencyShed-equip.png"));
}

}  // namespace
}  // namespace vostrel::testing
