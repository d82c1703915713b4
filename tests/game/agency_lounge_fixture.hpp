#pragma once
// The Agent Lounge and the rank-up detour over the Game's navigation on the stepped clock (a
// frame a millisecond), on a Game with the shipped tables whose server client answers by
// request name: the lounge and "agencyUpgrade" as the app registers them, and a framed stand-in
// for the cash shop. Dialogs are answered with the enter (OK) and back (Cancel) keys; what the
// player sees is read off the stage, the cues off the recording audio.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/defines_progress.hpp"
#include "model/game.hpp"
#include "nav/screen_registry.hpp"
#include "overlays/agency/agency_alerts.hpp"
#include "overlays/agency/agency_lounge_overlay.hpp"
#include "overlays/agency/agency_upgrade_overlay.hpp"
#include "overlays/frame/base.hpp"
#include "platform/display/text.hpp"
#include "platform/json.hpp"
#include "overlay_screen_fixture.hpp"
#include "shipped_data.hpp"
#include "support/stage_text.hpp"

namespace vostrel::testing {

using platform::Json;

// An overlay built in the frame and nothing else, titled with its name.
class FramedStandIn final : public overlays::Overlay {
 public:
  explicit FramedStandIn(const overlays::OverlayContext& context) : Overlay(context) {}

 protected:
  void onCreate(const platform::SceneParams&) override { buildFrame({.title = name()}); }
};

class AgencyLoungeFixture : public OverlayScreenFixture {
 protected:
  static constexpr const char* kShopTutorial = "menu:shop:01";

  AgencyLoungeFixture() {
    transport->setResponder(
        [this](const platform::TransportRequest& r) -> std::optional<platform::FakeReply> {
          for (const auto& [action, reply] : replies) {
            if (r.url.find("/user/" + action + "?") == std::string::npos) continue;
            ++sent[action];
            return reply;
          }
          return std::nullopt;
        });
    nav::ScreenRegistry screens;
    overlays::registerAgencyUpgrade(screens, {.context = context()});
    overlays::registerAgencyLounge(screens, {.context = context()});
    screens.add(overlays::kCashShopName, nav::ScreenKind::Overlay,
                [this] { return std::make_unique<FramedStandIn>(context()); });
    screens.installInto(scenes);
    sections.listen();  // its seconds and keys reach the lounge it shows
  }
  ~AgencyLoungeFixture() override {
    run(kSettledMs);
    scenes.removeAllScenes();
    rt.stepFrames(2);
  }

  overlays::OverlayContext context() {
    return {sections, ui, effects, assets, random, keyboard, browser, client};
  }

  // Every later request "user" `action` answered with {"result": result}.
  void answer(const std::string& action, const Json& result) {
    replies[action] = platform::FakeReply{.body = platform::encodeJson(Json{{"result", result}})};
  }
  // Every later request "user" `action` failing on the server's side.
  void failing(const std::string& action) {
    replies[action] = platform::FakeReply{.status = kStatusServerDown, .body = "{}"};
  }

  // A player past the tutorial with this cash and these section ranks.
  void player(std::int64_t cash, const Json& agency = Json::object()) {
    sections.setPlayer(Json{{"credits", {{"cash", cash}}},
                            {"agency", agency},
                            {"progress", {{"m", {{std::string(C::MISSIONS::TUTORIAL_1),
                                                  {{"c", 1}, {"i", 1}}}}}}}});
  }

  // The lounge shown as the home map shows it, with `data` added, until it is on screen.
  void openLounge(Json data = Json::object()) {
    data["shopId"] = 1;
    record = makeOverlayParams(std::move(data));
    record->game = &sections;
    record->onComplete = [this](const OverlayResult&) { ++completions; };
    sections.showOverlay(overlays::kAgencyLoungeName, record);
    ASSERT_TRUE(runUntil([this] { return lounge() != nullptr && scenes.idle(); }))
        << "the lounge did not open";
    run(kSettledMs);
  }

  overlays::AgencyLoungeOverlay* lounge() const {
    return dynamic_cast<overlays::AgencyLoungeOverlay*>(scenes.overlay());
  }
  overlays::AgencyLoungeOverlay& live() const {
    overlays::AgencyLoungeOverlay* shown = lounge();
    if (!shown) throw std::runtime_error("no lounge on screen");
    return *shown;
  }


  void tapRankControl() { tap(live().rankUp()->control()); }
  // Slot 1 to 4: attack, defense, speed, health.
  void tapRow(std::size_t slot) { tap(*live().rows().at(slot - 1).row.get()); }

  std::map<std::string, platform::FakeReply> replies;
  std::map<std::string, int> sent;
  ShippedData shipped;
  data::GameTables tables{shipped.spec()};
  Game sections{servedBy(gameUses(tables), served, shipped.spec())};
  OverlayParamsRef record;
  int completions = 0;
};

}  // namespace vostrel::testing
