// The road from the home map to the Agent Lounge against the local game server, as a player
// takes it: the agency icon opens the H.Q., whose "Agent Lounge" row opens the Lounge at the
// Lounge's rank lock, and the back key brings the H.Q. back; below the lock the row only
// explains it. The account's H.Q. has its place and its tutorials seen, so nothing narrates.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/defines_progress.hpp"
#include "scenes/home_map/home_map_scene.hpp"
#include "served_screen_rig.hpp"
#include "support/screen_text.hpp"
#include "support/stage_text.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;

constexpr double kLimitMs = 20000;
constexpr double kShieldGoneMs = 1500;  // the home map's scene shield fades over 1000 ms

const char* const kLoungeRow = "Agent Lounge";
const char* const kLoungeLockAlert =
    "You need an Agency rank of 10 or higher before the Lounge is available";

Json agencyAt(int sectionsSum) {
  // Trainer, shed and allies make the rank; the lounge counts once they reach its lock.
  const int trainer = sectionsSum - 4;
  return {{"trainer", trainer}, {"shed", 2}, {"allies", 2}, {"lounge", 1}, {"garage", 1}, {"radar", 1}};
}

class AgencyTopRoad : public ::testing::Test {
 protected:
  void startAt(int sectionsSum) {
    rig.seed = {{"cash", 25000},
                {"agency", agencyAt(sectionsSum)},
                {"location",
                 {{"code", "CZ"}, {"countryCode", "CZ"}, {"country", "Czechia"},
                  {"region", "Prague"}, {"city", "Prague"}, {"lat", 50.08}, {"lng", 14.42}}},
                {"tutorial",
                 {{"agency:top:01", true}, {"agency:top:04", true}, {"agency:rankup:04", true}}}};
    rig.start();
    ASSERT_TRUE(runUntil([this] {
      auto* hub = dynamic_cast<scenes::HomeMapScene*>(rig.root.scenes().findScene(scenes::kMenuScene));
      return hub && hub->state().enabled() && rig.root.scenes().overlay() == nullptr &&
             rig.root.scenes().idle() && !rig.root.ui().dialogs().anyOpen();
    })) << "the home map never stood ready";
    rig.run(kShieldGoneMs);
  }

  bool runUntil(const std::function<bool()>& reached) {
    for (double ran = 0; ran < kLimitMs; ran += AppRootRig::kStepMs) {
      if (reached()) return true;
      rig.run(AppRootRig::kStepMs);
    }
    return reached();
  }
  std::string overlayName() {
    return rig.root.scenes().overlay() ? rig.root.scenes().overlayName() : std::string();
  }
  bool waitForOverlay(const std::string& name) {
    return runUntil([&] { return overlayName() == name && rig.root.scenes().idle(); });
  }
  // The agency icon of the home map's icon bar.
  void openTheHq() {
    auto* hub = dynamic_cast<scenes::HomeMapScene*>(rig.root.scenes().findScene(scenes::kMenuScene));
    ASSERT_NE(hub, nullptr);
    const platform::DisplayObject* icon = hub->part("base");
    ASSERT_NE(icon, nullptr) << "the agency icon";
    rig.tap(*icon);
    ASSERT_TRUE(waitForOverlay("agencyTop")) << "the H.Q. opened: " << overlayName();
    rig.settle();
  }

  ServedScreenRig rig;
};

TEST_F(AgencyTopRoad, AtTheLoungeLockTheRowOpensTheLoungeAndBackLeadsToTheHq) {
  startAt(C::AGENCY::LOCKS::LOUNGE);
  ASSERT_GE(rig.game().getAgencyRank(), C::AGENCY::LOCKS::LOUNGE);
  openTheHq();
  ASSERT_TRUE(tapText(rig, kLoungeRow));
  ASSERT_TRUE(waitForOverlay("agencyLounge")) << "the Lounge opened: " << overlayName();
  rig.settle();
  EXPECT_FALSE(rig.root.ui().dialogs().anyOpen());

  rig.pressBack();
  EXPECT_TRUE(waitForOverlay("agencyTop")) << "closing the Lounge reopens the H.Q.: " << overlayName();
  rig.settle();
  EXPECT_TRUE(platform::testing::showsText(rig.runtime.stage(), kLoungeRow));
  rig.expectASyncChangesNothing();
  EXPECT_EQ(rig.errors(), std::vector<std::string>{});
}

TEST_F(AgencyTopRoad, BelowTheLockTheRowOnlyExplainsIt) {
  startAt(C::AGENCY::LOCKS::LOUNGE - 1);
  ASSERT_LT(rig.game().getAgencyRank(), C::AGENCY::LOCKS::LOUNGE);
  openTheHq();
  ASSERT_TRUE(tapText(rig, kLoungeRow));
  rig.settle();
  EXPECT_EQ(overlayName(), "agencyTop");
  EXPECT_TRUE(platform::testing::showsText(rig.runtime.stage(), kLoungeLockAlert));
  ASSERT_TRUE(answerDialog(rig, "OK"));
  rig.settle();
  EXPECT_FALSE(rig.root.ui().dialogs().anyOpen());
  EXPECT_EQ(overlayName(), "agencyTop");
  EXPECT_EQ(rig.errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace vostrel::app::testing
