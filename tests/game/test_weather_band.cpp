// The home map's weather band: when it slides in, what it shows from the stored report, the
// day dial and the unit switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/colors.hpp"
#include "core/i18n.hpp"
#include "support/capture.hpp"
#include "support/time_zone.hpp"
#include "weather_band_fixture.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

constexpr std::int64_t kJuly15 = 1'784'073'600'000;  // 2026-07-15 00:00 UTC, a Wednesday
constexpr std::int64_t kHourMs = 3'600'000;
constexpr std::int64_t kMinuteMs = 60'000;
constexpr double kBarSpan = scenes::home::WeatherBand::kSunBarSpan;

// Three days: a warm drizzle, a cold downpour, then a day the report gives no temperature.
Json threeDays() {
  constexpr std::int64_t kDay = 86'400'000;
  // Only the date is given, so this day can be selected but has no readings to show.
  Json third = {{"dt", kJuly15 + 2 * kDay}};
  return Json::array({bandDailyEntry(kJuly15, 20, 0.35),
                      bandDailyEntry(kJuly15 + kDay, 5, 12),
                      std::move(third)});
}

using WeatherBand = WeatherBandFixture;

TEST_F(WeatherBand, StaysAboveTheScreenUntilTheFirstShowWithATime) {
  const BandProbeScene& screen = start(kJuly15 + 9 * kHourMs, bandWeatherSave(threeDays()));
  EXPECT_DOUBLE_EQ(band().group().y, -scenes::home::WeatherBand::kHiddenAbove);
  // Taken before the first call, to show that a call without a time leaves the icon bar alone too.
  const double iconBarStart = screen.iconBar->y;

  // Without a time and none shown before, the hub only becomes ready.
  band().showWeather();
  run(kSlidMs);
  // The two flags part here: the hub may go on, but the weather does not count as shown.
  EXPECT_TRUE(screen.state.navReady);
  EXPECT_FALSE(screen.state.weatherIsDone);
  EXPECT_DOUBLE_EQ(band().group().y, -scenes::home::WeatherBand::kHiddenAbove);
  EXPECT_DOUBLE_EQ(screen.iconBar->y, iconBarStart);
  EXPECT_EQ(text("temp"), "--");

  showNow();
  EXPECT_TRUE(screen.state.weatherIsDone);
  EXPECT_TRUE(screen.state.navReady);
  EXPECT_DOUBLE_EQ(band().group().y, 0);
  // Once there is a time, the band slides down to 0 and the icon bar ends at its resting place.
  EXPECT_DOUBLE_EQ(screen.iconBar->y, screen.iconBarRestY);
  EXPECT_EQ(text("temp"), "20");
}

TEST_F(WeatherBand, WithoutAReportItShowsDashesAndTheHubStillBecomesReady) {
  const BandProbeScene& screen = start(kJuly15 + 9 * kHourMs);
  showNow();
  for (const char* label : {"temp", "low", "high", "windDirection", "windIntensity"}) {
    EXPECT_EQ(text(label), "--") << label;
  }
  EXPECT_EQ(text("sunrise"), "--:--");
  EXPECT_EQ(text("sunset"), "--:--");
  EXPECT_EQ(text("precipitation"), "00%");
  // Without a sunrise and a sunset there is no span to place a mark on, so both stay hidden.
  EXPECT_FALSE(band().sunMark()->isVisible);
  EXPECT_FALSE(band().starMark()->isVisible);
  // A missing report must not hold up the hub: the show still runs to its end and sets both flags.
  EXPECT_TRUE(screen.state.navReady);
  EXPECT_TRUE(screen.state.weatherIsDone);
  EXPECT_DOUBLE_EQ(band().group().y, 0);
}

