// The Game's position and local weather against the local game server, its exchanges handed
// over in-process: the address from the server's place list and "did not move", one forecast
// per local hour and place, the GPS alerts, a reply without detail, and the saved report.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/local_conditions.hpp"
#include "pelkora/client_rig.hpp"
#include "platform/device/location.hpp"
#include "platform/device/map_view.hpp"
#include "platform/display/text.hpp"
#include "platform/net/fake_transport.hpp"
#include "server/game_server.hpp"
#include "server_rig.hpp"
#include "test_game_navigation_fixture.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;
namespace rig = server::testing;

constexpr platform::device::GeoPoint kShimokitazawa{35.6661, 139.6548};
constexpr std::int64_t kHourMs = 3'600'000;

// Collects the wording of every text object below a group, going down into nested groups. The
// group itself is not looked at, only its children.
void textsUnder(const platform::Group& group, std::vector<std::string>& out) {
  for (std::size_t i = 0; i < group.numChildren(); ++i) {
    const platform::DisplayObject& child = group.child(i);
    if (const auto* text = dynamic_cast<const platform::Text*>(&child)) out.push_back(text->text());
    if (const auto* inner = dynamic_cast<const platform::Group*>(&child)) textsUnder(*inner, out);
  }
}

// Runs a second game, game2, whose client sends through a fake transport. The transport hands each
// request to answer(), which calls the real server object and returns its reply, so no socket is
// opened. Tests can change a reply through `rewrite` and move the server's clock and the device's
// position.
class LocalWeather : public GameNavigationFixture {
 protected:
  LocalWeather() {
    // The responder has to be in place before the account is made, since that already sends
    // requests.
    transport->setResponder(
        [this](const platform::TransportRequest& request) { return answer(request); });
    served.init(pelkora::testing::gameOptions("127.0.0.1", "8080"));
    std::optional<std::string> err;
    game2.createAccount([&](const std::string& e) { err = e; });
    settle();
    EXPECT_EQ(err, std::string()) << "the first start logs in";
  }

  // Turns a transport request into the server's input and its output into a reply. The search for
  // the first slash starts behind the "//" of the scheme, so that the path begins after the host
  // and port.
  std::optional<platform::FakeReply> answer(const platform::TransportRequest& request) {
    std::string target = request.url.substr(request.url.find('/', request.url.find("//") + 2));
    server::HttpIn in{.method = std::string(platform::methodName(request.method)),
                      .path = target,
                      .query = {},
                      .body = request.body};
    // The server takes path and query apart: "/weather/get?a=1" becomes the path "/weather/get"
    // and the query "a=1". A target without a question mark keeps its empty query.
    if (const std::size_t mark = in.path.find('?'); mark != std::string::npos) {
      in.query = in.path.substr(mark + 1);
      in.path.resize(mark);
    }
    const server::HttpOut out = gameServer.handle(in);
    platform::FakeReply reply{.status = out.status, .body = out.body};
    // Only a reply that has a result is offered to the test's function. The status stays as the
    // server gave it, so a changed reply still arrives as an answered request.
    if (rewrite) {
      Json body = rig::decoded(out.body);
      if (body.contains("result")) rewrite(in.path, body["result"]);
      reply.body = body.dump();
    }
    return reply;
  }

  // Takes the fixture's usual services and replaces two groups: the server client, which leads to
  // the in-process server, and the location, map and browser devices, which the tests control.
  GameUses servedUses() {
    const GameUses base = gameUses(noTables);
    return GameUses{.navigation = base.navigation,
                    .screens = base.screens,
                    .player = base.player,
                    .clock = base.clock,
                    .model = base.model,
                    .server = {.client = served, .spec = noData},
                    .geo = {.location = &device, .mapViews = &maps, .urls = &browser}};
  }

