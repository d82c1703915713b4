// The item market as drawn with the game's stand-in pictures: a listing of two items on sale,
// one priced 0 and one above the agency's rank, between the V-Change Center and "Sell Surplus".
#include <gtest/gtest.h>

#include <filesystem>

#include "item_market_fixture.hpp"

namespace vostrel::app::testing {
namespace {

class ItemMarketGolden : public ItemMarketFixture {
 protected:
  ItemMarketGolden() {
    std::filesystem::create_directories(std::filesystem::path(VOSTREL_GOLDEN_DIR) / "screens");
  }
};

TEST_F(ItemMarketGolden, AListing) {
  game().setCash(1000);
  rig.answer("shop", "marketView", listingOf({kCheap, kPlain, kPricedZero, kRankFive}));
  openListed();
  EXPECT_TRUE(rig.matchesGolden("screens/shopMarket-listing.png"));
}

}  // namespace
}  // namespace vostrel::app::testing
