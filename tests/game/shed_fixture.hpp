#pragma once
// The Shed over the Game's navigation on the stepped clock (a frame a millisecond), on a Game
// with the shipped tables whose server client answers "shop" and "user" requests by name: the
// Shed and "agencyUpgrade" as the app registers them, framed stand-ins for the Training Room
// and the cash shop. The player's record is written whole by each test: cash, Shed rank,
// inventory and heroes. Dialogs are answered by their buttons' labels; cues are read off the
// recording audio.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/defines_progress.hpp"
#include "fx/story_bit.hpp"
#include "model/game.hpp"
#include "nav/screen_registry.hpp"
#include "overlays/agency/agency_upgrade_overlay.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/shed/shed_overlay.hpp"
#include "platform/display/text.hpp"
#include "platform/json.hpp"
#include "overlay_screen_fixture.hpp"
#include "shipped_data.hpp"
#include "support/stage_text.hpp"
#include "text/kit.hpp"
#include "ui/tooltip.hpp"

namespace vostrel::testing {

using platform::Json;

// An overlay built in the frame and nothing else, titled with its name.
class ShedStandIn final : public overlays::Overlay {
 public:
  explicit ShedStandIn(const overlays::OverlayContext& context) : Overlay(context) {}

 protected:
  void onCreate(const platform::SceneParams&) override { buildFrame({.title = name()}); }
};

class ShedFixture : public OverlayScreenFixture {
 protected:
  // Items of the shipped table: a misc item of rarity 2 priced 2,000 and size 1; a body
  // armour of rarity 6 priced 78,000 and size 10; two head items; a misc item of size 1.
  static constexpr int kFineMisc = 3905;
  static constexpr int kLegendaryBody = 5505;
  static constexpr int kHeadA = 5201;
  static constexpr int kHeadB = 5202;
  static constexpr int kPlainMisc = 700;
  static constexpr int kHero = 10;
  static constexpr int kOtherHero = 20;

  ShedFixture() {
    answerFromReplies();
    nav::ScreenRegistry screens;
    overlays::OverlayContext shedContext = context();
    shedContext.kit = &kit;
    overlays::registerAgencyUpgrade(screens, {.context = context()});
    overlays::registerShed(screens, {.context = shedContext});
    for (const char* standIn : {"agencyTrainer", "shopCash"}) {
      screens.add(standIn, nav::ScreenKind::Overlay,
                  [this] { return std::make_unique<ShedStandIn>(context()); });
    }
    screens.installInto(scenes);
    shed.listen();
  }
  ~ShedFixture() override {
    run(kSettledMs);
    scenes.removeAllScenes();
    rt.stepFrames(2);
  }

  overlays::OverlayContext context() {
    return {shed, ui, effects, assets, random, keyboard, browser, client};
  }


  // A seasoned player: every first-visit narration seen, metric units unless told otherwise.
  void player(std::int64_t cash, int shedRank, const Json& inventory,
              const Json& characters = Json::object()) {
    shed.setPlayer(Json{{"credits", {{"cash", cash}}},
                        {"agency", {{"trainer", 1}, {"shed", shedRank}, {"allies", 1}, {"lounge", 1}}},
                        {"items", {{"inventory", inventory}}},
                        {"characters", characters},
                        {"progress", {{"m", {{std::string(C::MISSIONS::TUTORIAL_1),
                                              {{"c", 1}, {"i", 1}}}}}}}});
    for (const char* seen : {"agency:shed:01", "agency:shed:02", "agency:shed:03",
                             "agency:shed:04", "agency:rankup:03"}) {
      shed.setTutorial(seen, true);
    }
    shed.setSetting("celsius", true);
  }
  // A hero's stored base wearing `worn` (item ids).
  static Json hero(int charId, const std::vector<int>& worn = {}) {
    Json items = Json::array();
    for (const int id : worn) items.push_back({{"id", id}, {"charId", charId}});
    return {{"charId", charId}, {"xp", 0}, {"sp", 0}, {"skillRanks", {1, 0, 0, 0, 0}},
            {"slots", 0}, {"items", items}};
  }
  static Json entry(int id, std::optional<int> charId = std::nullopt) {
    Json e{{"id", id}};
    if (charId) e["charId"] = *charId;
    return e;
  }

  void openShed(Json data = Json::object()) {
    record = makeOverlayParams(std::move(data));
    record->game = &shed;
    shed.showOverlay(overlays::kShedName, record);
    ASSERT_TRUE(runUntil([this] { return shown() != nullptr && scenes.idle(); }))
        << "the Shed did not open";
    run(kSettledMs);
  }
  overlays::ShedOverlay* shown() const {
    return dynamic_cast<overlays::ShedOverlay*>(scenes.overlay());
  }
  overlays::ShedOverlay& live() const {
    overlays::ShedOverlay* on = shown();
    if (!on) throw std::runtime_error("no Shed on screen");
    return *on;
  }

  // Taps the live text that reads `words` (a dialog's button), and lets it close.
  void press(const std::string& words) {
    const platform::Text* found = nullptr;
    platform::testing::forEachText(rt.stage(), [&](const platform::Text& t) {
      if (t.text() == words) found = &t;
    });
    ASSERT_TRUE(found) << "no text reads " << words;
    tap(*found);
    run(kSettledMs);
  }

  // The row of the first item of that id in the list's present order.
  const overlays::ShedOverlay::Row& rowOf(int itemId) const {
    for (const auto& row : live().rows()) {
      if (row.item.id == itemId) return row;
    }
    throw std::runtime_error("no row of item " + std::to_string(itemId));
  }
  void tapItem(int itemId) {
    tap(*rowOf(itemId).row.get());
    run(kSettledMs);
  }
  // The item ids in the list's present order.
  std::vector<int> listedIds() const {
    std::vector<int> ids;
    for (const Json& r : live().list()->records()) ids.push_back(r.at("id").get<int>());
    return ids;
  }

  // The story bits shown now.
  static int storiesUnder(const platform::DisplayObject& object) {
    int found = 0;
    if (const auto* story = dynamic_cast<const fx::StoryGroup*>(&object); story && !story->removed())
      ++found;
    if (const auto* group = dynamic_cast<const platform::Group*>(&object)) {
      for (std::size_t k = 0; k < group->numChildren(); ++k) found += storiesUnder(group->child(k));
    }
    return found;
  }

  ShippedData shipped;
  data::GameTables tables{shipped.spec()};
  typeloom::BitmapTextKit kit{rt, tree.folders(), textures};
  Game shed{servedBy(gameUses(tables), served, shipped.spec())};
  OverlayParamsRef record;
};

}  // namespace vostrel::testing