TEST_F(WeatherBand, TheSecondDayShowsItsForecastWhileTheSunBarKeepsThePresentTime) {
  // The sun times are shown on the local clock, so the zone is fixed for the texts to read 06:00
  // and 18:00 on any machine.
  const TimeZone utc("UTC0");
  start(kJuly15 + 9 * kHourMs, bandWeatherSave(threeDays()));
  showNow();
  EXPECT_EQ(text("temp"), "20");
  // Low and high lie two degrees either side of the day's temperature: 18 and 22 around 20, then 3
  // and 7 around 5.
  EXPECT_EQ(text("low"), "18");
  EXPECT_EQ(text("high"), "22");
  // The report's 0.35 reads as 03% and its 12 as 99%, both in two digits.
  EXPECT_EQ(text("precipitation"), "03%");

  tap(band().dayCell(1));
  EXPECT_EQ(band().selectedDay(), 1);
  // Choosing a day moves the shown time by whole days and keeps the hour: 9:00 today becomes 9:00
  // tomorrow.
  EXPECT_EQ(band().shownTime(), kJuly15 + 9 * kHourMs + kDayMs);
  // One digit is padded with a space to the width of two.
  EXPECT_EQ(text("temp"), " 5");
  EXPECT_EQ(text("low"), " 3");
  EXPECT_EQ(text("high"), " 7");
  EXPECT_EQ(text("precipitation"), "99%");
  // 9:00 between a sunrise at 6:00 and a sunset at 18:00, whichever day is shown.
  EXPECT_EQ(text("sunrise"), "06:00");
  EXPECT_EQ(text("sunset"), "18:00");
  ASSERT_TRUE(band().sunMark()->isVisible);
  EXPECT_FALSE(band().starMark()->isVisible);
  // Three of the twelve hours of daylight have passed: (9 - 6) / (18 - 6) = 0.25.
  EXPECT_DOUBLE_EQ(band().sunMark()->x, 0.25 * kBarSpan);
  EXPECT_EQ(audio.count("playTyper"), 1);

  // The chosen cell lit, the others and "Today" dimmed in white.
  EXPECT_DOUBLE_EQ(band().dayCell(1).alpha, 1);
  EXPECT_DOUBLE_EQ(band().dayCell(0).alpha, 0.5);
  // The reference is used again after the next tap, so choosing a day has to recolour this label
  // and not replace it.
  const platform::Text& today = *band().label("today");
  EXPECT_EQ(today.fillColor(), platform::Color::white());
  EXPECT_DOUBLE_EQ(today.alpha, 0.5);

  // Back on today: its forecast and the yellow "Today" again.
  tap(band().dayCell(0));
  EXPECT_EQ(text("temp"), "20");
  EXPECT_EQ(text("precipitation"), "03%");
  EXPECT_EQ(today.fillColor(), hexColor(colors::yellow));
  EXPECT_DOUBLE_EQ(today.alpha, 1);
  // The yellow moon marks today's cell, whereas the full alpha marks the chosen one; here both
  // fall on cell 0.
  EXPECT_EQ(band().moon(0)->fillColor(), hexColor(colors::yellow));
  EXPECT_EQ(band().moon(1)->fillColor(), platform::Color::white());
  EXPECT_EQ(audio.count("playTyper"), 2);
}

TEST_F(WeatherBand, ADayWithoutTemperaturesLeavesTheReadingsAsTheyWere) {
  start(kJuly15 + 9 * kHourMs, bandWeatherSave(threeDays()));
  showNow();
  tap(band().dayCell(2));
  EXPECT_EQ(band().selectedDay(), 2);
  // The selection moves on, but the texts still show the day before it, here today's 20 and 03%.
  EXPECT_EQ(text("temp"), "20");
  EXPECT_EQ(text("precipitation"), "03%");
}

TEST_F(WeatherBand, TouchingTheSelectedDayDoesNothingAndPlaysNoSound) {
  start(kJuly15 + 9 * kHourMs, bandWeatherSave(threeDays()));
  showNow();
  tap(band().dayCell(0));
  EXPECT_EQ(audio.count("playTyper"), 0);
  EXPECT_EQ(band().shownTime(), kJuly15 + 9 * kHourMs);

  // Down and up on another cell: the first phase picks it, the second finds it picked.
  tap(band().dayCell(3));
  // The cell is already chosen by now, so a whole second tap adds neither a sound nor another
  // shift of the time.
  tap(band().dayCell(3));
  EXPECT_EQ(audio.count("playTyper"), 1);
  EXPECT_EQ(band().selectedDay(), 3);
  // The dial reaches further than the report: cell 3 has no entry among the three days and can
  // still be chosen.
  EXPECT_EQ(band().shownTime(), kJuly15 + 9 * kHourMs + 3 * kDayMs);
}

TEST_F(WeatherBand, TheDialAndTheUnitSwitchDoNotWaitForTheHub) {
  const BandProbeScene& screen = start(kJuly15 + 9 * kHourMs, bandWeatherSave(threeDays()));
  showNow();
  probe()->state.navReady = false;  // a chain step is running
  tap(band().dayCell(1));
  EXPECT_EQ(text("temp"), " 5");
  // Set to false once more, so that the unit switch is tested by itself, whatever the day tap left
  // behind.
  probe()->state.navReady = false;
  tap(band().unitLetter());
  EXPECT_EQ(text("unit"), "F");
  // Switching the unit shows the readings anew and leaves the hub ready.
  EXPECT_TRUE(screen.state.navReady);
}

