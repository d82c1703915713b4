/*
 * Joins a game client and a game server in one process and drives them by stepping the loop. The
 * constructor connects the client's transport to the server, registers the map overlay, creates an
 * account and places the receiver, in that order. A test then calls open() and waits with
 * runUntil() for the state it needs. The game, the map views and the test share one location
 * device.
 */
#pragma once
// The V-Radar map of a build that is not the simulator, against the local game server in
// process with the shipped tables on both sides: its GPS reads a desktop receiver the test
// moves or switches off, through the platform's map-view stand-in, which the map shows and
// puts its pins on. The server's place list is the developer-build fixture's.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "data/game_tables.hpp"
#include "data/spec_master.hpp"
#include "game_against_server.hpp"
#include "model/game.hpp"
#include "nav/overlay_params.hpp"
#include "overlays/radar/radar_tour.hpp"
#include "overlays/radar/vradar_map_overlay.hpp"
#include "platform/device/location.hpp"
#include "platform/device/map_view.hpp"
#include "platform/files.hpp"
#include "record_seed.hpp"
#include "served_client_fixture.hpp"
#include "vradar_map_served_fixture.hpp"

namespace vostrel::testing {

class VRadarMapDeviceFixture : public ServedClientFixture {
 protected:
  using Map = overlays::VRadarMapOverlay;
  static constexpr double kLimitMs = 60000;
  static constexpr double kStepMs = 10;

  VRadarMapDeviceFixture() {
    // Connected first, because createAccount() below needs a server that answers.
    transport->setResponder([this](const platform::TransportRequest& request) {
      const server::HttpOut out = gameServer.handle(serverRequestOf(request));
      return std::optional<platform::FakeReply>(
          platform::FakeReply{.status = out.status, .body = out.body});
    });
    overlays::registerVRadarMap(
        registry, {.context = {radar, ui, effects, assets, random, keyboard, browser, served}});
    registry.installInto(scenes);
    // No value means no answer, an empty string success; the check after settle() fails on a
    // missing reply as on an error.
    std::optional<std::string> err;
    radar.createAccount([&](const std::string& e) { err = e; });
    settle();
    EXPECT_EQ(err, std::string()) << "the first start";
    radar.setTutorial(overlays::kRadarTourFlag, true);
    device.moveTo(app::testing::kSimulatorSpot);
  }
  ~VRadarMapDeviceFixture() override {
    // The overlay uses the game, maps and device, which are destroyed before the base's scenes, so
    // it is removed and two frames are run while they still exist.
    scenes.removeAllScenes();
    rt.stepFrames(2);
  }

  // Static, since it runs while gameServer is being initialised. The place list is written here,
  // before the server is built.
  static server::ServerOptions serverOptions(const rig::ScratchFolder& folder,
                                             const rig::SteppedClock& clock) {
    server::ServerOptions options = optionsWithTables(folder, clock);
    options.dataFolder = folder.path() / "data";
    std::filesystem::create_directories(options.dataFolder);
    app::testing::layOutRadarPlaces(options.dataFolder);
    return options;
  }
  GameUses radarUses() {
    GameUses uses = servedBy(gameUses(tables), served, shipped);
    uses.geo = {.location = &device, .mapViews = &maps, .urls = &browser};
    return uses;
  }

  Map* map() {
    return scenes.overlayName() == overlays::kVRadarMapName ? dynamic_cast<Map*>(scenes.overlay())
                                                           : nullptr;
  }
  void open() {
    radar.showOverlay(overlays::kVRadarMapName, makeOverlayParams({{"vradar", true}}));
    // Returns as soon as the map is in front; its search may still be running.
    ASSERT_TRUE(runUntil([this] { return map() != nullptr; }));
  }
  bool runUntil(const std::function<bool()>& reached, double limitMs = kLimitMs) {
    for (double ran = 0; ran < limitMs; ran += kStepMs) {
      if (reached()) return true;
      run(kStepMs);
    }
    return reached();
  }
  bool alertOpen() const { return alerts.openCount() > 0; }
  platform::device::MapView* mapView() { return radar.gps().dataMap(); }

  // Members are built in this order and later ones use earlier ones: the server needs the folder
  // and clock, the tables need shipped, and radar, built last, takes tables, device and maps.
  // Reordering them would hand out members not yet built.
  rig::ScratchFolder folder;
  rig::SteppedClock serverClock;
  server::GameServer gameServer{serverOptions(folder, serverClock), actionsWithSeed()};
  platform::Folders shippedFolders =
      platform::Folders::underRoot(folder.path() / "client", VOSTREL_DATA_DIR);
  SpecMaster shipped{shippedFolders};
  data::GameTables tables{shipped};
  platform::device::DesktopLocation device{rt, {}};
  platform::device::DesktopMapViews maps{rt, &device};
  nav::ScreenRegistry registry;
  Game radar{radarUses()};
};

}  // namespace vostrel::testing
