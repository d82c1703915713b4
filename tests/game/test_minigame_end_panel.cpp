// The result panel after an attack that did not miss: its team-sync title for each end, none
// after a miss, the four point rows with the play's points (attack, defense, speed, healing),
// and the rows sliding in from the left edge to their places. Last, the Excellent banner with
// the panel as a golden image.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "core/colors.hpp"
#include "core/defines_core.hpp"
#include "minigame_fixture.hpp"

namespace vostrel::testing {
namespace {

using C::BOOSTS::KINDS::ATTACK;
using C::BOOSTS::KINDS::DEFENSE;
using C::BOOSTS::KINDS::HEALTH;
using C::BOOSTS::KINDS::SPEED;

class MinigameEndPanel : public MinigameFixture {
 protected:
  MinigameEndPanel() { heroUnit().answers.minigameTime = 5; }

  overlays::ResultPanel& panel() const { return liveMinigame().resultPanel(); }

  // Takes one untaken sphere of each kind in `kinds`, in turn.
  void takeKinds(const std::vector<int>& kinds) {
    for (const int kind : kinds) {
      const std::vector<overlays::FieldSphere>& spheres = play().spheres();
      std::size_t i = 0;
      while (i < spheres.size() && (spheres[i].taken || spheres[i].spec.id != kind)) ++i;
      ASSERT_LT(i, spheres.size()) << "no sphere of kind " << kind << " left";
      play().touchSphere(i);
      run(kStepMs);
    }
  }

