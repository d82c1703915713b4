// The team's power list for analytics and the smoothed table of attack patterns that travels
// to the server with the rewards.
#include <gtest/gtest.h>

#include "battle/ai/ai_handoff.hpp"
#include "battle/control/team_power.hpp"
#include "support/capture.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

constexpr int kOwnedHero = 10;
constexpr int kOtherHero = 11;
constexpr int kGuestHero = 12;
constexpr int kPatterns = 17;

// Two owned heroes and a guest on one row; the player's stored tables hold 10 everywhere.
struct PowerTeam {
  // Has to stay the first member: members are initialized in order of declaration, and the
  // references below are bound to characters inside this world.
  UnitWorld world{{"HHH"}};
  Character& first = world.at(1, 1);
  Character& second = world.at(2, 1);
  Character& guest = world.at(3, 1);
  // Tells two states apart: a hero without an entry is not owned, and the lookup answers nullopt;
  // a null entry is an owned hero with no table yet. The guest has no entry.
  std::map<int, Json> stored;

  PowerTeam() {
    first.state().charId = kOwnedHero;
    second.state().charId = kOtherHero;
    guest.state().charId = kGuestHero;
    guest.state().isGuest = true;
    stored[kOwnedHero] = Json::array();
    for (int p = 1; p <= kPatterns; ++p) stored[kOwnedHero].push_back(10);
    stored[kOtherHero] = stored[kOwnedHero];
  }
  std::vector<Character*> heroes() { return {&first, &second, &guest}; }
  Json smoothed() {
    return battle::getSmoothedSkillUseTable(heroes(), [this](int charId) -> std::optional<Json> {
      const auto found = stored.find(charId);
      if (found == stored.end()) return std::nullopt;
      return found->second;
    });
  }
};

TEST(TeamPower, SmoothedTableFoldsThisBattlesShareIntoTheStoredOne) {
  PowerTeam team;
  // Each pair is a pattern and its number of uses. Two of four attacks make a share of 50 percent
  // for patterns 3 and 8, and it is the share, not the count, that is blended in. Pattern p sits
  // at index p - 1.
  team.first.state().battleStats.skillUseTable = {{3, 2}, {8, 2}};
  const Json table = team.smoothed();
  ASSERT_TRUE(table.contains("10"));
  ASSERT_EQ(table["10"].size(), 17u);
  for (int p = 1; p <= kPatterns; ++p) {
    const double expected = p == 3 || p == 8 ? 18 : 8;  // 10 × 0.8 + 50 × 0.2, else 10 × 0.8
    EXPECT_NEAR(table["10"][static_cast<std::size_t>(p - 1)].get<double>(), expected, 1e-9)
        << "pattern " << p;
  }
  EXPECT_EQ(table["11"], team.stored[kOtherHero]) << "no counted attack keeps the stored table";
  EXPECT_FALSE(table.contains("12")) << "the player does not own a guest";
}

// Pattern 2 of the short table has 20 stored and no use, so 20 × 0.8 = 16; pattern 17 has neither
// and stays 0. For the hero with no table, three of four attacks give 75 percent and one of four
// gives 25, which become 15 and 5.
TEST(TeamPower, SmoothedTableReadsAbsentStoredEntriesAsZero) {
  PowerTeam team;
  team.stored[kOwnedHero] = Json::array({10, 20});  // a short table
  team.stored[kOtherHero] = nullptr;                // none stored yet
  team.first.state().battleStats.skillUseTable = {{1, 1}};
  team.second.state().battleStats.skillUseTable = {{2, 3}, {4, 1}};
  const Json table = team.smoothed();
  EXPECT_NEAR(table["10"][0].get<double>(), 28, 1e-9);  // 10 × 0.8 + 100 × 0.2
  EXPECT_NEAR(table["10"][1].get<double>(), 16, 1e-9);
  EXPECT_NEAR(table["10"][16].get<double>(), 0, 1e-9);
  EXPECT_NEAR(table["11"][1].get<double>(), 15, 1e-9);  // 75 × 0.2
  EXPECT_NEAR(table["11"][3].get<double>(), 5, 1e-9);
  EXPECT_NEAR(table["11"][0].get<double>(), 0, 1e-9);

  // An erased entry differs from a null one: the hero is left out of the result although it has a
  // counted attack.
  team.stored.erase(kOwnedHero);
  EXPECT_FALSE(team.smoothed().contains("10")) << "a hero the player does not own";
}

// Halves go towards positive infinity, not away from zero: -1.5 becomes -1 and -0.5 becomes 0,
// where std::round would give -2 and -1.
TEST(TeamPower, PowersRoundHalvesUp) {
  const std::pair<double, long long> cases[] = {
      {223.5, 224}, {223.49, 223}, {223.51, 224}, {223, 223}, {0.5, 1}, {-0.5, 0}, {-1.5, -1}};
  for (const auto& [value, rounded] : cases) {
    EXPECT_EQ(battle::roundHalfUp(value), rounded) << value;
  }
}

TEST(TeamPower, PowerListHoldsEveryHeroGuestsAndFallenIncluded) {
  PowerTeam team;
  team.guest.state().stats["level"] = 7;
  team.second.state().stats["defense"] = 345;  // a power with a different fraction
  team.second.state().hp.black = 10000;        // fallen
  const battle::HeroPowerList list = battle::getHeroPowerList(team.heroes());
  ASSERT_EQ(list.byCharId.size(), 3u);
  long long sum = 0;
  for (Character* hero : team.heroes()) {
    const battle::HeroPower& entry = list.byCharId.at(hero->state().charId);
    EXPECT_EQ(entry.power, battle::roundHalfUp(battle::calculationTotalPower(*hero)));
    // Adds the powers after rounding, so the total agrees with the listed numbers: two powers of
    // 223.5 count as 224 + 224 = 448, not 447.
    sum += entry.power;
  }
  EXPECT_EQ(list.byCharId.at(kGuestHero).level, 7);
  EXPECT_EQ(list.byCharId.at(kOwnedHero).level, 1);
  EXPECT_EQ(list.total, sum);
}

// The three bad entries differ in kind: sixteen numbers, a text among seventeen entries, and a
// text in place of the list. One bad element rejects the whole list; nothing is repaired or filled
// in.
TEST(TeamPower, ReplyTableMustBeSeventeenNumbers) {
  Json good = Json::array();
  for (int p = 1; p <= kPatterns; ++p) good.push_back(p * 0.5);
  Json shortList = good;
  shortList.erase(shortList.size() - 1);
  Json withText = good;
  withText[4] = "5";
  const Json reply = {{"skillUseTable",
                       {{"10", good}, {"11", shortList}, {"12", withText}, {"13", "x"}}}};

  platform::testing::LogCapture warnings("WARN");
  EXPECT_EQ(battle::replySkillUseTable(reply, 10), good);
  EXPECT_TRUE(warnings.lines.empty());
  for (const int charId : {11, 12, 13}) {
    EXPECT_FALSE(battle::replySkillUseTable(reply, charId)) << charId;
  }
  // One warning for each malformed list. A missing entry and a null reply also give no table, but
  // without a warning, so the count is still three at the end.
  EXPECT_EQ(warnings.lines.size(), 3u);
  EXPECT_FALSE(battle::replySkillUseTable(reply, 14)) << "no entry is no fault";
  EXPECT_FALSE(battle::replySkillUseTable(Json(), 10));
  EXPECT_EQ(warnings.lines.size(), 3u);
}

}  // namespace
}  // namespace vostrel::testing
