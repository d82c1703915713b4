// The boost roulette as the battle's opener reveals it, over the fake battle on the stepped
// clock: the strip it builds, the tutorial of the first opening, the pick, the closing tap and
// the one answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "boost_roulette_fixture.hpp"
#include "fx/arrow.hpp"
#include "support/capture.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

constexpr int kBad = 5;

class BoostRoulette : public BoostRouletteFixture {
 protected:
  // The pick's cues among what was played.
  std::vector<std::string> pickCues() const {
    std::vector<std::string> picked;
    for (const std::string& cue : audio.cues()) {
      if (cue == "playBoostFail" || cue == "playBoostExcellent") picked.push_back(cue);
    }
    return picked;
  }
  fx::ArrowGroup* arrowShown() const {
    platform::Group& view = liveRoulette().view();
    for (std::size_t i = 0; i < view.numChildren(); ++i) {
      if (auto* arrow = dynamic_cast<fx::ArrowGroup*>(&view.child(i))) return arrow;
    }
    return nullptr;
  }
  // A touch handed to the icon itself, whatever lies over it.
  void touchIconDirectly(std::size_t index) {
    platform::Image& icon = *liveRoulette().icon(index);
    const platform::Point at = iconAt(index);
    icon.touch.emit(platform::TouchEvent{platform::TouchPhase::Began, kFinger, at.x, at.y, at.x,
                                         at.y, rt.now(), &icon});
  }
  std::vector<double> stripXs() const {
    std::vector<double> xs;
    for (const overlays::RouletteIcon& icon : strip().icons()) xs.push_back(icon.x);
    return xs;
  }
  // Picks an icon on the screen (of `kind` when given) and runs until the pick counts.
  std::size_t pickAndWait(std::optional<int> kind = std::nullopt) {
    const std::size_t index = runUntilAnIconShows(kind);
    tapIcon(index);
    run(kPickRecordedMs);
    return index;
  }
};

// The strip the battle gives: its boosts, the units' own, the bad ones, the basics again; the
// pictures stand where the strip says, sliding each frame.
TEST_F(BoostRoulette, BuildsTheStripOfTheRunningBattleAndSlidesIt) {
  tutorialSeen();
  mission.dangerRating = 2;
  heroUnit().answers.boost = 3;
  openRoulette();
  const overlays::BoostRouletteOverlay& shown = liveRoulette();
  ASSERT_EQ(shown.iconCount(), 4u + 1 + 2 + 4);
  EXPECT_EQ(std::ranges::count(strip().icons(), kBad, &overlays::RouletteIcon::kind), 2);
  EXPECT_EQ(std::ranges::count(strip().icons(), 3, &overlays::RouletteIcon::kind), 3);
  EXPECT_TRUE(shown.sliding());
  const std::vector<double> before = stripXs();
  rt.stepFrames();
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_DOUBLE_EQ(std::fmod(before[i] + 20, 960), std::fmod(stripXs()[i], 960)) << i;
    EXPECT_DOUBLE_EQ(shown.icon(i)->x, strip().icons()[i].x);
    EXPECT_DOUBLE_EQ(shown.icon(i)->rotation, strip().icons()[i].rotation);
  }
}

// Nothing to pick from: a warning, and the answer 0 at once.
TEST_F(BoostRoulette, WithNoRunningBattleItClosesAtOnceWithZero) {
  platform::testing::LogCapture warn("WARN");
  battleRunning = false;
  openRoulette();
  run(1000);
  ASSERT_EQ(completions, 1);
  EXPECT_EQ(answered(), Json(0));
  EXPECT_EQ(std::ranges::count_if(warn.lines,
                                  [](const std::string& line) {
                                    return line.find("missionBoostRoulette") != std::string::npos;
                                  }),
            1);
  EXPECT_EQ(scenes.overlay(), nullptr);
}

// Before a pick, a tap beside the icons does nothing: the strip slides on and nothing answers.
TEST_F(BoostRoulette, ATapBesideTheIconsDoesNothing) {
  tutorialSeen();
  openRoulette();
  tapAt(kBesideTheIcons);
  run(kClosedMs);
  EXPECT_TRUE(liveRoulette().sliding());
  EXPECT_FALSE(liveRoulette().pickedKind());
  EXPECT_TRUE(pickCues().empty());
  EXPECT_EQ(completions, 0);
}

