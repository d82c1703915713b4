#pragma once
// The mission result over the Game's navigation on the stepped clock (a frame a millisecond).
// Its Game has game data of its own: a hundred levels, level l beginning at 100 × (l − 1)
// experience, so the top level begins at 9,900. "missionResult" is registered with the uses
// the app gives it (the tap sign's kit too) and revealed as the battle reveals it, with the
// battle's record; every answer the opener gets is recorded. Times are read from the build.
// The position refresh reads the fixture's desktop location.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "command_menu_fixture.hpp"
#include "data/game_tables.hpp"
#include "data/spec_master.hpp"
#include "model/character_base.hpp"
#include "platform/device/location.hpp"
#include "overlays/battle/mission_result/mission_result_overlay.hpp"

namespace vostrel::testing {

inline constexpr int kResultLevels = 100;
inline constexpr std::int64_t kResultLevelSpan = 100;

class MissionResultFixture : public CommandMenuFixture {
 protected:
  MissionResultFixture() {
    std::string xp = "[0";
    for (int level = 2; level <= kResultLevels; ++level) xp += ", " + std::to_string(kResultLevelSpan);
    const std::filesystem::path table =
        tree.folders().base(platform::Folder::Resource) / "spec" / "xpTable.json";
    std::filesystem::create_directories(table.parent_path());
    std::ofstream(table) << xp + "]";
    scenes.registerScene(overlays::kMissionResultName, [this] {
      return std::make_unique<overlays::MissionResultOverlay>(
          overlays::MissionResultUses{.context = overlayContext(heroes), .kit = &kit});
    });
  }
  // The screen leaves while its Game, below, is still here.
  ~MissionResultFixture() override {
    run(kSettledMs);
    scenes.removeAllScenes();
    rt.stepFrames(2);
  }

  static std::int64_t levelStart(int level) { return kResultLevelSpan * (level - 1); }

  // A hero of the player's with that much experience, as the battle's ending left it.
  void own(int charId, std::int64_t xp) {
    CharacterBase hero;
    hero.charId = charId;
    hero.xp = xp;
    heroes.updateCharacter(hero);
  }
  std::int64_t storedXp(int charId) const { return heroes.getCharacter(charId).value().xp; }
  std::size_t itemsHeld() const {
    const platform::Json& player = heroes.player();
    const auto items = player.find("items");
    if (items == player.end() || !items->contains("inventory")) return 0;
    const platform::Json& held = (*items)["inventory"];
    return held.is_array() ? held.size() : 0;
  }

  static platform::Json member(int charId, bool isKO = false) {
    return {{"charId", charId}, {"isGuest", false}, {"_isKO", isKO}};
  }
  static platform::Json item(int id) {
    return {{"id", id},
            {"rarity", 1},
            {"image", id},
            {"name", "Item " + std::to_string(id)},
            {"description", "What item " + std::to_string(id) + " does"},
            {"rarityColor", "cyan"}};
  }

  // Reveals the result with the battle's record and runs until it is built; build() is then
  // the loop time its timeline counts from.
  void openResult(platform::Json data, Game* on = nullptr) {
    OverlayParamsRef record = makeOverlayParams(std::move(data));
    record->game = on ? on : &heroes;
    record->onComplete = [this](const OverlayResult& result) {
      answers.push_back(result.values);
      ++completions;
    };
    heroes.revealOverlay(overlays::kMissionResultName, record);
    for (int frame = 0; frame < kOpenFrames && !result(); ++frame) rt.stepFrames();
    if (!result()) throw std::runtime_error("the result did not open");
    built_ = rt.now();
  }
  // To `ms` after the build.
  void at(double ms) { runTo(built_ + ms); }
  double build() const { return built_; }

  overlays::MissionResultOverlay* result() const {
    return dynamic_cast<overlays::MissionResultOverlay*>(scenes.overlay());
  }
  overlays::MissionResultOverlay& live() const {
    overlays::MissionResultOverlay* shown = result();
    if (!shown) throw std::runtime_error("no mission result on screen");
    return *shown;
  }
  const overlays::ResultHeroRow& row(std::size_t index) const { return live().row(index); }
  // A tap on the screen away from everything on it.
  void tapAside() { tapAt(kAside); }

  static constexpr double kOpenFrames = 1000;
  static constexpr double kSettledMs = 300;
  // Past the overlay's fade and the opener's completion.
  static constexpr double kClosedMs = 1500;
  static constexpr platform::Point kAside{60, 230};

  GameUses heroUses() {
    GameUses uses = gameUses(tables);
    uses.geo.location = &location;
    return uses;
  }

  SpecMaster spec{tree.folders()};
  data::GameTables tables{spec};
  platform::device::DesktopLocation location{rt};  // where the position refresh reads
  Game heroes{heroUses()};

 private:
  double built_ = 0;
};

}  // namespace vostrel::testing
