// The GPS service on scripted fixes: the repeats and the give-up with their one shared count, a
// searched position reported but not kept, the hidden map view gone on every path, the
// simulator's fixed answers, the shown map, and the distance and direction rules.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "model/gps.hpp"
#include "platform/runtime.hpp"
#include "support/runtime_options.hpp"

namespace vostrel {
namespace {

using platform::Json;
using platform::device::GeoPoint;
using platform::device::LocationFix;

constexpr int kTimeout = platform::device::location_error::kTimeout;

// A receiver whose readings a test queues; with none queued it has no fix.
class ScriptedReceiver final : public platform::device::LocationService {
 public:
  void start() override { running_ = true; }
  void stop() override { running_ = false; }
  bool running() const override { return running_; }
  void setDistanceThreshold(double metres) override { threshold_ = metres; }
  double distanceThreshold() const override { return threshold_; }
  // With no cached fix to offer, a position can only come from readNow, which keeps the count of
  // reads meaningful.
  std::optional<LocationFix> lastFix() const override { return std::nullopt; }
  // Readings come from the queue first, then from steady if it is set, and otherwise as a timeout.
  // Each call is counted, failures included. The interface makes this const, hence the mutable
  // queue and counter.
  LocationFix readNow() const override {
    ++reads;
    if (queued.empty()) return steady.value_or(failure(kTimeout));
    LocationFix next = queued.front();
    queued.pop_front();
    return next;
  }

  void good(GeoPoint at) {
    LocationFix fix;
    fix.latitude = at.lat;
    fix.longitude = at.lng;
    fix.timeMs = 1;
    queued.push_back(fix);
  }
  void failures(int count, int code = kTimeout) {
    for (int i = 0; i < count; ++i) queued.push_back(failure(code));
  }
  static LocationFix failure(int code) {
    LocationFix fix;
    fix.errorCode = code;
    fix.errorMessage = "no fix";
    return fix;
  }

  mutable std::deque<LocationFix> queued;
  std::optional<LocationFix> steady;  // what every reading gives once the queue is empty
  // Tests set this back to 0 between reads to count the attempts of the later read alone.
  mutable int reads = 0;

 private:
  bool running_ = false;
  double threshold_ = 0;
};

// The default error is neither 0, which a good fix reports, nor a code queued by these tests.
struct Answer {
  GeoPosition position;
  int error = -1;
};

class GpsTest : public ::testing::Test {
 protected:
  // The service is built on the first call and kept, so simulator and dev count only on that call;
  // later calls ignore them.
  GPS& gps(bool simulator = false, std::optional<GeoPoint> dev = std::nullopt) {
    if (!gps_) {
      gps_.emplace(GPSUses{.timers = rt.timers(),
                           .layer = [this]() -> platform::Group& { return rt.stage(); },
                           .mapViews = maps,
                           .location = receiver,
                           .simulator = simulator,
                           .devPosition = dev});
      // A recognisable saved position lets a test tell the last known position from a fresh fix or
      // a placeholder.
      gps_->init(Json{{"lat", 1.0}, {"lng", 2.0}, {"city", "Before"}});
    }
    return *gps_;
  }
  // Every answer a read gives, after the loop ran for `ms`.
  std::vector<Answer> read(GeoSearch search = {}, double ms = 20000) {
    // The callback writes into this local by reference, so the read has to finish within ms. The
    // default of 20 seconds leaves room for the first attempt and all ten repeats.
    std::vector<Answer> answers;
    gps().updatePosition(search, [&answers](const GeoPosition& p, int error) {
      answers.push_back({p, error});
    });
    rt.advance(ms);
    return answers;
  }
  // Only direct children of the stage are counted. That is enough because the layer handed to the
  // service is the stage itself.
  int mapViewsOnStage() {
    int count = 0;
    for (std::size_t i = 0; i < rt.stage().numChildren(); ++i) {
      if (dynamic_cast<const platform::device::MapView*>(&rt.stage().child(i))) ++count;
    }
    return count;
  }

