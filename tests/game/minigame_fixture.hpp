#pragma once
// The attack mini-game over the Game's navigation on the stepped clock, against the command
// menus' fake battle: the hero (id 1) attacks an enemy (id 2). "missionMinigame" is registered
// with the uses the app gives it, the battle lent from the fixture's fake, and opened as the
// attack menu hands it over: with the ActionMenuParams in its record. Every answer is recorded.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "command_menu_fixture.hpp"
#include "core/colors.hpp"
#include "overlays/battle/minigame/minigame_overlay.hpp"
#include "platform/display/shapes.hpp"
#include "platform/geometry.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"

namespace vostrel::testing {

class MinigameFixture : public CommandMenuFixture {
 protected:
  MinigameFixture() {
    targetIsAnEnemy();
    // Six spheres by default: two attack, one health, three speed.
    boosts({{1, 2}, {2, 0}, {3, 1}, {4, 3}});
  }

  // The boosts of the attack, by kind 1..4.
  void boosts(const std::map<int, int>& totals) { heroUnit().answers.extra.totalBoosts = totals; }

  overlays::MinigameUses minigameUses(bool noTimeSwitch = false) {
    return {.context = overlayContext(game),
            .kit = &kit,
            .view = [this](Game&) { return std::make_unique<LentMissionView>(mission); },
            .noTimeSwitch = noTimeSwitch};
  }

  // Registers the mini-game (once) and opens it as the attack menu hands it over, then runs
  // `ms` of the clock: by default to just after its entry, before the spheres show.
  void openMinigame(std::optional<bool> isTutorial = std::nullopt, bool noTimeSwitch = false,
                    double ms = kEnteredMs) {
    if (!registered_) {
      scenes.registerScene(overlays::kMinigameName, [this, noTimeSwitch] {
        return std::make_unique<overlays::MinigameOverlay>(minigameUses(noTimeSwitch));
      });
      registered_ = true;
    }
    battle::ActionMenuParams params{.character = kMenuHero,
                                    .target = kMenuTarget,
                                    .team = mission.teamRecord,
                                    .boosts = mission.boostsRecord};
    params.isTutorial = isTutorial;
    OverlayParamsRef record = makeOverlayParams();
    params.writeTo(record->data);
    record->game = &game;
    record->onComplete = [this](const OverlayResult& result) {
      answers.push_back(result.values);
      ++completions;
    };
    game.revealOverlay(overlays::kMinigameName, record);
    run(ms);
  }

  // Opens the mini-game and runs the intro until play has started.
  void openAndPlay(std::optional<bool> isTutorial = std::nullopt) {
    openMinigame(isTutorial);
    runUntilPlaying();
  }
  void runUntilPlaying() {
    for (double ran = 0; ran < kIntroLimitMs && !(minigame() && playing()); ran += kStepMs) {
      run(kStepMs);
    }
    ASSERT_TRUE(minigame() && playing()) << "play never started";
  }

  overlays::MinigameOverlay* minigame() const {
    return dynamic_cast<overlays::MinigameOverlay*>(scenes.overlay());
  }
  overlays::MinigameOverlay& liveMinigame() const {
    overlays::MinigameOverlay* shown = minigame();
    if (!shown) throw std::runtime_error("no mini-game on screen");
    return *shown;
  }
  overlays::MinigamePlay& play() const {
    overlays::MinigamePlay* running = liveMinigame().play();
    if (!running) throw std::runtime_error("the mini-game has not entered");
    return *running;
  }
  bool playing() const { return minigame() && minigame()->play() && minigame()->play()->playing(); }

  // --- the finger, one frame after each phase
  void fingerDown(platform::Point at) { touchAt(platform::TouchPhase::Began, at); }
  void fingerMove(platform::Point at) { touchAt(platform::TouchPhase::Moved, at); }
  void fingerUp(platform::Point at) { touchAt(platform::TouchPhase::Ended, at); }
  // Down at the first point and moved through the others; the finger stays down.
  void drag(const std::vector<platform::Point>& points) {
    if (points.empty()) return;
    fingerDown(points.front());
    for (std::size_t k = 1; k < points.size(); ++k) fingerMove(points[k]);
  }
  // A stroke from the left of sphere `index` through its centre and on: its first segment
  // stays clear of every sphere within 60 of the stroke, so the third point's segment takes it.
  std::vector<platform::Point> strokeAcross(std::size_t index) const {
    const overlays::FieldPoint at = play().spheres().at(index).at;
    return {{at.x - kStrokeLead, at.y}, {at.x - kStrokeLead + 15, at.y}, {at.x + 30, at.y}};
  }

  // --- ends of play
  // Takes the first `count` spheres one by one, as a finger landing on each picture would.
  void takeFirst(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      play().touchSphere(i);
      run(kStepMs);
    }
  }
  // A finger put down and lifted again where no sphere lies: after a take, play ends.
  void tapAside() {
    fingerDown(kAside);
    fingerUp(kAside);
  }
  // Runs the clock out: play's time and then some.
  void runTheClockOut() { run(play().maxTime() + kStepMs); }
  // Three points into the first blade from 80 away on the side of the screen's centre.
  void strokeIntoTheBlade() {
    const overlays::FieldPoint at = play().blades().place(0);
    const double side = at.x < rt.screenBounds().centre().x ? 1 : -1;
    drag({{at.x + side * 80, at.y}, {at.x + side * 65, at.y}, {at.x, at.y}});
  }

  // A flat picture of `rgb` at `alpha` at the package path of a base id: the end's shade and
  // strips are see-through, as the game's pictures are, where an opaque placeholder would
  // hide the field beneath them in a golden image.
  void putSeeThrough(const char* id, std::uint32_t rgb, double alpha) {
    putFlatPicture(assets::AssetClass::Base, id, rgb, alpha);
  }

  // Past the results' closing by themselves, 3 s after the closing steps begin, and the fade
  // that hands the record over.
  void runPastTheClose() { run(overlays::kClosesByItselfAfterMs + kAnswerFadeMs); }

  // The reveal waits 100 ms before the overlay is made, and enters it after its 100 ms fade.
  static constexpr double kEnteredMs = 220;
  static constexpr double kAnswerFadeMs = 400;
  static constexpr double kStepMs = 50;
  static constexpr double kIntroLimitMs = 3000;
  static constexpr double kStrokeLead = 60;
  static constexpr platform::Point kAside{10, 10};

 private:
  bool registered_ = false;
};

}  // namespace vostrel::testing