  // Counts the requests the server has received since the fixture was built. It matches the end of
  // the path, so whatever stands before it doesn't matter.
  int sent(std::string_view path) const {
    int count = 0;
    for (const auto& in : gameServer.received()) count += in.path.ends_with(path) ? 1 : 0;
    return count;
  }
  // The completion's err, once it came: "" for none.
  std::optional<std::string> updateWeather() {
    // The completion writes into this local, so the run below has to last until it has come. If it
    // is still unset afterwards, the caller gets nullopt, which equals no error text.
    std::optional<std::string> done;
    game2.updateWeather(
        std::nullopt, [&done](const std::optional<std::string>& err) { done = err.value_or(""); });
    run(15000);
    return done;
  }
  // Looks through the whole stage for a text that matches exactly; part of a text is not enough.
  bool shows(const std::string& text) {
    std::vector<std::string> all;
    textsUnder(rt.stage(), all);
    return std::ranges::find(all, text) != all.end();
  }
  // The client's clock follows the server's time with the next reply.
  void stepServerClock(std::int64_t ms) {
    // Moving the server's clock alone leaves the game at the old hour. The position update is sent
    // only to fetch a reply that carries the new time.
    serverClock.step(ms);
    game2.updateGeoPosition(std::nullopt, {});
    run(5000);
  }

  // Members are built in the order they are declared, and later ones use earlier ones: the folder,
  // clock and log go into the options, the options into the server, the transport into the client,
  // and all of it into game2. Keep that order when adding a member.
  rig::ScratchFolder folder;
  rig::SteppedClock serverClock;
  rig::LogLines serverLog;
  // The place list is copied into the data folder while the options are being made, so it is
  // already there when the server is built from them.
  server::ServerOptions serverOptions = [this] {
    server::ServerOptions made = rig::testOptions(folder, serverClock, serverLog);
    made.dataFolder = folder.path() / "data";
    std::filesystem::create_directories(made.dataFolder);
    std::filesystem::copy_file(
        std::filesystem::path(VOSTREL_TEST_DATA_DIR) / "server_places" / "places.json",
        made.dataFolder / "places.json");
    return made;
  }();
  server::GameServer gameServer{serverOptions};
  // Changes the result of a reply on its way to the game.
  std::function<void(const std::string& path, Json& result)> rewrite;
  // servedHttp takes ownership of the transport on the next line. This pointer is kept only to set
  // the responder and must not be deleted.
  platform::FakeTransport* transport = new platform::FakeTransport();
  platform::Http servedHttp{std::unique_ptr<platform::HttpTransport>(transport)};
  pelkora::Client served{pelkora::ClientContext{.http = servedHttp,
                                                .timers = rt.timers(),
                                                .events = rt.events(),
                                                .clock = clock,
                                                .random = requestIds,
                                                .deviceId = "test-device",
                                                .urls = &browser}};
  // The number is never read. The member exists so that its initialiser registers servedHttp for
  // updates before game2 is built; without those updates no reply would reach the client.
  int pumping = [this] {
    rt.services.add([this](double now) { servedHttp.update(now); });
    return 0;
  }();
  platform::device::DesktopLocation device{rt, {.position = kShimokitazawa}};
  platform::device::DesktopMapViews maps{rt, &device};
  // Comes last because it is given references to the client, the location device and the map views
  // above.
  Game game2{servedUses()};
};

