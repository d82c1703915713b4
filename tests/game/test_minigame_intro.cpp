// The mini-game's intro: play starts when the Go banner has closed and not before, the cut-in
// cue, the crossing portraits, the help band until play, the tutorial line of no-clock mode,
// and an exit in the middle of it that must leave nothing to run.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/i18n.hpp"
#include "minigame_fixture.hpp"
#include "platform/display/text.hpp"

namespace vostrel::testing {
namespace {

class MinigameFieldIntro : public MinigameFixture {
 protected:
  // Opens the mini-game and runs to its entry; the entry's time.
  double openToEntry(std::optional<bool> isTutorial = std::nullopt) {
    openMinigame(isTutorial, false, 0);
    for (double ran = 0; !(minigame() && minigame()->play()) && ran < kIntroLimitMs; ++ran) run(1);
    EXPECT_NE(minigame(), nullptr);
    return rt.now();
  }
  // The portraits in the intro layer: the groups other than the help band, the target's first.
  static std::vector<const platform::Group*> portraits(overlays::MinigameOverlay& shown) {
    std::vector<const platform::Group*> found;
    const platform::Group& layer = shown.field().introLayer();
    for (std::size_t i = 0; i < layer.numChildren(); ++i) {
      const auto* group = dynamic_cast<const platform::Group*>(&layer.child(i));
      if (group && group != shown.intro().helpBand()) found.push_back(group);
    }
    return found;
  }

  static constexpr double kCentreX = 240, kCentreY = 160;
};

TEST_F(MinigameFieldIntro, PlayStartsWhenTheGoBannerHasClosedAndEarlierTouchesAreIgnored) {
  const double entry = openToEntry();
  runTo(entry + 1300);
  EXPECT_FALSE(playing());
  drag(strokeAcross(0));
  EXPECT_TRUE(play().path().empty());
  EXPECT_TRUE(play().touchOrder().empty());
  fingerUp({10, 10});
  runTo(entry + 1600);
  EXPECT_TRUE(playing());
}

TEST_F(MinigameFieldIntro, TheCutInCuePlaysOnceAtEntry) {
  audio.clear();
  openToEntry();
  EXPECT_EQ(audio.count("playCutinIn"), 1);
  runUntilPlaying();
  EXPECT_EQ(audio.count("playCutinIn"), 1);
}

TEST_F(MinigameFieldIntro, TheHelpBandShowsUntilPlayStarts) {
  const double entry = openToEntry();
  runTo(entry + 500);
  const platform::Group* band = liveMinigame().intro().helpBand();
  ASSERT_NE(band, nullptr);
  EXPECT_DOUBLE_EQ(band->x, kCentreX);
  EXPECT_DOUBLE_EQ(band->y, kCentreY + 120);
  EXPECT_GT(band->alpha, 0);
  EXPECT_NE(textUnder(*band, "Drag Finger to Connect Boosts for Attack"), nullptr);
  runUntilPlaying();
  EXPECT_EQ(liveMinigame().intro().helpBand(), nullptr);
}

TEST_F(MinigameFieldIntro, TheTutorialLineBlinksOnlyInNoClockMode) {
  for (const std::optional<bool> isTutorial : {std::optional<bool>{}, std::optional<bool>{true}}) {
    SCOPED_TRACE(isTutorial ? "no-clock mode" : "with the clock");
    openAndPlay(isTutorial);
    const platform::Text* line = liveMinigame().intro().tutorialLine();
    if (!isTutorial) {
      EXPECT_EQ(line, nullptr);
    } else {
      ASSERT_NE(line, nullptr);
      EXPECT_EQ(line->text(), L("missionMiniGame:10"));
      EXPECT_DOUBLE_EQ(line->y, rt.screenBounds().yMin + 80);
    }
    scenes.removeAllScenes();
    run(kStepMs);
  }
}

TEST_F(MinigameFieldIntro, ThePortraitsCrossTheScreenAndAreRemoved) {
  struct Case {
    const char* label;
    bool neutral;
    double targetSide;  // the way it leaves across: -1 left, 0 straight up
  };
  for (const Case& c : {Case{"an enemy leaves to the left", false, -1},
                        Case{"a neutral target leaves straight up", true, 0}}) {
    SCOPED_TRACE(c.label);
    targetUnit().answers.isNeutral = c.neutral;
    const int heroPictures = heroUnit().pictures, targetPictures = targetUnit().pictures;
    const double entry = openToEntry();
    overlays::MinigameOverlay& shown = liveMinigame();
    runTo(entry + 1000);  // arrived, not yet leaving
    EXPECT_EQ(heroUnit().pictures, heroPictures + 1);
    EXPECT_EQ(targetUnit().pictures, targetPictures + 1);
    std::vector<const platform::Group*> shownPortraits = portraits(shown);
    ASSERT_EQ(shownPortraits.size(), 2u);
    const platform::Group& target = *shownPortraits[0];
    const platform::Group& hero = *shownPortraits[1];
    EXPECT_DOUBLE_EQ(target.x, kCentreX + 100);
    EXPECT_DOUBLE_EQ(target.xScale, -1);
    EXPECT_DOUBLE_EQ(hero.x, kCentreX - 100);
    EXPECT_DOUBLE_EQ(hero.y, kCentreY - 50);
    EXPECT_DOUBLE_EQ(hero.alpha, 1);

    runTo(entry + 1900);  // leaving, the hero to the right, both upward and fading
    shownPortraits = portraits(shown);
    ASSERT_EQ(shownPortraits.size(), 2u);
    const double targetMoved = shownPortraits[0]->x - (kCentreX + 100);
    EXPECT_TRUE(c.targetSide == 0 ? targetMoved == 0 : targetMoved * c.targetSide > 10)
        << targetMoved;
    EXPECT_GT(shownPortraits[1]->x, kCentreX - 100 + 10);
    EXPECT_LT(shownPortraits[0]->y, kCentreY - 50 - 5);
    EXPECT_LT(shownPortraits[1]->y, kCentreY - 50 - 5);
    EXPECT_LT(shownPortraits[1]->alpha, 1);

    runTo(entry + 2100);
    EXPECT_TRUE(portraits(shown).empty());
    EXPECT_EQ(shown.field().introLayer().numChildren(), 0u);  // the banners and the band too
    scenes.removeAllScenes();
    run(kStepMs);
  }
}

// Exits in the middle of the intro: the overlay is gone (destroyed at once, or after its fade)
// long before the Go banner would have closed, so a start of play left running would reach a
// freed overlay, which the sanitised run reports.
TEST_F(MinigameFieldIntro, AnExitDuringTheIntroNeverStartsPlay) {
  for (const bool fade : {false, true}) {
    SCOPED_TRACE(fade ? "faded by the Game" : "every scene removed");
    const double entry = openToEntry();
    runTo(entry + 700);
    if (fade) {
      game.fadeOverlay();
    } else {
      scenes.removeAllScenes();
    }
    run(kStepMs);
    EXPECT_EQ(minigame(), nullptr);
    run(3000);
    EXPECT_EQ(minigame(), nullptr);
    EXPECT_EQ(completions, fade ? 1 : 0);
    completions = 0;
  }
}

}  // namespace
}  // namespace vostrel::testing
