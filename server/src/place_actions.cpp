/*
 * Answers address, nearby-place and weather requests for a point. Each handler first checks the
 * point with pointOf; addresses come from the fixture list, while places and forecasts are drawn
 * by hashing the seed with the cell, and for forecasts the day. No drawn result is stored: the
 * same key gives the same draw again, so changing a key, a bit shift or a constant changes what
 * players see at a place. Fixture places are added to the drawn ones, but a weather fixture
 * replaces the drawn forecast.
 */
#include "place_actions.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace vostrel::server {
namespace {

using platform::Json;

constexpr std::int64_t kDayMs = 86'400'000;
constexpr std::int64_t kThreeHoursMs = 3 * 3'600'000;
// Eight entries three hours apart cover one day of 24 hours.
constexpr int kDetailEntries = 8;
constexpr int kDailyEntries = 7;
constexpr int kIdDigits = 7;
constexpr double kEarthRadiusKm = 6371;
constexpr double kRad = std::numbers::pi / 180;
// Exactly 64 characters, so a 6-bit value from 0 to 63 is always a valid index.
constexpr const char* kBase64Url =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The provider's condition codes the game shows, and the game's own weather codes
// (C::ENVIRONMENT's CLEAR, RAIN and SNOW).
constexpr int kClearId = 800, kCloudyId = 803, kRainId = 500, kSnowId = 600;
constexpr int kGameClear = 200, kGameRain = 201, kGameSnow = 202;

struct PlaceKind {
  const char* name;
  const char* type;
};
constexpr std::array<PlaceKind, 8> kPlaceKinds{{{"Corner Cafe", "cafe"},
                                                {"Central Station", "train_station"},
                                                {"City Bank", "bank"},
                                                {"Riverside Park", "park"},
                                                {"Old Shrine", "place_of_worship"},
                                                {"Night Market", "store"},
                                                {"Public Library", "library"},
                                                {"Harbour Diner", "restaurant"}}};

struct Point {
  double lat = 0, lng = 0;
};

// splitmix64: one well-mixed value per input, so every draw is a pure function of its key.
std::uint64_t mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

// Folds the key parts in one after another, so their order matters: cells (1, 2) and (2, 1) draw
// differently. The last part `d` keeps uses apart: 0 for the number of places in a cell, 1 for a
// place, 2 for a fixture's id, 3 for a day and 100 upwards for the 3-hourly entries.
std::uint64_t draw(std::uint64_t seed, std::int64_t a, std::int64_t b, std::int64_t c,
                   std::int64_t d = 0) {
  std::uint64_t h = mix(seed);
  for (const std::int64_t part : {a, b, c, d}) h = mix(h ^ static_cast<std::uint64_t>(part));
  return h;
}

// A fraction in [0, 1) from bits of a draw.
double unit(std::uint64_t h, int shift) {
  // Takes 16 bits from `shift` on; the largest result is 65535/65536, so a product with n rounded
  // down stays below n. Shifts at least 16 apart read separate bits.
  return static_cast<double>((h >> shift) & 0xFFFF) / 65536.0;
}

std::optional<Point> pointOf(const Json& payload) {
  const auto lat = payload.find("lat");
  const auto lng = payload.find("lng");
  if (lat == payload.end() || lng == payload.end() || !lat->is_number() || !lng->is_number()) {
    return std::nullopt;
  }
  const Point p{lat->get<double>(), lng->get<double>()};
  // The finite check has to stand beside the range check: a NaN compares false with 90 and 180 and
  // would pass the range alone.
  if (!std::isfinite(p.lat) || !std::isfinite(p.lng) || std::abs(p.lat) > 90 ||
      std::abs(p.lng) > 180) {
    return std::nullopt;
  }
  return p;
}

// Rounds down, not towards zero: -0.005 degrees falls in cell -1 and 0.005 in cell 0, where a
// plain cast would put both in cell 0.
std::int64_t cellOf(double degrees) {
  return static_cast<std::int64_t>(std::floor(degrees / kCellDegrees));
}

// The haversine formula on a sphere; one degree of latitude comes to about 111.2 km.
double distanceKm(Point a, Point b) {
  const double dLat = (b.lat - a.lat) * kRad, dLng = (b.lng - a.lng) * kRad;
  const double h =
      std::sin(dLat / 2) * std::sin(dLat / 2) +
      std::cos(a.lat * kRad) * std::cos(b.lat * kRad) * std::sin(dLng / 2) * std::sin(dLng / 2);
  // Rounding can push the root just above 1 for opposite points, and asin would then give NaN; the
  // min prevents that.
  return 2 * kEarthRadiusKm * std::asin(std::min(1.0, std::sqrt(h)));
}

std::string text(const Json& record, const char* key, const char* fallback) {
  const auto it = record.find(key);
  return it != record.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

std::optional<Point> placePoint(const Json& place) {
  if (!place.is_object()) return std::nullopt;
  return pointOf(place);
}

// Picks the nearest usable fixture place. `best` starts at the reach, so a place exactly 50 km
// away still counts, and of two at the same distance the later one wins. Without a match, the
// texts fall back to the unknown values.
Json addressOf(ActionServices& services, Point at) {
  const Json* places = services.placeFixture();
  const Json* nearest = nullptr;
  double best = kAddressReachKm;
  if (places) {
    for (const Json& place : *places) {
      const std::optional<Point> p = placePoint(place);
      if (!p) continue;
      const double d = distanceKm(at, *p);
      if (d <= best) {
        best = d;
        nearest = &place;
      }
    }
  }
  // Named so that it lives as long as the reference `from` that may be bound to it.
  const Json empty = Json::object();
  const Json& from = nearest ? *nearest : empty;
  return {{"town", text(from, "town", kUnknownText)},
          {"locality", text(from, "locality", kUnknownText)},
          {"region", text(from, "region", kUnknownText)},
          {"country", text(from, "country", kUnknownText)},
          {"code", text(from, "code", kUnknownCountryCode)}};
}

std::string idDigits(std::uint64_t h) {
  std::string digits;
  // Each digit uses the next 6 bits, lowest first, so seven digits read 42 bits of `h`.
  for (int i = 0; i < kIdDigits; ++i) digits += kBase64Url[(h >> (6 * i)) & 63];
  return digits;
}

// Slices one draw: bits 0 to 2 choose among the eight kinds, 8 to 23 and 24 to 39 place it within
// its cell, and 40 and 41 make one in four a shop. The cell and index in the id tell apart places
// whose digits happen to agree.
Json seededPlace(std::uint64_t seed, std::int64_t cellLat, std::int64_t cellLng, int index) {
  const std::uint64_t h = draw(seed, cellLat, cellLng, index, 1);
  const PlaceKind& kind = kPlaceKinds[h % kPlaceKinds.size()];
  const double lat = (static_cast<double>(cellLat) + unit(h, 8)) * kCellDegrees;
  const double lng = (static_cast<double>(cellLng) + unit(h, 24)) * kCellDegrees;
  return {{"id", "p" + std::to_string(cellLat) + "x" + std::to_string(cellLng) + "n" +
                     std::to_string(index) + idDigits(h >> 20)},
          {"placeName", kind.name},
          {"position", Json::array({lat, lng})},
          {"types", Json::array({kind.type})},
          {"isShop", (h >> 40) % 4 == 0}};
}

// A fixture place as a list entry: its own fields pass through, with an id and a position.
Json listedFixture(const Json& place, Point at, std::uint64_t seed, std::size_t index) {
  Json entry = place;
  for (const char* key : {"lat", "lng", "town", "locality", "region", "country", "code"}) {
    entry.erase(key);
  }
  // The generated id depends on the seed and the place's index in the fixture list, so reordering
  // that list changes it.
  if (!entry.contains("id") || !entry["id"].is_string()) {
    entry["id"] = "f" + std::to_string(index) +
                  idDigits(draw(seed, 0, 0, static_cast<std::int64_t>(index), 2));
  }
  // Reads the town from `place`, since the loop above has already erased it from `entry`.
  if (!entry.contains("placeName")) entry["placeName"] = text(place, "town", kUnknownText);
  entry["position"] = Json::array({at.lat, at.lng});
  if (!entry.contains("types")) entry["types"] = Json::array();
  if (!entry.contains("isShop")) entry["isShop"] = false;
  return entry;
}

Json condition(double rainMm, double snowMm, int clouds) {
  // The shown condition and the game's weather have different thresholds: 1.2 mm of rain shows the
  // rain id, but the game stays clear until 2 mm.
  const int id = rainMm > 0 ? kRainId : snowMm > 0 ? kSnowId : clouds > 50 ? kCloudyId : kClearId;
  const int game = rainMm >= 2 ? kGameRain : snowMm >= 2 ? kGameSnow : kGameClear;
  return Json::array({{{"id", id}, {"gameWeather", game}}});
}

// Tenths of a millimetre, so the figures read back as written.
double tenths(double mm) { return std::round(mm * 10) / 10; }

struct Sample {
  double kelvin, speed, deg, rain, snow;
  int clouds, pressure;
};

// Draws one weather sample within 3 K of the base. Clouds run from 0 to 100 and pressure from 990
// to 1029.
Sample sampleOf(std::uint64_t h, double baseKelvin) {
  Sample s{};
  s.kelvin = tenths(baseKelvin + unit(h, 0) * 6 - 3);
  s.speed = tenths(unit(h, 16) * 45);
  s.deg = std::floor(unit(h, 32) * 360);
  s.clouds = static_cast<int>(unit(h, 48) * 101);
  s.pressure = 990 + static_cast<int>((h >> 8) % 40);
  // One draw in four is wet, with up to 8 mm. It is booked as snow below 273.15 K, the freezing
  // point, and as rain otherwise, so at most one of the two is above 0.
  const double wet = (h >> 56) % 4 == 0 ? tenths(unit(h, 4) * 8) : 0;
  (s.kelvin < 273.15 ? s.snow : s.rain) = wet;
  return s;
}

}  // namespace

Json seededForecast(std::uint64_t seed, std::int64_t cellLat, std::int64_t cellLng,
                    std::int64_t dayStartMs) {
  const std::int64_t day = dayStartMs / kDayMs;
  Json detail = Json::array();
  Json daily = Json::array();
  for (int d = 0; d < kDailyEntries; ++d) {
    // Keyed by the absolute day, so the entry for a date is the same whether it is asked for today
    // or was asked for yesterday.
    const std::uint64_t h = draw(seed, cellLat, cellLng, day + d, 3);
    const double base = 268 + unit(h, 0) * 35;
    const Sample s = sampleOf(h, base);
    Json entry = {
        {"dt", dayStartMs + d * kDayMs},
        {"clouds", s.clouds},
        {"speed", s.speed},
        {"deg", s.deg},
        {"pressure", s.pressure},
        {"temp", {{"day", s.kelvin}, {"min", tenths(s.kelvin - 4)}, {"max", tenths(s.kelvin + 4)}}},
        {"weather", condition(s.rain, s.snow, s.clouds)}};
    if (s.rain > 0) entry["rain"] = s.rain;
    if (s.snow > 0) entry["snow"] = s.snow;
    daily.push_back(std::move(entry));
    // Only the first day gets 3-hourly entries. They share its base, so each stays within about 6
    // K of the day's temperature.
    if (d != 0) continue;
    for (int i = 0; i < kDetailEntries; ++i) {
      const Sample t = sampleOf(draw(seed, cellLat, cellLng, day, 100 + i), base);
      Json slot = {{"dt", dayStartMs + i * kThreeHoursMs},
                   {"clouds", {{"all", t.clouds}}},
                   {"wind", {{"speed", t.speed}, {"deg", t.deg}}},
                   {"main",
                    {{"pressure", t.pressure},
                     {"temp", t.kelvin},
                     {"temp_min", tenths(t.kelvin - 1)},
                     {"temp_max", tenths(t.kelvin + 1)}}},
                   {"weather", condition(t.rain, t.snow, t.clouds)}};
      if (t.rain > 0) slot["rain"] = {{"3h", t.rain}};
      if (t.snow > 0) slot["snow"] = {{"3h", t.snow}};
      detail.push_back(std::move(slot));
    }
  }
  return {{"detail", std::move(detail)}, {"summary", {{"list", std::move(daily)}}}};
}

std::optional<Json> locationGeocode(ActionContext& context) {
  const std::optional<Point> at = pointOf(context.payload);
  if (!at) return std::nullopt;
  return addressOf(context.services, *at);
}

std::optional<Json> locationGet(ActionContext& context) {
  const std::optional<Point> at = pointOf(context.payload);
  if (!at) return std::nullopt;
  const std::uint64_t seed = context.services.seed();
  const std::int64_t cellLat = cellOf(at->lat), cellLng = cellOf(at->lng);
  Json list = Json::array();
  // Covers the cell and its eight neighbours, so a point near an edge also sees the places across
  // it. With one to three places a cell, that draws 9 to 27.
  for (std::int64_t dy = -1; dy <= 1; ++dy) {
    for (std::int64_t dx = -1; dx <= 1; ++dx) {
      const int count = 1 + static_cast<int>(draw(seed, cellLat + dy, cellLng + dx, 0) % 3);
      for (int i = 0; i < count; ++i)
        list.push_back(seededPlace(seed, cellLat + dy, cellLng + dx, i));
    }
  }
  if (const Json* places = context.services.placeFixture()) {
    for (std::size_t i = 0; i < places->size(); ++i) {
      const std::optional<Point> p = placePoint((*places)[i]);
      // Fixture places pass the same window of three by three cells as the drawn ones.
      if (!p || std::abs(cellOf(p->lat) - cellLat) > 1 || std::abs(cellOf(p->lng) - cellLng) > 1) {
        continue;
      }
      list.push_back(listedFixture((*places)[i], *p, seed, i));
    }
  }
  Json turf = addressOf(context.services, *at);
  turf.erase("locality");
  return Json{{"list", std::move(list)}, {"turf", std::move(turf)}};
}

std::optional<Json> weatherGet(ActionContext& context) {
  const std::optional<Point> at = pointOf(context.payload);
  if (!at) return std::nullopt;
  if (const Json* fixed = context.services.weatherFixture()) {
    // at() throws when the key is missing, so a weather fixture must hold "detail"; "summary" is
    // optional.
    Json reply = {{"detail", fixed->at("detail")}};
    if (const auto summary = fixed->find("summary"); summary != fixed->end()) {
      reply["summary"] = *summary;
    }
    return reply;
  }
  // Rounds down to the UTC midnight: 90,000,000 becomes 86,400,000. Adding a day before the second
  // remainder keeps this right for times before 1970, where % gives a negative result.
  const std::int64_t dayStart = context.now - ((context.now % kDayMs) + kDayMs) % kDayMs;
  return seededForecast(context.services.seed(), cellOf(at->lat), cellOf(at->lng), dayStart);
}

void addPlaceActions(ActionTable& table) {
  table.add("location", "geocode", locationGeocode);
  table.add("location", "get", locationGet);
  table.add("weather", "get", weatherGet);
}

}  // namespace vostrel::server
