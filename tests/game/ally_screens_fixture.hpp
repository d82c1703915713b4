#pragma once
// The Command Center, an agency's profile and the search for agents over the Game's navigation
// on the stepped clock (a frame a millisecond), on a Game with the shipped tables whose server
// client answers from `replies` by "/service/action". The screens they open beside each other
// are framed stand-ins that write down the record they were shown with. The QR scanner is the
// desktop's, scripted; the own QR picture goes to the asset tree's temporary folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/defines_progress.hpp"
#include "model/game.hpp"
#include "nav/screen_registry.hpp"
#include "overlays/agency/agency_upgrade_overlay.hpp"
#include "overlays/allies/agency_profile_overlay.hpp"
#include "overlays/allies/ally_screens.hpp"
#include "overlays/allies/command_center_overlay.hpp"
#include "overlays/allies/find_agents_overlay.hpp"
#include "overlays/frame/base.hpp"
#include "platform/device/qr_scanner.hpp"
#include "platform/json.hpp"
#include "overlay_screen_fixture.hpp"
#include "shipped_data.hpp"

namespace vostrel::testing {

using platform::Json;

// The framed stand-in of a screen opened by name only; it notes the record it was shown with.
class NotedStandIn final : public overlays::Overlay {
 public:
  NotedStandIn(const overlays::OverlayContext& context, std::map<std::string, Json>& noted)
      : Overlay(context), noted_(noted) {}

 protected:
  void onCreate(const platform::SceneParams&) override {
    buildFrame({.title = name()});
    if (overlayParams()) noted_[name()] = overlayParams()->data;
  }

 private:
  std::map<std::string, Json>& noted_;
};

class AllyScreensFixture : public OverlayScreenFixture {
 protected:
  static constexpr std::int64_t kOwnId = 777777;
  static constexpr const char* kStandIns[] = {"mailSend", "gpsUpdate", "menuMissionConfirm",
                                              "characterInfo", "shopCash"};

  AllyScreensFixture() {
    answerFromReplies();
    nav::ScreenRegistry screens;
    overlays::registerAllyScreens(screens, {.context = context(), .folders = &tree.folders()});
    overlays::registerAgencyUpgrade(screens, {.context = context()});
    for (const char* name : kStandIns) {
      screens.add(name, nav::ScreenKind::Overlay,
                  [this] { return std::make_unique<NotedStandIn>(context(), opened); });
    }
    screens.installInto(scenes);
    agency.listen();
    player();
  }
  ~AllyScreensFixture() override {
    run(kSettledMs);
    scenes.removeAllScenes();
    rt.stepFrames(2);
  }

  overlays::OverlayContext context() {
    return {.game = agency,
            .ui = ui,
            .effects = effects,
            .assets = assets,
            .random = random,
            .keyboardFocus = keyboard,
            .urls = browser,
            .client = served,
            .qrScanner = &scanner};
  }


  // The player past the tutorial, with this agency and these allies registered.
  void player(const Json& agencyRanks = Json::object(), const Json& allies = Json::object(),
              std::int64_t cash = 0) {
    agency.setPlayer(Json{{"account", {{"id", kOwnId}, {"name", "Me"}}},
                          {"credits", {{"cash", cash}}},
                          {"agency", agencyRanks},
                          {"allies", allies},
                          {"progress", {{"m", {{std::string(C::MISSIONS::TUTORIAL_1),
                                                {{"c", 1}, {"i", 1}}}}}}}});
  }

  // Another agency's public record: agents 10, 20 and 30 of no experience, with these skill
  // ranks, in a ghost team of four slots whose second is empty.
  static Json otherAgency(std::int64_t id, const std::string& name, Json location = Json::object()) {
    return Json{{"id", id},
                {"name", name},
                {"location", std::move(location)},
                {"agency", {{"trainer", 2}, {"shed", 3}, {"garage", 1}, {"lounge", 1}, {"allies", 2}}},
                {"characters",
                 {{"10", {{"charId", 10}, {"xp", 0}, {"skillRanks", {1, 1, 0, 0, 0}}}},
                  {"20", {{"charId", 20}, {"xp", 0}, {"skillRanks", {2, 0, 0, 0, 0}}}},
                  {"30", {{"charId", 30}, {"xp", 0}, {"skillRanks", {0, 0, 1, 0, 0}}}},
                  {"ghostTeam", {10, 0, 20, 30}}}},
                {"lastActive", 1000}};
  }
  static Json tokyo() {
    return Json{{"code", "JP"}, {"city", "Tokyo"}, {"region", "Kanto"}, {"country", "Japan"},
                {"lat", 35.68}, {"lng", 139.69}};
  }

  // Shown as its opener shows it, with `data`, until it stands.
  void open(const std::string& name, Json data = Json::object()) {
    record = makeOverlayParams(std::move(data));
    record->game = &agency;
    record->onComplete = [this](const OverlayResult&) { ++completions; };
    agency.showOverlay(name, record);
    ASSERT_TRUE(runUntil([this, &name] { return overlayName() == name && scenes.idle(); }))
        << name << " did not open";
    run(kSettledMs);
  }
  bool waitFor(const std::string& name) {
    return runUntil([this, &name] { return overlayName() == name && scenes.idle(); });
  }

  template <class Screen>
  Screen& live() const {
    auto* shown = dynamic_cast<Screen*>(scenes.overlay());
    if (!shown) throw std::runtime_error("the screen is not on the stage");
    return *shown;
  }

  std::map<std::string, Json> opened;  // by stand-in name, the record it was last shown with
  ShippedData shipped;
  data::GameTables tables{shipped.spec()};
  Game agency{servedBy(gameUses(tables), served, shipped.spec())};
  platform::device::DesktopQrScanner scanner{rt, alerts};
  OverlayParamsRef record;
  int completions = 0;
};

}  // namespace vostrel::testing
