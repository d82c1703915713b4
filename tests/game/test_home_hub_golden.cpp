// The home map as the player sees it at scale 1, reached through the title in Tokyo with a
// forecast from the game server: by day in the rain, by night with the star on the sun bar, and
// in Fahrenheit with tomorrow picked on the day dial. The pictures are the flat stand-ins.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "home_hub_fixture.hpp"
#include "platform/json.hpp"
#include "support/time_zone.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;

constexpr std::int64_t kDayMs = 86'400'000;
constexpr std::int64_t kDec20Utc = 1766188800000;  // 2025-12-20 00:00 UTC
constexpr double kZeroCelsius = 273.15;
// 2025-12-21 09:05 and 20:00 in Tokyo.
constexpr const char* kMorning = "1766275500000";
constexpr const char* kEvening = "1766314800000";

Json daily(int day, double celsius, double rain, double snow, double mph, double bearing) {
  return {{"dt", kDec20Utc + day * kDayMs},
          {"temp",
           {{"day", celsius + kZeroCelsius},
            {"min", celsius - 3 + kZeroCelsius},
            {"max", celsius + 4 + kZeroCelsius}}},
          {"rain", rain},
          {"snow", snow},
          {"speed", mph},
          {"deg", bearing},
          {"clouds", 80},
          {"weather", {{{"id", 500}, {"gameWeather", 2}}}}};
}

// Six days: rain on the 21st, dry and colder after.
Json forecast() {
  Json list = Json::array();
  list.push_back(daily(0, 8, 0, 0, 6, 45));
  list.push_back(daily(1, 9, 6.5, 0, 12, 200));
  list.push_back(daily(2, 2, 0, 0, 4, 300));
  list.push_back(daily(3, -1, 0, 2, 8, 10));
  list.push_back(daily(4, 5, 1, 0, 3, 120));
  list.push_back(daily(5, 7, 0, 0, 5, 90));
  return {{"detail", Json::array()}, {"summary", {{"list", list}}}};
}

class HomeHubGolden : public HomeHubFixture {
 protected:
  explicit HomeHubGolden(const char* when) : HomeHubFixture({{"VOSTREL_DEV_TIME", when}}) {
    rig.answer("location", "geocode",
               {{"town", "Setagaya"}, {"region", "Tokyo"}, {"country", "Japan"}, {"code", "JP"}});
    rig.answer("weather", "get", forecast());
    rig.answer("user", "sync", {{"news", "Agents wanted downtown. Apply at the H.Q."}});
  }
  vostrel::testing::TimeZone tokyo{"JST-9"};
};

class HomeHubGoldenMorning : public HomeHubGolden {
 protected:
  HomeHubGoldenMorning() : HomeHubGolden(kMorning) {}
};
class HomeHubGoldenEvening : public HomeHubGolden {
 protected:
  HomeHubGoldenEvening() : HomeHubGolden(kEvening) {}
};

TEST_F(HomeHubGoldenMorning, ByDayInTheRain) {
  ASSERT_EQ(hub()->band()->label("precipitation")->text(), "65%");
  ASSERT_TRUE(hub()->band()->sunMark()->isVisible);
  EXPECT_TRUE(rig.matchesGolden("home_hub_day_rain.png"));
}

TEST_F(HomeHubGoldenEvening, ByNightWithTheStar) {
  ASSERT_TRUE(hub()->band()->starMark()->isVisible);
  EXPECT_TRUE(rig.matchesGolden("home_hub_night.png"));
}

TEST_F(HomeHubGoldenMorning, InFahrenheitWithTomorrowPicked) {
  rig.tap(hub()->band()->unitLetter());
  rig.tap(hub()->band()->dayCell(1));
  rig.settle();
  ASSERT_EQ(hub()->band()->label("unit")->text(), "F");
  ASSERT_EQ(hub()->band()->selectedDay(), 1);
  EXPECT_TRUE(rig.matchesGolden("home_hub_fahrenheit_tomorrow.png"));
}

}  // namespace
}  // namespace vostrel::app::testing
