#pragma once
// The team confirmation over the Game's navigation on the stepped clock (a frame a
// millisecond), registered as the app registers it, beside the roster, the lounge and the
// shed's stand-in it opens. Its Game reads game data of its own: a few agents (10 brings an attack boost as
// leader), level l beginning at 100 × (l − 1) experience. The first visit's tutorial is seen
// unless a test says otherwise.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "command_menu_fixture.hpp"
#include "data/game_tables.hpp"
#include "data/spec_master.hpp"
#include "model/character_base.hpp"
#include "nav/screen_registry.hpp"
#include "overlays/agency/agency_lounge_overlay.hpp"
#include "overlays/roster/training_room_overlay.hpp"
#include "overlays/team_confirm/team_confirm_overlay.hpp"

namespace vostrel::testing {

inline constexpr std::int64_t kTeamLevelSpan = 100;
inline constexpr const char* kFirstVisitTutorial = "menu:missionConfirm:01";

class TeamConfirmFixture : public CommandMenuFixture {
 protected:
  TeamConfirmFixture() {
    putSpec("xpTable.json", levels());
    putSpec("characters.json", R"({"0": {}, "10": {"boost": 1}, "20": {}, "30": {}, "40": {},
                                   "50": {"boost": 2}, "60": {}})");
    overlays::registerTrainingRoom(screens, {.context = overlayContext(agency)});
    overlays::registerAgencyLounge(screens, overlays::AgencyLoungeUses{.context = overlayContext(agency)});
    overlays::registerTeamConfirm(
        screens, overlays::TeamConfirmUses{.context = overlayContext(agency), .kit = &kit});
    screens.installInto(scenes);
    agency.setTutorial(kFirstVisitTutorial, true);
  }
  // The screen leaves while its Game, below, is still here.
  ~TeamConfirmFixture() override {
    run(kSettledMs);
    scenes.removeAllScenes();
    rt.stepFrames(2);
  }

  // An agent of the player's at `level`.
  void own(int charId, int level = 1) {
    CharacterBase agent;
    agent.charId = charId;
    agent.xp = kTeamLevelSpan * (level - 1);
    agency.updateCharacter(agent);
  }
  // The agency's rank: the trainer's, the shed's and the allies' ranks together.
  void agencyRank(int rank) {
    platform::Json player = agency.getPlayerCopy();
    player["agency"] = {{"trainer", rank - 2}, {"shed", 1}, {"allies", 1}};
    agency.setPlayer(player);
  }

  // Shown with `data` as its opener passes it, run until it is on screen and settled.
  void openConfirm(platform::Json data) {
    record = makeOverlayParams(std::move(data));
    record->game = &agency;
    record->onComplete = [this](const OverlayResult& result) {
      answers.push_back(result.values);
      ++completions;
    };
    agency.showOverlay(overlays::kTeamConfirmName, record);
    for (int frame = 0; frame < kOpenFrames && !confirm(); ++frame) rt.stepFrames();
    if (!confirm()) throw std::runtime_error("the team confirmation did not open");
    run(kSettledMs);
  }

  overlays::TeamConfirmOverlay* confirm() const {
    return dynamic_cast<overlays::TeamConfirmOverlay*>(scenes.overlay());
  }
  overlays::TeamConfirmOverlay& live() const {
    overlays::TeamConfirmOverlay* shown = confirm();
    if (!shown) throw std::runtime_error("no team confirmation on screen");
    return *shown;
  }
  std::string overlayName() const { return scenes.overlayName(); }
  // The record of the overlay on screen.
  platform::Json shownRecord() const {
    const platform::Scene* shown = scenes.overlay();
    const OverlayParamsRef params = shown ? overlayParamsOf(*shown) : nullptr;
    return params ? params->data : platform::Json();
  }

  void tapSlot(std::size_t index) {
    tapAt(live().slots()->slotCentre(index));
    run(kSettledMs);
  }
  // Whether some text on the stage reads exactly `words` (an alert's, a label's).
  bool shows(const std::string& words) { return textUnder(rt.stage(), words) != nullptr; }

  static constexpr int kOpenFrames = 2000;
  static constexpr double kSettledMs = 600;
  static constexpr platform::Point kAside{300, 90};

  SpecMaster spec{tree.folders()};
  data::GameTables tables{spec};
  Game agency{gameUses(tables)};
  nav::ScreenRegistry screens;
  OverlayParamsRef record;

 private:
  static std::string levels() {
    std::string xp = "[0";
    for (int level = 2; level <= 100; ++level) xp += ", " + std::to_string(kTeamLevelSpan);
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
