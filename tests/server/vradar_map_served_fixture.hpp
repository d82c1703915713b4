#pragma once
// The V-Radar map in the running developer game (its GPS the simulator) against the local game
// server in process. The server's place list names the simulator's position "Setagaya" and
// lays out rival agencies around it, some with an agent's name and some without; whether a
// rival place holds an outbreak this hour is the shipped tables' affair, so there are enough
// of them for both kinds to come up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "model/game.hpp"
#include "nav/overlay_params.hpp"
#include "overlays/radar/radar_tour.hpp"
#include "overlays/radar/vradar_map_overlay.hpp"
#include "platform/device/geo.hpp"
#include "platform/json.hpp"
#include "served_screen_rig.hpp"
#include "support/stage_text.hpp"
#include "ui/spinner.hpp"

namespace vostrel::app::testing {

// Where the developer build's simulator stands.
inline constexpr platform::device::GeoPoint kSimulatorSpot{35.6661, 139.6548};
inline constexpr int kRivalPlaces = 24;
inline constexpr int kRivalGhostIds = 900;
inline constexpr const char* kRivalTurf = "Shibuya";

inline std::string rivalAgentName(int k) { return "Agent " + std::to_string(k); }
inline bool rivalNamed(int k) { return k % 2 == 0; }

// The simulator's spot with its address, and the rivals a little way off (never nearer to the
// spot than its address, which the server takes from the nearest place).
inline void layOutRadarPlaces(const std::filesystem::path& dataFolder) {
  static const std::string kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  platform::Json places = platform::Json::array();
  places.push_back({{"lat", kSimulatorSpot.lat},
                    {"lng", kSimulatorSpot.lng},
                    {"town", "Setagaya"},
                    {"locality", "Shimokitazawa"},
                    {"region", "Tokyo"},
                    {"country", "Japan"},
                    {"code", "JP"}});
  for (int k = 0; k < kRivalPlaces; ++k) {
    platform::Json rival = {{"id", "rival-AAAAAQ" + std::string(1, kDigits[k])},
                            {"lat", kSimulatorSpot.lat + 0.002 + 0.0001 * k},
                            {"lng", kSimulatorSpot.lng + 0.002},
                            {"placeName", "Rival H.Q. " + std::to_string(k)},
                            {"city", "Setagaya"},
                            {"isPvP", true},
                            {"ghostId", kRivalGhostIds + k},
                            {"ghost", {{"turf", kRivalTurf}, {"rank", k + 1}}}};
    if (rivalNamed(k)) rival["agentName"] = rivalAgentName(k);
    places.push_back(std::move(rival));
  }
  std::ofstream(dataFolder / "places.json") << places.dump();
}

class VRadarMapServedFixture : public ::testing::Test {
 protected:
  using Map = overlays::VRadarMapOverlay;
  static constexpr double kLimitMs = 60000;

  void SetUp() override {
    rig.seed = {{"cash", 100000}};
    rig.start();
    ASSERT_EQ(rig.root.scenes().currentSceneName(), "menu");
    game().setTutorial(overlays::kRadarTourFlag, true);
  }

  Game& game() { return rig.game(); }
  std::string front() {
    return rig.root.scenes().overlay() ? rig.root.scenes().overlayName() : "";
  }
  Map* map() {
    return front() == overlays::kVRadarMapName ? dynamic_cast<Map*>(rig.root.scenes().overlay())
                                              : nullptr;
  }
  bool runUntil(const std::function<bool()>& reached, double limitMs = kLimitMs) {
    for (double ran = 0; ran < limitMs; ran += AppRootRig::kStepMs) {
      if (reached()) return true;
      rig.run(AppRootRig::kStepMs);
    }
    return reached();
  }
  bool searchEnded() { return map() && map()->mapOpen() && !map()->isOpening; }
  void settled() {
    ASSERT_TRUE(runUntil([this] { return !rig.root.ui().isShowShield(ui::kSpinnerShield); }));
  }
  // As the home map's radar control opens it, until the map has opened on a search and the
  // first brief has faded in.
  void openSearched() {
    game().showOverlay(overlays::kVRadarMapName, makeOverlayParams({{"vradar", true}}));
    ASSERT_TRUE(runUntil([this] { return searchEnded(); })) << "in front: " << front();
    if (!map()->encounters().empty()) {
      ASSERT_TRUE(runUntil([this] { return map()->briefReady(); }));
    }
    settled();
  }
  std::size_t searches() const { return rig.received("location", "get").size(); }

  bool alertOpen() { return rig.root.ui().services().alerts.openCount() > 0; }
  ::testing::AssertionResult nativeSays(const std::string& words, double limitMs = kLimitMs) {
    if (runUntil([&] { return alertOpen() && platform::testing::showsText(rig.runtime.stage(), words); },
                 limitMs)) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no native dialog says \"" << words << "\"";
  }
  void answerNative(bool ok) {
    ASSERT_TRUE(alertOpen()) << "no native dialog to answer";
    if (ok) {
      rig.pressEnter();
    } else {
      rig.pressBack();
    }
    rig.run(AppRootRig::kStepMs);
  }

  ServedScreenRig rig{layOutRadarPlaces};
};

}  // namespace vostrel::app::testing
