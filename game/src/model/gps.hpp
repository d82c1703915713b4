#pragma once
// The game's access to the device's position and to the native map: position and address
// reads through a map view (a hidden one made for the read when no map is shown), the last
// position and address, the GPS screen's map with its pins, distance and direction between two
// points, and the platform's continuous location events relayed to one handler.
//
// Developer builds are the simulator: reads answer the searched position, else the developer
// position, else 35.6661, 139.6548, with a fixed address, and no map view is made.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/location.hpp"
#include "platform/device/map_view.hpp"
#include "platform/display/group.hpp"
#include "platform/json.hpp"
#include "platform/lifetime.hpp"
#include "platform/timer.hpp"

namespace vostrel {

inline constexpr const char* kUnknownPlace = "Unknown";

// A position and its address; `noChange` is the Game's, set by its position updates.
struct GeoPosition {
  std::optional<double> lat, lng;
  std::string city, cityDetail, region, regionDetail, country, countryCode;
  std::optional<bool> noChange;

  // {lat, lng, city, cityDetail, region, regionDetail, country, countryCode, noChange}; blank
  // texts and unset numbers left out.
  platform::Json toJson() const;
  bool operator==(const GeoPosition&) const = default;
};

struct GeoAddress {
  std::string city, cityDetail, region, regionDetail, country, countryCode;
};

// A place on the GPS screen's map (the nearby place list's entries).
struct PlaceEntry {
  platform::device::GeoPoint position{};
  std::string placeName{}, name{};
  bool isPvP = false, isShop = false, isInvasion = false, isEvent = false;
  int danger = 1;
  std::optional<int> markerId{};  // set by setPins
};

// Searched coordinates: a read reports them, and keeps the device's own fix as the last one.
struct GeoSearch {
  std::optional<double> lat, lng;
};

using PositionCompletion = std::function<void(const GeoPosition& position, int errorCode)>;

struct GPSUses {
  platform::Timers& timers;
  // Where the map views and the map's touch guard go (the stage).
  std::function<platform::Group&()> layer;
  platform::device::MapViews& mapViews;
  platform::device::LocationService& location;
  bool simulator = false;
  std::optional<platform::device::GeoPoint> devPosition{};
  // A pin's image by its path; nothing draws a plain pin.
  std::function<std::shared_ptr<const platform::Texture>(const std::string&)> pinImage{};
};

class GPS {
 public:
  static constexpr int kMaxFailures = 10;  // a read gives up on the one after
  static constexpr double kRetryMs = 1000;
  static constexpr double kHiddenMapWaitMs = 1000;
  static constexpr double kRegionSpanDegrees = 0.006;
  static constexpr double kNearThresholdMetres = 10;
  static constexpr double kFarThresholdMetres = 100;

  explicit GPS(GPSUses uses);
  GPS(const GPS&) = delete;
  GPS& operator=(const GPS&) = delete;
  ~GPS();

  // Restores a saved position (null: none).
  GPS& init(const platform::Json& saved);
  // lat, lng, city, region, country and countryCode; before any fix no coordinates and
  // "Unknown" as city, region and country.
  GeoPosition getLastPosition() const;
  void setAddress(const std::optional<GeoAddress>& address);
  // What init takes back: the coordinates and address texts known, without the "Unknown"
  // placeholders; null before anything is known.
  platform::Json savedPosition() const;

  // Both complete once: with {lat, lng} (getAddress: and the address) and error 0, or on the
  // 11th failure in a row with the last position and the platform's error code. Only a good
  // fix resets the count, so after a give-up the next failing read gives up at once.
  void updatePosition(GeoSearch search, PositionCompletion onComplete);
  void getAddress(GeoSearch search, PositionCompletion onComplete);

  // The GPS screen's map at (x, y): a touch guard and, outside the simulator, a map view at
  // 1.5 times the size, scaled by 2/3, not scrollable, transparent until the screen fades it
  // in. A position read follows 1000 ms later. Returns the guard.
  platform::Group& showMap(double x, double y, double width, double height, GeoSearch search,
                           PositionCompletion onComplete);
  void hideMap();
  void setCenter(double lat, double lng);
  platform::device::MapView* dataMap() const { return dataMap_.get(); }
  platform::Group* backMap() const { return backMap_.get(); }

  static std::optional<std::string> getPinImage(const PlaceEntry& entry);
  void setPins(std::vector<PlaceEntry>& places,
               const std::function<void(const PlaceEntry&)>& listener);
  void removePin(int markerId);
  void removeAllPins();

  // Points are (lat, lng) in degrees. Whole metres on a sphere of 6371 km.
  static int calcDistance(platform::device::GeoPoint a, platform::device::GeoPoint b);
  // A flat bearing, 0 up to 360, 0 north and 90 east; equal points give 90.
  static double calcDirection(platform::device::GeoPoint a, platform::device::GeoPoint b);
  // Eight names of 45 degrees from 0 below 360; nothing outside that.
  static std::optional<std::string> getDirectionName(double degrees);

  void getLocation(std::function<void(const platform::device::LocationFix&)> handler);
  void updateLocation();
  void removeLocationHandler();

 private:
  struct Read;
  void startRead(GeoSearch search, bool withAddress, PositionCompletion onComplete);
  platform::device::MapView& makeHiddenMap(Read& read);
  void attempt(const std::shared_ptr<Read>& read);
  void finishGood(const std::shared_ptr<Read>& read, const platform::device::LocationFix& fix);
  void endRead(const std::shared_ptr<Read>& read,
               std::optional<platform::device::GeoPoint> reported);
  void onFix(const platform::device::LocationFix& fix);

  GPSUses uses_;
  GeoPosition last_;
  platform::Ref<platform::device::MapView> dataMap_;
  platform::Ref<platform::Group> backMap_;
  int failures_ = 0;
  std::optional<platform::device::LocationFix> cachedFix_;
  std::function<void(const platform::device::LocationFix&)> handler_;
  std::optional<platform::ListenerId> fixListener_;
  platform::Lifetime lifetime_;
};

}  // namespace vostrel
