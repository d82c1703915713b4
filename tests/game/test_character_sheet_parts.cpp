// The character sheet's parts that are plain rules: the twelve stats' texts with their bonuses
// and lowest totals, the next form of alter mode, the story card's name, which abilities show
// where, and the name bar's level, experience ratio and tooltip.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "overlays/character/sheet_abilities.hpp"
#include "overlays/character/sheet_alter.hpp"
#include "overlays/character/sheet_name_bar.hpp"
#include "overlays/character/sheet_pictures.hpp"
#include "overlays/character/sheet_stats.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

// A ranged hero whose bonuses cover every case: positive, zero, negative, below the lowest
// total, a fraction and a percentage.
CharacterRecord heroWithBonuses() {
  CharacterRecord hero;
  hero.attack = 120;
  hero.defense = 90;
  hero.health = 105;
  hero.speed = 135;
  hero.movement = 1;
  hero.minigameTime = 6;
  hero.lethal = 1;
  hero.piercing = 0;
  hero.accuracy = 100;
  hero.coverRatio = 75;
  hero.range = 3;
  hero.ranged = true;
  hero.supportRange = 3;
  hero.bonuses.attackBonus = 3;
  hero.bonuses.movementBonus = -2;
  hero.bonuses.minigameTimeBonus = 0.5;
  hero.bonuses.lethalBonus = -2;
  hero.bonuses.accuracyBonus = 5;
  hero.bonuses.coverRatioBonus = 10;
  hero.bonuses.supportRangeBonus = -5;
  return hero;
}

struct StatCase {
  int index;
  const char* base;
  const char* total;  // checked only while the bonus is not 0
  const char* bonus;
  int sign;
};

class CharacterSheetStats : public ::testing::TestWithParam<StatCase> {};

TEST_P(CharacterSheetStats, ShowBaseTotalAndBonusAsTheSheetLinesThemUp) {
  const StatCase& c = GetParam();
  const std::vector<SheetStatLine> lines = sheetStats(heroWithBonuses());
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kSheetStatCount));
  const SheetStatLine& line = lines.at(static_cast<std::size_t>(c.index));
  EXPECT_EQ(line.baseText, c.base);
  EXPECT_EQ(line.bonusText, c.bonus);
  EXPECT_EQ(line.bonusSign, c.sign);
  if (c.sign != 0) {
    EXPECT_EQ(line.totalText, c.total);
  }
  EXPECT_EQ(line.large, c.index < kSheetLargeStats);
}

INSTANTIATE_TEST_SUITE_P(
    EveryRow, CharacterSheetStats,
    ::testing::Values(StatCase{0, "Attack:  120", "Attack:  123", " +3", 1},
                      StatCase{1, "Defense:  90", "", " +0", 0},
                      StatCase{2, "Health:  105", "", " +0", 0},
                      StatCase{3, "Speed:   135", "", " +0", 0},
                      // 1 - 2 is held at the lowest total 1.
                      StatCase{4, "Move:       1 ", "Move:       1 ", "-2", -1},
                      StatCase{5, "Flow:    6.00", "Flow:    6.50", "+0.50", 1},
                      // 1 - 2 is held at the lowest total 0.
                      StatCase{6, "Lethal:    1 ", "Lethal:    0 ", "-2", -1},
                      StatCase{7, "Pierce:    0 ", "", "+0", 0},
                      // The total's key is a place narrower; three digits still show whole.
                      StatCase{8, "Accuracy: 100", "Accuracy: 105", " +5", 1},
                      StatCase{9, "Cover:    75%", "Cover:    85%", "+10%", 1},
                      StatCase{10, "Reach:  3 [R]", "", " +0", 0},
                      StatCase{11, "Support:    3 ", "Support:    1 ", " -5", -1}));

TEST(CharacterSheetStatsKind, AMeleeHeroReachesWithM) {
  CharacterRecord hero = heroWithBonuses();
  hero.ranged = false;
  hero.range = 1;
  EXPECT_EQ(sheetStats(hero).at(10).baseText, "Reach:  1 [M]");
}

struct FormCase {
  std::vector<int> forms;
  int current;
  std::optional<int> next;
};

class CharacterSheetForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(CharacterSheetForms, StepThroughTheListAndWrapAround) {
  const FormCase& c = GetParam();
  EXPECT_EQ(nextAlterForm(c.forms, c.current), c.next);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, CharacterSheetForms,
    ::testing::Values(FormCase{{}, 0, std::nullopt}, FormCase{{0}, 0, std::nullopt},
                      FormCase{{0, 1}, 0, 1}, FormCase{{0, 1}, 1, 0},
                      FormCase{{0, 1, 2}, 1, 2}, FormCase{{0, 1, 2}, 2, 0},
                      // A current form outside the list starts it again.
                      FormCase{{1, 2}, 0, 1}));

TEST(CharacterSheetPictures, TheStoryCardIsTheHerosIdOverTen) {
  EXPECT_EQ(storyCardName(60), "shopMission6");
  EXPECT_EQ(storyCardName(10), "shopMission1");
  // Kept as it is: the fraction stays and the loader falls back to the default card.
  EXPECT_EQ(storyCardName(65), "shopMission6.5");
}

TEST(CharacterSheetPictures, TheBoostRingNamesTheHerosKind) {
  CharacterRecord hero;
  hero.boost = 3;
  EXPECT_EQ(boostRingName(hero), "boost-health");
  hero.boost = std::nullopt;
  EXPECT_EQ(boostRingName(hero), "boost-");
}

SkillTemplate named(const std::string& name, const std::string& description = "") {
  return Json{{"name", name}, {"description", description}};
}

TEST(CharacterSheetAbilities, TheLeaderAlwaysThenNamedAbilitiesInTheirPlaces) {
  SkillInfo info;
  info.leader = named("Rally", "Team +10%");
  info.assistAbility = named("Cover Fire", "Shoots along");
  info.focusAbility = Json::object();  // no ability
  info.moveAbility = named("");         // an ability without a name is not shown
  info.reactiveAbility = named("Dodge");
  info.defaultAbility = named("Scan", "Sees far");
  const std::vector<ShownAbility> shown = shownAbilities(info);
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0].icon, "x-button");
  EXPECT_EQ(shown[0].tipText, "V-Skill Ability:\tRally\nTeam +10%");
  EXPECT_EQ(shown[0].place, 0);
  EXPECT_EQ(shown[1].icon, "assist-button");
  EXPECT_EQ(shown[1].place, 1);
  EXPECT_EQ(shown[2].icon, "reactive-skill");
  EXPECT_EQ(shown[2].tipText, "Reactive Ability:\tDodge\n") << "an empty description";
  EXPECT_EQ(shown[2].place, 2);
  EXPECT_EQ(shown[3].icon, "gps-star");
  EXPECT_EQ(shown[3].place, 3);
}

TEST(CharacterSheetAbilities, AFourthAndFifthTakeTheThirdsPlace) {
  SkillInfo info;
  info.leader = Json::object();
  info.assistAbility = named("A");
  info.focusAbility = named("B");
  info.moveAbility = named("C");
  info.reactiveAbility = named("D");
  info.defaultAbility = named("E");
  const std::vector<ShownAbility> shown = shownAbilities(info);
  ASSERT_EQ(shown.size(), 6u);
  EXPECT_EQ(shown[0].name, "") << "the leader skill shows even without a name";
  EXPECT_EQ(shown[3].place, 3);
  EXPECT_EQ(shown[4].place, 3);
  EXPECT_EQ(shown[5].place, 3);
}

TEST(CharacterSheetNameBar, NameLevelAndExperience) {
  CharacterRecord hero;
  hero.fullName = "Vera Kral";
  hero.level = 7;
  hero.xp = 130;
  hero.prevXp = 100;
  hero.nextXp = 160;
  EXPECT_EQ(sheetHeroName(hero, false), "Vera Kral");
  EXPECT_EQ(sheetHeroName(hero, true), "GUEST - Vera Kral");
  EXPECT_EQ(sheetLevelText(hero), "Level:  7");
  EXPECT_DOUBLE_EQ(sheetXpRatio(hero), 0.5);
  EXPECT_EQ(sheetXpTipText(hero), "Level:  7\n130/160");
}

TEST(CharacterSheetNameBar, TheTopLevelShowsMaxAndAnEmptyBar) {
  CharacterRecord hero;
  hero.level = 100;
  hero.xp = 250000;
  hero.prevXp = 249000;
  hero.nextXp = 0;  // the record's top level has no next step
  EXPECT_EQ(sheetLevelText(hero), "Level: 100 (Max)");
  EXPECT_DOUBLE_EQ(sheetXpRatio(hero), 0);
  EXPECT_EQ(sheetXpTipText(hero), "Level: 100 (Max)\n250000/249000");
}

}  // namespace
}  // namespace vostrel::overlays
