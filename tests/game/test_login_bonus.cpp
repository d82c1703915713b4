// The login bonus screen in the running game, its server's answers canned: the greeting's
// keys by streak band and agent, the greeting told once after the stamp, the view-only
// calendar that collects and tells nothing, the developer walk through every agent and day,
// an entry of another kind than cash, and the calendar as it looks after day 4's stamp.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/i18n.hpp"
#include "login_bonus_screen.hpp"
#include "overlays/bonus/bonus_greeting.hpp"
#include "protocol/earnings.hpp"
#include "support/screen_rig.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;

constexpr std::int64_t kMsPerDay = 86'400'000;
constexpr double kQuietMs = 3000;  // long enough for a greeting to have begun

TEST(LoginBonusGreeting, KeysFollowTheStreakBandsAndCharacter10AnswersCharacter80) {
  struct Case {
    int charId;
    int day;
    const char* greeting;
    std::optional<std::string> answer;
  };
  // The bands are days 1 to 3, 4 to 6, and 7 onwards, so day 12 still gives C. The days on both
  // sides of each border are listed for agent 20. Character 80's A, B and C are answered by
  // character 10's D, E and F, while character 10 greeting on its own gets no answer.
  const Case cases[] = {
      {20, 1, "loginBonus20:A", std::nullopt},     {20, 3, "loginBonus20:A", std::nullopt},
      {20, 4, "loginBonus20:B", std::nullopt},     {20, 5, "loginBonus20:B", std::nullopt},
      {20, 6, "loginBonus20:B", std::nullopt},     {20, 7, "loginBonus20:C", std::nullopt},
      {30, 12, "loginBonus30:C", std::nullopt},    {80, 2, "loginBonus80:A", "loginBonus10:D"},
      {80, 4, "loginBonus80:B", "loginBonus10:E"}, {80, 7, "loginBonus80:C", "loginBonus10:F"},
      {10, 7, "loginBonus10:C", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.charId) + " on day " + std::to_string(c.day));
    EXPECT_EQ(overlays::getLoginBonusSerif(c.charId, c.day), c.greeting);
    EXPECT_EQ(overlays::loginBonusAnswer(c.charId, c.day), c.answer);
  }
}

TEST(LoginBonusGreeting, TheDeveloperWalkGivesEveryAgentEachDayOnceInOrder) {
  // The walk starts at the first agent's day 1 and feeds each turn back in until none follows.
  // With 3 agents that makes 3 x 7 = 21 turns.
  std::vector<overlays::GreetingTurn> walked{{.agent = 0, .day = 1}};
  while (const auto next = overlays::nextGreetingTurn(walked.back(), 3)) walked.push_back(*next);
  ASSERT_EQ(walked.size(), 21u);
  for (std::size_t k = 0; k < walked.size(); ++k) {
    // Days run fastest: turn 9 is agent 9 / 7 = 1 on day 9 % 7 + 1 = 3. The agent is an index into
    // the walk, not a character id.
    const overlays::GreetingTurn expected{.agent = k / 7, .day = static_cast<int>(k % 7) + 1};
    EXPECT_EQ(walked[k], expected);
  }
  EXPECT_EQ(overlays::nextGreetingTurn({.agent = 0, .day = 7}, 1), std::nullopt) << "one agent";
}

// Starts the game in its constructor, so each test begins on a settled home map. A test then sets
// up the player and the canned answer before it opens the calendar, since opening may collect at
// once.
class LoginBonus : public ::testing::Test {
 protected:
  LoginBonus() : LoginBonus(std::map<std::string, std::string, std::less<>>{}) {}
  // The variables go to the rig before it starts, which lets a derived fixture start the game with
  // its own settings.
  explicit LoginBonus(std::map<std::string, std::string, std::less<>> variables)
      : rig(std::move(variables)) {
    rig.start();
    rig.settle();  // the home map's arrival requests are answered
  }

  // The player owns these agents.
  void owning(const std::vector<int>& agents) {
    // Agents are added to those already owned. The change is made on a copy and takes effect with
    // setPlayer.
    Json player = rig.game().getPlayerCopy();
    for (const int charId : agents) player["characters"][std::to_string(charId)] = {{"xp", 0}};
    rig.game().setPlayer(player);
  }
  // The last bonus, of streak day `streak`, was collected yesterday; the server pays the next.
  void collectedYesterday(int streak) {
    // Today's stamp comes from the game itself, so the record and the canned payment follow the
    // game's clock and time zone.
    const DayStamp today = rig.game().checkLoginBonus().stamp;
    // Steps back one day at today's offset, or at offset 0 if the zone cannot be read. The zone's
    // own text is then copied over, so that both stamps name the same one.
    DayStamp yesterday = protocol::stampAt(rig.game().getTime() - kMsPerDay,
                                           protocol::offsetMinutesOf(today.tz).value_or(0));
    yesterday.tz = today.tz;
    Json record = protocol::stampFields(yesterday);
    record["accumulation"] = streak;
    Json player = rig.game().getPlayerCopy();
    player["stats"]["loginBonus"] = record;
    rig.game().setPlayer(player);
    Json paid = protocol::stampFields(today);
    // The payment continues the streak: a record of 4 yesterday is answered with day 5 today.
    paid["accumulation"] = streak + 1;
    rig.answer("user", "collectLoginBonus", Json{{"earnings", paid}});
  }
  // The day's greetings as told, until none comes within kQuietMs.
  std::vector<std::string> greetings() {
    // Each call waits up to kQuietMs for the next line, so the list ends at the first quiet
    // stretch and includes an answer that follows a greeting.
    std::vector<std::string> told;
    while (const std::optional<std::string> line = bonus.nextGreeting(kQuietMs))
      told.push_back(*line);
    return told;
  }
  static std::vector<std::string> localized(const std::vector<std::string>& keys) {
    std::vector<std::string> texts;
    for (const std::string& key : keys) texts.push_back(L(key));
    return texts;
  }

