#pragma once
// The counter game over the Game's navigation on the stepped clock, against the command menus'
// fake battle: the hero (id 1) and an enemy (id 2). "missionCountergame" is registered with the
// uses the app gives it, the battle lent from the fixture's fake and the fixture's particle
// system, and revealed as the battle's attack step reveals it: {action: {source, target,
// speedK, attackK or defenseK}}. Every answer is recorded.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "command_menu_fixture.hpp"
#include "overlays/battle/counter_game/counter_game_overlay.hpp"

namespace vostrel::testing {

inline constexpr int kCounterHero = kMenuHero;
inline constexpr int kCounterEnemy = kMenuTarget;

class CounterGameFixture : public CommandMenuFixture {
 protected:
  CounterGameFixture() { targetIsAnEnemy(); }
  // An overlay made but not yet entered would leave only with the scene manager, after the
  // services it restores at its exit: let it enter first.
  ~CounterGameFixture() override { run(kEnteredMs); }

  // The hero attacks the enemy: the attack mode.
  static platform::Json attackAction(int attackK, int speedK = 0) {
    return {{"source", kCounterHero}, {"target", kCounterEnemy}, {"speedK", speedK},
            {"attackK", attackK}};
  }
  // The enemy attacks the hero: the defence mode.
  static platform::Json defenceAction(int defenseK, int speedK = 0) {
    return {{"source", kCounterEnemy}, {"target", kCounterHero}, {"speedK", speedK},
            {"defenseK", defenseK}};
  }

  // Every tutorial of the counter game seen, so the crossing starts as the intro ends and a
  // perfect block's duel goes on untold.
  void counterTutorialsSeen() {
    tutorialsSeen({"rules:counter:01", "rules:counter:02", "rules:counter:03", "rules:counter:04",
                   "rules:counter:05"});
  }

  // The enemy attacks a hero of that danger rating and the player blocks perfectly: the duel
  // begins, told first unless `narrationSeen` (the duel's tutorial flag) says it was won once.
  void openDuel(int danger, bool narrationSeen = true) {
    heroUnit().answers.dangerRating = danger;
    tutorialsSeen({"rules:counter:01", "rules:counter:02", "rules:counter:04", "rules:counter:05"});
    if (narrationSeen) tutorialsSeen({overlays::kDuelTutorialFlag});
    openCounterGame(defenceAction(kDuelFactor));
    runUntilArmed();
    tapWithTheMarkerAt(kDefenceIconX + kPerfectReach);
    ASSERT_TRUE(liveCounter().duel().started()) << "the perfect block opens the duel";
  }

  overlays::CounterGameUses counterUses(double slowMs = 0) {
    overlays::OverlayContext context = overlayContext(game);
    context.particles = &particles;
    return {.context = context,
            .kit = &kit,
            .view = [this](Game&) { return std::make_unique<LentMissionView>(mission); },
            .slowMs = slowMs};
  }

  // Registers the counter game (once) and reveals it for `action`, then runs to just after
  // its creation (the reveal waits 100 ms before making it).
  void openCounterGame(const platform::Json& action, double slowMs = 0) {
    if (!registered_) {
      scenes.registerScene(overlays::kCounterGameName, [this, slowMs] {
        return std::make_unique<overlays::CounterGameOverlay>(counterUses(slowMs));
      });
      registered_ = true;
    }
    OverlayParamsRef record = makeOverlayParams();
    record->data["action"] = action;
    record->game = &game;
    record->onComplete = [this](const OverlayResult& result) {
      answers.push_back(result.values);
      ++completions;
    };
    game.revealOverlay(overlays::kCounterGameName, record);
    run(kCreatedMs);
  }

  // Opens the game with the tutorials seen and runs until the crossing has started.
  void openArmed(const platform::Json& action) {
    counterTutorialsSeen();
    openCounterGame(action);
    runUntilArmed();
  }
  void runUntilArmed() {
    for (double ran = 0; ran < kIntroLimitMs && !armed(); ran += kFrameMs) run(kFrameMs);
    ASSERT_TRUE(armed()) << "the crossing never started";
  }
  // Runs frame by frame until the marker has come to content x `x` (on its way from the side
  // it comes from), so that a tap now is judged there.
  void runMarkerTo(double x) {
    for (double ran = 0; ran < kCrossingLimitMs; ran += kFrameMs) {
      const double at = markerX();
      if (liveCounter().defence() ? at <= x : at >= x) return;
      run(kFrameMs);
    }
    FAIL() << "the marker never reached x " << x;
  }

  overlays::CounterGameOverlay* counter() const {
    return dynamic_cast<overlays::CounterGameOverlay*>(scenes.overlay());
  }
  overlays::CounterGameOverlay& liveCounter() const {
    overlays::CounterGameOverlay* shown = counter();
    if (!shown) throw std::runtime_error("no counter game on screen");
    return *shown;
  }
  overlays::CounterPlay& play() const {
    overlays::CounterPlay* running = liveCounter().play();
    if (!running) throw std::runtime_error("the counter game has no play");
    return *running;
  }
  bool armed() const { return counter() && counter()->play() && counter()->play()->armed(); }
  // Where the marker stands on the screen.
  double markerX() const {
    const platform::Image* marker = liveCounter().rail().marker();
    if (!marker) throw std::runtime_error("no marker");
    return marker->localToContent({0, 0}).x;
  }

  // One finger put down anywhere on the overlay, and lifted.
  void tapTheScreen() { tapAt(kAnywhere); }
  // A tap judged with the marker at content x `x`: the touch is handled as it comes, before
  // the frame listener moves the marker again.
  void tapWithTheMarkerAt(double x) {
    play().markerAt(x);
    tapTheScreen();
  }

  // Until the overlay has answered and faded, or `limitMs` has run out.
  void runUntilAnswered(double limitMs = kAnswerLimitMs) {
    for (double ran = 0; ran < limitMs && completions == 0; ran += kFrameMs) run(kFrameMs);
  }
  // The one record the overlay answered with.
  platform::Json answered() const {
    if (answers.size() != 1 || !answers[0].is_array() || answers[0].size() != 1) {
      throw std::runtime_error("not one answer of one record");
    }
    return answers[0][0];
  }

  static constexpr double kCreatedMs = 120;
  static constexpr double kEnteredMs = 300;
  static constexpr double kFrameMs = 1000.0 / 30;
  static constexpr double kIntroLimitMs = 2000;
  static constexpr double kCrossingLimitMs = 6000;
  static constexpr double kAnswerLimitMs = 8000;
  static constexpr double kCloseLimitMs = 1500;
  static constexpr double kStoryInMs = 1000;
  static constexpr platform::Point kAnywhere{240, 60};
  static constexpr int kDuelFactor = 100;
  static constexpr double kDefenceIconX = 68;
  static constexpr double kPerfectReach = 4;

 private:
  bool registered_ = false;
};

}  // namespace vostrel::testing
