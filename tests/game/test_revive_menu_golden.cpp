// The revive menu as drawn at scale 1 with flat stand-in pictures, once its opening has ended:
// the knocked-out unit's grey picture in the banner under the turned "KO", the two buttons, the
// title, the acting unit's boost badge and the help strip.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "revive_menu_fixture.hpp"

namespace vostrel::testing {
namespace {

constexpr const char* kStandInBody = "reviveStandInBody";
constexpr const char* kStandInHead = "reviveStandInHead";

// A unit whose close-up is a light figure, so the grey tint shows.
class PicturedUnit : public FakeOverlayUnit {
 public:
  PicturedUnit(FakeUnitAnswers set, assets::AssetManager& art)
      : FakeOverlayUnit(std::move(set)), assets_(art) {}

  platform::Group& renderZoomPortrait(platform::Group& parent) const override {
    auto& group = parent.add<platform::Group>();
    auto& body = assets_.newImageRect(group, assets::AssetClass::Icons, kStandInBody, 110, 150);
    body.y = 30;
    auto& head = assets_.newImageRect(group, assets::AssetClass::Icons, kStandInHead, 60, 60);
    head.y = -70;
    return group;
  }

 private:
  assets::AssetManager& assets_;
};

class ReviveMenuGolden : public ReviveMenuFixture {
 protected:
  // The game's pictures are see-through and mostly dark; opaque placeholders would hide the
  // blending.
  ReviveMenuGolden() {
    putFlatPicture(assets::AssetClass::Base, "phaseBannerBack", 0x404050, 0.8);
    putFlatPicture(assets::AssetClass::Base, "phaseBannerRay", 0x303030, 0.5);
    putFlatPicture(assets::AssetClass::Fx, "shadow", 0x000000, 0.6);
    putFlatPicture(assets::AssetClass::Icons, "revive-button", 0xe0e0e0, 1);
    putFlatPicture(assets::AssetClass::Icons, "x-button", 0xe0e0e0, 1);
    putFlatPicture(assets::AssetClass::Icons, "boost-attack", 0xc03030, 1);
    putFlatPicture(assets::AssetClass::Icons, kStandInBody, 0xf0d0a0, 1);
    putFlatPicture(assets::AssetClass::Icons, kStandInHead, 0xffe0c0, 1);
    FakeUnitAnswers target = targetUnit().answers;
    mission.units[kMenuTarget] = std::make_unique<PicturedUnit>(std::move(target), assets);
  }
};

TEST_F(ReviveMenuGolden, AKnockedOutUnit) {
  openRevive();
  EXPECT_TRUE(drawnAs("revive_menu.png"));
}

}  // namespace
}  // namespace vostrel::testing