  // Declared before the screen driver, which is built on it.
  ScreenRig rig;
  LoginBonusScreen bonus{rig};
};

TEST_F(LoginBonus, TheAgentGreetsOnceAfterTheStampByTheDaysBand) {
  struct Case {
    int agent;
    int streak;  // the day collected
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {20, 5, {"loginBonus20:B"}},
      {80, 2, {"loginBonus80:A", "loginBonus10:D"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.agent);
    owning({c.agent});
    // The table gives the day to be collected, so yesterday's record holds one less.
    collectedYesterday(c.streak - 1);
    bonus.openAsTheHomeMap();
    EXPECT_EQ(bonus.screen()->greetingAgent(), c.agent);
    EXPECT_EQ(bonus.nextGreeting(LoginBonusScreen::kCountedMs), std::nullopt)
        << "nothing is told before the stamp";
    bonus.tapThePopUpAway();
    EXPECT_EQ(greetings(), localized(c.keys));
    EXPECT_FALSE(bonus.screen()->isOpening);
    rig.pressBack();
    ASSERT_TRUE(bonus.runUntil([this] { return bonus.screen() == nullptr; }));
    rig.settle();
    // The agents are taken away again because owning adds to the list: with agent 20 still owned,
    // the second case could be greeted by 20 instead of 80.
    Json player = rig.game().getPlayerCopy();
    player.erase("characters");
    rig.game().setPlayer(player);
  }
  // One completion for each of the two openings.
  EXPECT_EQ(bonus.completions, 2);
}

TEST_F(LoginBonus, TheViewOnlyCalendarStampsTheDaysBeforeAndCollectsAndTellsNothing) {
  owning({20});
  const std::int64_t cash = rig.game().getCash();
  // In the view-only calendar, accumulation 4 stamps the days before it, 1 to 3, and leaves day 4
  // itself unstamped.
  bonus.open(Json{{"accumulation", 4}, {"from", "supportTop"}});
  rig.run(kQuietMs);
  EXPECT_EQ(bonus.stampedDays(), (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(bonus.screen()->days().size(), 7u);
  EXPECT_FALSE(bonus.screen()->isOpening);
  EXPECT_EQ(bonus.nextGreeting(kQuietMs), std::nullopt);
  EXPECT_EQ(rig.sentCount("user", "collectLoginBonus"), 0);
  EXPECT_FALSE(rig.root.ui().dialogs().anyOpen());
  EXPECT_EQ(rig.game().getCash(), cash);
}

TEST_F(LoginBonus, AnEntryOfAnotherKindIsStampedWithNothingCountedOrAdded) {
  collectedYesterday(2);
  const std::int64_t cash = rig.game().getCash();
  // The entry names an item instead of cash. The canned payment is for day 3 as well, so the
  // accumulation passed in agrees with the server's answer.
  bonus.open(Json{{"bonus", {{"item", 5}}},
                  {"accumulation", 3},
                  {"time", protocol::stampFields(rig.game().checkLoginBonus().stamp)}});
  ASSERT_TRUE(bonus.collected());
  rig.run(LoginBonusScreen::kCountedMs);
  EXPECT_EQ(bonus.stampedDays(), (std::vector<int>{1, 2, 3})) << "stamped without a pop-up to tap";
  EXPECT_FALSE(bonus.screen()->isOpening);
  // The collection is still sent to the server once, though no cash is added.
  EXPECT_EQ(rig.sentCount("user", "collectLoginBonus"), 1);
  EXPECT_EQ(rig.game().getCash(), cash);
}

TEST_F(LoginBonus, AfterDay4sStampTheCalendarShowsFourDaysCollected) {
  collectedYesterday(3);
  bonus.openAsTheHomeMap();
  ASSERT_TRUE(bonus.collected());
  // While the pop-up is open, day 4 has been collected but not stamped; tapping it away sets the
  // stamp.
  EXPECT_EQ(bonus.stampedDays(), (std::vector<int>{1, 2, 3}));
  bonus.tapThePopUpAway();
  EXPECT_EQ(bonus.stampedDays(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_FALSE(bonus.screen()->greetingAgent().has_value()) << "the player owns no agent";
  EXPECT_EQ(bonus.nextGreeting(kQuietMs), std::nullopt);
  EXPECT_TRUE(rig.matchesGolden("screens/loginBonus-day4.png"));
}

// The same fixture with the developer walk switched on by its variable before the game starts.
class LoginBonusDeveloper : public LoginBonus {
 protected:
  LoginBonusDeveloper() : LoginBonus({{"VOSTREL_DEV_LOGIN_BONUS", "true"}}) {}
};

TEST_F(LoginBonusDeveloper, EveryAgentGreetsForEachDayInTurnInTheViewOnlyCalendar) {
  // Granted with 30 first, to show that the greeting order does not follow the order of granting.
  owning({30, 20});
  bonus.open(Json{{"accumulation", 1}, {"from", "supportTop"}});
  EXPECT_EQ(bonus.screen()->greetingAgent(), 20) << "the first owned agent";
  // Two agents with seven days each give 14 greetings. Neither 20 nor 30 has an answering
  // character, so the keys need no second line.
  std::vector<std::string> keys;
  for (const int agent : {20, 30}) {
    for (int day = 1; day <= 7; ++day) keys.push_back(overlays::getLoginBonusSerif(agent, day));
  }
  EXPECT_EQ(greetings(), localized(keys));
  EXPECT_EQ(rig.sentCount("user", "collectLoginBonus"), 0);
}

}  // namespace
}  // namespace vostrel::app::testing
