/*
 * Lays prefixed environment variables over a copy of the settings and returns it. An unset
 * variable leaves its field alone; a value that fails its check does too, and adds a warning if
 * the caller passed a list.
 */
#include "platform/device/device_settings.hpp"

#include <cmath>
#include <cstdlib>

namespace platform::device {
namespace {

// strtod stops at the first character it cannot use, so the end check rejects "12m". The finite
// check rejects "nan", "inf" and overflow such as "1e999".
std::optional<double> number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<GeoPoint> position(const std::string& text) {
  // Splits at the first comma; a second one lands in the longitude half, where number rejects it.
  // A blank after the comma passes, because strtod skips leading space.
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) return std::nullopt;
  const auto lat = number(text.substr(0, comma));
  const auto lng = number(text.substr(comma + 1));
  if (!lat || !lng || std::abs(*lat) > 90 || std::abs(*lng) > 180) return std::nullopt;
  return GeoPoint{*lat, *lng};
}

}  // namespace

DeviceSettings withEnvironment(DeviceSettings s, const EnvLookup& env, std::string_view prefix,
                               std::vector<std::string>* warnings) {
  auto get = [&](std::string_view key) { return env(std::string(prefix) + std::string(key)); };
  auto warn = [&](std::string_view key, const std::string& value, std::string_view wanted) {
    if (warnings) {
      warnings->push_back(std::string(prefix) + std::string(key) + "=\"" + value + "\" ignored: wants " +
                          std::string(wanted));
    }
  };
  if (auto v = get("OPEN_URLS")) {
    if (*v == "record") s.urlMode = UrlOpenMode::Record;
    else if (*v == "open") s.urlMode = UrlOpenMode::Open;
    else warn("OPEN_URLS", *v, "\"record\" or \"open\"");
  }
  if (auto v = get("GPS")) {
    if (auto p = position(*v)) s.location.position = *p;
    else warn("GPS", *v, "\"lat,lng\" in degrees");
  }
  if (auto v = get("GPS_ACCURACY")) {
    if (auto a = number(*v); a && *a >= 0) s.location.accuracy = *a;
    else warn("GPS_ACCURACY", *v, "metres");
  }
  // Just "1" turns location off. Any other value, even an empty one, turns it on whatever the
  // settings said.
  if (auto v = get("GPS_OFF")) s.location.available = *v != "1";
  if (auto v = get("HEADING")) {
    if (auto h = number(*v)) s.compass.heading = normaliseDegrees(*h);
    else warn("HEADING", *v, "degrees");
  }
  // An empty token counts as unset and gives no warning.
  if (auto v = get("PUSH_TOKEN"); v && !v->empty()) s.notifications.developmentToken = *v;
  return s;
}

}  // namespace platform::device
