#pragma once
// The boost roulette over the Game's navigation on the stepped clock (a frame a millisecond),
// against the command menus' fake battle. "missionBoostRoulette" is registered with the uses
// the app gives it, the battle lent from the fixture's fake (or none running), and revealed as
// the battle's opener reveals it: with the empty record. Every answer is recorded.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

#include "command_menu_fixture.hpp"
#include "overlays/battle/boost_roulette/boost_roulette_overlay.hpp"

namespace vostrel::testing {

class BoostRouletteFixture : public CommandMenuFixture {
 protected:
  // An overlay made but not yet entered would leave only with the scene manager, after the
  // services it restores at its exit: let it enter first.
  ~BoostRouletteFixture() override { run(kEnteredMs); }

  void tutorialSeen() { tutorialsSeen({overlays::kRouletteTutorial}); }

  // Registers the roulette (once) and reveals it, then runs until it has entered.
  void openRoulette() {
    if (!registered_) {
      scenes.registerScene(overlays::kBoostRouletteName, [this] {
        overlays::BoostRouletteUses uses{.context = overlayContext(game)};
        if (battleRunning) {
          uses.view = [this](Game&) { return std::make_unique<LentMissionView>(mission); };
        } else {
          uses.view = [](Game&) { return std::unique_ptr<overlays::MissionView>(); };
        }
        return std::make_unique<overlays::BoostRouletteOverlay>(std::move(uses));
      });
      registered_ = true;
    }
    OverlayParamsRef record = makeOverlayParams();
    record->game = &game;
    record->onComplete = [this](const OverlayResult& result) {
      answers.push_back(result.values);
      ++completions;
    };
    game.revealOverlay(overlays::kBoostRouletteName, record);
    run(kEnteredMs);
  }

  overlays::BoostRouletteOverlay* roulette() const {
    return dynamic_cast<overlays::BoostRouletteOverlay*>(scenes.overlay());
  }
  overlays::BoostRouletteOverlay& liveRoulette() const {
    overlays::BoostRouletteOverlay* shown = roulette();
    if (!shown) throw std::runtime_error("no roulette on screen");
    return *shown;
  }
  const overlays::RouletteStrip& strip() const {
    const overlays::RouletteStrip* made = liveRoulette().strip();
    if (!made) throw std::runtime_error("the roulette has no strip");
    return *made;
  }
  // Where the icon's centre is on the screen.
  platform::Point iconAt(std::size_t index) const {
    return liveRoulette().icon(index)->localToContent({0, 0});
  }
  bool wellOnScreen(std::size_t index) const {
    const platform::Point at = iconAt(index);
    return at.x > kIconMargin && at.x < 480 - kIconMargin && at.y > kIconMargin &&
           at.y < 320 - kIconMargin;
  }
  // Frame by frame until an icon (of `kind`, when given) other than `besides` stands well on
  // the screen; its index.
  std::size_t runUntilAnIconShows(std::optional<int> kind = std::nullopt,
                                  std::optional<std::size_t> besides = std::nullopt) {
    for (int frame = 0; frame < kSearchFrames; ++frame) {
      for (std::size_t i = 0; i < liveRoulette().iconCount(); ++i) {
        if (i == besides) continue;
        if (kind && strip().icons()[i].kind != *kind) continue;
        if (wellOnScreen(i)) return i;
      }
      rt.stepFrames();
    }
    throw std::runtime_error("no such icon came on the screen");
  }
  // A finger down on the icon's centre and lifted.
  void tapIcon(std::size_t index) { tapAt(iconAt(index)); }

  // The one value the roulette answered with.
  platform::Json answered() const {
    if (answers.size() != 1 || !answers[0].is_array() || answers[0].size() != 1) {
      throw std::runtime_error("not one answer of one value");
    }
    return answers[0][0];
  }

  static constexpr double kEnteredMs = 300;
  // Past the pick's grow, and past the closing grow with the overlay's fade.
  static constexpr double kPickRecordedMs = overlays::kRoulettePickGrowMs + 10;
  static constexpr double kClosedMs = overlays::kRouletteCloseMs + 1000;
  static constexpr double kIconMargin = 50;
  static constexpr int kSearchFrames = 200;
  // Above the banner, far from the strip that runs up from the left edge below the centre.
  static constexpr platform::Point kBesideTheIcons{240, 20};

  bool battleRunning = true;

 private:
  bool registered_ = false;
};

}  // namespace vostrel::testing
