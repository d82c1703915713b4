// The daily challenges on a set clock: the countdown to the end of the local day and its
// colours, the rebuild at midnight with the new weekday's challenges (progress begun anew), a
// weekday without challenges, and the rewards looked up in the daily table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "challenge_screens_fixture.hpp"
#include "core/colors.hpp"
#include "core/i18n.hpp"
#include "support/screen_mark.hpp"

namespace vostrel::testing {
namespace {

// In twoDaysTable kBoth is the one id open on both days, so its row is the one that can show
// progress starting from zero after midnight.
constexpr int kBoth = 9001;      // open today and tomorrow, three steps
constexpr int kToday = 9002;     // today only
constexpr int kBoost = 9003;     // tomorrow only, a boost
constexpr int kTomorrow = 9004;  // tomorrow only, cash

class DailyChallenges : public ChallengeScreensFixture {
 protected:
  // Weekdays run from 1 for Sunday to 7, so tomorrow wraps: 7 gives 7 % 7 + 1 = 1, and 3 gives 4.
  // Both days are read once from the rules' own clock, so the tables fit whatever weekday the
  // tests run on.
  DailyChallenges() {
    const CalendarTime now = challenged.getTimeAsTable();
    today_ = now.weekday;
    tomorrow_ = now.weekday % 7 + 1;
  }

  // The weekdays' flags, Sunday first, open on the days given.
  static Json days(const std::vector<int>& open) {
    // Days count from 1 and the array from 0, so {7, 1} sets the last flag and the first. Each day
    // must lie within 1 to 7.
    Json flags = Json::array({0, 0, 0, 0, 0, 0, 0});
    for (int day : open) flags[static_cast<std::size_t>(day - 1)] = 1;
    return flags;
  }
  void dailyTable(const Json& rows) {
    ASSERT_TRUE(shipped.spec().update("dailyChallenges", rows).ok());
  }
  // Two rows are open today and three tomorrow, so the counter's second figure must change from 2
  // to 3 at midnight.
  void twoDaysTable() {
    dailyTable(Json::array(
        {{{"id", kBoth}, {"days", days({today_, tomorrow_})}, {"rewards", {{{"cash", 3000}}}},
          {"lock", {{"type", "friendlyMatch"}, {"count", 3}}}},
         {{"id", kToday}, {"days", days({today_})}, {"rewards", {{{"cash", 1000}}}},
          {"lock", {{"type", "friendlyMatch"}}}},
         {{"id", kBoost}, {"days", days({tomorrow_})},
          {"rewards", {{{"entryBoost", 1}, {"duration", 1800000}}}},
          {"lock", {{"type", "killInExplosion"}}}},
         {{"id", kTomorrow}, {"days", days({tomorrow_})}, {"rewards", {{{"cash", 5000}}}},
          {"lock", {{"type", "killInExplosion"}}}}}));
  }
  // The list as the menu opens it: today's, from the rules.
  void openToday() {
    // The list is taken from the rules at this moment, so the table, the stored progress and the
    // clock must be set before the call.
    open(overlays::kDailyChallengesName,
         {{"challenges", overlays::entryList(challenged.challenge().getOpenedDailyChallengeList())},
          {"type", C::CHALLENGE::TYPES::DAILY}});
  }
  // The overlay is looked up on every call because midnight puts a new one in its place; a
  // reference kept across midnight would belong to the old screen.
  overlays::DailyChallengesOverlay& screen() { return live(daily()); }
  const platform::Text& timeLeft() { return *screen().timeLeftLabel(); }
  // The clock set, and the countdown's step as the next second runs it.
  void at(int hour, int minute, int second) {
    // Calling the step directly refreshes the label without running frames, so the time shown is
    // exactly the one set. The screen must already be open.
    setLocalTime(hour, minute, second);
    screen().countdown();
  }