TEST_F(LocalWeather, APositionGetsItsAddressFromTheServerAndNotMovingIsNoticed) {
  std::vector<GeoAnswer> answers;
  auto record = [&answers](const GeoAnswer& a) { answers.push_back(a); };
  // Without a position of its own the call asks the device for a fix and then the server for its
  // address.
  game2.updateGeoPosition(std::nullopt, record);
  run(5000);
  ASSERT_EQ(answers.size(), 1u);
  ASSERT_TRUE(answers[0].position);
  EXPECT_EQ(answers[0].position->city, "Setagaya");
  EXPECT_EQ(answers[0].position->cityDetail, "Shimokitazawa");
  EXPECT_EQ(answers[0].position->countryCode, "JP");
  EXPECT_EQ(answers[0].position->lat, kShimokitazawa.lat);
  EXPECT_EQ(answers[0].position->noChange, false) << "the place before was unknown";
  EXPECT_EQ(game2.getLastGeoPosition().region, "Tokyo");
  EXPECT_FALSE(ui.isShowShield(kNetworkShield));

  game2.updateGeoPosition(std::nullopt, record);
  run(5000);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1].position->noChange, true) << "the same fix as before";

  // A thousandth of a degree of latitude is roughly 111 metres, far less than the distance at
  // which a weather report is replaced, yet it counts as a move.
  device.moveTo({kShimokitazawa.lat + 0.001, kShimokitazawa.lng});
  game2.updateGeoPosition(std::nullopt, record);
  run(5000);
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[2].position->noChange, false)
      << "compared with the position held before the fix, a move of 0.001 degrees shows";

  // This time the caller supplies the position. It goes back to the first coordinates, 0.001
  // degrees from the place now held, and has a city name of "Unknown".
  GeoPosition unknown;
  unknown.lat = 35.6661;
  unknown.lng = 139.6548;
  unknown.city = "Unknown";
  game2.updateGeoPosition(unknown, record);
  run(5000);
  ASSERT_EQ(answers.size(), 4u);
  EXPECT_EQ(answers[3].position->noChange, false);
}

TEST_F(LocalWeather, APositionOffTheEarthIsRefusedUnread) {
  GeoPosition off;
  // Latitude ends at 90 degrees, so 91 is just beyond the range.
  off.lat = 91;
  off.lng = 0;
  std::optional<GeoAnswer> answer;
  game2.updateGeoPosition(off, [&](const GeoAnswer& a) { answer = a; });
  run(3000);
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->position);
  EXPECT_EQ(answer->requestError, kBadPosition);
  // The refusal comes from the game itself, as no geocode request reached the server.
  EXPECT_EQ(sent("/location/geocode"), 0);
}

TEST_F(LocalWeather, OneForecastPerLocalHourAndPlaceAndTheSavedStateHoldsIt) {
  ASSERT_EQ(updateWeather(), "");
  EXPECT_EQ(sent("/weather/get"), 1);

  // Both coordinates move by 0.05 degrees, half of the distance that would call for a new report.
  device.moveTo({kShimokitazawa.lat + 0.05, kShimokitazawa.lng - 0.05});
  ASSERT_EQ(updateWeather(), "");
  EXPECT_EQ(sent("/weather/get"), 1) << "the same hour and within 0.1 degrees: the report stands";

  const std::optional<Json> saved = game2.prepareSaveState();
  ASSERT_TRUE(saved);
  const Json& report = saved->at("weather");
  EXPECT_EQ(report["detail"].size(), 8u);
  EXPECT_EQ(report["summary"]["list"].size(), 7u);
  EXPECT_EQ(report["location"]["city"], "Setagaya");
  // The report still carries the first latitude although the device has moved, which shows that it
  // was kept and not rebuilt with the new place.
  EXPECT_EQ(report["location"]["lat"], kShimokitazawa.lat);
  // The stamp is saved next to the report and names the local hour it belongs to. A restored
  // report is judged by it.
  EXPECT_EQ(saved->at("weatherTimeStamp"), weatherTimeStamp(game2.getTimeAsTable(game2.getTime())));
  EXPECT_EQ(report, game2.getFullWeatherReport());

  // One hour on, the stamp no longer matches, so the report is out of date although the device has
  // not moved again.
  stepServerClock(kHourMs);
  ASSERT_EQ(updateWeather(), "");
  EXPECT_EQ(sent("/weather/get"), 2) << "the next hour asks again";
}

TEST_F(LocalWeather, AReplyWithoutDetailIsAnErrorAndKeepsTheOldReport) {
  ASSERT_EQ(updateWeather(), "");
  const Json before = game2.getFullWeatherReport();
  // The hour has to change first. Otherwise the old report would still be current, no request
  // would go out and the missing detail would never be met.
  stepServerClock(kHourMs);
  rewrite = [](const std::string& path, Json& result) {
    if (path.ends_with("/weather/get")) result.erase("detail");
  };
  EXPECT_EQ(updateWeather(), kNoWeatherDetail);
  // The second request did reach the server, so the old report was kept after a reply was turned
  // down and not because nobody asked.
  EXPECT_EQ(sent("/weather/get"), 2);
  EXPECT_EQ(game2.getFullWeatherReport(), before);
  EXPECT_EQ(game2.prepareSaveState()->at("weather"), before);
}