  // The order of these members matters: the map views use the runtime and the receiver, and the
  // service uses all three. Members are destroyed in reverse order, so the service goes first.
  platform::Runtime rt{platform::testing::logicOnly()};
  ScriptedReceiver receiver;
  platform::device::DesktopMapViews maps{
      rt, &receiver,
      platform::device::MapAddress{"", "Setagaya", "Shimokitazawa", "Tokyo", "Tokyo City", "Japan",
                                   "jp", ""}};
  std::optional<GPS> gps_;
};

TEST_F(GpsTest, ElevenFailuresGiveUpWithTheLastPositionAndTheCode) {
  // Nine of the twenty failures stay unread, so the eleven attempts are set by the give-up and not
  // by the length of the queue.
  receiver.failures(20);
  const std::vector<Answer> answers = read();
  ASSERT_EQ(answers.size(), 1u) << "one completion";
  EXPECT_EQ(answers[0].error, kTimeout);
  EXPECT_EQ(answers[0].position.lat, 1.0);
  EXPECT_EQ(answers[0].position.city, "Before");
  EXPECT_EQ(receiver.reads, 11) << "the first attempt and ten repeats";
  EXPECT_EQ(mapViewsOnStage(), 0) << "the read's hidden map view is gone";
}

TEST_F(GpsTest, AfterAGiveUpTheNextFailingReadGivesUpAtOnceUntilAGoodFix) {
  // Exactly eleven failures use up the shared count and leave the queue empty for the next step.
  receiver.failures(11);
  ASSERT_EQ(read().size(), 1u);
  receiver.reads = 0;
  receiver.failures(1);
  const std::vector<Answer> again = read();
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].error, kTimeout);
  EXPECT_EQ(receiver.reads, 1) << "only a good fix resets the count";

  receiver.good({3, 4});
  ASSERT_EQ(read().at(0).error, 0);
  receiver.reads = 0;
  // Ten failures are the most a read can survive from a fresh count: the eleventh attempt gets the
  // good fix, so the read succeeds after 11 readings.
  receiver.failures(10);
  receiver.good({5, 6});
  const std::vector<Answer> recovered = read();
  ASSERT_EQ(recovered.size(), 1u);
  EXPECT_EQ(recovered[0].error, 0) << "ten failures after a good fix still repeat";
  EXPECT_EQ(recovered[0].position.lat, 5.0);
  EXPECT_EQ(receiver.reads, 11);
  EXPECT_EQ(mapViewsOnStage(), 0);
}

TEST_F(GpsTest, AGoodFixBecomesTheLastPositionAndASearchedOneIsOnlyReported) {
  receiver.good({35.7, 139.7});
  std::vector<Answer> answers = read();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].position.lat, 35.7);
  EXPECT_EQ(gps().getLastPosition().lat, 35.7);
  EXPECT_EQ(mapViewsOnStage(), 0);

  // The device would now answer 35.8, but the search reports 10, 20 and the last position stays at
  // 35.7: neither the searched point nor this newer reading is kept.
  receiver.good({35.8, 139.8});
  answers = read(GeoSearch{10.0, 20.0});
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].position.lat, 10.0);
  EXPECT_EQ(answers[0].position.lng, 20.0);
  EXPECT_EQ(gps().getLastPosition().lat, 35.7) << "the device's earlier fix stays";
  EXPECT_EQ(gps().getLastPosition().lng, 139.7);
}

TEST_F(GpsTest, BeforeAnyFixThePositionIsUnknown) {
  // The fixture's own service starts with a saved position, so this test builds one without.
  GPS fresh(GPSUses{.timers = rt.timers(),
                    .layer = [this]() -> platform::Group& { return rt.stage(); },
                    .mapViews = maps,
                    .location = receiver});
  // A null record is also what savedPosition returns before any fix, so a save made that early can
  // be passed back to init.
  fresh.init(Json());
  const GeoPosition last = fresh.getLastPosition();
  EXPECT_FALSE(last.lat || last.lng);
  EXPECT_EQ(last.city, "Unknown");
  EXPECT_EQ(last.region, "Unknown");
  EXPECT_EQ(last.country, "Unknown");
  EXPECT_EQ(last.countryCode, "");
  EXPECT_TRUE(fresh.savedPosition().is_null()) << "placeholders are not saved";
}

