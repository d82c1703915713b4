#pragma once
// The Game's front for the player's position and the local weather: a GPS fix turned into an
// address by the game server, the GPS screen's map, the server's forecast for the place at most
// once per local hour and place, and a link to the device's maps application. It owns the save
// fields `geo`, `weather` and `weatherTimeStamp`.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "model/game_clock.hpp"
#include "model/gps.hpp"
#include "model/save_state.hpp"
#include "model/server_session.hpp"
#include "model/weather.hpp"
#include "platform/device/url_opener.hpp"
#include "platform/json.hpp"
#include "platform/lifetime.hpp"
#include "platform/timer.hpp"
#include "services/analytics.hpp"
#include "ui/ui.hpp"

namespace vostrel {

inline constexpr const char* kCantUpdateLocation = "cant update location";
inline constexpr const char* kNoWeatherDetail = "no weather detail";
inline constexpr const char* kBadReply = "bad reply";
inline constexpr const char* kBadPosition = "bad position";

// The maps web services that hand a query to the platform's maps application; settings.
struct MapsAddresses {
  std::string apple = "https://maps.apple.com/";
  std::string google = "https://maps.google.com/maps";
};

struct LocalConditionsUses {
  ui::Ui& ui;
  platform::Timers& timers;
  dorvex::Analytics& analytics;
  platform::device::UrlOpener& urls;
  std::function<void(const std::string& service, const std::string& action,
                     const platform::Json& payload, ServerCompletion onComplete)>
      request;
  std::function<void()> save;
  std::function<std::int64_t()> now;                       // the game clock, ms
  std::function<CalendarTime(std::int64_t ms)> localTime;  // in the device's time zone
  GPSUses gps;
  MapsAddresses maps{};
  bool ios = false;
};

// What a position request ends with: a position, or the GPS error code (the last position
// then comes with it), or the failed geocode request's error.
struct GeoAnswer {
  std::optional<GeoPosition> position{};
  int gpsError = 0;  // 2: location services are off
  std::string requestError{};
};
using GeoCompletion = std::function<void(const GeoAnswer&)>;
// Nothing on success.
using WeatherCompletion = std::function<void(const std::optional<std::string>& err)>;

// "%08.4f": 035.6661, -01.5000.
std::string formatCoordinate(double coordinate);
// The local year, day of the year and hour run together ("20263639").
std::string weatherTimeStamp(const CalendarTime& local);
// Every byte but A-Z a-z 0-9 - _ . ~ as %XX.
std::string percentEncode(std::string_view text);

class LocalConditions final : public SaveStatePart {
 public:
  static constexpr double kSamePlaceDegrees = 0.0002;
  static constexpr double kWeatherPlaceDegrees = 0.1;
  static constexpr double kMapSpinnerDelayMs = 2000;

  explicit LocalConditions(LocalConditionsUses uses);

  void restore(const platform::Json& state);
  bool ownsField(SaveField field) const override;
  platform::Json saveField(SaveField field) const override;

  // A fix at the given position (a searched one), else the device's, with its address.
  void updateGeoPosition(const std::optional<GeoPosition>& position, GeoCompletion onComplete);
  platform::Group& showMap(double x, double y, double width, double height, GeoSearch search,
                           GeoCompletion onComplete);
  void hideMap() { gps_.hideMap(); }
  GeoPosition getLastGeoPosition() const { return gps_.getLastPosition(); }

  void updateWeather(const std::optional<GeoPosition>& position, WeatherCompletion onComplete);
  const platform::Json& getFullWeatherReport() const { return weather_.getCached(); }
  const std::optional<std::string>& heldTimeStamp() const { return stamp_; }

  // Either an area (city, region and country joined by commas, blanks as "+") or lat and lon.
  void openMapApp(const std::optional<std::string>& area, double lat = 0, double lon = 0);

  GPS& gps() { return gps_; }
  const Weather& weather() const { return weather_; }

 private:
  void geocode(GeoPosition fix, std::function<void(const GeoAnswer&)> onDone);
  bool reportIsCurrent(const GeoPosition& location, const std::string& stamp) const;

  LocalConditionsUses uses_;
  GPS gps_;
  Weather weather_;
  std::optional<std::string> stamp_;
  // A reply that arrives after a reboot has dropped this session reaches nobody.
  platform::Lifetime lifetime_;
};

}  // namespace vostrel