  int today_ = 1;
  int tomorrow_ = 2;
};

struct CountdownCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* label;
  int hour, minute, second;
  const char* shown;
  std::uint32_t colour;
};

class DailyChallengesCountdown : public DailyChallenges,
                                 public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(DailyChallengesCountdown, ShowsTheTimeLeftToTheEndOfTheDay) {
  const CountdownCase& c = GetParam();
  openToday();
  at(c.hour, c.minute, c.second);
  EXPECT_EQ(timeLeft().text(), L("Remain: %(time)s", Json{{"time", c.shown}}));
  EXPECT_EQ(timeLeft().fillColor(), hexColor(c.colour));
}

// The time left is 24:00:00 less the clock: 8:30:15 leaves 15:29:45. Exactly one hour is still
// yellow, and red begins one second later.
INSTANTIATE_TEST_SUITE_P(
    Times, DailyChallengesCountdown,
    ::testing::Values(CountdownCase{"AnHourLeftIsYellow", 23, 0, 0, "1:00:00", colors::yellow},
                      CountdownCase{"LessThanAnHourIsRed", 23, 0, 1, "0:59:59", colors::red},
                      CountdownCase{"TheLastSecond", 23, 59, 59, "0:00:01", colors::red},
                      CountdownCase{"TheMorning", 8, 30, 15, "15:29:45", colors::yellow}),
    [](const ::testing::TestParamInfo<CountdownCase>& shown) { return std::string(shown.param.label); });

TEST_F(DailyChallenges, TheLabelReadsAtOnceAndEverySecondAfter) {
  openToday();
  EXPECT_TRUE(timeLeft().text().starts_with("Remain: ")) << "the first step runs at creation";
  setLocalTime(23, 0, 0);
  run(2000);
  // The step's phase within the second was fixed when the screen opened, so after two seconds the
  // last step may have seen either 23:00:01 or 23:00:02.
  EXPECT_TRUE(timeLeft().text() == L("Remain: %(time)s", Json{{"time", "0:59:59"}}) ||
              timeLeft().text() == L("Remain: %(time)s", Json{{"time", "0:59:58"}}))
      << timeLeft().text();
}

TEST_F(DailyChallenges, AtMidnightTheListIsBuiltAgainWithTheNewWeekdaysChallengesFromZero) {
  twoDaysTable();
  // Stored as finished under the id as text, so the row starts green at (3/3) and a reset at
  // midnight can be seen.
  challenged.achievements().setDailyChallenge(std::to_string(kBoth),
                                              Json{{"count", 3}, {"unlocked", true}});
  setLocalTime(23, 59, 58);
  openToday();
  // The mark tells this overlay from its successor, which has the same name.
  markScreen(daily());
  const std::int64_t limit = screen().limitTime();
  ASSERT_EQ(idsOf(screen().entryRows()), (std::vector<int>{kBoth, kToday}));
  const auto& done = screen().entryRows()[0];
  EXPECT_EQ(done.lines.title->fillColor(), hexColor(colors::green));
  EXPECT_TRUE(done.lines.title->text().ends_with(L("[UNLOCKED]")));
  EXPECT_NE(done.lines.title->text().find("(3/3)"), std::string::npos);
  // One of today's two rows is unlocked.
  EXPECT_EQ(screen().counter().figures->text(), "(1/2)");

  setLocalTime(23, 59, 59);
  // The null check comes first because there may be no overlay while one replaces the other;
  // waiting for idle scenes keeps the checks off a change still under way.
  ASSERT_TRUE(runUntil([&] { return daily() && !isMarkedScreen(daily()) && scenes.idle(); }))
      << "the screen rebuilds itself after midnight";
  run(kSettledMs);
  // The new screen counts to the end of the new day, exactly one day after the old limit.
  EXPECT_EQ(screen().limitTime(), limit + kMsPerDay);
  // kToday has dropped out, kBoth stays, and the two rows for tomorrow follow in table order.
  ASSERT_EQ(idsOf(screen().entryRows()), (std::vector<int>{kBoth, kBoost, kTomorrow}));
  const auto& again = screen().entryRows()[0];
  EXPECT_EQ(again.lines.title->fillColor(), hexColor(colors::yellow));
  EXPECT_NE(again.lines.title->text().find("(0/3)"), std::string::npos) << again.lines.title->text();
  EXPECT_FALSE(again.lines.title->text().ends_with(L("[UNLOCKED]")));
  EXPECT_EQ(screen().counter().figures->text(), "(0/3)");
  // The parameters must be renewed as well as the rows, or the new screen would still carry
  // yesterday's list.
  EXPECT_EQ(daily()->overlayParams()->data["challenges"],
            overlays::entryList(challenged.challenge().getOpenedDailyChallengeList()));
  EXPECT_TRUE(timeLeft().text().starts_with("Remain: "));
}

TEST_F(DailyChallenges, RewardsComeFromTheDailyTableBoostAsItsWordCashFormatted) {
  twoDaysTable();
  setLocalTime(12, 0, 0);
  // Tomorrow's rows, as the menu would list them then.
  open(overlays::kDailyChallengesName,
       {{"challenges", Json::array({entry(kBoost, false, 0, 1, Json::array()),
                                    entry(kTomorrow, false, 0, 1, Json::array())})},
        {"type", C::CHALLENGE::TYPES::DAILY}});
  // Neither the boost nor the 5000 is in the entries passed above, so the texts can only match if
  // the rewards were found in the table by id.
  const auto& rows = screen().entryRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0].lines.detail->text().ends_with(L("DailyChallengeReward") + "boost"))
      << rows[0].lines.detail->text();
  EXPECT_TRUE(rows[1].lines.detail->text().ends_with(L("DailyChallengeReward") + "$5,000"))
      << rows[1].lines.detail->text();
  // Only the first 20 characters are compared, which leaves out whatever the title adds after the
  // name.
  EXPECT_EQ(rows[0].lines.title->text().substr(0, 20), L("DailyChallengeName:9003").substr(0, 20));
}

TEST_F(DailyChallenges, AWeekdayWithoutChallengesShowsNoRowsNoneOfNoneAndTheCountdown) {
  // The only row is open tomorrow, so today's list comes out empty.
  dailyTable(Json::array({{{"id", kTomorrow}, {"days", days({tomorrow_})},
                           {"rewards", {{{"cash", 5000}}}}}}));
  openToday();
  EXPECT_TRUE(screen().entryRows().empty());
  EXPECT_EQ(screen().counter().figures->text(), "(0/0)");
  // The countdown must work without any rows to show.
  at(23, 0, 0);
  EXPECT_EQ(timeLeft().text(), L("Remain: %(time)s", Json{{"time", "1:00:00"}}));
}

}  // namespace
}  // namespace vostrel::testing
