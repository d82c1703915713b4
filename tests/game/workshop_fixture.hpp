#pragma once
// The workshop, crafting and Intelligence over the Game's navigation on the stepped clock, on a
// Game with the shipped tables whose server client answers "shop" and "user" requests by name:
// the three screens, the rankings and "agencyUpgrade" as the app registers them, framed
// stand-ins for the Training Room and the cash shop. Environment items count under the
// fixture's own weather. The player's record is written whole by each test: cash, agency
// ranks, inventory and heroes; every first-visit narration has been seen unless a test says
// otherwise.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/defines_progress.hpp"
#include "fx/story_bit.hpp"
#include "model/game.hpp"
#include "model/held_weather.hpp"
#include "nav/screen_registry.hpp"
#include "overlay_screen_fixture.hpp"
#include "overlays/agency/agency_upgrade_overlay.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/workshop/agency_ranking_overlay.hpp"
#include "overlays/workshop/crafting_overlay.hpp"
#include "overlays/workshop/intelligence_overlay.hpp"
#include "overlays/workshop/workshop_overlay.hpp"
#include "platform/display/text.hpp"
#include "platform/json.hpp"
#include "shipped_data.hpp"
#include "support/stage_text.hpp"
#include "text/kit.hpp"

namespace vostrel::testing {

using platform::Json;

// An overlay built in the frame and nothing else, titled with its name.
class WorkshopStandIn final : public overlays::Overlay {
 public:
  explicit WorkshopStandIn(const overlays::OverlayContext& context) : Overlay(context) {}

 protected:
  void onCreate(const platform::SceneParams&) override { buildFrame({.title = name()}); }
};

class WorkshopFixture : public OverlayScreenFixture {
 protected:
  // Items of the shipped table.
  static constexpr int kScrap = 1;           // a material in material recipes (11, 12, ...)
  static constexpr int kMaterialFour = 4;    // a material only other kinds' recipes name
  static constexpr int kScrapPlus = 11;      // material: scrap x3 and the facility 90, $250
  static constexpr int kMaterialTwelve = 12;  // material: 2, 2, 1 and 90, $350
  static constexpr int kWorkbench = 90;      // a facility in facility recipes (91, 93, 94)
  static constexpr int kFacility92 = 92;     // a facility only other kinds' recipes name
  static constexpr int kFacility93 = 93;     // facility: 90, 11, 11, 1; $4,000
  static constexpr int kGadget = 2500;       // misc: component of 4000 and 11400 (twice)
  static constexpr int kGadgetPair = 11400;  // 2500, 2500, 7, 5 and facility 91; rank 5
  static constexpr int kPlainMisc = 3905;    // misc, in no recipe
  static constexpr int kSnowPiece = 10015;   // 6, 6, 5 and snow (-202); rank 3
  static constexpr int kSnow = -202;
  static constexpr int kHero = 10;
  static constexpr int kOtherHero = 20;

  WorkshopFixture() {
    answerFromReplies();
    nav::ScreenRegistry screens;
    overlays::OverlayContext told = context();
    told.kit = &kit;
    overlays::registerAgencyUpgrade(screens, {.context = context()});
    overlays::registerWorkshop(screens, {.context = told});
    overlays::registerCrafting(screens, {.context = told});
    overlays::registerIntelligence(screens, {.context = told});
    overlays::registerAgencyRanking(screens, {.context = context()});
    for (const char* standIn : {"agencyTrainer", "shopCash"}) {
      screens.add(standIn, nav::ScreenKind::Overlay,
                  [this] { return std::make_unique<WorkshopStandIn>(context()); });
    }
    screens.installInto(scenes);
    game.listen();
  }
  ~WorkshopFixture() override {
    run(kSettledMs);
    scenes.removeAllScenes();
    rt.stepFrames(2);
  }

  overlays::OverlayContext context() {
    return {game, ui, effects, assets, random, keyboard, browser, client};
  }


