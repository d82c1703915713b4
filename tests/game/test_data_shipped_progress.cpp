// The shipped tables of characters, earnings, agency ranks, items, login bonuses and credits
// give the game's own examples. Where the rule that reads a table is not built yet, the test
// works it out from the table itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/defines.hpp"
#include "data/game_tables.hpp"
#include "data/spec_tables.hpp"
#include "shipped_data.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

TEST(ShippedTables, EveryTableLoadsAsTheAppFindsIt) {
  ShippedData data;
  for (const char* table : {"characters", "characterEarnings", "agencyRank", "items", "ai",
                            "achievements", "dailyChallenges", "loginBonuses", "leaderboards",
                            "arcs", "missionShop", "events", "locations", "credits"}) {
    Json json;
    EXPECT_NO_THROW(json = data.get(table)) << table;
    EXPECT_TRUE(json.is_structured() && !json.empty()) << table;
  }
  data::GameTables tables(data.spec());
  EXPECT_NE(tables.agencyRanks(), nullptr);
  EXPECT_NE(tables.characters(), nullptr);
}

// One owned character earns earnings[level] / 2 a day; the agency's total grows by the radar
// rank in percent, rounded up.
double dailyEarnings(const Json& earnings, const std::vector<int>& levels, int radarRank) {
  double total = 0;
  for (const int level : levels) total += earnings[level - 1].get<double>() * 0.5;
  return std::ceil(total * (100 + radarRank) / 100);
}

TEST(ShippedTables, ALevelOneCharacterEarns35ADayAnd37WithRadarRank5) {
  ShippedData data;
  const Json earnings = data.get("characterEarnings");
  ASSERT_EQ(earnings.size(), 100u);
  EXPECT_EQ(dailyEarnings(earnings, {1}, 0), 35);
  EXPECT_EQ(dailyEarnings(earnings, {1}, 5), 37);
  EXPECT_EQ(earnings[99], 2000) << "level 100";
}

TEST(ShippedTables, ATokenOfRecordZeroOnADangerOneMission) {
  ShippedData data;
  auto loaded = data::loadCharacterTemplates(data.spec());
  ASSERT_TRUE(std::holds_alternative<data::CharacterTemplates>(loaded))
      << std::get<data::DataError>(loaded).what();
  const data::CharacterTemplate fallback = std::get<data::CharacterTemplates>(loaded).templateOf(0);
  ASSERT_TRUE(fallback.danger && fallback.xpBase);

  // A mission token without danger or level: the unit's strength from the mission's danger.
  constexpr int kMissionDanger = 1;
  constexpr std::array kLevelOfDanger{1, 3, 10, 25, 50, 90, 99};
  const int danger = static_cast<int>(std::ceil((*fallback.danger + kMissionDanger) / 2.0));
  const int level = kLevelOfDanger[danger];
  const double health =
      std::floor(fallback.health.min + (fallback.health.max - fallback.health.min) * level / 99);
  const double hitPoints = std::ceil(health * (1 + danger) * 0.25);
  const double xp =
      std::ceil(std::floor(*fallback.xpBase / 3.0) * (danger + 1) / 2 * (99 + level) / 100);
  EXPECT_EQ(danger, 1);
  EXPECT_EQ(level, 3);
  EXPECT_EQ(health, 102);
  EXPECT_EQ(hitPoints, 51);
  EXPECT_EQ(xp, 49);
}

TEST(ShippedTables, TheUnitKindRecordsAreCiviliansUnderTheirOwnIds) {
  ShippedData data;
  auto loaded = data::loadCharacterTemplates(data.spec());
  ASSERT_TRUE(std::holds_alternative<data::CharacterTemplates>(loaded));
  const auto& templates = std::get<data::CharacterTemplates>(loaded);
  for (const int id : {1, 2}) {
    const data::CharacterTemplate t = templates.templateOf(id);
    EXPECT_EQ(t.charId, id) << "the row's own charId (10, 20) is not the key";
    EXPECT_EQ(t.team, C::TEAM::CIVILIAN);
    EXPECT_EQ(t.aiId, C::AI::TYPES::ASSISTANT);
    EXPECT_EQ(t.movement, 2);
    EXPECT_EQ(t.lethal, 10);
  }
  const Json rows = data.get("characters");
  EXPECT_EQ(rows["2"]["skills"], Json::array({700002, 700003, 700004, 700005, 700006}));
  EXPECT_EQ(rows["2"]["defaultAbility"], C::SKILLS::DEFAULT + C::CHARACTERS::KINDS::UNDEAD);
}

