#pragma once
// The V-Radar map in the running developer game, whose GPS is the simulator (no map view: the
// map's steps run on nothing visible): the position the simulator reports, its address and the
// places around it answered by canned replies. Places are laid out from ids whose encounters
// the shipped tables decide: `traderPlace` always is a trader, `outbreakPlaces` finds ids that
// hold an outbreak this hour.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/game.hpp"
#include "nav/overlay_params.hpp"
#include "overlays/radar/radar_tour.hpp"
#include "overlays/radar/vradar_map_overlay.hpp"
#include "platform/json.hpp"
#include "support/screen_rig.hpp"
#include "support/stage_text.hpp"
#include "ui/spinner.hpp"

namespace vostrel::app::testing {

class VRadarMapFixture : public ::testing::Test {
 protected:
  using Map = overlays::VRadarMapOverlay;
  static constexpr double kLimitMs = 60000;
  static constexpr double kFrameMs = 1000.0 / 30;

  static platform::Json address(const std::string& town = "Setagaya") {
    return {{"town", town}, {"locality", "Shimokitazawa"}, {"region", "Tokyo"},
            {"country", "Japan"}, {"code", "JP"}};
  }
  static platform::Json turf() {
    return {{"town", "Setagaya"}, {"region", "Tokyo"}, {"country", "Japan"}, {"code", "JP"}};
  }
  static platform::Json place(const std::string& id, const std::string& name, double lat,
                              double lng) {
    return {{"id", id}, {"placeName", name}, {"position", {lat, lng}}, {"city", "Setagaya"},
            {"types", platform::Json::array()}, {"isShop", false}};
  }
  static platform::Json traderPlace(const std::string& id, const std::string& name) {
    platform::Json p = place(id, name, 35.667, 139.655);
    p["isShop"] = true;
    return p;
  }
  static platform::Json reply(const platform::Json& list) {
    return {{"list", list}, {"turf", turf()}};
  }

  void SetUp() override {
    rig.start();
    rig.settle();
    ASSERT_EQ(rig.root.scenes().currentSceneName(), "menu");
    game().setTutorial(overlays::kRadarTourFlag, true);
    rig.answer("location", "geocode", address());
    rig.answer("location", "get", reply(platform::Json::array()));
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
  // Frame by frame, for what lies between two of the rig's steps.
  bool runFramesUntil(const std::function<bool()>& reached, double limitMs = kLimitMs) {
    for (double ran = 0; ran < limitMs; ran += kFrameMs) {
      if (reached()) return true;
      rig.runtime.stepFrames();
    }
    return reached();
  }

  // As the home map's radar control opens it.
  void open(platform::Json data = {{"vradar", true}}) {
    game().showOverlay(overlays::kVRadarMapName, makeOverlayParams(std::move(data)));
    ASSERT_TRUE(runUntil([this] { return map() != nullptr; })) << "in front: " << front();
  }
  // Opened, until the map has opened on a search and the first brief has faded in.
  void openSearched(platform::Json data = {{"vradar", true}}) {
    open(std::move(data));
    ASSERT_TRUE(runUntil([this] { return map() && map()->mapOpen() && !map()->isOpening; }))
        << "no search ended";
    if (!map()->encounters().empty()) {
      ASSERT_TRUE(runUntil([this] { return map()->briefReady(); }));
    }
    settled();
  }

  // Until the busy spinner has faded out and its shield lets touches through again.
  void settled() {
    ASSERT_TRUE(runUntil([this] { return !rig.root.ui().isShowShield(ui::kSpinnerShield); }));
  }

  // Ids of places that hold an outbreak this hour, `count` of them.
  std::vector<std::string> outbreakIds(std::size_t count) {
    std::vector<std::string> found;
    static const std::string kDigits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    for (std::size_t k = 0; k < kDigits.size() * kDigits.size() && found.size() < count; ++k) {
      const std::string id =
          std::string("pl") + "AAAAA" + kDigits[k / kDigits.size()] + kDigits[k % kDigits.size()];
      platform::Json probe = place(id, "probe", 0, 0);
      const std::optional<platform::Json> status = game().getLocationStatus(probe);
      if (status && status->value("isInvasion", false)) found.push_back(id);
    }
    EXPECT_EQ(found.size(), count) << "not enough places with an outbreak this hour";
    return found;
  }
  platform::Json outbreakPlaces(std::size_t count) {
    platform::Json list = platform::Json::array();
    const std::vector<std::string> ids = outbreakIds(count);
    for (std::size_t k = 0; k < ids.size(); ++k) {
      list.push_back(place(ids[k], "Outbreak " + std::to_string(k + 1), 35.66 + 0.001 * double(k),
                           139.65));
    }
    return list;
  }

  bool alertOpen() { return rig.root.ui().services().alerts.openCount() > 0; }
  bool shows(const std::string& words) {
    return platform::testing::showsText(rig.runtime.stage(), words);
  }
  // A native alert or confirmation saying `words`, once it is up.
  ::testing::AssertionResult nativeSays(const std::string& words, double limitMs = kLimitMs) {
    if (runUntil([&] { return alertOpen() && shows(words); }, limitMs)) {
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

  ScreenRig rig;
};

}  // namespace vostrel::app::testing
