#pragma once
// The Training Room over the Game's navigation on the stepped clock (a frame a millisecond),
// registered as the app registers it, opened from a framed stand-in ("listA") the way its
// openers open it, with a framed stand-in for the character sheet. Its Game reads game data of
// its own, four heroes whose orders differ by every key:
//
//   id   level  attack  boost  skill ranks      skill level  worn
//   20   5      40      2      1 1 1 1 1        0
//   30   5      30      1      3 1 0 0 0        2            item 500 (+50 attack)
//   40   7      50      4      2 0 0 0 0        1            may wear guns (item 600)
//   100  9      20      3      2 2 0 0 0        2
//
// Defense, health and speed are alike, so those keys order by full name alone; the full names
// are the text keys themselves, "FullName:100" < "FullName:20" < "FullName:30" < "FullName:40".
// Level l begins at 100 × (l − 1) experience. The first visit's narration has been seen; the
// server answers "user" requests by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/game_tables.hpp"
#include "data/spec_master.hpp"
#include "model/character_base.hpp"
#include "nav/screen_registry.hpp"
#include "overlays/roster/training_room_overlay.hpp"
#include "overlay_screen_fixture.hpp"
#include "support/stage_text.hpp"
#include "test_overlay_base_fixture.hpp"

namespace vostrel::testing {

inline constexpr std::int64_t kRosterLevelSpan = 100;

class TrainingRoomFixture : public OverlayScreenFixture {
 protected:
  static constexpr int kSkill0 = 20;    // skill level 0
  static constexpr int kWearer = 40;    // the one who may wear guns
  static constexpr int kBonused = 30;   // wears +50 attack
  static constexpr int kTop = 100;      // the highest level
  static constexpr int kAttackItem = 500;
  static constexpr int kGun = 600;
  static constexpr const char* kOpener = "listA";

  TrainingRoomFixture() {
    putSpec("xpTable.json", levels());
    putSpec("characters.json", R"({"0": {},
        "20": {"boost": 2, "attack": [40, 40], "defense": [10, 10], "health": [10, 10], "speed": [10, 10]},
        "30": {"boost": 1, "attack": [30, 30], "defense": [10, 10], "health": [10, 10], "speed": [10, 10]},
        "40": {"boost": 4, "attack": [50, 50], "defense": [10, 10], "health": [10, 10], "speed": [10, 10],
               "specialSlots": [11, 0, 0]},
        "100": {"boost": 3, "attack": [20, 20], "defense": [10, 10], "health": [10, 10], "speed": [10, 10]}})");
    putSpec("items.json", R"({"500": {"kind": 2, "attack": 50}, "600": {"kind": 11}})");
    putSpec("characterEarnings.json", "[100, 200, 300, 400, 500, 600, 700, 800, 900, 1000]");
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
    overlays::registerTrainingRoom(screens, {.context = context()});
    screens.installInto(scenes);
    for (const char* name : {kOpener, overlays::kCharacterSheetName}) {
      scenes.registerScene(name, [this] { return std::make_unique<FramedProbe>(context(), journal); });
    }
    roster.listen();
    roster.setTutorial("agency:training:01", true);
    own(kSkill0, 5, {1, 1, 1, 1, 1});
    own(kBonused, 5, {3, 1, 0, 0, 0}, kAttackItem);
    own(kWearer, 7, {2, 0, 0, 0, 0});
    own(kTop, 9, {2, 2, 0, 0, 0});
  }
  ~TrainingRoomFixture() override {
    run(kSettledMs);
    scenes.removeAllScenes();
    rt.stepFrames(2);
  }

  overlays::OverlayContext context() {
    return {roster, ui, effects, assets, random, keyboard, browser, client};
  }

  void own(int charId, int level, std::array<int, 5> ranks, std::optional<int> worn = std::nullopt) {
    CharacterBase hero;
    hero.charId = charId;
    hero.xp = kRosterLevelSpan * (level - 1);
    hero.sp = 3;
    hero.skillRanks = ranks;
    if (worn) hero.items.push_back({.id = *worn, .charId = charId});
    roster.updateCharacter(hero);
  }