struct ReplyCase {
  const char* name;
  const char* path;
  Json result;  // null: the reply has none
  std::string err;
  bool alert;  // "Could not update position"
};

// Replies of the wrong shape count as failed requests, and nothing of them is stored.
TEST_F(LocalWeather, RepliesOfTheWrongShapeStoreNothing) {
  ASSERT_EQ(updateWeather(), "");
  // The report and the address are kept to compare with after each case.
  const Json report = game2.getFullWeatherReport();
  const GeoPosition address = game2.getLastGeoPosition();
  // Makes the stored report out of date once for all the cases. As none of them may store a new
  // one, it stays out of date and each case sends its request again.
  stepServerClock(kHourMs);
  const std::vector<ReplyCase> cases = {
      {"a geocode text that is a number",
       "/location/geocode",
       {{"town", 5}},
       kCantUpdateLocation,
       true},
      {"a geocode reply that is a list", "/location/geocode", Json::array({"Setagaya"}),
       kCantUpdateLocation, true},
      {"a geocode reply without a result", "/location/geocode", Json(), kCantUpdateLocation, false},
      {"detail that is no list", "/weather/get", {{"detail", "rain"}}, kBadReply, false},
      {"a detail entry that is no record",
       "/weather/get",
       {{"detail", Json::array({1})}},
       kBadReply,
       false},
      {"a summary that is no record",
       "/weather/get",
       {{"detail", Json::array()}, {"summary", 5}},
       kBadReply,
       false},
  };
  for (const ReplyCase& c : cases) {
    // The path and the result are copied because the function stored in `rewrite` is a member and
    // outlives this turn of the loop.
    const std::string path = c.path;
    const Json replaced = c.result;
    rewrite = [path, replaced](const std::string& at, Json& result) {
      if (at.ends_with(path)) result = replaced;
    };
    std::optional<std::string> done;
    // The helper updateWeather() is not used here: in some cases an alert comes first, and the
    // completion is only looked at after that alert has been closed.
    game2.updateWeather(
        std::nullopt, [&done](const std::optional<std::string>& err) { done = err.value_or(""); });
    run(8000);
    // The alert is checked in both directions, since a geocode reply without a result ends with
    // the same error as a malformed one but shows no alert.
    EXPECT_EQ(shows("Could not update position"), c.alert) << c.name;
    if (c.alert) {
      pressKey("enter");
      settle();
    }
    EXPECT_EQ(done, c.err) << c.name;
    EXPECT_EQ(game2.getFullWeatherReport(), report) << c.name;
    EXPECT_EQ(game2.getLastGeoPosition().city, address.city) << c.name;
  }
}

// A stored report counts as current only with a place that has a latitude and a first day.
TEST_F(LocalWeather, AReportWithoutLatitudeOrDaysIsNeverCurrent) {
  // The stamp is that of the present hour, so the hour can't be the reason for a new request. Only
  // the part missing from the report can.
  const std::string stamp = weatherTimeStamp(game2.getTimeAsTable(game2.getTime()));
  const Json here = {{"lat", kShimokitazawa.lat}, {"lng", kShimokitazawa.lng}};
  const Json day = Json::array({{{"dt", 0}}});
  const std::vector<std::pair<const char*, Json>> cases = {
      {"no latitude", {{"location", {{"lng", kShimokitazawa.lng}}}, {"summary", {{"list", day}}}}},
      {"no days", {{"location", here}, {"summary", {{"list", Json::array()}}}}},
  };
  int asked = 0;
  for (const auto& [name, report] : cases) {
    Json state = Json::object();
    state["weather"] = report;
    state["weatherTimeStamp"] = stamp;
    game2.restoreSaveState(state);
    ASSERT_EQ(updateWeather(), "") << name;
    // Each case must add exactly one request, so the expected total grows by one with every turn.
    EXPECT_EQ(sent("/weather/get"), ++asked) << name;
  }
  // The counter-check: the last case ended with a complete report from the server, and with that
  // one in place no further request goes out.
  ASSERT_EQ(updateWeather(), "");
  EXPECT_EQ(sent("/weather/get"), asked) << "the report just stored is current";
}