  static constexpr platform::Point kCentre{240, 160};
  static constexpr double kPanelBelowCentre = 25;
};

struct TitleCase {
  const char* label;
  int spheres;  // of the attack, all of kind attack
  std::size_t taken;
  bool timeUp;  // else a lift, unless every sphere was taken (Excellent)
  const char* title;
};

class MinigameEndPanelTitle : public MinigameEndPanel,
                              public ::testing::WithParamInterface<TitleCase> {};

TEST_P(MinigameEndPanelTitle, ReadsTheTeamSyncOfTheEnd) {
  const TitleCase& c = GetParam();
  boosts({{ATTACK, c.spheres}});
  openAndPlay();
  takeFirst(c.taken);
  if (c.timeUp) {
    runTheClockOut();
  } else if (playing()) {
    tapAside();
  }
  ASSERT_FALSE(playing());
  ASSERT_NE(panel().title(), nullptr);
  EXPECT_EQ(panel().title()->text(), c.title);
  const platform::Point at = panel().title()->localToContent({0, 0});
  EXPECT_DOUBLE_EQ(at.x, kCentre.x);
  EXPECT_DOUBLE_EQ(at.y, kCentre.y + kPanelBelowCentre);
  EXPECT_EQ(panel().group()->parent(), &liveMinigame().view());
}

INSTANTIATE_TEST_SUITE_P(
    Ends, MinigameEndPanelTitle,
    ::testing::Values(TitleCase{"LiftAfterThree", 4, 3, false, "Team Sync +3%"},
                      TitleCase{"TimeUpAfterTwo", 4, 2, true, "Team Sync +2%"},
                      TitleCase{"ExcellentWithFive", 5, 5, false, "Team Sync +10% (x2 Bonus)"}),
    [](const ::testing::TestParamInfo<TitleCase>& param) {
      return std::string(param.param.label);
    });

TEST_F(MinigameEndPanel, NoPanelAfterAMiss) {
  struct Row {
    const char* label;
    bool blade;  // else the clock runs out with nothing taken
  };
  for (const Row& row : {Row{"a blade after three spheres", true},
                         Row{"time up with nothing taken", false}}) {
    SCOPED_TRACE(row.label);
    boosts({{ATTACK, 4}});
    targetUnit().answers.dangerRating = row.blade ? 1 : 0;
    openAndPlay();
    if (row.blade) {
      takeFirst(3);
      strokeIntoTheBlade();
    } else {
      runTheClockOut();
    }
    ASSERT_FALSE(playing());
    ASSERT_TRUE(play().isMiss());
    EXPECT_EQ(panel().group(), nullptr);
    EXPECT_TRUE(panel().rows().empty());
    runPastTheClose();
  }
  EXPECT_EQ(completions, 2);
}

// Three attack, two speed and one defense sphere, then a lift: the health row reads 0.
TEST_F(MinigameEndPanel, TheRowsReadThePlaysPointsAttackDefenseSpeedHealing) {
  boosts({{ATTACK, 3}, {DEFENSE, 1}, {HEALTH, 1}, {SPEED, 2}});
  openAndPlay();
  takeKinds({ATTACK, ATTACK, ATTACK, SPEED, SPEED, DEFENSE});
  tapAside();
  ASSERT_FALSE(playing());
  const int attack = play().touchResult(ATTACK), defense = play().touchResult(DEFENSE);
  const int speed = play().touchResult(SPEED);
  ASSERT_EQ(play().touchResult(HEALTH), 0);
  ASSERT_TRUE(attack != defense && defense != speed && speed != attack && defense > 0)
      << "each kind's points tell its row apart";
  std::vector<std::string> texts;
  for (const platform::Ref<platform::Text>& row : panel().rows()) texts.push_back(row->text());
  EXPECT_EQ(texts, (std::vector<std::string>{"Attack:  +" + std::to_string(attack),
                                             "Defense: +" + std::to_string(defense),
                                             "Speed:   +" + std::to_string(speed),
                                             "Healing: +0"}));
}

// Each row starts at the left edge, flattened to 0.1 of its height, leaves it after its delay
// and lands at its place once its slide is over. Looked at every 10 ms from the lift, a tick
// away from each start and end (the lift's frame may already have moved the first row).
TEST_F(MinigameEndPanel, TheRowsSlideInFromTheLeftEdgeToTheirPlaces) {
  struct Slide {
    double afterMs, slideMs;
    platform::Point place;  // of the row's text, from the centre
  };
  constexpr std::array<Slide, 4> kSlides{{{0, 100, {70, 50}},
                                          {70, 150, {80, 70}},
                                          {120, 175, {90, 90}},
                                          {170, 200, {100, 110}}}};
  constexpr double kTickMs = 10;
  boosts({{ATTACK, 3}});
  openAndPlay();
  takeFirst(1);
  tapAside();
  ASSERT_NE(panel().group(), nullptr);
  ASSERT_EQ(panel().rows().size(), kSlides.size());
  const auto rowOf = [this](std::size_t r) { return panel().rows()[r]->parent(); };
  const auto atTheEdge = [&](std::size_t r) {
    return rowOf(r)->localToContent({0, 0}).x == rt.screenBounds().xMin &&
           rowOf(r)->yScale == 0.1;
  };
  const auto landed = [&](std::size_t r) {
    const platform::Point at = panel().rows()[r]->localToContent({0, 0});
    return at.x == kCentre.x + kSlides[r].place.x && at.y == kCentre.y + kSlides[r].place.y &&
           rowOf(r)->yScale == 1;
  };
  for (double since = 0; since < 400; since += kTickMs) {
    for (std::size_t r = 0; r < kSlides.size(); ++r) {
      const Slide& s = kSlides[r];
      SCOPED_TRACE("row " + std::to_string(r) + " at " + std::to_string(since) + " ms");
      if (since + kTickMs <= s.afterMs) {
        EXPECT_TRUE(atTheEdge(r));
      } else if (since > s.afterMs + kTickMs && since + kTickMs < s.afterMs + s.slideMs) {
        EXPECT_FALSE(atTheEdge(r) || landed(r)) << "sliding";
      } else if (since >= s.afterMs + s.slideMs) {
        EXPECT_TRUE(landed(r));
      }
    }
    run(kTickMs);
  }
}

class MinigameEndPanelGolden : public MinigameEndPanel {
 protected:
  MinigameEndPanelGolden() {
    putSeeThrough("filter", colors::grey, 0.25);
    putSeeThrough("phaseBannerBack", 0x303040, 0.6);
  }

  // The banner's swell has settled and the rows have landed.
  static constexpr double kSettledMs = 700;
};

TEST_F(MinigameEndPanelGolden, TheExcellentBannerWithThePanel) {
  boosts({{ATTACK, 2}, {DEFENSE, 1}, {HEALTH, 1}, {SPEED, 1}});
  openAndPlay();
  takeFirst(5);  // the last take ends play; takeFirst ran a step after it
  ASSERT_TRUE(play().isExcellent());
  ASSERT_NE(panel().group(), nullptr);
  run(kSettledMs - kStepMs);
  EXPECT_TRUE(drawnAs("minigame_end_excellent.png"));
}

}  // namespace
}  // namespace vostrel::testing