  // "listA" on screen, then the Training Room opened from it with `data`, as its openers do.
  void openRoom(platform::Json data = platform::Json::object()) {
    roster.showOverlay(kOpener, OverlayCompletion{});
    run(kSettledMs);
    openerRecord = opener().overlayParams();
    opener().crossFadeOverlay(overlays::kTrainingRoomName, makeOverlayParams(std::move(data)));
    run(kSettledMs);
    if (!room()) throw std::runtime_error("the Training Room did not open");
  }
  overlays::Overlay& opener() {
    auto found = journal->live.find(kOpener);
    if (found == journal->live.end()) throw std::runtime_error("the opener is not on screen");
    return *found->second;
  }
  overlays::TrainingRoomOverlay* room() const {
    return dynamic_cast<overlays::TrainingRoomOverlay*>(scenes.overlay());
  }
  overlays::TrainingRoomOverlay& live() const {
    overlays::TrainingRoomOverlay* shown = room();
    if (!shown) throw std::runtime_error("no Training Room on screen");
    return *shown;
  }
  platform::Json shownRecord() const {
    const platform::Scene* shown = scenes.overlay();
    const OverlayParamsRef params = shown ? overlayParamsOf(*shown) : nullptr;
    return params ? params->data : platform::Json();
  }

  // The hero ids in the list's order.
  std::vector<int> order() const {
    std::vector<int> ids;
    for (const platform::Json& record : live().sortedList()->records()) ids.push_back(record.at("id"));
    return ids;
  }
  const overlays::TrainingRoomOverlay::HeroRow& rowOf(int charId) const {
    for (const auto& row : live().heroRows()) {
      if (row.hero.charId == charId) return row;
    }
    throw std::runtime_error("no row for " + std::to_string(charId));
  }
  // On the portrait: the frame's close button sits over the middle of the lowest rows.
  void tapHero(int charId) {
    tap(*rowOf(charId).parts.portrait.get());
    run(kSettledMs);
  }
  void tapSortRow() {
    tap(*live().sortedList()->sortRow());
    run(kSettledMs);
  }
  // The texts drawn under a row's groups.
  static std::vector<std::string> textsOf(const platform::DisplayObject& object) {
    std::vector<std::string> words;
    if (const auto* text = dynamic_cast<const platform::Text*>(&object)) words.push_back(text->text());
    if (const auto* group = dynamic_cast<const platform::Group*>(&object)) {
      for (std::size_t k = 0; k < group->numChildren(); ++k) {
        for (std::string& inner : textsOf(group->child(k))) words.push_back(std::move(inner));
      }
    }
    return words;
  }
  static const platform::Text* textOf(const platform::DisplayObject& object, const std::string& words) {
    const platform::Text* found = nullptr;
    platform::testing::forEachText(object, [&](const platform::Text& text) {
      if (text.text() == words) found = &text;
    });
    return found;
  }
  // A tap on the drawn text reading `label` that lies on top (an open dialog's button).
  ::testing::AssertionResult press(const std::string& label) {
    const platform::Text* found = nullptr;
    for (const platform::Text* text : platform::testing::drawnTexts(rt.stage())) {
      if (text->text() == label) found = text;
    }
    if (!found) return ::testing::AssertionFailure() << "nothing drawn reads \"" << label << "\"";
    tap(*found);
    run(kSettledMs);
    return ::testing::AssertionSuccess();
  }
  // Whether any text on the stage reads `words`, drawn or not (a closed drawer's).
  bool holds(const std::string& words) {
    bool found = false;
    platform::testing::forEachText(rt.stage(), [&](const platform::Text& text) {
      if (text.text() == words) found = true;
    });
    return found;
  }

  std::map<std::string, platform::FakeReply> replies;
  std::map<std::string, int> sent;
  OverlayParamsRef openerRecord;  // "listA"'s, kept while the room stands in its place
  std::shared_ptr<FramedJournal> journal = std::make_shared<FramedJournal>();
  SpecMaster spec{tree.folders()};
  data::GameTables tables{spec};
  Game roster{servedBy(gameUses(tables), served, spec)};

 private:
  static std::string levels() {
    std::string xp = "[0";
    for (int level = 2; level <= 100; ++level) xp += ", " + std::to_string(kRosterLevelSpan);
    return xp + "]";
  }
  void putSpec(const std::string& name, const std::string& text) {
    const std::filesystem::path file =
        tree.folders().base(platform::Folder::Resource) / "spec" / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
};

}  // namespace vostrel::testing