  // A seasoned player with these ranks of the workshop and Intelligence.
  void player(std::int64_t cash, int garage, const Json& inventory,
              const Json& characters = Json::object(), int radar = 1) {
    game.setPlayer(Json{{"credits", {{"cash", cash}}},
                        {"agency", {{"trainer", 1}, {"shed", 1}, {"allies", 1}, {"lounge", 1},
                                    {"garage", garage}, {"radar", radar}}},
                        {"items", {{"inventory", inventory}}},
                        {"characters", characters},
                        {"progress", {{"m", {{std::string(C::MISSIONS::TUTORIAL_1),
                                              {{"c", 1}, {"i", 1}}}}}}}});
    for (const char* seen : {"agency:garage:01", "agency:intel:01", "agency:rankup:03"})
      game.setTutorial(seen, true);
  }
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
  static Json copies(int id, int count) {
    Json list = Json::array();
    for (int k = 0; k < count; ++k) list.push_back(entry(id));
    return list;
  }
  static Json joined(std::vector<Json> lists) {
    Json all = Json::array();
    for (const Json& list : lists)
      for (const Json& e : list) all.push_back(e);
    return all;
  }

  void open(const char* name, Json data = Json::object()) {
    record = makeOverlayParams(std::move(data));
    record->game = &game;
    game.showOverlay(name, record);
    ASSERT_TRUE(runUntil([this, name] { return overlayName() == name && scenes.idle(); }))
        << name << " did not open";
    run(kSettledMs);
  }
  template <class Screen>
  Screen& live() const {
    auto* on = dynamic_cast<Screen*>(scenes.overlay());
    if (!on) throw std::runtime_error("not on screen");
    return *on;
  }
  overlays::WorkshopOverlay& workshop() const { return live<overlays::WorkshopOverlay>(); }
  overlays::CraftingOverlay& crafting() const { return live<overlays::CraftingOverlay>(); }
  overlays::IntelligenceOverlay& intelligence() const {
    return live<overlays::IntelligenceOverlay>();
  }

  // Crafting for the item and the targets given, as the workshop opens it.
  void openCrafting(int itemId, const std::vector<int>& targets,
                    std::optional<int> wearer = std::nullopt) {
    Json list = Json::array();
    for (const int id : targets) list.push_back(id);
    open(overlays::kCraftingName, {{"item", entry(itemId, wearer)}, {"craftList", list}});
  }
  const overlays::CraftingOverlay::Target& target(int itemId) const {
    for (const auto& t : crafting().targets())
      if (t.item.id == itemId) return t;
    throw std::runtime_error("no target " + std::to_string(itemId));
  }
  void tapTarget(int itemId) {
    tap(*target(itemId).row.get());
    run(kSettledMs);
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

  // The item ids of the workshop's rows in the list's present order.
  std::vector<int> listedIds() const {
    std::vector<int> ids;
    for (const Json& r : workshop().list()->records()) ids.push_back(r.at("id").get<int>());
    return ids;
  }

  static int storiesUnder(const platform::DisplayObject& object) {
    int found = 0;
    if (const auto* story = dynamic_cast<const fx::StoryGroup*>(&object); story && !story->removed())
      ++found;
    if (const auto* group = dynamic_cast<const platform::Group*>(&object)) {
      for (std::size_t k = 0; k < group->numChildren(); ++k) found += storiesUnder(group->child(k));
    }
    return found;
  }

  GameUses heldUnder(GameUses uses) {
    uses.agents.weather = [this] { return weather; };
    return uses;
  }

  HeldWeather weather;
  ShippedData shipped;
  data::GameTables tables{shipped.spec()};
  typeloom::BitmapTextKit kit{rt, tree.folders(), textures};
  Game game{heldUnder(servedBy(gameUses(tables), served, shipped.spec()))};
  OverlayParamsRef record;
};

}  // namespace vostrel::testing
