// What a battle's ending writes into its rewards record: the experience multipliers of a
// completion and a failure, the clear rewards and who receives them, and what comes next.
#include <gtest/gtest.h>

#include "battle/control/end_of_mission_rules.hpp"
#include "model/character_base.hpp"
#include "support/capture.hpp"

namespace vostrel::testing {
namespace {

using battle::AfterResult;
using battle::CompletionInput;
using battle::HeroHealth;
using battle::HeroTeam;
using battle::MissionEndState;
using battle::UnitCharacterInfo;
using platform::Json;

constexpr int kFirstHero = 10;
constexpr int kSecondHero = 11;
constexpr int kGuest = 12;
constexpr int kTrainerLevel3Bonus = 2;  // the trainer's level minus 1, in percent

// The xp argument is what the character had stored before the battle and later shows up in
// xpBefore. What was earned in the battle comes from the rewards' own xp map, so the two figures
// must be kept apart when a case is added.
UnitCharacterInfo hero(int charId, int xp, bool isKO = false, bool isGuest = false) {
  UnitCharacterInfo info;
  info.record.charId = charId;
  info.record.xp = xp;
  info.isKO = isKO;
  info.isGuest = isGuest;
  return info;
}

// Two heroes and a guest; each earned xp in the battle (the guest is never booked).
struct EndingFixture {
  // Capturing starts with the fixture, and each test row builds a new one, so the line count
  // checked after a completion covers that one ending.
  platform::testing::LogCapture info{"INFO"};
  // Slots are optional and the fourth is empty, so the rules have to step over a missing member as
  // well as over the guest.
  HeroTeam team{hero(kFirstHero, 500), hero(kSecondHero, 700), hero(kGuest, 900, false, true),
                std::nullopt};
  // The maps are keyed by the character id as text. The fields that a failure clears hold
  // something beforehand, otherwise clearing them would not show.
  Json rewards = Json::parse(R"({"cash": 40, "xp": {"10": 100, "11": 101}, "xpBefore": {},
      "xpBoosts": {}, "finalXp": {}, "items": [{"id": 3}], "skillPoints": {"10": 1},
      "skillUnlock": [[10, 2]], "alterUnlock": [[11, 1]], "missionKey": "K",
      "characterId": 44})");
  Json missionSpec = Json::parse(R"({"forceNextMission": 305, "chooseNextMission": false})");
  MissionEndState state;
  std::optional<int> turfPoints;
  Json location;
  bool perfect = false;

