/*
 * Answers single position and address reads through a native map view, and relays continuous
 * location events to one handler. A read waits on a timer, asks the view for the user's location,
 * retries on failure, then tidies up and calls its completion. Reads and the GPS screen share one
 * map slot, dataMap_: a read makes a hidden view only when the slot is empty, and removes only a
 * view it made. In the simulator, reads answer from searched or preset values instead. The
 * continuous events have their own listener and cached fix, and leave the last position alone.
 */
#include "model/gps.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display/shapes.hpp"
#include "platform/log.hpp"

namespace vostrel {
namespace {

using platform::Json;
using platform::device::GeoPoint;
using platform::device::LocationFix;

constexpr GeoPoint kSimulatorPosition{35.6661, 139.6548};
const GeoAddress kSimulatorAddress{"Setagaya",   "Shimokitazawa", "Tokyo",
                                   "Tokyo City", "Japan",         "jp"};
constexpr double kHiddenMapAlpha = 0.1;
constexpr double kMapViewSizeFactor = 1.5;
constexpr double kMapViewScale = 0.6667;
constexpr double kEarthRadiusKm = 6371;
constexpr double kRad = std::numbers::pi / 180;

// The ranges are half-open: 22.9 is still N, while 23 belongs to the next range and is NE.
struct DirectionRange {
  double from, below;
  const char* name;
};
constexpr DirectionRange kDirectionNames[] = {
    {0, 23, "N"},    {23, 68, "NE"},   {68, 113, "E"},  {113, 158, "SE"},
    {158, 203, "S"}, {203, 248, "SW"}, {248, 293, "W"}, {293, 360, "NW"},
};

void putText(Json& record, const char* key, const std::string& value) {
  if (!value.empty()) record[key] = value;
}

// A missing key and a value of another type both read as blank, which getLastPosition shows as the
// placeholder for city, region and country.
std::string textOf(const Json& record, const char* key) {
  const auto it = record.find(key);
  return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

Json GeoPosition::toJson() const {
  Json record = Json::object();
  if (lat) record["lat"] = *lat;
  if (lng) record["lng"] = *lng;
  putText(record, "city", city);
  putText(record, "cityDetail", cityDetail);
  putText(record, "region", region);
  putText(record, "regionDetail", regionDetail);
  putText(record, "country", country);
  putText(record, "countryCode", countryCode);
  if (noChange) record["noChange"] = *noChange;
  return record;
}

// The state of one request, shared by the timer and map callbacks that carry it through its
// retries, so it lives until the last of them lets go.
struct GPS::Read {
  GeoSearch search;
  bool withAddress = false;
  PositionCompletion done;
  platform::Ref<platform::device::MapView> madeMap;  // the hidden view this read made
};

GPS::GPS(GPSUses uses) : uses_(std::move(uses)) {}

GPS::~GPS() {
  // The listener holds a bare this and is not tied to lifetime_ as the timers are, so it has to be
  // taken out by hand.
  if (fixListener_) uses_.location.fixes.remove(*fixListener_);
}

GPS& GPS::init(const Json& saved) {
  // Cleared first, so a saved record that is null or lacks fields leaves nothing of an earlier
  // position behind.
  last_ = GeoPosition{};
  if (!saved.is_object()) return *this;
  const auto lat = saved.find("lat");
  const auto lng = saved.find("lng");
  if (lat != saved.end() && lat->is_number()) last_.lat = lat->get<double>();
  if (lng != saved.end() && lng->is_number()) last_.lng = lng->get<double>();
  last_.city = textOf(saved, "city");
  last_.region = textOf(saved, "region");
  last_.country = textOf(saved, "country");
  last_.countryCode = textOf(saved, "countryCode");
  return *this;
}

GeoPosition GPS::getLastPosition() const {
  GeoPosition position;
  position.lat = last_.lat;
  position.lng = last_.lng;
  position.city = last_.city.empty() ? kUnknownPlace : last_.city;
  position.region = last_.region.empty() ? kUnknownPlace : last_.region;
  position.country = last_.country.empty() ? kUnknownPlace : last_.country;
  position.countryCode = last_.countryCode;
  return position;
}

Json GPS::savedPosition() const {
  // init does not read the detail texts back, so they are dropped from this copy; last_ itself
  // keeps them.
  GeoPosition kept = last_;
  kept.cityDetail.clear();
  kept.regionDetail.clear();
  Json saved = kept.toJson();
  return saved.empty() ? Json() : saved;
}

void GPS::setAddress(const std::optional<GeoAddress>& address) {
  if (!address) return;
  last_.city = address->city;
  last_.cityDetail = address->cityDetail;
  last_.region = address->region;
  last_.country = address->country;
  last_.countryCode = address->countryCode;
}

void GPS::updatePosition(GeoSearch search, PositionCompletion onComplete) {
  startRead(search, false, std::move(onComplete));
}

void GPS::getAddress(GeoSearch search, PositionCompletion onComplete) {
  startRead(search, true, std::move(onComplete));
}

void GPS::startRead(GeoSearch search, bool withAddress, PositionCompletion onComplete) {
  auto read = std::make_shared<Read>(Read{search, withAddress, std::move(onComplete), {}});
  if (uses_.simulator) {
    const GeoPoint fallback = uses_.devPosition.value_or(kSimulatorPosition);
    // Each coordinate falls back by itself. A searched position becomes the last position here,
    // whereas a device read stores only the device's own fix.
    last_.lat = search.lat.value_or(fallback.lat);
    last_.lng = search.lng.value_or(fallback.lng);
    GeoPosition answer;
    answer.lat = last_.lat;
    answer.lng = last_.lng;
    if (!withAddress) {
      // Without an address the completion runs before updatePosition returns; with one it comes
      // later, from a timer.
      if (read->done) read->done(answer, 0);
      return;
    }
    const GeoAddress& a = kSimulatorAddress;
    last_.city = a.city, last_.cityDetail = a.cityDetail, last_.region = a.region;
    last_.regionDetail = a.regionDetail, last_.country = a.country,
    last_.countryCode = a.countryCode;
    answer = last_;
    uses_.timers.start(
        dataMap_ ? 0 : kHiddenMapWaitMs,
        [read, answer](const platform::TimerEvent&) {
          if (read->done) read->done(answer, 0);
        },
        1, lifetime_.watch());
    return;
  }
  // A view already in the slot is asked without added delay; one made just now gets 1000 ms first.
  double wait = 0;
  if (!dataMap_) {
    makeHiddenMap(*read);
    wait = kHiddenMapWaitMs;
  }
  uses_.timers.start(
      wait, [this, read](const platform::TimerEvent&) { attempt(read); }, 1, lifetime_.watch());
}

platform::device::MapView& GPS::makeHiddenMap(Read& read) {
  platform::device::MapViewOptions options;
  options.showUserLocation = false;  // 1 x 1 and all but transparent: nothing to show
  platform::device::MapView& hidden = uses_.mapViews.create(uses_.layer(), 0, 0, 1, 1, options);
  hidden.alpha = kHiddenMapAlpha;
  // Other reads find this view in dataMap_ and share it, while madeMap marks this read as the one
  // that has to remove it.
  dataMap_ = hidden;
  read.madeMap = hidden;
  return hidden;
}

void GPS::attempt(const std::shared_ptr<Read>& read) {
  LocationFix fix;
  if (platform::device::MapView* map = dataMap_.get()) {
    fix = map->userLocation();
  } else {
    // Another read took the map away meanwhile: this one makes its own again.
    fix = makeHiddenMap(*read).userLocation();
  }
  if (fix.ok()) {
    finishGood(read, fix);
    return;
  }
  // The count belongs to the GPS and not to the read, so reads under way together use up one
  // allowance: five failures each bring it to 10, and the next from either gives up.
  if (++failures_ > kMaxFailures) {
    // The view is tidied before the completion runs, so a completion that starts another read
    // finds the slot already settled.
    endRead(read, std::nullopt);
    if (read->done) read->done(getLastPosition(), fix.errorCode);
    return;
  }
  uses_.timers.start(
      kRetryMs, [this, read](const platform::TimerEvent&) { attempt(read); }, 1, lifetime_.watch());
}

void GPS::finishGood(const std::shared_ptr<Read>& read, const LocationFix& fix) {
  failures_ = 0;
  // Searched and measured values mix per coordinate: with only a latitude searched, the longitude
  // comes from the fix.
  const GeoPoint reported{read->search.lat.value_or(fix.latitude),
                          read->search.lng.value_or(fix.longitude)};
  // Only the device's own place is kept as the last position. A search for 48.2, 16.4 with the
  // device at 35.7, 139.7 answers the searched point and leaves last_ as it was.
  const bool keep = reported == fix.position();
  if (keep) {
    last_.lat = reported.lat;
    last_.lng = reported.lng;
  }
  GeoPosition answer;
  answer.lat = reported.lat;
  answer.lng = reported.lng;
  if (!read->withAddress) {
    endRead(read, reported);
    if (read->done) read->done(answer, 0);
    return;
  }
  dataMap_->nearestAddress(reported, [this, read, answer, keep, reported](
                                         const platform::device::AddressResult& result) mutable {
    // Without an address the completion still gets the coordinates, with blank texts and the
    // lookup's error code.
    if (result.address) {
      const platform::device::MapAddress& a = *result.address;
      answer.city = a.city, answer.cityDetail = a.cityDetail, answer.region = a.region;
      answer.regionDetail = a.regionDetail, answer.country = a.country;
      answer.countryCode = a.countryCode;
      if (keep) {
        // Another read may have moved the last position while the lookup ran, so its current
        // coordinates are put back and only the address is taken over.
        const std::optional<double> lat = last_.lat, lng = last_.lng;
        last_ = answer;
        last_.lat = lat, last_.lng = lng;
      }
    }
    endRead(read, reported);
    if (read->done) read->done(answer, result.errorCode);
  });
}

void GPS::endRead(const std::shared_ptr<Read>& read, std::optional<GeoPoint> reported) {
  if (platform::device::MapView* made = read->madeMap.get()) {
    // showMap can put its own view in the slot while this read runs, so the slot is emptied only
    // if it still holds the view being removed.
    if (dataMap_.get() == made) dataMap_.reset();
    made->removeSelf();
    return;
  }
  platform::device::MapView* shown = dataMap_.get();
  // After a give-up there is no point to move to, so a shown map stays where it is.
  if (!shown || !reported) return;
  shown->setCenter(*reported, false);
  shown->setRegion(*reported, kRegionSpanDegrees, kRegionSpanDegrees, false);
}

platform::Group& GPS::showMap(double x, double y, double width, double height, GeoSearch search,
                              PositionCompletion onComplete) {
  // When guard and map view are both there they are reused, and the position and size passed in
  // have no effect.
  if (!backMap_ || !dataMap_) {
    // The simulator never has a map view: its guard is made anew, never twice over.
    if (platform::Group* old = backMap_.get()) old->removeSelf();
    platform::Group& back = uses_.layer().add<platform::Group>();
    back.x = x;
    back.y = y;
    auto& guard = back.add<platform::Rect>(width, height);
    guard.isVisible = false;
    // The rectangle is not drawn, so hit testing is turned on explicitly for it to catch touches
    // over the map's area.
    guard.isHitTestable = true;
    guard.touch.add([](const platform::TouchEvent&) { return true; });
    backMap_ = back;
    if (!uses_.simulator) {
      platform::device::MapViewOptions options;
      options.type = platform::device::MapType::Standard;
      options.scrollEnabled = false;
      // A width of 320 makes a view 480 wide, which the scale of 0.6667 brings back to about 320
      // on screen.
      platform::device::MapView& map = uses_.mapViews.create(
          uses_.layer(), x, y, width * kMapViewSizeFactor, height * kMapViewSizeFactor, options);
      map.xScale = map.yScale = kMapViewScale;
      map.alpha = 0;
      dataMap_ = map;
    }
  }
  uses_.timers.start(
      kHiddenMapWaitMs,
      [this, search, onComplete = std::move(onComplete)](const platform::TimerEvent&) {
        updatePosition(search, onComplete);
      },
      1, lifetime_.watch());
  return *backMap_.get();
}

// Takes away whatever view is in the slot, the hidden one of a running read included; if that read
// has to try again, it makes another.
void GPS::hideMap() {
  if (platform::Group* back = backMap_.get()) back->removeSelf();
  if (platform::device::MapView* map = dataMap_.get()) map->removeSelf();
  backMap_.reset();
  dataMap_.reset();
}

void GPS::setCenter(double lat, double lng) {
  if (platform::device::MapView* map = dataMap_.get()) map->setCenter({lat, lng}, true);
}

// The first flag set decides, so a place that is both shop and event gets the shop pin. An
// invasion with danger 3 gets assets/gps/V_3a.png.
std::optional<std::string> GPS::getPinImage(const PlaceEntry& entry) {
  if (entry.isPvP) return "assets/gps/PvP_a.png";
  if (entry.isShop) return "assets/gps/Shop_a.png";
  if (entry.isInvasion) return "assets/gps/V_" + std::to_string(entry.danger) + "a.png";
  if (entry.isEvent) return "assets/gps/event.png";
  return std::nullopt;
}

void GPS::setPins(std::vector<PlaceEntry>& places,
                  const std::function<void(const PlaceEntry&)>& listener) {
  platform::device::MapView* map = dataMap_.get();
  if (uses_.simulator || !map) return;
  for (PlaceEntry& entry : places) {
    const std::optional<std::string> image = getPinImage(entry);
    if (!image) continue;
    platform::device::MapMarker marker;
    marker.title = entry.placeName;
    marker.subtitle = entry.name;
    if (uses_.pinImage) marker.image = uses_.pinImage(*image);
    // The callback holds its own copies of listener and entry, so a tap still works after the
    // caller's list has changed or gone.
    marker.onTap = [listener, entry] {
      if (listener) listener(entry);
    };
    // This id is what removePin takes. A place without a pin image never gets here, and its
    // markerId stays as it was.
    entry.markerId = map->addMarker(entry.position, std::move(marker));
  }
}

void GPS::removePin(int markerId) {
  if (platform::device::MapView* map = dataMap_.get(); map && !uses_.simulator) {
    map->removeMarker(markerId);
  }
}

void GPS::removeAllPins() {
  if (platform::device::MapView* map = dataMap_.get(); map && !uses_.simulator) {
    map->removeAllMarkers();
  }
}

int GPS::calcDistance(GeoPoint a, GeoPoint b) {
  // The spherical law of cosines gives the cosine of the angle between the points, and angle times
  // radius is the distance. Points 0.01 degrees of latitude apart are about 1111.9 m from each
  // other, floored to 1111.
  const double cosine =
      std::sin(a.lat * kRad) * std::sin(b.lat * kRad) +
      std::cos(a.lat * kRad) * std::cos(b.lat * kRad) * std::cos((b.lng - a.lng) * kRad);
  // Rounding can push the cosine just past 1 for equal points, where acos would give NaN; the
  // clamp prevents that.
  return static_cast<int>(
      std::floor(1000 * kEarthRadiusKm * std::acos(std::clamp(cosine, -1.0, 1.0))));
}

double GPS::calcDirection(GeoPoint a, GeoPoint b) {
  // atan2 counts counterclockwise from east, and taking it from 90 turns it into a compass
  // bearing. Due west is 180, so 90 - 180 = -90, and adding 360 gives 270.
  const double angle = 90 - std::atan2(b.lat - a.lat, b.lng - a.lng) / kRad;
  const double reduced = std::fmod(angle, 360.0);
  return reduced < 0 ? reduced + 360 : reduced;
}

std::optional<std::string> GPS::getDirectionName(double degrees) {
  for (const DirectionRange& range : kDirectionNames) {
    if (degrees >= range.from && degrees < range.below) return std::string(range.name);
  }
  return std::nullopt;
}

void GPS::getLocation(std::function<void(const LocationFix&)> handler) {
  // A new handler replaces the old one, while the one listener stays. A fix known from earlier
  // reaches it before this call returns.
  handler_ = std::move(handler);
  if (cachedFix_ && handler_) handler_(*cachedFix_);
  if (!fixListener_) {
    fixListener_ = uses_.location.fixes.add([this](const LocationFix& fix) { onFix(fix); });
  }
  uses_.location.setDistanceThreshold(kNearThresholdMetres);
  uses_.location.start();
}

void GPS::onFix(const LocationFix& fix) {
  // An error is only logged: it neither reaches the handler nor displaces the cached fix.
  if (fix.errorCode != platform::device::location_error::kNone) {
    platform::print("WARN", "GPS", "Location error: " + fix.errorMessage);
    return;
  }
  cachedFix_ = fix;
  if (handler_) handler_(fix);
}

void GPS::updateLocation() {
  if (cachedFix_ && handler_) handler_(*cachedFix_);
}

void GPS::removeLocationHandler() {
  // cachedFix_ is left in place, so the next getLocation can answer at once with the old fix.
  handler_ = nullptr;
  if (fixListener_) uses_.location.fixes.remove(*fixListener_);
  // Emptied so that getLocation adds a listener again and the destructor does not remove this one
  // a second time.
  fixListener_.reset();
  uses_.location.stop();
  uses_.location.setDistanceThreshold(kFarThresholdMetres);
}

}  // namespace vostrel
