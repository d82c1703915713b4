#pragma once
// The character sheet's skill rows over the Game's navigation on the stepped clock (a frame a
// millisecond), on a Game with the shipped tables whose server client answers "user"
// "buySkillRank" as a test sets it: the sheet as the app registers it and a framed stand-in
// for the cash shop. The hero is the shipped agent 10 with its three skills named in English;
// each request is kept with the loop time it left at. Dialogs are answered with the enter (OK)
// and back (Cancel) keys; what the player sees is read off the stage.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agency_lounge_fixture.hpp"
#include "core/i18n.hpp"
#include "overlays/character/character_sheet_overlay.hpp"
#include "overlays/character/skill_rows.hpp"
#include "platform/scenes/scene.hpp"

namespace vostrel::testing {

class SkillRanksFixture : public OverlayScreenFixture {
 protected:
  static constexpr int kHero = 10;
  static constexpr double kFineStepMs = 10;  // the point flight is timed to the frame
  static constexpr const char* kShopTutorial = "menu:shop:01";
  static constexpr const char* kBuyPath = "/user/buySkillRank?";

  struct SentBuy {
    double atMs = 0;
    Json charId;  // the payload's fields, null when absent
    Json skill;
  };

  SkillRanksFixture() {
    runStepMs = kFineStepMs;
    transport->setResponder(
        [this](const platform::TransportRequest& r) -> std::optional<platform::FakeReply> {
          if (r.url.find(kBuyPath) == std::string::npos) return std::nullopt;
          SentBuy buy;
          buy.atMs = rt.now();
          const auto body = platform::decodeJson(r.body);
          if (const auto* payload = std::get_if<Json>(&body)) {
            buy.charId = payload->value("charId", Json());
            buy.skill = payload->value("skill", Json());
          }
          buys.push_back(buy);
          return reply;
        });
    nav::ScreenRegistry screens;
    overlays::registerCharacterSheet(screens, {.context = context()});
    screens.add(overlays::kCashShopName, nav::ScreenKind::Overlay,
                [this] { return std::make_unique<FramedStandIn>(context()); });
    screens.installInto(scenes);
    sheetGame.listen();
    i18n::useLanguage(i18n::texts(), "en",
                      Json{{"FullName:10", "Goicci"},
                           {"SkillName:700010", "Mental Block"},
                           {"SkillDescription:700010", "Lowers the target's speed by %(val)d%"},
                           {"SkillName:700011", "Psychic Drill"},
                           {"SkillDescription:700011", "Lowers the target's defence by %(val)d%"},
                           {"SkillName:700012", "Stupor Wave"},
                           {"SkillDescription:700012",
                            "Units at or below %(val)d% health fall asleep"}});
  }
  ~SkillRanksFixture() override {
    run(kSettledMs);
    scenes.removeAllScenes();
    rt.stepFrames(2);
    i18n::texts().setLocaleData(Json(), "en");
  }

  overlays::OverlayContext context() {
    return {sheetGame, ui, effects, assets, random, keyboard, browser, client};
  }

  // The hero's stored base as the server keeps it.
  static Json heroBase(std::int64_t sp, std::array<int, 5> ranks) {
    return Json{{"charId", kHero}, {"xp", 0},   {"sp", sp}, {"skillRanks", ranks},
                {"slots", 0},      {"items", Json::array()}};
  }
  // A player past the tutorial with this cash and the hero; the first purchase's arrow seen
  // unless arrowDue.
  void player(std::int64_t cash, std::int64_t sp, std::array<int, 5> ranks, bool arrowDue = false) {
    sheetGame.setPlayer(Json{{"credits", {{"cash", cash}}},
                        {"characters", {{std::to_string(kHero), heroBase(sp, ranks)}}},
                        {"progress", {{"m", {{std::string(C::MISSIONS::TUTORIAL_1),
                                              {{"c", 1}, {"i", 1}}}}}}}});
    sheetGame.setTutorial(overlays::kSkillUpTutorial, !arrowDue);
  }

  // The reply of every later purchase: the server's record and the price it took.
  void answer(const Json& character, std::int64_t cash, double delayMs = 0) {
    reply = platform::FakeReply{
        .body = platform::encodeJson(Json{{"result", {{"character", character}, {"cash", cash}}}}),
        .delayMs = delayMs};
  }
  void answerRaw(const Json& result) {
    reply = platform::FakeReply{.body = platform::encodeJson(Json{{"result", result}})};
  }
  void failing() { reply = platform::FakeReply{.status = kStatusServerDown, .body = "{}"}; }

  // The sheet shown for the hero with `data` added, until it is on screen and settled.
  void openSheet(Json data = Json::object()) {
    if (!data.contains("guest")) data["charId"] = kHero;
    record = makeOverlayParams(std::move(data));
    record->game = &sheetGame;
    record->onComplete = [this](const OverlayResult&) { ++completions; };
    sheetGame.showOverlay(overlays::kCharacterSheetName, record);
    ASSERT_TRUE(runUntil([this] { return sheet() != nullptr && scenes.idle(); }))
        << "the sheet did not open";
    run(kSettledMs);
  }

  overlays::CharacterSheetOverlay* sheet() const {
    return dynamic_cast<overlays::CharacterSheetOverlay*>(scenes.overlay());
  }
  overlays::SkillBlock* block() const {
    overlays::CharacterSheetOverlay* shown = sheet();
    platform::Group* area = shown ? shown->skillArea() : nullptr;
    if (!area) return nullptr;
    for (std::size_t k = 0; k < area->numChildren(); ++k) {
      if (auto* found = dynamic_cast<overlays::SkillBlock*>(&area->child(k))) return found;
    }
    return nullptr;
  }
  overlays::SkillBlock& live() const {
    overlays::SkillBlock* shown = block();
    if (!shown) throw std::runtime_error("no skill rows on screen");
    return *shown;
  }

  // OK pressed and nothing more run: the purchase's timeline starts at this frame.
  void okNow() {
    ASSERT_TRUE(dialogOpen()) << "no dialog to answer";
    pressKey("enter");
  }

  // Row 1 to 3.
  void tapRow(int skill) { tap(*live().rowArea(skill - 1)); }
  void press(const platform::DisplayObject& object) {
    const platform::Point centre = object.contentBounds().centre();
    rt.injectTouch(1, platform::TouchPhase::Began, centre.x, centre.y);
    rt.stepFrames();
  }
  void lift(const platform::DisplayObject& object) {
    const platform::Point centre = object.contentBounds().centre();
    rt.injectTouch(1, platform::TouchPhase::Ended, centre.x, centre.y);
    rt.stepFrames();
  }

  std::optional<CharacterBase> stored() const { return sheetGame.getCharacter(kHero); }

  platform::FakeReply reply{.status = kStatusServerDown, .body = "{}"};
  std::vector<SentBuy> buys;
  ShippedData shipped;
  data::GameTables tables{shipped.spec()};
  Game sheetGame{servedBy(gameUses(tables), served, shipped.spec())};
  OverlayParamsRef record;
  int completions = 0;
};

}  // namespace vostrel::testing
