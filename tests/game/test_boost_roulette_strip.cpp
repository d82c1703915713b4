// The roulette's strip without a display: the kinds the battle gives it, the loop they share,
// each icon's start and the slide with its wrap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "overlays/battle/boost_roulette/roulette_strip.hpp"
#include "support/capture.hpp"
#include "support/fake_mission_view.hpp"

namespace vostrel::testing {
namespace {

using overlays::RouletteIcon;
using overlays::RouletteStrip;

constexpr int kBad = 5;

std::vector<int> kindsOfSize(std::size_t n) {
  std::vector<int> kinds;
  for (std::size_t i = 0; i < n; ++i) kinds.push_back(1 + static_cast<int>(i % 4));
  return kinds;
}

std::map<int, int> countsOf(const std::vector<int>& kinds) {
  std::map<int, int> counts;
  for (const int kind : kinds) ++counts[kind];
  return counts;
}

TEST(BoostRouletteKinds, TheBattlesBoostsTheUnitsOwnBadOnesPerDangerThenTheBasicsAgain) {
  FakeMissionView battle;
  battle.missionBoosts = {1, 2, 3, 4, 6};
  battle.dangerRating = 2;
  battle.addUnit({.id = 1, .boost = 3});
  battle.addUnit({.id = 2, .boost = 0});  // no boost kind of its own
  battle.addUnit({.id = 3, .boost = 7});
  battle.playerCharacters = {1, 2, 3, 9};  // 9: not in the battle
  EXPECT_EQ(overlays::rouletteKinds(battle),
            (std::vector<int>{1, 2, 3, 4, 6, 3, 7, kBad, kBad, 1, 2, 3, 4}));
}

struct DangerCase {
  int danger;
  int badIcons;
};

class BoostRouletteDanger : public ::testing::TestWithParam<DangerCase> {};

TEST_P(BoostRouletteDanger, EachPointOfDangerAddsOneBadIcon) {
  FakeMissionView battle;
  battle.dangerRating = GetParam().danger;
  Random random(3);
  const RouletteStrip strip(overlays::rouletteKinds(battle), random);
  EXPECT_EQ(std::ranges::count(strip.icons(), kBad, &RouletteIcon::kind), GetParam().badIcons);
}

INSTANTIATE_TEST_SUITE_P(Dangers, BoostRouletteDanger,
                         ::testing::Values(DangerCase{0, 0}, DangerCase{1, 1}, DangerCase{3, 3},
                                           DangerCase{6, 6}),
                         [](const ::testing::TestParamInfo<DangerCase>& shown) {
                           return "danger" + std::to_string(shown.param.danger);
                         });

// However the strip is shuffled, it holds what it was given, each basic kind at least twice.
TEST(BoostRouletteKinds, TheShuffleKeepsEveryKindAndEachBasicOneTwice) {
  FakeMissionView battle;
  battle.dangerRating = 3;
  const std::vector<int> kinds = overlays::rouletteKinds(battle);
  std::vector<std::vector<int>> orders;
  for (const std::uint32_t seed : {1u, 2u, 3u, 4u}) {
    Random random(seed);
    const RouletteStrip strip(kinds, random);
    std::vector<int> shown;
    for (const RouletteIcon& icon : strip.icons()) shown.push_back(icon.kind);
    EXPECT_EQ(countsOf(shown), countsOf(kinds));
    for (int basic = 1; basic <= 4; ++basic) EXPECT_GE(countsOf(shown)[basic], 2) << basic;
    orders.push_back(shown);
  }
  EXPECT_TRUE(std::ranges::any_of(orders, [&](const auto& order) { return order != kinds; }))
      << "the strip is shuffled";
}

// A kind with no icon would have nothing to show: it is left out, with a warning.
TEST(BoostRouletteKinds, AKindWithNoIconIsLeftOut) {
  platform::testing::LogCapture warn("WARN");
  FakeMissionView battle;
  battle.missionBoosts = {1, 2, 3, 4, 12};
  battle.addUnit({.id = 1, .boost = -1});
  battle.playerCharacters = {1};
  EXPECT_EQ(overlays::rouletteKinds(battle), (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4}));
  EXPECT_EQ(warn.lines.size(), 2u);
}

struct SpreadCase {
  std::size_t kinds;
  double length;
};

class BoostRouletteSpread : public ::testing::TestWithParam<SpreadCase> {};

// Icon b of n stands at b x L / n: evenly over 960 up to 12 kinds, 80 apart beyond.
TEST_P(BoostRouletteSpread, TheIconsShareTheLoopEvenly) {
  const SpreadCase& c = GetParam();
  Random random(5);
  const RouletteStrip strip(kindsOfSize(c.kinds), random);
  EXPECT_DOUBLE_EQ(strip.length(), c.length);
  ASSERT_EQ(strip.icons().size(), c.kinds);
  for (std::size_t b = 1; b <= c.kinds; ++b) {
    const double spread = static_cast<double>(b) * c.length / static_cast<double>(c.kinds);
    EXPECT_DOUBLE_EQ(strip.icons()[b - 1].x, spread);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BoostRouletteSpread,
                         ::testing::Values(SpreadCase{7, 960}, SpreadCase{12, 960},
                                           SpreadCase{13, 1040}, SpreadCase{20, 1600}),
                         [](const ::testing::TestParamInfo<SpreadCase>& shown) {
                           return std::to_string(shown.param.kinds) + "kinds";
                         });

TEST(BoostRouletteStrip, IconsStartNearTheLineTurnedBy30To60WholeDegrees) {
  Random random(8);
  const RouletteStrip strip(kindsOfSize(200), random);
  std::map<double, int> offsets;
  for (const RouletteIcon& icon : strip.icons()) {
    EXPECT_EQ(icon.y, std::round(icon.y));
    EXPECT_EQ(icon.rotation, std::round(icon.rotation));
    EXPECT_GE(icon.y, -4);
    EXPECT_LE(icon.y, 4);
    EXPECT_GE(icon.rotation, 30);
    EXPECT_LE(icon.rotation, 60);
    ++offsets[icon.y];
  }
  EXPECT_EQ(offsets.size(), 9u) << "every offset from -4 to 4 drawn";
}

// Each frame 20 along and (y - 50) / 20 degrees; past 960 an icon is set to x modulo L, so on
// a loop longer than 960 it runs on to L before it comes round.
TEST(BoostRouletteStrip, TheSlideMovesTurnsAndWrapsPast960) {
  for (const std::size_t n : {12u, 13u}) {
    SCOPED_TRACE(n);
    Random random(2);
    RouletteStrip strip(kindsOfSize(n), random);
    const std::vector<RouletteIcon> before = strip.icons();
    strip.slide();
    for (std::size_t i = 0; i < n; ++i) {
      const double moved = before[i].x + 20;
      const double expected = moved > 960 ? std::fmod(moved, strip.length()) : moved;
      EXPECT_DOUBLE_EQ(strip.icons()[i].x, expected) << i;
      const double turned = before[i].rotation + (before[i].y - 50) / 20;
      EXPECT_DOUBLE_EQ(strip.icons()[i].rotation, turned) << i;
      EXPECT_DOUBLE_EQ(strip.icons()[i].y, before[i].y);
    }
  }
  Random random(2);
  RouletteStrip longer(kindsOfSize(13), random);
  longer.slide();
  EXPECT_DOUBLE_EQ(longer.icons()[11].x, 980) << "960 + 20 is less than L = 1040";
  EXPECT_DOUBLE_EQ(longer.icons()[12].x, 20) << "1040 + 20 comes round";
}

// Round and round, the icons keep their gaps along the loop.
TEST(BoostRouletteStrip, TheIconsKeepTheirGapsAsTheyGoRound) {
  Random random(4);
  RouletteStrip strip(kindsOfSize(12), random);
  for (int frame = 0; frame < 500; ++frame) strip.slide();
  for (std::size_t i = 0; i < 12; ++i) {
    const double gap = std::fmod(strip.icons()[(i + 1) % 12].x - strip.icons()[i].x + 960, 960);
    EXPECT_NEAR(gap, 80, 1e-6) << i;
  }
}

}  // namespace
}  // namespace vostrel::testing
