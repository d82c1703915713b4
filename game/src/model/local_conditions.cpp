/*
 * Keeps the player's position, the weather report and the report's time stamp, and restores and
 * saves all three. updateWeather drives the longest path: updateGeoPosition gets a fix from gps_,
 * geocode asks the server for its address, and only then is a forecast requested, unless the
 * stored report still fits. Each step hands its result to the next through a completion. Server
 * replies are checked for their shape before gps_ or weather_ takes them.
 */
#include "model/local_conditions.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

#include "core/i18n.hpp"
#include "platform/device/location.hpp"
#include "platform/log.hpp"
#include "util/util_format.hpp"

namespace vostrel {
namespace {

using platform::Json;

constexpr double kMaxLatitude = 90, kMaxLongitude = 180;
// saveField needs a case for each field listed here; without one it would save null.
constexpr std::array kOwnFields = {SaveField::Geo, SaveField::Weather, SaveField::WeatherTimeStamp};

// Geocode reply key -> address field.
struct AddressKey {
  const char* reply;
  std::string GeoPosition::*field;
};
// addressOf walks this table. A further text needs a row here, and a place in geocode's setAddress
// call if gps_ is to keep it.
constexpr AddressKey kGeocodeKeys[] = {
    {"town", &GeoPosition::city},        {"locality", &GeoPosition::cityDetail},
    {"region", &GeoPosition::region},    {"country", &GeoPosition::country},
    {"code", &GeoPosition::countryCode},
};

// An absent coordinate passes, so one given alone is judged by itself. The limits are included:
// latitude 90 passes, 90.5 and NaN do not.
bool onEarth(std::optional<double> lat, std::optional<double> lng) {
  return (!lat || (std::isfinite(*lat) && std::abs(*lat) <= kMaxLatitude)) &&
         (!lng || (std::isfinite(*lng) && std::abs(*lng) <= kMaxLongitude));
}

// The address of a geocode reply, or nothing when it is not a record of texts.
std::optional<GeoPosition> addressOf(const Json& result) {
  if (!result.is_object()) return std::nullopt;
  GeoPosition address;
  for (const AddressKey& key : kGeocodeKeys) {
    const auto it = result.find(key.reply);
    // A missing or null text leaves its field at the default, while one of another type voids the
    // whole address. An empty object therefore still gives an address.
    if (it == result.end() || it->is_null()) continue;
    if (!it->is_string()) return std::nullopt;
    address.*key.field = it->get<std::string>();
  }
  return address;
}

bool isListOfRecords(const Json& value) {
  // An empty list passes.
  if (!value.is_array()) return false;
  for (const Json& entry : value) {
    if (!entry.is_object()) return false;
  }
  return true;
}

// A forecast reply the weather model can read: detail a list of records, summary (when given)
// a record whose list (when given) is a list of records.
bool wellFormedForecast(const Json& result) {
  // The key must exist for this read, so the caller first checks that the reply is an object
  // containing "detail".
  if (!isListOfRecords(result["detail"])) return false;
  const auto summary = result.find("summary");
  if (summary == result.end() || summary->is_null()) return true;
  if (!summary->is_object()) return false;
  const auto list = summary->find("list");
  return list == summary->end() || list->is_null() || isListOfRecords(*list);
}

std::optional<double> numberAt(const Json& record, const char* key) {
  if (!record.is_object()) return std::nullopt;
  const auto it = record.find(key);
  if (it == record.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

}  // namespace

std::string formatCoordinate(double coordinate) {
  char text[32];
  // The width of 8 includes the sign and the point: 5.25 gives "005.2500" and -5.25 gives
  // "-05.2500". Longer values are not cut to 8: -151.2 gives "-151.2000".
  std::snprintf(text, sizeof text, "%08.4f", coordinate);
  return text;
}

std::string weatherTimeStamp(const CalendarTime& local) {
  // The parts are joined without padding: year 2024, day 45, hour 9 gives "2024459". The stamp is
  // saved and compared as text, so after a change of format a stored report no longer matches and
  // is fetched again.
  return std::to_string(local.year) + std::to_string(local.yearDay) + std::to_string(local.hour);
}

// Works on bytes, not characters: a space becomes "%20", and a two-byte UTF-8 letter such as é
// becomes "%C3%A9".
std::string percentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // Where char is signed, a byte such as 0xC3 is negative, and the shift below would index in
    // front of kHex.
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                       (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' ||
                       byte == '~';
    if (plain) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

// gps_ is built from uses_ because the parameter has been moved from. This needs uses_ to be
// declared before gps_ in the class.
LocalConditions::LocalConditions(LocalConditionsUses uses)
    : uses_(std::move(uses)), gps_(uses_.gps) {}

void LocalConditions::restore(const Json& state) {
  gps_.init(savedField(state, SaveField::Geo));
  weather_.init(savedField(state, SaveField::Weather));
  const Json& stamp = savedField(state, SaveField::WeatherTimeStamp);
  if (stamp.is_string()) {
    stamp_ = stamp.get<std::string>();
  } else {
    // Without a stamp reportIsCurrent answers false, so the next updateWeather that gets a
    // position requests a new report.
    stamp_.reset();
  }
}

bool LocalConditions::ownsField(SaveField field) const {
  return std::ranges::find(kOwnFields, field) != kOwnFields.end();
}

Json LocalConditions::saveField(SaveField field) const {
  switch (field) {
    case SaveField::Geo:
      return gps_.savedPosition();
    case SaveField::Weather:
      // No report yet: nothing to save.
      return weather_.getCached().empty() ? Json() : weather_.getCached();
    case SaveField::WeatherTimeStamp:
      return stamp_ ? Json(*stamp_) : Json();
    default:
      return Json();
  }
}

// Answers with an error, a position, or neither when the server knows no address. Both coordinates
// of the fix must be set, since they are read unchecked.
void LocalConditions::geocode(GeoPosition fix, std::function<void(const GeoAnswer&)> onDone) {
  uses_.request(
      "location", "geocode", {{"lat", *fix.lat}, {"lng", *fix.lng}},
      [this, alive = lifetime_.watch(), fix, onDone = std::move(onDone)](const std::string& err,
                                                                          const Json& result) {
        // The reply can arrive after this object is gone. The watch is tested before any member is
        // touched, and onDone is then not called.
        if (!alive.alive()) return;
        GeoAnswer answer;
        if (!err.empty()) {
          answer.requestError = err;
        } else if (result.is_null()) {
          // No address for the place: no position, and the GPS address stays.
        } else if (std::optional<GeoPosition> address = addressOf(result)) {
          gps_.setAddress(GeoAddress{address->city,
                                     address->cityDetail,
                                     address->region,
                                     {},
                                     address->country,
                                     address->countryCode});
          // The reply only names the place; the coordinates are those of the fix that was asked
          // about.
          address->lat = fix.lat;
          address->lng = fix.lng;
          answer.position = std::move(*address);
        } else {
          platform::print("WARN", "LocalConditions", "geocode reply of the wrong shape");
          answer.requestError = kBadReply;
        }
        onDone(answer);
      });
}

void LocalConditions::updateGeoPosition(const std::optional<GeoPosition>& position,
                                        GeoCompletion onComplete) {
  // One coordinate is enough to count as a given position; with neither, gps_ gets an empty
  // search.
  const bool given = position && (position->lat || position->lng);
  if (given && !onEarth(position->lat, position->lng)) {
    // Refused before the spinner shows, so there is nothing to hide, and the completion runs
    // within this call.
    if (onComplete) onComplete(GeoAnswer{.requestError = kBadPosition});
    return;
  }
  // "Did not move" compares with where the player was before this fix.
  const GeoPosition reference = given ? *position : gps_.getLastPosition();
  uses_.ui.showSpinner();
  // Called ahead of onComplete on both the error and the success path, so that a spinner started
  // by the completion is not hidden again.
  auto finish = [this] {
    uses_.ui.hideSpinner();
    uses_.ui.hideShield({.name = std::string(kNetworkShield)});
  };
  const GeoSearch search = given ? GeoSearch{position->lat, position->lng} : GeoSearch{};
  gps_.updatePosition(search,
                      [this, reference, finish, onComplete](const GeoPosition& fix, int error) {
                        if (error != 0) {
                          finish();
                          if (onComplete) onComplete(GeoAnswer{.position = fix, .gpsError = error});
                          return;
                        }
                        geocode(fix, [reference, finish, onComplete](GeoAnswer answer) {
                          finish();
                          if (answer.position) {
                            // Its coordinates can be read unchecked below, because geocode copied
                            // them from the fix. The reference needs a known city and both
                            // coordinates, or noChange is not set to true.
                            const GeoPosition& found = *answer.position;
                            answer.position->noChange =
                                reference.city != kUnknownPlace && reference.lat && reference.lng &&
                                std::abs(*reference.lat - *found.lat) <= kSamePlaceDegrees &&
                                std::abs(*reference.lng - *found.lng) <= kSamePlaceDegrees;
                          }
                          if (onComplete) onComplete(answer);
                        });
                      });
}

// Returns the map's group at once. A fix the map reports later is geocoded like one from
// updateGeoPosition, but without the check of the range and without working out noChange.
platform::Group& LocalConditions::showMap(double x, double y, double width, double height,
                                          GeoSearch search, GeoCompletion onComplete) {
  // Shared by the timer and the finish handler, which can both run after showMap has returned.
  struct Call {
    bool finished = false;
    platform::TimerHandle spinner;
  };
  auto call = std::make_shared<Call>();
  ui::Ui& ui = uses_.ui;
  // An answer within the delay shows no spinner. The finished flag keeps a late timer from showing
  // one after finish has done its hiding.
  call->spinner = uses_.timers.start(kMapSpinnerDelayMs, [call, &ui](const platform::TimerEvent&) {
    if (!call->finished) ui.showSpinner();
  });
  auto finish = [this, call] {
    call->finished = true;
    uses_.timers.cancel(call->spinner);
    uses_.ui.hideSpinner();
    uses_.ui.hideShield({.name = std::string(kNetworkShield)});
  };
  return gps_.showMap(x, y, width, height, search,
                      [this, finish, onComplete](const GeoPosition& fix, int error) {
                        if (error != 0) {
                          finish();
                          if (onComplete) onComplete(GeoAnswer{.position = fix, .gpsError = error});
                          return;
                        }
                        geocode(fix, [finish, onComplete](const GeoAnswer& answer) {
                          finish();
                          if (onComplete) onComplete(answer);
                        });
                      });
}

// The stored report is reused only if it carries this stamp, has weather for today and was made
// for a place within kWeatherPlaceDegrees on both axes. A coordinate missing on either side
// answers false.
bool LocalConditions::reportIsCurrent(const GeoPosition& location, const std::string& stamp) const {
  const std::optional<Json> stored = weather_.getLocation();
  if (!stored || !stamp_ || *stamp_ != stamp || !weather_.getWeatherToday()) return false;
  const std::optional<double> lat = numberAt(*stored, "lat"), lng = numberAt(*stored, "lng");
  if (!lat || !location.lat) return false;
  return std::abs(*lat - *location.lat) <= kWeatherPlaceDegrees && lng && location.lng &&
         std::abs(*lng - *location.lng) <= kWeatherPlaceDegrees;
}

void LocalConditions::updateWeather(const std::optional<GeoPosition>& position,
                                    WeatherCompletion onComplete) {
  // Taken before the waiting starts, so the report belongs to the hour in which it was asked for:
  // one asked for at 10:59 and answered at 11:00 keeps the stamp of hour 10, and the next update
  // fetches anew.
  const std::string stamp = weatherTimeStamp(uses_.localTime(uses_.now()));
  updateGeoPosition(position, [this, stamp, onComplete](const GeoAnswer& answer) {
    const bool failed = answer.gpsError != 0 || !answer.requestError.empty();
    if (failed) {
      const char* text = answer.gpsError == platform::device::location_error::kDisabled
                             ? "Please Enable your GPS to update local conditions"
                             : "Could not update position";
      // The completion waits for the alert's callback and gets the general text
      // kCantUpdateLocation, not the underlying error.
      uses_.ui.alert(Json(L(text)), [onComplete](bool) {
        if (onComplete) onComplete(std::string(kCantUpdateLocation));
      });
      return;
    }
    // The request succeeded but the server had no address for the place; this ends in the same
    // error, without an alert.
    if (!answer.position) {
      if (onComplete) onComplete(std::string(kCantUpdateLocation));
      return;
    }
    const GeoPosition location = *answer.position;
    if (reportIsCurrent(location, stamp)) {
      // No text means success: the stored report stands, and no forecast is requested.
      if (onComplete) onComplete(std::nullopt);
      return;
    }
    // Serves twice: as the request's payload and as the report's location, from which
    // reportIsCurrent later reads "lat" and "lng".
    const Json sent = location.toJson();
    uses_.request("weather", "get", sent,
                  [this, alive = lifetime_.watch(), stamp, sent, onComplete](
                      const std::string& err, const Json& result) {
                    if (!alive.alive()) return;
                    std::optional<std::string> problem;
                    if (!err.empty()) {
                      problem = err;
                    } else if (!result.is_object() || !result.contains("detail")) {
                      problem = kNoWeatherDetail;
                    } else if (!wellFormedForecast(result)) {
                      platform::print("WARN", "LocalConditions",
                                      "weather reply of the wrong shape");
                      problem = kBadReply;
                    }
                    if (problem) {
                      if (onComplete) onComplete(problem);
                      return;
                    }
                    Json report = {{"detail", result["detail"]}, {"location", sent}};
                    report["summary"] = result.value("summary", Json::object());
                    // Report and stamp change together and before the save, so a stored stamp
                    // belongs to the report beside it. A failed request returns earlier and leaves
                    // both as they were.
                    weather_.init(report);
                    stamp_ = stamp;
                    uses_.save();
                    if (onComplete) onComplete(std::nullopt);
                  });
  });
}

// An area takes precedence over the coordinates. The steps are logged by kind: an area gives
// "link:map:area:click", then ":open" or ":cancel" in place of ":click".
void LocalConditions::openMapApp(const std::optional<std::string>& area, double lat, double lon) {
  const std::string kind = area ? "area" : "latlon";
  uses_.analytics.logFlow("link:map:" + kind + ":click");
  uses_.ui.confirm(Json(L("Open in app?")), [this, area, lat, lon, kind](bool confirmed) {
    if (!confirmed) {
      uses_.analytics.logFlow("link:map:" + kind + ":cancel");
      return;
    }
    uses_.analytics.logFlow("link:map:" + kind + ":open");
    const std::string& base = uses_.ios ? uses_.maps.apple : uses_.maps.google;
    // The area is free text and must be encoded, or an & in it would end the query value: "North
    // Bay" gives "?q=North%20Bay".
    const std::string url =
        area ? base + "?q=" + percentEncode(*area)
             : base + "?ll=" + util::numberText(lat) + "," + util::numberText(lon);
    const platform::device::OpenUrlStatus status = uses_.urls.openUrl(url);
    // A failure to open is only logged; the player gets no alert.
    if (status == platform::device::OpenUrlStatus::Refused ||
        status == platform::device::OpenUrlStatus::Failed) {
      platform::print("WARN", "LocalConditions",
                      "maps address not opened:", platform::device::openUrlStatusName(status));
    }
  });
}

}  // namespace vostrel
