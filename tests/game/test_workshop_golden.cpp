// The workshop, crafting and Intelligence as drawn at scale 1 with flat stand-in pictures: the
// workshop with a worn copy, crafting with a short component and a worn one, and Intelligence.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "flat_picture.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"
#include "support/golden.hpp"
#include "workshop_fixture.hpp"

namespace vostrel::testing {
namespace {

using assets::AssetClass;

class WorkshopGolden : public WorkshopFixture {
 protected:
  // Each part a colour of its own, so the pieces can be told apart.
  WorkshopGolden() {
    for (const char* icon : {"garage", "radar", "base", "leaderboards"})
      put(AssetClass::Icons, icon, 0xc0c0c0);
    put(AssetClass::Icons, "sort", 0x40c0ff);
    put(AssetClass::Icons, "cash", 0x40ff40);
    put(AssetClass::Portraits, "10", 0xff80c0);
    const std::uint32_t frames[] = {0x808080, 0x40ff40, 0x4060ff, 0xc040ff, 0xffaa00, 0xff4040};
    for (int rarity = 1; rarity <= 6; ++rarity)
      put(AssetClass::ItemFrames, std::to_string(rarity).c_str(), frames[rarity - 1]);
    put(AssetClass::ItemFrames, "0", 0xffffff);
    put(AssetClass::ItemFrames, "-1", 0x303030);
    for (const int id : {kScrap, kWorkbench, kGadget, kGadgetPair, 4000, 5, 7, 91})
      put(AssetClass::Items, std::to_string(id).c_str(),
          0x202020 + static_cast<std::uint32_t>(id % 7) * 0x202000);
  }

  void put(AssetClass cls, const char* id, std::uint32_t rgb) {
    putFlatPicture(tree.folders().base(platform::Folder::Resource), assets, cls, id, rgb, 1);
  }
  ::testing::AssertionResult drawnAs(const std::string& golden) {
    rt.renderer().render(rt.stage(), rt.canvas());
    return platform::testing::matchesGolden(rt.canvas(), golden);
  }
};

TEST_F(WorkshopGolden, TheWorkshopWithAWornCopy) {
  player(25000, 3,
         Json::array({entry(kGadget, kHero), entry(kGadget), entry(kScrap), entry(kWorkbench)}),
         {{"10", hero(kHero, {kGadget})}});
  open(overlays::kWorkshopName);
  EXPECT_TRUE(drawnAs("screens/agencyGarage.png"));
}

TEST_F(WorkshopGolden, CraftingWithAShortAndAWornComponent) {
  player(25000, 5, Json::array({entry(kGadget, kHero), entry(7), entry(91)}),
         {{"10", hero(kHero, {kGadget})}});
  openCrafting(kGadget, {kGadgetPair, 4000}, kHero);
  EXPECT_TRUE(drawnAs("screens/craftUI-short.png"));
}

TEST_F(WorkshopGolden, Intelligence) {
  player(25000, 1, Json::array(), {{"10", hero(kHero)}}, 5);
  open(overlays::kIntelligenceName);
  EXPECT_TRUE(drawnAs("screens/agencyRadar.png"));
}

}  // namespace
}  // namespace vostrel::testing