// A run of daily logins: day d of the run pays entry d, and the run wraps after the last.
TEST(ShippedTables, LoginsOnDaysOneToEightPayTheCycleAndStartAgain) {
  ShippedData data;
  const Json bonuses = data.get("loginBonuses");
  std::vector<double> paid;
  int run = 0;
  for (int day = 1; day <= 8; ++day) {
    run = run % static_cast<int>(bonuses.size()) + 1;
    paid.push_back(bonuses[run - 1]["cash"].get<double>());
  }
  EXPECT_EQ(paid, (std::vector<double>{1000, 2000, 3000, 5000, 8000, 10000, 15000, 1000}));
}

TEST(ShippedTables, RaisingASectionFromRankOneCosts1000AndFrom99Costs99000) {
  ShippedData data;
  auto loaded = data::loadAgencyRanks(data.spec());
  ASSERT_TRUE(std::holds_alternative<data::AgencyRankTable>(loaded));
  const auto& ranks = std::get<data::AgencyRankTable>(loaded);
  EXPECT_EQ(ranks.costToReach(1 + 1), 1000);
  EXPECT_EQ(ranks.costToReach(99 + 1), 99000);
  EXPECT_EQ(ranks.costToReach(1), 0);
  EXPECT_EQ(ranks.highestRank(), C::AGENCY::MAX) << "every raise the agency offers is priced";
}

// Each weather item's id is the negated code of the condition it stands for. The temperature
// items are named Freezing, Cold, Hot and Heat Wave, yet keep the ids -500 to -503 that lists
// and the server use: -502 is held at room temperature and -503 when it is warm.
TEST(ShippedTables, TheEnvironmentItemsStandForTheirConditions) {
  namespace E = C::ENVIRONMENT;
  ShippedData data;
  const Json items = data.get("items");
  const std::vector<int> conditions{E::CALM,    E::WINDY,    E::STRONG, E::STORM,    E::CLEAR,
                                    E::RAIN,    E::SNOW,     E::NEWMOON, E::FULLMOON, E::FREEZING,
                                    E::COLD,    E::ROOMTEMP, E::WARM};
  for (const int code : conditions) EXPECT_TRUE(items.contains(std::to_string(-code))) << code;
  for (const char* id : {"-300", "-301", "-302", "-303", "-1000"})
    EXPECT_TRUE(items.contains(id)) << id;
  std::size_t conditionItems = 0;
  for (const auto& [id, row] : items.items()) {
    if (std::stoi(id) > 0) continue;  // the items a player owns
    ++conditionItems;
    EXPECT_EQ(row["image"], 100) << id;
    EXPECT_EQ(row["kind"], C::ITEMS::KINDS::NONE) << id << ": never equipped";
    EXPECT_EQ(row["price"], 0) << id << ": never bought or sold";
    EXPECT_EQ(row["usableMax"], -1) << id;
    EXPECT_EQ(row["activeAbility"]["id"], C::SKILLS::ITEM) << id << ": no ability";
    EXPECT_EQ(row["defaultAbility"]["id"], C::SKILLS::GEAR) << id;
  }
  EXPECT_EQ(conditionItems, 18u);
}

TEST(ShippedTables, TheCreditsDrawTheTitleFirstAndTheThanksThird) {
  ShippedData data;
  const Json credits = data.get("credits");
  ASSERT_EQ(credits.size(), 4u);
  EXPECT_EQ(credits[0], (Json{{"type", "category"}, {"title", "Coming Soon!"}}));
  EXPECT_EQ(credits[1]["type"], "space");
  EXPECT_EQ(credits[2], (Json{{"type", "message"}, {"messageText", "Thank you all very much!"}}));
  EXPECT_EQ(credits[3]["type"], "last");
  EXPECT_EQ(data.get("leaderboards"), (Json{{"iOS", ""}, {"kindle", ""}, {"android", ""}}));
}

}  // namespace
}  // namespace vostrel::testing
