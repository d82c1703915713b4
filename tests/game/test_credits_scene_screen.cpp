// The credits in the running game: opened by name from the home map they roll the shipped
// table over the centred map, follow the device's tilt, show the logo and come back to the home
// map by themselves; and the two looks that matter, mid-roll and the logo at the centre, against
// their golden images.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/text.hpp"
#include "scenes/credits/credits_logo.hpp"
#include "scenes/credits/credits_roll.hpp"
#include "scenes/credits/credits_scene.hpp"
#include "support/screen_rig.hpp"

namespace vostrel::app::testing {
namespace {

constexpr double kEntryLimitMs = 3000;
constexpr double kCentreX = 240, kCentreY = 160;
constexpr double kReturnMs = scenes::credits::kRollMs + scenes::credits::kLogoLeaveAtMs;
constexpr double kShieldGoneMs = 1500;

class CreditsSceneOnScreen : public ::testing::Test {
 protected:
  CreditsSceneOnScreen() {
    rig.start();
    rig.settle();
  }

  scenes::CreditsScene* credits() {
    return dynamic_cast<scenes::CreditsScene*>(rig.root.scenes().findScene(scenes::kCreditsScene));
  }

  // Opens the credits from the home map and runs to their entry, whose time it answers.
  double open() {
    rig.game().gotoScene(std::string(scenes::kCreditsScene));
    for (double ran = 0; ran < kEntryLimitMs; ran += rig.runtime.frameIntervalMs()) {
      if (credits() && credits()->roll()) return rig.runtime.now();
      rig.runtime.stepFrames();
    }
    ADD_FAILURE() << "the credits never entered";
    return rig.runtime.now();
  }
  void runTo(double ms) { rig.run(ms - rig.runtime.now()); }

  ScreenRig rig;
};

TEST_F(CreditsSceneOnScreen, OpenByNameTheyRollTheShippedTableAndReturnToTheHomeMap) {
  const double entry = open();
  ASSERT_EQ(rig.root.scenes().currentSceneName(), "credits");
  std::vector<std::pair<std::string, double>> drawn;
  const platform::Group& roll = *credits()->roll();
  for (std::size_t k = 0; k < roll.numChildren(); ++k) {
    if (const auto* text = dynamic_cast<const platform::Text*>(&roll.child(k))) {
      drawn.emplace_back(text->text(), text->y);
    }
  }
  const std::vector<std::pair<std::string, double>> shipped = {{"Coming Soon!", 20},
                                                               {"Thank you all very much!", 60}};
  EXPECT_EQ(drawn, shipped) << "the space row leaves its gap, the last row draws nothing";

  runTo(entry + kReturnMs - 100);
  EXPECT_EQ(rig.root.scenes().currentSceneName(), "credits");
  runTo(entry + kReturnMs + kShieldGoneMs);
  EXPECT_EQ(rig.root.scenes().currentSceneName(), "menu");
  EXPECT_TRUE(rig.errors().empty()) << ::testing::PrintToString(rig.errors());
}

TEST_F(CreditsSceneOnScreen, TheMapStaysCentredUntilTheDeviceTiltsAndThenFollowsIt) {
  open();
  platform::Group& map = *credits()->map();
  rig.run(1000);
  EXPECT_DOUBLE_EQ(map.x, kCentreX);
  EXPECT_DOUBLE_EQ(map.y, kCentreY);
  rig.tilt(1, -1, 0);
  EXPECT_NEAR(map.x, kCentreX - 20, 1e-9);
  EXPECT_NEAR(map.y, kCentreY + 10, 1e-9);
}

TEST_F(CreditsSceneOnScreen, MidRollLooksAsItsGoldenImage) {
  const double entry = open();
  runTo(entry + scenes::credits::kRollMs / 2);
  EXPECT_TRUE(rig.matchesGolden("credits_mid_roll.png"));
}

TEST_F(CreditsSceneOnScreen, TheLogoAtTheCentreLooksAsItsGoldenImage) {
  const double entry = open();
  // Past the end of the rise, before the swell.
  runTo(entry + scenes::credits::kRollMs + scenes::credits::kLogoRiseMs + 200);
  ASSERT_NE(credits()->logo(), nullptr);
  EXPECT_NEAR(credits()->logo()->y, kCentreY, 1e-6);
  EXPECT_TRUE(rig.matchesGolden("credits_logo.png"));
}

}  // namespace
}  // namespace vostrel::app::testing