TEST_F(LocalWeather, LocationServicesOffShowTheirAlertAndEndWithCantUpdateLocation) {
  const std::string alert = "Please Enable your GPS to update local conditions";
  device.setAvailable(false);
  std::optional<std::string> done;
  game2.updateWeather(std::nullopt,
                      [&done](const std::optional<std::string>& err) { done = err.value_or(""); });
  // The run lasts as long as in updateWeather(), yet the completion must still be outstanding at
  // its end, because it waits for the alert to be closed.
  run(15000);
  EXPECT_TRUE(shows(alert));
  EXPECT_FALSE(shows("Could not update position"));
  EXPECT_FALSE(done) << "not before the alert is closed";
  pressKey("enter");
  settle();
  EXPECT_EQ(done, kCantUpdateLocation);
  EXPECT_FALSE(shows(alert));
  // Without a fix there is nothing to look up, so neither the address nor the forecast is asked
  // for.
  EXPECT_EQ(sent("/location/geocode"), 0);
  EXPECT_EQ(sent("/weather/get"), 0);
  EXPECT_FALSE(ui.isShowShield(ui::kSpinnerShield));
}

TEST_F(LocalWeather, TheMapsAppOpensOnlyWhenConfirmedWithTheWholeAreaEncoded) {
  // Keeps only the names that belong to map links, as other events may be recorded in the same
  // list.
  auto flows = [this] {
    std::vector<std::string> found;
    for (const std::string& name : analytics.names()) {
      if (name.find("link:map:") != std::string::npos) found.push_back(name);
    }
    return found;
  };
  // The plus sign is part of the given name and must arrive as %2B, because a bare plus in a query
  // is commonly read as a space. Commas become %2C and spaces %20.
  game2.openMapApp(std::string("New+York,NY,United States"));
  settle();
  EXPECT_TRUE(shows("Open in app?"));
  pressKey("enter");
  settle();
  EXPECT_EQ(browser.recorded(),
            (std::vector<std::string>{
                "https://maps.google.com/maps?q=New%2BYork%2CNY%2CUnited%20States"}));

  // Without an area name the coordinates are used, and the events then say latlon instead of area.
  game2.openMapApp(std::nullopt, 35.6661, 139.6548);
  settle();
  pressKey("back");
  settle();
  EXPECT_EQ(browser.recorded().size(), 1u) << "declined: nothing opened";
  // Each attempt records a click when the question is put and then the answer, open or cancel, in
  // that order.
  EXPECT_EQ(flows(),
            (std::vector<std::string>{
                "design:flow:link:map:area:click", "design:flow:link:map:area:open",
                "design:flow:link:map:latlon:click", "design:flow:link:map:latlon:cancel"}));
}

TEST(LocalConditionsFormats, CoordinatesStampsAndEncoding) {
  // Coordinates have four decimals and are filled with zeros to eight characters. A minus sign
  // counts as one of them, so -1.5 gets one leading zero and 35.6661 also gets one.
  EXPECT_EQ(formatCoordinate(35.6661), "035.6661");
  EXPECT_EQ(formatCoordinate(-1.5), "-01.5000");
  EXPECT_EQ(formatCoordinate(139.6548), "139.6548");
  CalendarTime local;
  local.year = 2026;
  local.yearDay = 5;
  local.hour = 0;
  // Year, day of the year and hour are simply joined: 2026, 5 and 0 give "202650".
  EXPECT_EQ(weatherTimeStamp(local), "202650") << "no zero padding";
  // Letters and the marks ~ - _ . stay as they are; the plus, the space and the comma are written
  // as percent codes.
  EXPECT_EQ(percentEncode("a+b c,d~-_."), "a%2Bb%20c%2Cd~-_.");
}

}  // namespace
}  // namespace vostrel::testing
