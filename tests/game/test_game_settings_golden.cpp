// Game Settings (a developer build: its reboot label and open stamp; the social icon grey, with
// no login stored), Player Name and the secret code with its follow row, drawn at scale 1 over
// the half-dark probe scene once their openings have settled, with flat pictures for the icons.
#include <gtest/gtest.h>

#include <string>

#include "flat_picture.hpp"
#include "game_settings_fixture.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"
#include "support/golden.hpp"

namespace vostrel::testing {
namespace {

class GameSettingsGolden : public GameSettingsFixture {
 protected:
  GameSettingsGolden() {
    const auto resources = tree.folders().base(platform::Folder::Resource);
    putFlatPicture(resources, assets, assets::AssetClass::Icons, "gears", 0x40c0ff, 1);
    putFlatPicture(resources, assets, assets::AssetClass::Icons, "pen", 0xffc040, 1);
    putFlatPicture(resources, assets, assets::AssetClass::Icons, "top-secret", 0xe04040, 1);
    putFlatPicture(resources, assets, assets::AssetClass::Icons, "facebook", 0xffffff, 1);
    putFlatPicture(resources, assets, assets::AssetClass::Icons, "info", 0x40ff80, 1);
    putFlatPicture(resources, assets, assets::AssetClass::Icons, "twitter", 0x40a0ff, 1);
    player("Boss");
  }
  ::testing::AssertionResult drawnAs(const std::string& golden) {
    rt.renderer().render(rt.stage(), rt.canvas());
    return platform::testing::matchesGolden(rt.canvas(), golden);
  }
};

TEST_F(GameSettingsGolden, ADeveloperBuild) {
  developerBuild = true;
  settings.setTutorial(overlays::GameSettingsOverlay::kTutorialFlag, true);  // told before
  open(overlays::kGameSettingsName);
  EXPECT_TRUE(drawnAs("screens/settingsTop-developer.png"));
}

TEST_F(GameSettingsGolden, PlayerName) {
  open(overlays::kPlayerNameName);
  EXPECT_TRUE(drawnAs("screens/settingsName.png"));
}

TEST_F(GameSettingsGolden, SecretCode) {
  developerBuild = true;
  open(overlays::kSecretCodeName, {{"couponId", "SPRING24"}, {"fromMission", true}});
  EXPECT_TRUE(drawnAs("screens/supportCoupon.png"));
}

}  // namespace
}  // namespace vostrel::testing
