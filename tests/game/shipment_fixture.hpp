#pragma once
// The special shipment over the Game's navigation on the stepped clock (a frame a millisecond),
// on a Game with the shipped tables whose server client answers requests by service and action.
// "menuShipment" is registered with the uses the app gives it, the time until the next shipment
// the test's own (-1, shipments off, until a test sets it), and revealed as the home map reveals
// it: with a completion and no record of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/game.hpp"
#include "nav/screen_registry.hpp"
#include "overlay_screen_fixture.hpp"
#include "overlays/shipment/shipment_overlay.hpp"
#include "platform/json.hpp"
#include "shipped_data.hpp"
#include "support/capture.hpp"
#include "text/kit.hpp"

namespace vostrel::testing {

class ShipmentFixture : public OverlayScreenFixture {
 protected:
  using Json = platform::Json;
  static constexpr double kRewardShownMs = 3500;  // the suitcase's fade, the flash, the pop-up
  static constexpr double kClosedMs = 1500;       // the pop-up's close and the screen's fade

  ShipmentFixture() {
    answerFromReplies();
    nav::ScreenRegistry screens;
    overlays::registerShipment(
        screens, overlays::ShipmentUses{.context = context(),
                                        .untilNextShipment = [this](Game&) { return untilNext; }});
    screens.installInto(scenes);
    shipment.listen();
    player(false);
  }
  ~ShipmentFixture() override {
    run(kSettledMs);
    scenes.removeAllScenes();
    rt.stepFrames(2);
  }

  overlays::OverlayContext context() {
    overlays::OverlayContext made{shipment, ui, effects, assets, random, keyboard, browser, client};
    made.kit = &kit;
    return made;
  }

  // A player past the tutorial; whether the shipment's story has been told.
  void player(bool storyTold) {
    shipment.setPlayer(Json{{"account", {{"id", kAccountId}, {"name", "Ana"}}}});
    shipment.setTutorial(overlays::kShipmentTutorial, storyTold);
  }

  // Every later collection answered with {"result": result}.
  void collectionAnswers(const Json& result) {
    replies["/user/collectBonusRouletteReward"] =
        platform::FakeReply{.body = platform::encodeJson(Json{{"result", result}})};
  }
  void collectionFails() {
    replies["/user/collectBonusRouletteReward"] = platform::FakeReply{.status = kStatusServerDown};
  }

  // Revealed as the home map reveals it, until it stands.
  void open() {
    OverlayParamsRef record = makeOverlayParams();
    record->game = &shipment;
    record->onComplete = [this](const OverlayResult& result) {
      results.push_back(result.values);
    };
    shipment.revealOverlay(overlays::kShipmentName, record);
    ASSERT_TRUE(runUntil([this] { return screen() != nullptr && scenes.idle(); }));
  }
  overlays::ShipmentOverlay* screen() const {
    return dynamic_cast<overlays::ShipmentOverlay*>(scenes.overlay());
  }
  bool suitcaseReady() {
    return runUntil([this] {
      return screen() && screen()->step() == overlays::ShipmentStep::SuitcaseReady;
    });
  }
  // Opened with the story told, up to the suitcase, which a tap at `at` opens; then the reward.
  void openTheSuitcase(platform::Point at = {240, 160}) {
    player(true);
    open();
    ASSERT_TRUE(suitcaseReady());
    tapAt(at);
    run(kRewardShownMs);
  }
  bool closed() {
    return runUntil([this] { return scenes.overlay() == nullptr && scenes.idle(); });
  }

  void tapAt(platform::Point at) {
    rt.injectTouch(1, platform::TouchPhase::Began, at.x, at.y);
    rt.stepFrames();
    rt.injectTouch(1, platform::TouchPhase::Ended, at.x, at.y);
    rt.stepFrames();
  }
  void tapTheCorner() { tapAt({20, 300}); }

  // The notification records the Game keeps, by key.
  const Json& notificationRecords() { return shipment.taskQueue().notificationRecords(); }
  int saves() const {
    return static_cast<int>(std::count(systemEvents.begin(), systemEvents.end(), "applicationSave"));
  }

  std::int64_t untilNext = -1;
  std::vector<Json> results;  // each completion's values
  platform::testing::LogCapture warnings{"WARN"};
  ShippedData shipped;
  data::GameTables tables{shipped.spec()};
  typeloom::BitmapTextKit kit{rt, tree.folders(), textures};
  Game shipment{servedBy(gameUses(tables), served, shipped.spec())};
};

}  // namespace vostrel::testing
