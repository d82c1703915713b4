// The special shipment against the local game server, which has the shipments switched off: the
// home map's reveal shows the delivery and the suitcase, the tap's request is refused, and the
// screen says sorry, saves and ends with its completion run once, granting and scheduling nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/i18n.hpp"
#include "overlays/shipment/shipment_overlay.hpp"
#include "scenes/home_map/home_map_scene.hpp"
#include "served_screen_rig.hpp"
#include "support/stage_text.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;

constexpr double kLimitMs = 30000;

class SpecialShipmentWithServer : public ::testing::Test {
 protected:
  SpecialShipmentWithServer() {
    rig.runtime.events().system.add(
        [this](const platform::SystemEvent& e) { systemEvents.push_back(e.type); });
    rig.start();
    rig.settle();
  }

  overlays::ShipmentOverlay* screen() {
    return dynamic_cast<overlays::ShipmentOverlay*>(rig.root.scenes().overlay());
  }
  bool runUntil(const std::function<bool()>& reached) {
    for (double waited = 0; !reached() && waited < kLimitMs; waited += ScreenRig::kStepMs) {
      rig.run(ScreenRig::kStepMs);
    }
    return reached();
  }
  int count(const std::string& type) const {
    return static_cast<int>(std::ranges::count(systemEvents, type));
  }

  ServedScreenRig rig;
  std::vector<std::string> systemEvents;
};

TEST_F(SpecialShipmentWithServer, ARefusedCollectionSaysSorryThenSavesAndEndsOnce) {
  auto* home = dynamic_cast<scenes::HomeMapScene*>(rig.root.scenes().currentScene());
  ASSERT_NE(home, nullptr);
  int completions = 0;
  home->playRoulette([&completions] { ++completions; });
  // The story of the first shipment, tapped through, then the suitcase.
  ASSERT_TRUE(runUntil([this] {
    if (rig.waitingLook()) rig.tap(240, 160);
    return screen() && screen()->step() == overlays::ShipmentStep::SuitcaseReady;
  }));
  const Json before = rig.game().player();
  const Json serverBefore = rig.serverRecord();
  const int savesBefore = count("applicationSave");

  rig.tap(100, 200);
  ASSERT_TRUE(runUntil([this] { return rig.root.ui().dialogs().anyOpen(); }));
  ASSERT_EQ(rig.received("user", "collectBonusRouletteReward").size(), 1u);
  EXPECT_TRUE(platform::testing::showsText(rig.runtime.stage(),
                                           L(overlays::ShipmentOverlay::kFailedText)));
  EXPECT_EQ(count("applicationSave"), savesBefore);
  rig.pressEnter();
  ASSERT_TRUE(runUntil([this] { return rig.root.scenes().overlay() == nullptr; }));
  rig.settle();

  EXPECT_EQ(count("applicationSave"), savesBefore + 1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(count("reboot"), 0);
  EXPECT_EQ(rig.game().player()["credits"], before["credits"]) << "nothing granted";
  EXPECT_EQ(rig.game().player()["items"], before["items"]);
  EXPECT_EQ(rig.serverRecord()["credits"], serverBefore["credits"]);
  EXPECT_EQ(rig.serverRecord()["items"], serverBefore["items"]);
  EXPECT_FALSE(rig.game().taskQueue().notificationRecords().contains("reminderLoginBonus"));
  EXPECT_TRUE(rig.errors().empty()) << ::testing::PrintToString(rig.errors());
}

}  // namespace
}  // namespace vostrel::app::testing
