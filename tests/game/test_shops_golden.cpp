// The cash shop and the story-line shop as drawn at scale 1 with flat stand-in pictures: the
// cash shop with both follow rows and the starter pack's drawer open, and the story-line shop
// with every agent on offer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "flat_picture.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"
#include "shops_fixture.hpp"
#include "support/golden.hpp"

namespace vostrel::testing {
namespace {

using assets::AssetClass;

class ShopsGolden : public ShopsFixture {
 protected:
  ShopsGolden() {
    putFlatPicture(AssetClass::Icons, "twitter", 0x40a0ff);
    putFlatPicture(AssetClass::Icons, "facebook", 0x3050c0);
    putFlatPicture(AssetClass::Icons, "cash", 0x40c040);
    // Each banner a colour of its own; the starter pack's is drawn desaturated.
    putFlatPicture(AssetClass::Arc, "0", 0xff6020);
    putFlatPicture(AssetClass::Arc, "6", 0x8040c0);
    putFlatPicture(AssetClass::Arc, "3", 0x20a0a0);
    putFlatPicture(AssetClass::Arc, "5", 0xa0a020);
    putFlatPicture(AssetClass::Arc, "7", 0xa02040);
  }

  void putFlatPicture(AssetClass cls, const char* id, std::uint32_t rgb) {
    testing::putFlatPicture(tree.folders().base(platform::Folder::Resource), assets, cls, id, rgb);
  }

  ::testing::AssertionResult drawnAs(const std::string& golden) {
    rt.renderer().render(rt.stage(), rt.canvas());
    return platform::testing::matchesGolden(rt.canvas(), golden);
  }
};

TEST_F(ShopsGolden, TheCashShopWithFollowRowsAndTheStarterDrawer) {
  player(1000);
  ads.noAds();
  openCashShop();
  ASSERT_TRUE(cashShop()->starterDrawer()->showing());
  EXPECT_TRUE(drawnAs("screens/shopCash-follows-drawer.png"));
}

TEST_F(ShopsGolden, TheStoryLineShopWithEveryAgentOnOffer) {
  player(0);
  ads.noAds();
  openStoryLineShop();
  ASSERT_EQ(storyLineShop()->arcs().size(), 7u);
  EXPECT_TRUE(drawnAs("screens/menuMissionShop-all-agents.png"));
}

}  // namespace
}  // namespace vostrel::testing
