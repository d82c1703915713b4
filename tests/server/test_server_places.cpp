// "location" "geocode", "location" "get" and "weather" "get" as the server answers them: the
// nearest listed place's address or "Unknown", seeded places and forecasts that repeat for a
// seed and differ across seeds, the data folder's fixed forecast, and points off the Earth
// refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "server_rig.hpp"

namespace vostrel::server::testing {
namespace {

using platform::Json;

// One day in milliseconds, 24 * 3,600,000. Dividing by it and multiplying again cuts a time down
// to its UTC midnight.
constexpr std::int64_t kDayMs = 86'400'000;
constexpr std::int64_t kThreeHoursMs = 3 * 3'600'000;

// A server with its own scratch folder, started at the first request so that a test can lay
// out its data folder first.
class PlaceServer {
 public:
  // The first call builds the server from the options as they stand, then signs up one account;
  // later calls reuse both. Changes to the options after that call do not reach the server. A
  // refused request still counts as answered: it merely lacks "result", which comes back here as
  // null.
  Json ask(const std::string& service, const std::string& action, const Json& payload) {
    if (!server_) {
      server_.emplace(options);
      // The sender is made from the running server, so the server has to be in place before the
      // peer.
      peer_.emplace(directSend(*server_), kKey, clock.peerClock(), 5);
      EXPECT_TRUE(peer_->createAccount().answered());
    }
    const server_peer::PeerOutcome out = peer_->request(service, action, payload);
    EXPECT_TRUE(out.answered()) << service << " " << action << ": " << out.status;
    return out.reply.value("result", Json());
  }
  // Meant for one call per server: copy_file throws when the destination already exists.
  void placesFixture() {
    std::filesystem::copy_file(
        std::filesystem::path(VOSTREL_TEST_DATA_DIR) / "server_places" / "places.json",
        options.dataFolder / "places.json");
  }

  ScratchFolder folder;
  SteppedClock clock;
  LogLines log;
  // This initialiser uses the folder, the clock and the log, so those members must stay declared
  // above it. The data folder is created at once, which lets a test write files into it straight
  // away.
  ServerOptions options = [this] {
    ServerOptions made = testOptions(folder, clock, log);
    made.dataFolder = folder.path() / "data";
    std::filesystem::create_directories(made.dataFolder);
    return made;
  }();

