#pragma once
// The revive menu over the Game's navigation on the stepped clock (a frame a millisecond),
// against the command menus' fake battle: the knocked-out target (id 2) and the acting hero
// (id 1) with an attack boost. "missionMenuRevive" is registered with the uses the app gives
// it, the battle lent from the fixture's fake (or none running), and revealed by name with
// {target, character}. Every answer is recorded.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "command_menu_fixture.hpp"
#include "core/defines_core.hpp"
#include "overlays/battle/revive_menu/revive_menu_overlay.hpp"

namespace vostrel::testing {

class ReviveMenuFixture : public CommandMenuFixture {
 protected:
  ReviveMenuFixture() {
    targetUnit().answers.hp = 0;
    heroUnit().answers.boost = C::BOOSTS::KINDS::ATTACK;
  }
  // A menu made but not yet entered would leave only with the scene manager, after the
  // services it restores at its exit: let it enter first.
  ~ReviveMenuFixture() override { run(kEnteredMs); }

  // Reveals the menu with `data` as its record, and lets it settle.
  void openWith(platform::Json data) {
    if (!registered_) {
      scenes.registerScene(overlays::kReviveMenuName, [this] {
        overlays::ReviveMenuUses uses{.context = overlayContext(game)};
        if (battleRunning) {
          uses.view = [this](Game&) { return std::make_unique<LentMissionView>(mission); };
        } else {
          uses.view = [](Game&) { return std::unique_ptr<overlays::MissionView>(); };
        }
        return std::make_unique<overlays::ReviveMenuOverlay>(std::move(uses));
      });
      registered_ = true;
    }
    OverlayParamsRef record = makeOverlayParams(std::move(data));
    record->game = &game;
    record->onComplete = [this](const OverlayResult& result) {
      answers.push_back(result.values);
      ++completions;
    };
    game.revealOverlay(overlays::kReviveMenuName, record);
    settle();
  }
  // Opened for the knocked-out target, the hero's boost shown.
  overlays::ReviveMenuOverlay& openRevive(int target = kMenuTarget, int character = kMenuHero) {
    openWith({{"target", target}, {"character", character}});
    return liveRevive();
  }

  overlays::ReviveMenuOverlay* revive() const {
    return dynamic_cast<overlays::ReviveMenuOverlay*>(scenes.overlay());
  }
  overlays::ReviveMenuOverlay& liveRevive() const {
    overlays::ReviveMenuOverlay* shown = revive();
    if (!shown) throw std::runtime_error("no revive menu on screen");
    return *shown;
  }

  // The one value the menu answered with.
  platform::Json answered() const {
    if (answers.size() != 1 || !answers[0].is_array() || answers[0].size() != 1) {
      throw std::runtime_error("not one answer of one value");
    }
    return answers[0][0];
  }

  static constexpr double kEnteredMs = 300;

  bool battleRunning = true;

 private:
  bool registered_ = false;
};

}  // namespace vostrel::testing
