// The special shipment as drawn at scale 1 with flat stand-in pictures: the suitcase waiting
// over the delivery, and a cash reward with the reminder bar in front of its pop-up.
#include <gtest/gtest.h>

#include "flat_picture.hpp"
#include "shipment_fixture.hpp"
#include "support/golden.hpp"

namespace vostrel::testing {
namespace {

class SpecialShipmentGolden : public ShipmentFixture {
 protected:
  SpecialShipmentGolden() {
    flat(assets::AssetClass::Menu, "bonus_arrive", 0xc06020, 1);
    flat(assets::AssetClass::Items, "2401", 0x806040, 1);
    flat(assets::AssetClass::Menu, "shade", 0x000000, 1);
    flat(assets::AssetClass::Icons, "cash", 0x30c040, 1);
  }
  void flat(assets::AssetClass cls, const char* id, std::uint32_t rgb, double alpha) {
    putFlatPicture(tree.folders().base(platform::Folder::Resource), assets, cls, id, rgb, alpha);
  }
  ::testing::AssertionResult drawnAs(const std::string& golden) {
    rt.renderer().render(rt.stage(), rt.canvas());
    return platform::testing::matchesGolden(rt.canvas(), golden);
  }
};

TEST_F(SpecialShipmentGolden, TheSuitcaseWaits) {
  player(true);
  runStepMs = 1;  // drawn the moment it is ready, before it bobs
  open();
  ASSERT_TRUE(suitcaseReady());
  EXPECT_TRUE(drawnAs("screens/menuShipment-suitcase.png"));
}

TEST_F(SpecialShipmentGolden, ACashRewardWithTheReminderBar) {
  untilNext = 5025000;  // 1:23:45
  collectionAnswers(Json{{"reward", {{"cash", 5000}}}, {"nextTime", 1766262216000}});
  openTheSuitcase();
  ASSERT_NE(screen()->reminder(), nullptr);
  EXPECT_TRUE(drawnAs("screens/menuShipment-reward-reminder.png"));
}

}  // namespace
}  // namespace vostrel::testing