  // Declared before the peer, so that it is destroyed after it; the peer's sender was made from
  // this server.
  std::optional<GameServer> server_;
  std::optional<server_peer::SignedPeer> peer_;
};

// The first two points lie close to a listed place and get its whole address. The third is far out
// at sea, beyond reach of the list, and gets "Unknown" in each text field and "ZZ" as the code.
TEST(ServerPlaces, GeocodeGivesTheNearestListedPlaceWithinReachElseUnknown) {
  PlaceServer server;
  server.placesFixture();
  struct Case {
    const char* name;
    double lat, lng;
    Json expected;
  };
  const std::vector<Case> cases = {
      {"next to Shimokitazawa",
       35.667,
       139.655,
       {{"town", "Setagaya"},
        {"locality", "Shimokitazawa"},
        {"region", "Tokyo"},
        {"country", "Japan"},
        {"code", "JP"}}},
      {"nearer Shinjuku",
       35.688,
       139.69,
       {{"town", "Shinjuku"},
        {"locality", "Nishi-Shinjuku"},
        {"region", "Tokyo"},
        {"country", "Japan"},
        {"code", "JP"}}},
      {"mid-Pacific",
       0,
       -160,
       {{"town", "Unknown"},
        {"locality", "Unknown"},
        {"region", "Unknown"},
        {"country", "Unknown"},
        {"code", "ZZ"}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(server.ask("location", "geocode", {{"lat", c.lat}, {"lng", c.lng}}), c.expected)
        << c.name;
  }
}

// Two points lie just past the limits (90.5 and -180.01), one gives its latitude as text, and two
// lack a coordinate. Each is tried with all three actions, fifteen requests in all, and each must
// be answered without a result.
TEST(ServerPlaces, PointsOffTheEarthOrNotNumbersAreRefused) {
  PlaceServer server;
  const std::vector<Json> bad = {
      {{"lat", 90.5}, {"lng", 0}},
      {{"lat", 0}, {"lng", -180.01}},
      {{"lat", "35"}, {"lng", 139}},
      {{"lng", 139}},
      Json::object(),
  };
  for (const Json& payload : bad) {
    for (const auto& [service, action] :
         {std::pair{"location", "geocode"}, std::pair{"location", "get"},
          std::pair{"weather", "get"}}) {
      EXPECT_TRUE(server.ask(service, action, payload).is_null())
          << service << " " << action << " " << payload.dump();
    }
  }
  // The limits themselves are allowed: -90 and 180 still give an address.
  EXPECT_FALSE(server.ask("location", "geocode", {{"lat", -90}, {"lng", 180}}).is_null())
      << "the poles and the date line are on the Earth";
}

TEST(ServerPlaces, PlacesAroundAPointAreSeededPerCellWithUrlSafeIdDigits) {
  PlaceServer server;
  server.placesFixture();
  // The city is sent here but left out of the request further down, which must get an equal
  // answer, so it does not influence the places.
  const Json at = {{"lat", 35.6655}, {"lng", 139.6541}, {"city", "Setagaya"}};
  const Json first = server.ask("location", "get", at);
  ASSERT_TRUE(first["list"].is_array());
  // The cells are the point's own and its eight neighbours.
  EXPECT_GE(first["list"].size(), 9u) << "at least one place in each of the nine cells";
  EXPECT_EQ(
      first["turf"],
      (Json{{"town", "Setagaya"}, {"region", "Tokyo"}, {"country", "Japan"}, {"code", "JP"}}));
  EXPECT_FALSE(first.contains("problem"));
  // regex_match tests the whole id: anything may stand in front, but the last seven characters
  // must be letters, digits, "_" or "-".
  const std::regex idShape(".*[A-Za-z0-9_-]{7}");
  std::set<std::string> ids;
  bool fixtureListed = false;
  for (const Json& place : first["list"]) {
    const std::string id = place["id"].get<std::string>();
    EXPECT_TRUE(std::regex_match(id, idShape)) << id;
    ids.insert(id);
    const double lat = place["position"][0].get<double>(), lng = place["position"][1].get<double>();
    // Four cells north is 0.04 degrees further down, so a cell is 0.01 degrees wide. A place in a
    // neighbouring cell is therefore less than two cells, 0.02 degrees, away.
    EXPECT_LT(std::abs(lat - 35.6655), 0.02) << id;
    EXPECT_LT(std::abs(lng - 139.6541), 0.02) << id;
    EXPECT_TRUE(place["placeName"].is_string() && place["types"].is_array()) << id;
    if (place["placeName"] == "Shimokitazawa Station") {
      fixtureListed = true;
      EXPECT_EQ(place["isEvent"], true) << "a listed place's own fields pass through";
      EXPECT_EQ(place["danger"], 2);
    }
  }
  // The set drops duplicates, so equal sizes mean that no id came twice.
  EXPECT_EQ(ids.size(), first["list"].size()) << "ids are distinct";
  EXPECT_TRUE(fixtureListed);

  // The point moves by 0.0004 and 0.0008 degrees, which stays within the cell. The whole answer is
  // compared, the "turf" address included.
  EXPECT_EQ(server.ask("location", "get", {{"lat", 35.6659}, {"lng", 139.6549}}), first)
      << "anywhere in the same cell the same places";
  // Two blocks of three by three cells whose centres lie four cells apart share no cell, so the
  // lists can have no seeded place in common.
  EXPECT_NE(server.ask("location", "get", {{"lat", 35.7055}, {"lng", 139.6541}})["list"],
            first["list"])
      << "four cells north, others";
}

TEST(ServerPlaces, PlacesAndForecastsRepeatForASeedAndDifferAcrossSeeds) {
  const Json at = {{"lat", 51.5}, {"lng", -0.12}};
  PlaceServer server;
  const Json places = server.ask("location", "get", at);
  const Json forecast = server.ask("weather", "get", at);

  // A second server with a scratch folder of its own: equal answers must come from the seed, as
  // nothing saved is shared.
  PlaceServer same;
  EXPECT_EQ(same.ask("location", "get", at), places);
  EXPECT_EQ(same.ask("weather", "get", at), forecast);

  PlaceServer other;
  // Set before the first ask(), which is when the server takes its options.
  other.options.seed = 8;
  EXPECT_NE(other.ask("location", "get", at)["list"], places["list"]);
  EXPECT_NE(other.ask("weather", "get", at), forecast);
}

TEST(ServerPlaces, TheForecastStartsAtTheUtcDayInThreeHourStepsWithSevenDays) {
  PlaceServer server;
  SteppedClock& clock = server.clock;
  const Json forecast = server.ask("weather", "get", {{"lat", 35.6661}, {"lng", 139.6548}});
  // Integer division drops the time of day. For example, 1,766,923,200,000 is noon; divided by the
  // day it gives 20,450, and multiplied back 1,766,880,000,000, that day's midnight.
  const std::int64_t dayStart = clock.now() / kDayMs * kDayMs;
  const Json& detail = forecast["detail"];
  ASSERT_EQ(detail.size(), 8u);
  for (std::size_t i = 0; i < detail.size(); ++i) {
    // Eight steps of three hours fill one day: the first starts at midnight and the last, with i =
    // 7, at 21:00.
    EXPECT_EQ(detail[i]["dt"], dayStart + static_cast<std::int64_t>(i) * kThreeHoursMs);
    for (const char* key : {"temp", "temp_min", "temp_max", "pressure"}) {
      EXPECT_TRUE(detail[i]["main"][key].is_number()) << key;
    }
    const double kelvin = detail[i]["main"]["temp"].get<double>();
    // Temperatures are in kelvin; 250 to 320 is about -23 to 47 degrees Celsius, which a value in
    // Celsius would miss.
    EXPECT_GT(kelvin, 250);
    EXPECT_LT(kelvin, 320);
    EXPECT_TRUE(detail[i]["wind"]["speed"].is_number());
    EXPECT_TRUE(detail[i]["weather"][0]["gameWeather"].is_number());
  }
  const Json& days = forecast["summary"]["list"];
  ASSERT_EQ(days.size(), 7u);
  EXPECT_EQ(days[0]["dt"], dayStart);
  // Seven days counted from today, so the last one starts six days later.
  EXPECT_EQ(days[6]["dt"], dayStart + 6 * kDayMs);
  EXPECT_TRUE(days[3]["temp"]["day"].is_number());

  // The same server must move on with the clock: a forecast kept from the first request would
  // still start at yesterday's midnight.
  clock.step(kDayMs);
  const Json tomorrow = server.ask("weather", "get", {{"lat", 35.6661}, {"lng", 139.6548}});
  EXPECT_EQ(tomorrow["detail"][0]["dt"], dayStart + kDayMs);
}

TEST(ServerPlaces, TheDataFoldersForecastWins) {
  // Json::array is spelled out because nested braces of name and value pairs could be read as an
  // object. A time of 1 and an empty day list are nothing the generated forecast would give, so
  // equality shows that the file was used as it is.
  const Json fixed = {{"detail", Json::array({{{"dt", 1}, {"main", {{"temp", 280}}}}})},
                      {"summary", {{"list", Json::array()}}}};
  PlaceServer server;
  std::ofstream(server.options.dataFolder / "weather.json") << fixed.dump();
  EXPECT_EQ(server.ask("weather", "get", {{"lat", 1}, {"lng", 2}}), fixed);
}

}  // namespace
}  // namespace vostrel::server::testing