TEST_F(GpsTest, AnAddressReadKeepsTheAddressOfTheDevicesFix) {
  receiver.good({35.66, 139.66});
  std::vector<Answer> answers;
  // With an empty search the address looked up is that of the device's own fix, and it is then
  // kept along with the coordinates.
  gps().getAddress({}, [&](const GeoPosition& p, int error) { answers.push_back({p, error}); });
  rt.advance(3000);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].position.city, "Setagaya");
  EXPECT_EQ(answers[0].position.cityDetail, "Shimokitazawa");
  EXPECT_EQ(answers[0].position.lat, 35.66);
  EXPECT_EQ(gps().getLastPosition().country, "Japan");
  EXPECT_EQ(gps().getLastPosition().lat, 35.66);
  EXPECT_EQ(mapViewsOnStage(), 0);
}

TEST_F(GpsTest, TheSimulatorAnswersAtOnceWithTheSearchedDeveloperOrDefaultPosition) {
  struct Case {
    const char* name;
    std::optional<GeoPoint> dev;
    GeoSearch search;
    GeoPoint expected;
  };
  // The order of precedence is the searched point, then the developer's, then the built-in
  // default.
  const std::vector<Case> cases = {
      {"default", std::nullopt, {}, {35.6661, 139.6548}},
      {"developer position", GeoPoint{51.5, -0.12}, {}, {51.5, -0.12}},
      {"searched wins", GeoPoint{51.5, -0.12}, GeoSearch{1.5, 2.5}, {1.5, 2.5}},
  };
  for (const Case& c : cases) {
    // The developer position is fixed at construction, so each row needs its own service. init is
    // not called, so no saved position can supply the answer.
    GPS simulator(GPSUses{.timers = rt.timers(),
                          .layer = [this]() -> platform::Group& { return rt.stage(); },
                          .mapViews = maps,
                          .location = receiver,
                          .simulator = true,
                          .devPosition = c.dev});
    std::optional<GeoPosition> got;
    // The loop is not advanced before the check, so the callback has to run inside the call.
    simulator.updatePosition(c.search, [&](const GeoPosition& p, int) { got = p; });
    ASSERT_TRUE(got) << c.name << ": answered within the call";
    EXPECT_EQ(got->lat, c.expected.lat) << c.name;
    EXPECT_EQ(got->lng, c.expected.lng) << c.name;
    // Unlike a search on a device, a searched point in the simulator does become the last
    // position: the third row expects 1.5 here.
    EXPECT_EQ(simulator.getLastPosition().lat, c.expected.lat) << c.name;
  }
  EXPECT_EQ(receiver.reads, 0);
  EXPECT_EQ(mapViewsOnStage(), 0);
}

TEST_F(GpsTest, TheShownMapIsCentredOnTheFixAndStaysUntilHidden) {
  receiver.good({35.67, 139.65});
  // The queued fix serves one reading only. Copying it to steady gives later readings the same
  // point, so the order in which the map and the read ask does not matter.
  receiver.steady = receiver.queued.back();  // the shown map reads the device for its dot too
  std::vector<Answer> answers;
  platform::Group& back = gps().showMap(240, 160, 300, 200, {}, [&](const GeoPosition& p, int e) {
    answers.push_back({p, e});
  });
  EXPECT_EQ(gps().backMap(), &back);
  // The two steps end at 999 ms and 1099 ms, one on each side of the one second delay.
  rt.advance(999);
  EXPECT_TRUE(answers.empty()) << "the read starts a second after the map";
  rt.advance(100);
  ASSERT_EQ(answers.size(), 1u);
  ASSERT_NE(gps().dataMap(), nullptr);
  EXPECT_NEAR(gps().dataMap()->center().lat, 35.67, 1e-9);
  // A single view is the shown map alone; a read that left its hidden view behind would make two.
  EXPECT_EQ(mapViewsOnStage(), 1);
  gps().hideMap();
  // The loop gets a short run before the checks, so a removal put off to a later frame is done by
  // then.
  rt.advance(10);
  EXPECT_EQ(gps().dataMap(), nullptr);
  EXPECT_EQ(gps().backMap(), nullptr);
  EXPECT_EQ(mapViewsOnStage(), 0);
}