  // Completes the battle with whatever the fixture holds at that moment, so a test must set team,
  // state, turfPoints or location before calling it. Maximum health is 10, so a ratio of 0.5
  // stands for 5 of 10. The lambda's 7 is the turf points value expected when a location is set
  // without points of its own.
  void complete(double hpRatio, int trainingBonus, std::optional<double> devXpBoost = {}) {
    const CompletionInput input{team,           {hpRatio, hpRatio * 10, 10}, trainingBonus,
                                devXpBoost,     missionSpec,                 turfPoints,
                                location,       Json::object(),              [] { return 7; },
                                Json::object()};
    perfect = battle::writeCompletion(rewards, input, state);
  }
  // The id becomes text because the map's keys are strings. Ask only for a hero the ending has
  // booked; a guest has no entry to read.
  double boost(int charId) const { return rewards["xpBoosts"][std::to_string(charId)]; }
  long long finalXp(int charId) const { return rewards["finalXp"][std::to_string(charId)]; }
};

TEST(EndOfMission, CompletionMultipliersByHealthTrainingAndKnockOut) {
  struct MultiplierCase {
    const char* name;
    double hpRatio;
    int trainingBonus;
    bool secondFell;
    double firstMultiplier, secondMultiplier;
    long long firstXp, secondXp;  // of 100 and 101 earned
    bool perfect;
  };
  // A standing hero's multiplier is 1, plus the health ratio cut down to steps of 0.05, plus the
  // training bonus in percent; a fallen hero's is a flat 0.5. Half health with bonus 2 gives 1 +
  // 0.5 + 0.02 = 1.52, so 100 earned becomes 152, and 101 becomes 153.52, rounded up to 154. The
  // fallen hero's 101 becomes 50.5, booked as 51.
  const MultiplierCase cases[] = {
      {"full health: 2 plus the bonus, perfect", 1, kTrainerLevel3Bonus, false, 2.02, 2.02, 202,
       205, true},
      {"above full health counts as full", 1.25, 0, false, 2, 2, 200, 202, true},
      {"half health, trainer level 3", 0.5, kTrainerLevel3Bonus, false, 1.52, 1.52, 152, 154,
       false},
      {"a fallen hero books half", 0.5, kTrainerLevel3Bonus, true, 1.52, 0.5, 152, 51, false},
      {"a hair below full health", 0.999, 0, false, 1.95, 1.95, 195, 197, false},
      {"no health left", 0, 0, false, 1, 1, 100, 101, false},
  };
  for (const MultiplierCase& c : cases) {
    SCOPED_TRACE(c.name);
    EndingFixture f;
    // Index 1 is the second hero. The flag has to be set before complete(), which works out the
    // multipliers.
    f.team[1]->isKO = c.secondFell;
    f.complete(c.hpRatio, c.trainingBonus);
    EXPECT_EQ(f.perfect, c.perfect);
    EXPECT_EQ(f.rewards["isPerfect"], c.perfect);
    EXPECT_FALSE(f.rewards["failure"].get<bool>());
    // The multiplier is a sum of fractions such as 1.5 and 0.02, so it is compared with a
    // tolerance; the booked xp is a whole number and must match exactly.
    EXPECT_NEAR(f.boost(kFirstHero), c.firstMultiplier, 1e-9);
    EXPECT_NEAR(f.boost(kSecondHero), c.secondMultiplier, 1e-9);
    EXPECT_EQ(f.finalXp(kFirstHero), c.firstXp);
    EXPECT_EQ(f.finalXp(kSecondHero), c.secondXp);
    EXPECT_EQ(f.rewards["xpBefore"]["10"], 500);
    EXPECT_EQ(f.rewards["xpBefore"]["11"], 700);
    for (const char* map : {"xpBefore", "xpBoosts", "finalXp"}) {
      EXPECT_FALSE(f.rewards[map].contains("12")) << map << ": a guest is never booked";
    }
    EXPECT_EQ(f.rewards["cash"], 40) << "a completion keeps what was earned";
    // One line per completion, not one per hero. A result of 0 from rfind with start 0 means the
    // line begins with that text.
    ASSERT_EQ(f.info.lines.size(), 1u);
    EXPECT_EQ(f.info.lines[0].rfind("hpRatioXPBonus", 0), 0u);
  }
}

TEST(EndOfMission, HealthBonusStepsInTwentieths) {
  // The ratio is floored to twentieths and added to 1: 0.74 * 20 = 14.8, floored to 14, gives 1.7,
  // while 0.75 reaches 15 and gives 1.75. Flooring is also why 0.999 stays at 1.95.
  const std::pair<double, double> cases[] = {
      {1, 2}, {0.5, 1.5}, {0.999, 1.95}, {0.74, 1.7}, {0.75, 1.75}, {0, 1}};
  for (const auto& [ratio, bonus] : cases) {
    EXPECT_DOUBLE_EQ(battle::hpRatioXPBonus(ratio), bonus) << "ratio " << ratio;
  }
}

TEST(EndOfMission, RoundingUpIgnoresFloatingPointNoise) {
  // The first argument is the health bonus, not the ratio, so 1 and 7 percent make 1.07. 1900 *
  // 1.07 is 2033, but in doubles the product can land just above it, and a plain ceiling would
  // then book 2034. Real fractions still round up, as 1.05 to 2 does below.
  EXPECT_EQ(battle::multipliedXp(1900, battle::completionXpMultiplier(1, 7)), 2033);
  EXPECT_EQ(battle::multipliedXp(101, 0.5), 51);
  EXPECT_EQ(battle::multipliedXp(0, 2), 0);
  EXPECT_EQ(battle::multipliedXp(1, 1.05), 2);
}

TEST(EndOfMission, DeveloperBoostReplacesOnlyTheRecordedMultiplier) {
  EndingFixture f;
  // The boost of 9 is what gets recorded, yet the booked xp stays at 100 * 1.52 = 152 instead of
  // 900.
  f.complete(0.5, kTrainerLevel3Bonus, 9.0);
  EXPECT_DOUBLE_EQ(f.boost(kFirstHero), 9.0);
  EXPECT_EQ(f.finalXp(kFirstHero), 152);
}

TEST(EndOfMission, FailureHalvesXpAndDropsTheRestButAlterUnlocks) {
  EndingFixture f;
  // These three are seeded so that the checks at the end can tell a field that was left alone from
  // one that was never there.
  f.rewards["isPerfect"] = true;
  f.rewards["forceNextMission"] = 306;
  f.rewards["firstClearReward"] = Json::parse(R"({"cash": 5})");
  battle::writeFailure(f.rewards, f.team, {0.25, 2.5, 10}, f.missionSpec);

  EXPECT_TRUE(f.rewards["failure"].get<bool>());
  // Cash stays in the record as 0, whereas missionKey and characterId are removed altogether;
  // readers of a failed record must expect both forms.
  EXPECT_EQ(f.rewards["cash"], 0);
  EXPECT_FALSE(f.rewards.contains("missionKey"));
  EXPECT_FALSE(f.rewards.contains("characterId"));
  EXPECT_EQ(f.rewards["items"], Json::array());
  EXPECT_EQ(f.rewards["skillPoints"], Json::object());
  EXPECT_EQ(f.rewards["skillUnlock"], Json::array());
  EXPECT_EQ(f.rewards["alterUnlock"], Json::parse("[[11, 1]]"));
  // The earned xp is kept as it was; the halving appears only in finalXp, where 100 becomes 50 and
  // 101 becomes 50.5, rounded up to 51.
  EXPECT_EQ(f.rewards["xp"], Json::parse(R"({"10": 100, "11": 101})"));
  // A failure earns no health bonus, so 0 is written here although the ratio of 0.25 itself is
  // still recorded.
  EXPECT_EQ(f.rewards["hpRatioXPBonus"], 0);
  EXPECT_DOUBLE_EQ(f.rewards["hpRatio"].get<double>(), 0.25);
  EXPECT_EQ(f.finalXp(kFirstHero), 50);
  EXPECT_EQ(f.finalXp(kSecondHero), 51);
  EXPECT_DOUBLE_EQ(f.boost(kFirstHero), 0.5);
  EXPECT_EQ(f.rewards["xpBoosts"].size(), 2u) << "only the heroes' own multipliers";
  EXPECT_EQ(f.rewards["xpBefore"]["11"], 700);
  EXPECT_FALSE(f.rewards["finalXp"].contains("12"));
  // Left as they were: the failure overlay shows them, nothing is given.
  EXPECT_TRUE(f.rewards["isPerfect"].get<bool>());
  EXPECT_EQ(f.rewards["forceNextMission"], 306);
  EXPECT_EQ(f.rewards["firstClearReward"]["cash"], 5);
  EXPECT_FALSE(f.rewards["chooseNextMission"].get<bool>());
  // writeFailure changes the mission spec too: its 305 becomes false, while the 306 already in the
  // rewards survives.
  EXPECT_FALSE(f.missionSpec["forceNextMission"].get<bool>());
  EXPECT_FALSE(f.missionSpec["chooseNextMission"].get<bool>());
}

TEST(EndOfMission, ClearRewardsByNewMissionAndPerfect) {
  struct ClearCase {
    const char* name;
    bool cleared;
    double hpRatio;
    bool first, perfect;
  };
  const ClearCase cases[] = {
      {"new and perfect: both", false, 1, true, true},
      {"cleared before: no first-clear reward", true, 1, false, true},
      {"new but hurt: no perfect-clear reward", false, 0.5, true, false},
      {"cleared and hurt: neither", true, 0.5, false, false},
  };
  for (const ClearCase& c : cases) {
    SCOPED_TRACE(c.name);
    EndingFixture f;
    // In order: whether the mission was cleared before, the first-clear reward, the perfect-clear
    // reward. Both rewards are on offer in each row, so only the flag and the health decide.
    f.state = {c.cleared, Json::parse(R"({"cash": 50})"), Json::parse(R"({"sp": 1})")};
    EXPECT_EQ(battle::isNewMission(f.state), !c.cleared);
    f.complete(c.hpRatio, 0);
    EXPECT_EQ(f.rewards["firstClearReward"].is_object(), c.first);
    EXPECT_EQ(f.rewards["perfectClearReward"].is_object(), c.perfect);
    if (!c.first) {
      EXPECT_FALSE(f.rewards["firstClearReward"].get<bool>());
    }
    // The scene's fields are emptied, so the rewards cannot be handed out twice.
    EXPECT_FALSE(battle::getFirstClearReward(f.state).get<bool>());
    // This holds in the rows where the reward was withheld as well, so a completion uses up the
    // offer either way.
    EXPECT_FALSE(battle::getPerfectClearReward(f.state).get<bool>());
  }
}

TEST(EndOfMission, ClearRewardsGoToTheNamedHeroElseTheFirst) {
  // Only the perfect-clear reward names a charId. The other falls back to the hero passed in, and
  // the first-clear gift is listed first.
  const Json both = Json::parse(
      R"({"firstClearReward": {"cash": 50}, "perfectClearReward": {"sp": 1, "charId": 11}})");
  const auto gifts = battle::clearRewardsToGive(both, kFirstHero);
  ASSERT_EQ(gifts.size(), 2u);
  EXPECT_EQ(gifts[0].field, "firstClearReward");
  EXPECT_EQ(gifts[0].receiverCharId, kFirstHero);
  EXPECT_EQ(gifts[1].field, "perfectClearReward");
  EXPECT_EQ(gifts[1].receiverCharId, kSecondHero);

  // A field holding false yields no gift, and neither does a missing field, as the last check of
  // this test shows.
  const Json perfectOnly = Json::parse(
      R"({"firstClearReward": false, "perfectClearReward": {"sp": 1, "charId": 11}})");
  const auto alone = battle::clearRewardsToGive(perfectOnly, kFirstHero);
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_EQ(alone[0].field, "perfectClearReward");
  EXPECT_EQ(alone[0].receiverCharId, kSecondHero);

  EXPECT_TRUE(battle::clearRewardsToGive(Json::parse(R"({"xp": {}})"), kFirstHero).empty());
}

TEST(EndOfMission, NextMissionKeptElseTheMissionSpecs) {
  EndingFixture kept;
  // A next mission already in the rewards wins over the 305 of the mission spec, which is used
  // only when the record has none.
  kept.rewards["forceNextMission"] = 400;
  kept.complete(1, 0);
  EXPECT_EQ(kept.rewards["forceNextMission"], 400);
  EXPECT_FALSE(kept.rewards["chooseNextMission"].get<bool>());

  EndingFixture fromSpec;
  fromSpec.complete(1, 0);
  EXPECT_EQ(fromSpec.rewards["forceNextMission"], 305);
}

TEST(EndOfMission, NextMissionChoices) {
  Json rewards = Json::parse(
      R"({"forceNextMission": false, "chooseNextMission": [["North", 501], ["South", 502]]})");
  EXPECT_EQ(battle::nextMissionLabels(rewards), (std::vector<std::string>{"North", "South"}));
  // Choices count from 0, so with two entries index 2 is out of range. The refusal is tried first
  // because an accepted choice removes the list.
  EXPECT_FALSE(battle::chooseNextMission(rewards, 2));
  EXPECT_TRUE(rewards.contains("chooseNextMission")) << "a refused choice changes nothing";
  ASSERT_TRUE(battle::chooseNextMission(rewards, 1));
  // The whole pair of label and id is moved over, not just the id, which is why nextMissionSid
  // accepts a pair as well as a plain number.
  EXPECT_EQ(rewards["forceNextMission"], Json::parse(R"(["South", 502])"));
  EXPECT_FALSE(rewards.contains("chooseNextMission"));
  EXPECT_TRUE(battle::nextMissionLabels(rewards).empty());

  EXPECT_EQ(battle::nextMissionSid(rewards["forceNextMission"]), 502);
  EXPECT_EQ(battle::nextMissionSid(Json(305)), 305);
  // Both false and null mean that no next mission is set, so there is no id to return.
  EXPECT_FALSE(battle::nextMissionSid(Json(false)));
  EXPECT_FALSE(battle::nextMissionSid(Json()));
  EXPECT_TRUE(battle::nextMissionLabels(Json::parse(R"({"chooseNextMission": false})")).empty());
}

TEST(EndOfMission, SceneAfterTheResultOverlay) {
  struct AfterCase {
    const char* name;
    // As the rows use them, the values are: failed, PvP, on a location, the cost, and whether a
    // next mission is set.
    battle::AfterResultInput input;
    AfterResult expected;
  };
  // The order of the checks matters where two apply: a free failure asks for a retry even with a
  // next mission set, and on a success the next mission goes ahead of the PvP menu.
  const AfterCase cases[] = {
      {"a free failure asks for a retry", {true, false, false, 0, true}, AfterResult::AskRetry},
      {"a costly failure does not", {true, false, false, 3, false}, AfterResult::Menu},
      {"a failure on a location", {true, false, true, 0, false}, AfterResult::Menu},
      {"a PvP failure", {true, true, false, 0, false}, AfterResult::PvpMenu},
      {"a success with a next mission", {false, true, false, 0, true}, AfterResult::NextMission},
      {"a PvP success", {false, true, false, 0, false}, AfterResult::PvpMenu},
      {"a plain success", {false, false, false, 0, false}, AfterResult::Menu},
  };
  for (const AfterCase& c : cases) {
    EXPECT_EQ(battle::afterResult(c.input), c.expected) << c.name;
  }
}

TEST(EndOfMission, TurfPointsOnlyWithPointsOrALocation) {
  EndingFixture none;
  none.complete(1, 0);
  EXPECT_FALSE(none.rewards.contains("turfPoints"));

  EndingFixture own;
  own.turfPoints = 12;
  own.complete(1, 0);
  EXPECT_EQ(own.rewards["turfPoints"], 12);

  // With a location and no points of its own the value comes from the fixture's callback, hence 7,
  // and the location is copied into the rewards.
  EndingFixture byDanger;
  byDanger.location = Json::parse(R"({"lat": 1, "lng": 2})");
  byDanger.complete(1, 0);
  EXPECT_EQ(byDanger.rewards["turfPoints"], 7);
  EXPECT_EQ(byDanger.rewards["location"]["lng"], 2);
}

TEST(EndOfMission, BookingAddsFinalXpAndSkillPoints) {
  CharacterBase stored;
  stored.charId = kFirstHero;
  stored.xp = 500;
  stored.sp = 2;
  stored.skillUseTable = Json::array({1, 2});
  const Json rewards = Json::parse(R"({"finalXp": {"10": 152}, "skillPoints": {"10": 3}})");
  Json table = Json::array();
  for (int p = 1; p <= 17; ++p) table.push_back(p);
  // The reply's table replaces the stored one as a whole, while xp and sp are added: 500 + 152 =
  // 652 and 2 + 3 = 5.
  battle::bookHeroEnding(stored, rewards, {{"skillUseTable", {{"10", table}}}});
  EXPECT_EQ(stored.xp, 652);
  EXPECT_EQ(stored.sp, 5);
  EXPECT_EQ(stored.skillUseTable, table);

  // Hero 11 has no entry in finalXp or skillPoints, which must count as nothing earned.
  CharacterBase unbooked;
  unbooked.charId = kSecondHero;
  unbooked.xp = 700;
  battle::bookHeroEnding(unbooked, rewards, Json::object());
  EXPECT_EQ(unbooked.xp, 700);
  EXPECT_EQ(unbooked.sp, 0);
  EXPECT_EQ(unbooked.skillUseTable, Json::object()) << "no reply table keeps the stored one";
}

}  // namespace
}  // namespace vostrel::testing