TEST_F(WeatherBand, TheUnitLetterSwitchesBetweenCelsiusAndFahrenheit) {
  struct Case {
    double celsius;
    double snow;
    const char* fahrenheit;
    const char* icon;
  };
  // Fahrenheit is cut and not rounded: 1 degree gives 33.8 and shows 33, while -1 gives 30.2 and
  // shows 30. The snow icon comes with frost or with reported snow; otherwise it is the umbrella.
  const std::vector<Case> cases{{-1, 0, "30", "snow"}, {1, 0, "33", "umbrella"},
                                {1, 3, "33", "snow"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.celsius);
    start(kJuly15 + 9 * kHourMs,
          bandWeatherSave(Json::array({bandDailyEntry(kJuly15, c.celsius, 1, c.snow, 10)})));
    showNow();
    EXPECT_EQ(text("unit"), "C");
    EXPECT_EQ(text("windUnit"), "km/h");
    // The report's wind speed is in miles per hour: 10 * 1.609 = 16.09 km/h, and the 10.00 below
    // is the number as given.
    EXPECT_EQ(text("windSpeed"), "16.09");

    tap(band().unitLetter());
    // The choice is stored in the home map's settings as well as shown, so both are checked after
    // each switch.
    EXPECT_EQ(home->getSetting("celsius"), false);
    EXPECT_EQ(text("unit"), "F");
    EXPECT_EQ(text("windUnit"), "mph");
    EXPECT_EQ(text("windSpeed"), "10.00");
    EXPECT_EQ(text("temp"), c.fahrenheit);
    ASSERT_NE(band().precipitationIcon(), nullptr);
    EXPECT_EQ(band().precipitationIcon()->name, c.icon);
    EXPECT_EQ(band().precipitationIcon()->blendMode, platform::BlendMode::Add);

    tap(band().unitLetter());
    EXPECT_EQ(home->getSetting("celsius"), true);
    EXPECT_EQ(text("unit"), "C");
  }
}

TEST_F(WeatherBand, AWindFromABearingOfZeroShowsNoDirection) {
  struct Case {
    double bearing;
    std::string shown;
  };
  // Exactly 0 is read as no bearing at all. Half a degree is enough to give north.
  for (const Case& c : {Case{0, "--"}, Case{90, L("E")}, Case{0.5, L("N")}}) {
    SCOPED_TRACE(c.bearing);
    start(kJuly15 + 9 * kHourMs,
          bandWeatherSave(Json::array({bandDailyEntry(kJuly15, 20, 0, 0, 10, c.bearing)})));
    showNow();
    EXPECT_EQ(text("windDirection"), c.shown);
    // The intensity does not depend on the bearing, so it is shown even where the direction is
    // dashes.
    EXPECT_EQ(text("windIntensity"), L("windy"));
  }
}

TEST_F(WeatherBand, AtTwoInTheNightTheStarStandsTwoThirdsAlongFromSunset) {
  const TimeZone utc("UTC0");
  start(kJuly15 + 2 * kHourMs, bandWeatherSave(threeDays()));
  showNow();
  ASSERT_TRUE(band().starMark()->isVisible);
  EXPECT_FALSE(band().sunMark()->isVisible);
  // From 18:00 to 02:00 are 8 of the 12 hours until the next sunrise, so 8 / 12 = 2 / 3 of the
  // bar.
  EXPECT_NEAR(band().starMark()->x, 2.0 / 3 * kBarSpan, 1e-9);
  EXPECT_EQ(text("sunrise"), "18:00");  // the left label: the sunset
  EXPECT_EQ(text("sunset"), "06:00");   // the right one: the next sunrise
}

TEST_F(WeatherBand, SunriseAndSunsetReadOnTheLocalClockWithDaylightSaving) {
  // 17:30 UTC is 18:30 in London's summer: still before the sunset of 18:00 UTC, 19:00 there.
  const TimeZone london("GMT0BST,M3.5.0/1,M10.5.0");
  start(kJuly15 + 17 * kHourMs + 30 * kMinuteMs, bandWeatherSave(threeDays()));
  showNow();
  EXPECT_EQ(text("sunrise"), "07:00");
  EXPECT_EQ(text("sunset"), "19:00");
  ASSERT_TRUE(band().sunMark()->isVisible);
  EXPECT_FALSE(band().starMark()->isVisible);
  // From 07:00 to 18:30 local time are 11.5 of 12 hours. Summer time shifts all three times alike,
  // so the mark stands where it would in UTC.
  EXPECT_NEAR(band().sunMark()->x, (11.5 / 12) * kBarSpan, 1e-9);
}