// The pick stops the strip at once and dims the others; it counts only once its grow has
// ended, and taps meanwhile, on the screen or on another icon, do nothing.
TEST_F(BoostRoulette, APickCountsOnlyOnceItHasGrownAndNoSecondIconIsPicked) {
  tutorialSeen();
  openRoulette();
  const std::size_t first = runUntilAnIconShows();
  const std::size_t second = runUntilAnIconShows(std::nullopt, first);
  tapIcon(first);
  const overlays::BoostRouletteOverlay& shown = liveRoulette();
  EXPECT_FALSE(shown.sliding());
  const std::vector<double> stopped = stripXs();
  run(overlays::kRoulettePickGrowMs / 2);
  EXPECT_EQ(stripXs(), stopped) << "the slide has stopped";
  EXPECT_FALSE(shown.pickedKind()) << "still growing";
  tapAt(kBesideTheIcons);
  tapIcon(second);
  run(kPickRecordedMs);
  ASSERT_EQ(shown.pickedKind(), strip().icons()[first].kind);
  EXPECT_EQ(pickCues().size(), 1u) << "one pick";
  EXPECT_EQ(completions, 0) << "the taps while it grew closed nothing";

  const platform::Image& picked = *shown.icon(first);
  EXPECT_DOUBLE_EQ(picked.xScale, 2);
  EXPECT_DOUBLE_EQ(picked.rotation, 15);
  for (std::size_t i = 0; i < shown.iconCount(); ++i) {
    if (i == first) continue;
    const platform::Image& other = *shown.icon(i);
    EXPECT_DOUBLE_EQ(other.alpha, 0.5) << "no longer flickering";
    EXPECT_EQ(other.blendMode, platform::BlendMode::Multiply);
    EXPECT_DOUBLE_EQ(other.xScale, 0.9);
  }
}

struct PickCase {
  const char* label;
  int kind;
  const char* cue;
};

class BoostRoulettePick : public BoostRoulette, public ::testing::WithParamInterface<PickCase> {};

// Any kind, bad or not, is the answer once a tap after the pick has closed the roulette.
TEST_P(BoostRoulettePick, ATapAfterThePickClosesWithTheKind) {
  tutorialSeen();
  mission.dangerRating = 3;
  openRoulette();
  pickAndWait(GetParam().kind);
  EXPECT_EQ(pickCues(), std::vector<std::string>{GetParam().cue});
  EXPECT_EQ(completions, 0);
  tapAt(kBesideTheIcons);
  EXPECT_FALSE(liveRoulette().pickedKind()) << "taken by the closing tap";
  tapAt(kBesideTheIcons);
  run(kClosedMs);
  ASSERT_EQ(completions, 1);
  EXPECT_EQ(answered(), Json(GetParam().kind));
  EXPECT_EQ(scenes.overlay(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BoostRoulettePick,
                         ::testing::Values(PickCase{"bad", kBad, "playBoostFail"},
                                           PickCase{"attack", 1, "playBoostExcellent"},
                                           PickCase{"speed", 4, "playBoostExcellent"}),
                         [](const ::testing::TestParamInfo<PickCase>& shown) {
                           return std::string(shown.param.label);
                         });

// The first opening points at the strip; while the arrow stands no icon can be picked, even
// by a touch that reaches it, and the icons slide on. A later opening shows nothing.
TEST_F(BoostRoulette, TheTutorialComesOnlyAtTheFirstOpeningAndHoldsThePick) {
  openRoulette();
  ASSERT_TRUE(liveRoulette().tutorialUp());
  EXPECT_NE(arrowShown(), nullptr);
  EXPECT_TRUE(ui.isShowShield(overlays::kRouletteShield));
  EXPECT_FALSE(game.needsTutorial(overlays::kRouletteTutorial));
  const std::size_t index = runUntilAnIconShows();
  touchIconDirectly(index);
  tapIcon(index);  // dismisses the arrow, and no more
  EXPECT_TRUE(liveRoulette().sliding());
  run(1000);
  EXPECT_FALSE(liveRoulette().tutorialUp());
  EXPECT_FALSE(ui.isShowShield(overlays::kRouletteShield));
  EXPECT_EQ(arrowShown(), nullptr);
  pickAndWait();
  ASSERT_TRUE(liveRoulette().pickedKind());
  tapAt(kBesideTheIcons);
  run(kClosedMs);
  ASSERT_EQ(completions, 1);

  openRoulette();
  EXPECT_FALSE(liveRoulette().tutorialUp());
  EXPECT_EQ(arrowShown(), nullptr);
  EXPECT_FALSE(ui.isShowShield(overlays::kRouletteShield));
  pickAndWait();
  EXPECT_TRUE(liveRoulette().pickedKind()) << "picked at once";
}

// The answer reaches the opener once, however often the screen is tapped while it closes.
TEST_F(BoostRoulette, TheAnswerReachesTheOpenerOnce) {
  tutorialSeen();
  openRoulette();
  const std::size_t index = pickAndWait();
  const int kind = strip().icons()[index].kind;
  for (int tap = 0; tap < 4; ++tap) {
    tapAt(kBesideTheIcons);
    run(overlays::kRouletteCloseMs / 4);
  }
  run(kClosedMs);
  ASSERT_EQ(completions, 1);
  EXPECT_EQ(answered(), Json(kind));
  EXPECT_FALSE(audio.musicMuffled()) << "the music is back";
}

}  // namespace
}  // namespace vostrel::testing