TEST(GpsRules, DistanceDirectionAndCompassNames) {
  EXPECT_EQ(GPS::calcDistance({35.6661, 139.6548}, {35.6661, 139.6548}), 0);
  // On a sphere of radius 6371 km one degree is about 111194.93 m, so the expected value fits
  // whole metres with the fraction dropped; rounding would give 111195.
  EXPECT_EQ(GPS::calcDistance({0, 0}, {0, 1}), 111194) << "one degree on the equator";
  EXPECT_EQ(GPS::calcDistance({51.5, -0.12}, {48.8566, 2.3522}), 342572);

  // Points are latitude then longitude, and degrees run clockwise from north, so {0, 1} is due
  // east at 90. The diagonal is exactly 45, an angle on a flat grid; a great-circle bearing would
  // be about 44.996 and miss the tolerance. Two equal points give 90.
  const std::vector<std::pair<GeoPoint, double>> directions = {
      {{0, 1}, 90}, {{1, 0}, 0}, {{0, -1}, 270}, {{-1, 0}, 180}, {{1, 1}, 45}, {{0, 0}, 90}};
  for (const auto& [to, degrees] : directions) {
    EXPECT_NEAR(GPS::calcDirection({0, 0}, to), degrees, 1e-9) << to.lat << "," << to.lng;
  }

  // A name holds up to the next whole-degree limit: 22.9 is still N and 23 is NE. N begins at 0
  // and NW runs until just before 360. At 360 or below 0 there is no name, so a caller has to
  // bring the angle into range first.
  const std::vector<std::pair<double, std::optional<std::string>>> names = {
      {0, "N"},    {22, "N"},     {22.9, "N"},         {23, "NE"},         {67.9, "NE"},
      {68, "E"},   {180, "S"},    {250, "W"},          {292.9, "W"},       {293, "NW"},
      {340, "NW"}, {359.9, "NW"}, {360, std::nullopt}, {-1, std::nullopt},
  };
  for (const auto& [degrees, name] : names) {
    EXPECT_EQ(GPS::getDirectionName(degrees), name) << degrees;
  }
}

TEST(GpsRules, PinImagesByKindFirstMatchWins) {
  struct Case {
    PlaceEntry entry;
    std::optional<std::string> image;
  };
  // Entries with two flags fix the order: PvP comes before shop and shop before invasion. The
  // danger level goes into the invasion file name, so 3 gives V_3a.png. An entry with no flag gets
  // no image.
  const std::vector<Case> cases = {
      {{.isPvP = true, .isShop = true}, "assets/gps/PvP_a.png"},
      {{.isShop = true, .isInvasion = true}, "assets/gps/Shop_a.png"},
      {{.isInvasion = true, .danger = 3}, "assets/gps/V_3a.png"},
      {{.isEvent = true}, "assets/gps/event.png"},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(GPS::getPinImage(c.entry), c.image);
}

TEST_F(GpsTest, LocationEventsReachTheOneHandlerAndErrorsAreOnlyLogged) {
  // This device sends its own events as the loop runs, which ScriptedReceiver does not. It is
  // declared before the service that refers to it, so it outlives it.
  platform::device::DesktopLocation device(rt, {});
  GPS events(GPSUses{.timers = rt.timers(),
                     .layer = [this]() -> platform::Group& { return rt.stage(); },
                     .mapViews = maps,
                     .location = device});
  std::vector<LocationFix> handed;
  events.getLocation([&](const LocationFix& fix) { handed.push_back(fix); });
  EXPECT_EQ(device.distanceThreshold(), GPS::kNearThresholdMetres);
  rt.advance(1500);
  ASSERT_EQ(handed.size(), 1u);
  // The error reaches neither the handler nor the cached fix, which updateLocation can still hand
  // on afterwards.
  device.scriptError(kTimeout, "lost");
  rt.advance(1000);
  EXPECT_EQ(handed.size(), 1u) << "an error is not handed on";
  // The handler is called within this call, as the loop is not advanced before the count is
  // checked.
  events.updateLocation();
  EXPECT_EQ(handed.size(), 2u) << "the cached fix again";
  // Removing the handler also stops the device and widens its threshold, and a later
  // updateLocation then reaches nobody.
  events.removeLocationHandler();
  EXPECT_EQ(device.distanceThreshold(), GPS::kFarThresholdMetres);
  EXPECT_FALSE(device.running());
  events.updateLocation();
  EXPECT_EQ(handed.size(), 2u);
}

}  // namespace
}  // namespace vostrel