TEST_F(WeatherBand, ASouthernPositionTurnsTheMoonsUpsideDown) {
  struct Case {
    Json geo;
    double turn;
  };
  // The sign of the latitude decides; without a position the moons stay upright, as in the north.
  const std::vector<Case> cases{
      {{{"lat", -33.87}, {"lng", 151.21}, {"city", "Sydney"}, {"region", "NSW"}}, 180},
      {{{"lat", 35.68}, {"lng", 139.77}, {"city", "Chiyoda"}, {"region", "Tokyo"}}, 0},
      {Json(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.geo.dump());
    start(kJuly15 + 9 * kHourMs, Json{{"geo", c.geo}});
    for (int k = 0; k < scenes::home::WeatherBand::kDays; ++k) {
      EXPECT_DOUBLE_EQ(band().moon(k)->rotation, c.turn) << k;
    }
  }
}

TEST_F(WeatherBand, TheDialShowsFiveDaysFromTodayWithTodayLit) {
  const TimeZone tokyo("JST-9");
  start(kJuly15 + 20 * kHourMs);  // already Thursday the 16th in Tokyo
  // The keys count from Sunday as day1, so Thursday is day5, and after day7 the count starts again
  // at day1.
  const std::vector<std::string> expected{"day5", "day6", "day7", "day1", "day2"};
  for (int k = 0; k < scenes::home::WeatherBand::kDays; ++k) {
    SCOPED_TRACE(k);
    const platform::Group& cell = band().dayCell(k);
    EXPECT_EQ(cell.x - band().dayCell(0).x, k * scenes::home::WeatherBand::kDaySpacing);
    EXPECT_DOUBLE_EQ(cell.alpha, k == 0 ? 1 : 0.5);
    const std::string day = std::to_string(16 + k);
    EXPECT_EQ(dayText(k), L(expected[static_cast<std::size_t>(k)]) + " " + day);
  }
  EXPECT_EQ(band().moon(0)->fillColor(), hexColor(colors::yellow));
  EXPECT_EQ(band().moon(1)->fillColor(), platform::Color::white());
}

TEST_F(WeatherBand, TheTickerStartsAgainAtEachShow) {
  start(kJuly15 + 9 * kHourMs, Json{{"news", " Big news "}});
  const platform::Text& ticker = *band().label("ticker");
  // The spaces around the news are kept; nothing is trimmed.
  EXPECT_EQ(ticker.text(), " Big news ");
  const double width = rt.screenBounds().width();
  const double startX = width / 2 + 10;
  showNow();
  // showNow has already run kSlidMs, so the ticker has moved for 12,500 ms in all, half of its
  // 25,000.
  run(12'500 - kSlidMs);
  // Half way to 0.6 of its 66-point width past the left edge, from just beyond the right one.
  const double endX = -(width + 0.6 * 66);
  EXPECT_NEAR(ticker.x, (startX + endX) / 2, 1);

  band().showWeather();
  // The ticker jumps back within the call itself, before any time has run.
  EXPECT_DOUBLE_EQ(ticker.x, startX);
  run(1000);
  // After 1000 of 25,000 ms it has covered 4% of the way, at an even speed.
  EXPECT_NEAR(ticker.x, startX + (endX - startX) * 1000 / 25'000, 1);
}

TEST_F(WeatherBand, CheckWeatherShowsTheBandAgainOncePerLocalHour) {
  // Set up before the band starts, so that no hourly update can be logged unseen.
  platform::testing::LogCapture log("INFO");
  const BandProbeScene& screen = start(kJuly15 + 9 * kHourMs, bandWeatherSave(threeDays()));
  EXPECT_TRUE(band().checkWeather());
  EXPECT_EQ(band().shownTime(), kJuly15 + 9 * kHourMs);
  EXPECT_TRUE(screen.state.weatherIsDone);
  EXPECT_EQ(text("temp"), "20");
  // The clock has not moved since the first check, so it is still the same local hour and nothing
  // is shown again.
  EXPECT_FALSE(band().checkWeather());
  EXPECT_EQ(std::ranges::count_if(log.lines,
                                  [](const std::string& line) {
                                    return line.find("update weather hourly") != std::string::npos;
                                  }),
            1);
}

TEST_F(WeatherBand, TheClockLabelShowsWhatTheHubSets) {
  start(kJuly15);
  // The placeholder is a translated text, whereas the string given to setClock is shown as it is.
  EXPECT_EQ(text("clock"), L("--:--   [--:-- UTC]"));
  band().setClock("09:05   [00:05 UTC]");
  EXPECT_EQ(text("clock"), "09:05   [00:05 UTC]");
}

}  // namespace
}  // namespace vostrel::testing
